#pragma once
// What the stores kept in SQLite files share: connections and statements that close themselves,
// opening a file for reading and writing without following a link, and the quick damage check.
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

namespace Platform::Sqlite {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
// A connection, closed when it goes. Statements prepared on it must go first.
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
// A prepared statement, finalized when it goes.
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Opens (creating it if needed) the file at `path` for reading and writing into `db`. A link at
// `path` is first replaced with a file of our own (`owner` names the store in the log), and the
// open refuses to follow one put there meanwhile. `db` owns the handle even when opening fails:
// its error message is read from it. Returns SQLite's result code.
int OpenReadWrite(const std::string& path, const char* owner, Database& db);

// Prepares `sql` on `db` into `statement` (empty when it fails). Returns SQLite's result code.
int Prepare(sqlite3* db, const char* sql, Statement& statement);

// Runs "PRAGMA quick_check(1)" on `db`: SQLITE_OK when the file is whole, SQLITE_CORRUPT when the
// check names a problem, the step's code when the check cannot run to its row, nullopt when it
// cannot be prepared at all. Linear in the file's size.
std::optional<int> QuickCheck(sqlite3* db);

} // namespace Platform::Sqlite
