#pragma once
// The preference store's SQLite connection: the file "prefs.sqlite" opened for reading and
// writing (WAL mode, its one table made when missing) or for reading only, the rows read whole,
// and the pending changes written in one transaction.
//
// Values are stored exactly: the type tag beside each value, an int as an integer, a float as
// its bit pattern (SQLite would store NaN as NULL), a string byte for byte (embedded NULs
// included). A row that does not decode is skipped with a warning. Calls that fail return
// SQLite's (extended) result code; ErrorMessage then tells why. What to do about a failure
// (retry, read only, recovery) is PrefsStore's. Not locked: PrefsStore holds its lock around
// every call.
#include <optional>
#include <string>

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsCache.h"
#include "platform/storage/Sqlite.h"

namespace Platform {

class PrefsDatabase {
public:
    PrefsDatabase() = default;
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;
    ~PrefsDatabase() { Release(); }

    // The connection for reading and writing, in WAL mode, with its table and the durability's
    // synchronous setting; never through a link at `path`. SQLITE_OK, or the code that failed
    // (the connection may then be open, for its message).
    int OpenWritable(const std::string& path, int busyTimeoutMs, PlayerPrefs::Durability durability);
    // The file for reading only, when one is there: through WAL when its files can be used, else
    // "immutable", as it stands, allowed only when no WAL file with unmerged commits lies beside it.
    bool OpenReadOnly(const std::string& path, int busyTimeoutMs);
    // Prepares the statements every read and write uses: SQLITE_OK, or the first code that failed.
    int Prepare();
    bool IsOpen() const { return db_ != nullptr; }
    // The connection was opened for writing but SQLite took the file as write-protected.
    bool IsWriteProtected() const;
    void SetBusyTimeout(int milliseconds);
    bool ApplyDurability(PlayerPrefs::Durability durability);
    // The connection's last error message, or the text of `code` without a connection.
    std::string ErrorMessage(int code) const;

    // Reads every row into `rows`: SQLITE_DONE, or the code of the step that failed, with the
    // rows read before it left in `rows`.
    int ReadAll(PrefsCache::Rows& rows);
    // Sqlite::QuickCheck on the file.
    std::optional<int> QuickCheck();
    // Every pending change of `changes` in one transaction; SQLITE_OK, or the code of the step
    // that failed (the transaction is then rolled back). `observer`, when set, is told as the
    // transaction begins and once it has committed.
    int WriteChanges(const PrefsCache& changes, const PlayerPrefs::SaveObserver& observer);

    // Closes the connection (statements first).
    void Release();

private:
    bool HasWalContent() const;
    int Upsert(const std::string& key, const PrefsCache::Value& value);
    int DeleteRow(const std::string& key);
    int Run(Sqlite::Statement& statement, const char* what);

    std::string path_;
    Sqlite::Database db_;
    Sqlite::Statement select_, upsert_, deleteOne_, deleteAll_, begin_, commit_, rollback_;
};

} // namespace Platform
