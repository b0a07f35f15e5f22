#include "standins/services/GamesStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Debug.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Sqlite.h"

namespace Platform {
namespace {

using Sqlite::Database;
using Sqlite::Statement;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS leaderboard (id TEXT PRIMARY KEY, best INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievement (id TEXT PRIMARY KEY, progress REAL NOT NULL);";

std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
}

void Report(sqlite3* db, const std::string& what) {
    Debug::LogError("Games service: " + what + " failed: " + (db ? sqlite3_errmsg(db) : "no database"));
}

bool IsDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

Database OpenFile(const std::string& path, int& code) {
    Database db;
    code = Sqlite::OpenReadWrite(path, "Games service", db);
    if (code != SQLITE_OK) return db;
    sqlite3_busy_timeout(db.get(), 250);
    // Every open checks the file whole: it holds a few rows, so this costs well under a
    // millisecond, and damage is found before a statement meets it.
    const std::optional<int> check = Sqlite::QuickCheck(db.get());
    code = check ? *check : sqlite3_errcode(db.get());
    if (code != SQLITE_OK) return db;
    code = sqlite3_exec(db.get(), kSchema, nullptr, nullptr, nullptr);
    return db;
}

// A damaged file (random bytes, cut short) is moved aside for a later look and a fresh one is
// started, as the preference store does: left in place it would refuse every score for good.
Database OpenStore() {
    const std::string path = Paths::PersistentDataPath() + "/" + GamesStore::FILE_NAME;
    int code = SQLITE_OK;
    Database db = OpenFile(path, code);
    if (IsDamage(code)) {
        db.reset();
        const std::optional<std::string> aside = FileSystem::MoveAside(path, {"-journal", "-wal", "-shm"});
        if (!aside) ::unlink(path.c_str());
        Debug::LogError("Games service: " + path + " was damaged; " +
                        (aside ? "it is moved to " + *aside : std::string("it is removed")) +
                        " and a fresh one is started");
        db = OpenFile(path, code);
    }
    if (code != SQLITE_OK) {
        Report(db.get(), "opening " + path);
        return nullptr;
    }
    return db;
}

Statement Prepare(sqlite3* db, const char* sql) {
    Statement statement;
    if (Sqlite::Prepare(db, sql, statement) != SQLITE_OK) Report(db, "a query");
    return statement;
}

bool Run(sqlite3* db, sqlite3_stmt* statement, const std::string& what) {
    if (!statement) return false;
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE && code != SQLITE_ROW) {
        Report(db, what);
        return false;
    }
    return true;
}

std::vector<GamesScore> ReadAll(const char* sql) {
    std::lock_guard lock(Lock());
    std::vector<GamesScore> out;
    Database db = OpenStore();
    if (!db) return out;
    Statement statement = Prepare(db.get(), sql);
    if (!statement) return out;
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        out.push_back({id ? id : "", sqlite3_column_double(statement.get(), 1)});
    }
    return out;
}

} // namespace

bool GamesStore::SubmitScore(const std::string& leaderboardId, long long score) {
    std::lock_guard lock(Lock());
    Database db = OpenStore();
    if (!db) return false;
    Statement statement = Prepare(db.get(),
                                  "INSERT INTO leaderboard (id, best) VALUES (?1, ?2) "
                                  "ON CONFLICT(id) DO UPDATE SET best = MAX(best, excluded.best)");
    if (!statement) return false;
    sqlite3_bind_text(statement.get(), 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement.get(), 2, score);
    return Run(db.get(), statement.get(), "saving a score");
}

std::optional<long long> GamesStore::BestScore(const std::string& leaderboardId) {
    std::lock_guard lock(Lock());
    Database db = OpenStore();
    if (!db) return std::nullopt;
    Statement statement = Prepare(db.get(), "SELECT best FROM leaderboard WHERE id = ?1");
    if (!statement) return std::nullopt;
    sqlite3_bind_text(statement.get(), 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(statement.get(), 0);
}

bool GamesStore::SubmitProgress(const std::string& achievementId, double progress) {
    std::lock_guard lock(Lock());
    Database db = OpenStore();
    if (!db) return false;
    Statement statement = Prepare(db.get(),
                                  "INSERT INTO achievement (id, progress) VALUES (?1, ?2) "
                                  "ON CONFLICT(id) DO UPDATE SET progress = MAX(progress, excluded.progress)");
    if (!statement) return false;
    sqlite3_bind_text(statement.get(), 1, achievementId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(statement.get(), 2, progress);
    return Run(db.get(), statement.get(), "saving an achievement");
}

std::optional<double> GamesStore::Progress(const std::string& achievementId) {
    std::lock_guard lock(Lock());
    Database db = OpenStore();
    if (!db) return std::nullopt;
    Statement statement = Prepare(db.get(), "SELECT progress FROM achievement WHERE id = ?1");
    if (!statement) return std::nullopt;
    sqlite3_bind_text(statement.get(), 1, achievementId.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_double(statement.get(), 0);
}

std::vector<GamesScore> GamesStore::Leaderboards() { return ReadAll("SELECT id, best FROM leaderboard ORDER BY id"); }

std::vector<GamesScore> GamesStore::Achievements() {
    return ReadAll("SELECT id, progress FROM achievement ORDER BY id");
}

} // namespace Platform
