// Crash safety of everything the game keeps: the real executable, headless, plays scripted
// matches and changes settings while it downloads its configuration, promotion list and a
// promotion picture from a local server, and is killed with SIGKILL at a random moment, many
// times over on one install. After each kill:
//
// - the preference store passes SQLite's integrity check and holds exactly what the game had
//   saved: the values of its last committed Save (from the game's own save trace,
//   FOURINROW_PREFS_TRACE), or those of the one Save the kill may have caught in mid-commit;
// - every file written whole (the downloaded configuration and promotion list, the promotion
//   picture, the consent answer) holds either its old content or one of the new ones, byte for
//   byte, and no damaged store was moved aside;
// - the local leaderboard store passes its integrity check;
// - the analytics event log holds the old log unchanged, then whole event lines, with at most
//   a torn last line.
//
// FIAR_CRASH_KILLS (default 50) sets how many kills, FIAR_CRASH_SEED (default 16) the seed of
// the scripts and kill moments. A longer run:
//   FIAR_CRASH_KILLS=500 build-test/tests/app_tests --gtest_filter='CrashSafety.*'
#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/LocalHttpServer.h"
#include "support/PictureBytes.h"

#include <sqlite3.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

int Setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The store's rows as "type:value" texts by key, floats by their bits, as the store keeps them.
using StoreRows = std::map<std::string, std::string>;

struct StoreRead {
    std::string integrity; // "ok" when intact
    StoreRows rows;
};

StoreRead ReadSqlite(const fs::path& path, const char* select) {
    StoreRead read;
    if (!fs::exists(path)) {
        read.integrity = "ok";
        return read;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        read.integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        return read;
    }
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    while (check && sqlite3_step(check) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        read.integrity += text ? text : "?";
    }
    sqlite3_finalize(check);
    sqlite3_stmt* rows = nullptr;
    if (select && sqlite3_prepare_v2(db, select, -1, &rows, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            const int type = sqlite3_column_int(rows, 1);
            std::string value;
            if (type == 2) {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(rows, 2));
                value = "s:" + std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(rows, 2)));
            } else {
                value = (type == 0 ? "i:" : "f:") + std::to_string(sqlite3_column_int64(rows, 2));
            }
            read.rows[key ? key : ""] = value;
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close_v2(db);
    return read;
}

std::string TraceValue(const json& typed) {
    if (typed.contains("i")) return "i:" + std::to_string(typed["i"].get<int>());
    if (typed.contains("f")) return "f:" + std::to_string(std::bit_cast<std::uint32_t>(typed["f"].get<float>()));
    return "s:" + typed.value("s", std::string());
}

void Apply(StoreRows& rows, const json& record) {
    if (record.value("clearsAll", false)) rows.clear();
    for (const auto& [key, typed] : record["set"].items()) rows[key] = TraceValue(typed);
    for (const auto& key : record["deleted"]) rows.erase(key.get<std::string>());
}

// What the store may hold after a run that started from `before`: the state after its last
// committed Save, or, when a Save had begun and not committed, after that one too.
std::vector<StoreRows> PossibleStores(const StoreRows& before, const std::string& trace) {
    StoreRows committed = before;
    std::optional<json> pending;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        if (lines.eof() && trace.back() != '\n') break; // a line the kill cut short: that Save was not told done
        const json record = json::parse(line, nullptr, false);
        if (record.is_discarded() || !record.is_object()) continue;
        if (record["prefs"] == "begin") {
            pending = record;
        } else {
            Apply(committed, record);
            pending.reset();
        }
    }
    std::vector<StoreRows> possible{committed};
    if (pending) {
        Apply(committed, *pending);
        possible.push_back(committed);
    }
    return possible;
}

std::string Describe(const StoreRows& rows) {
    std::string out;
    for (const auto& [key, value] : rows) out += "  " + key + " = " + value + "\n";
    return out;
}

// Moves played from the bottom cells: a vertical win, a horizontal win, a full board drawn.
const std::vector<std::string> kMatches = {"4545454", "1122334", "547125662261271266215743771576315353334444"};

std::string Moves(const std::string& digits, const char* pause = "0.6") {
    std::string s;
    for (char d : digits) s += "tap CELL_GAME_0x" + std::string(1, static_cast<char>(d - 1)) + "\nwait " + pause + "\n";
    return s;
}

class CrashSafety : public GameFolderTest {
protected:
    CrashSafety() : GameFolderTest("fiar-crash-") {}

    void SetUp() override {
        GameFolderTest::SetUp();
        data = folder / "data";
        fs::create_directories(data / "data/config");
        picture = EncodePicture(PictureKind::Png, 96, 54, 0xff30a050);
        server.Server().Get("/config/remote.json", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content(ServedConfig(version), "application/json");
        });
        server.Server().Get("/config/suggest.json", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content(ServedSuggest(version), "application/json");
        });
        server.Server().Get("/promo/crate.png", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(picture.begin(), picture.end()), "image/png");
        });
        std::ofstream(data / "data/config/config_app_remote-android.json") << ServedConfig(0);
    }

    // The packaged configuration, downloading again at every start: its own copy, the promotion
    // list and one promoted game's picture. `id` tells the versions apart. The promotion popup
    // never opens by itself, so it covers nothing a script taps.
    static std::string ServedConfig(int id) {
        json config =
            json::parse(*ReadFile(fs::path(FIAR_SOURCE_ASSETS) / "InHouseSDK/Files/config_app_local-android.json"));
        config["ID"] = id;
        config["IsDownload"] = 1;
        config["ConfigURL"] = "https://cdn.example.com/config/remote.json";
        config["Suggest"]["GlobalURL"] = "https://cdn.example.com/config/suggest.json";
        config["Suggest"]["ShowFrequency"] = 0;
        config["Suggest"]["OpenAppCount"] = 1000000;
        config["Suggest"]["Packages"].push_back({{"GameID", "crate"},
                                                 {"GameName", "Crate"},
                                                 {"AppID", "com.maker.crate"},
                                                 {"Type", "image"},
                                                 {"ApplyLang", 1},
                                                 {"ResUrl", "https://cdn.example.com/promo/crate.png"}});
        return config.dump(2) + "\n";
    }
    static std::string ServedSuggest(int id) {
        return json{{"Version", id}, {"Packages", json::array()}}.dump() + "\n";
    }

    // One run's script: to the menu, then a random mix of settings, two-player matches (with
    // undo, pause and play again) and matches against each level of the computer.
    std::string Script(std::mt19937& random, bool answerConsent, bool firstRun) const {
        auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::string s;
        if (answerConsent) s += "wait 1\ntap " + std::string(pick(2) ? "btnConsentAccept" : "btnConsentDecline") + "\n";
        s += "wait 7\n";
        if (firstRun) s += "tap btnTwo\nwait 1\ntap btnPlay\nwait 1\ntap btnPause\nwait 1\ntap btnHome\nwait 1\n";
        for (int segment = 0; segment < 6; ++segment) {
            switch (pick(5)) {
            case 0: {
                s += "tap btnSetting\nwait 0.5\n";
                for (int i = pick(3) + 1; i > 0; --i) s += pick(2) ? "tap btnSound\n" : "tap btnMusic\n";
                s += "tap btnClose\nwait 0.5\n";
                break;
            }
            case 1:
            case 2: {
                const std::string& moves = kMatches[static_cast<std::size_t>(pick(static_cast<int>(kMatches.size())))];
                s += "tap btnTwo\nwait 1\n";
                const std::size_t cut = static_cast<std::size_t>(pick(static_cast<int>(moves.size()) - 1));
                const std::string played = moves.substr(0, cut);
                s += Moves(played);
                // The disc taken back is dropped again, so the match still ends as planned.
                if (cut > 0 && pick(2)) s += "tap btnUndo\nwait 0.6\n" + Moves(played.substr(cut - 1));
                if (pick(3) == 0) s += "tap btnPause\nwait 0.5\ntap btnSound\ntap btnContinue\nwait 0.5\n";
                s += Moves(moves.substr(cut)) + "wait 3\n";
                if (pick(2)) s += "tap btnReset\nwait 1\n" + Moves(moves.substr(0, 2)) + "tap btnPause\nwait 1\n";
                s += "tap btnHome\nwait 1\n";
                break;
            }
            case 3: {
                const char* levels[] = {"btnEasy", "btnMedium", "btnHard"};
                const char* first[] = {"btnYou", "btnCPU", "btnRandom"};
                s += std::string("tap btnOne\nwait 1\ntap ") + levels[pick(3)] + "\ntap " + first[pick(3)] +
                     "\ntap btnPlay\nwait 1\n" + Moves(std::to_string(pick(7) + 1), "2.5") +
                     "tap btnPause\nwait 1\ntap btnHome\nwait 1\n";
                break;
            }
            default: s += "background\nwait 0.5\nforeground\nwait 0.5\n"; break;
            }
        }
        return s;
    }

    // Starts the game on the install; kills it after `killAfterMs` (never, when negative) unless it
    // has ended by then. Returns the raw wait status; `elapsedMs` is how long it ran.
    int Run(const std::string& script, int killAfterMs, long& elapsedMs) {
        const fs::path file = folder / "script.txt";
        std::ofstream(file) << script;
        // Everything the child needs is made before the fork: the server's thread runs in this
        // process, so the child only opens files and starts the game.
        const std::string origin = server.Base(), out = (folder / "run.out").string(),
                          err = (folder / "run.err").string();
        std::vector<std::string> arguments = {
            FIAR_APP_BINARY, "--headless",        "--seed", "5",        "--size",     "270x480", "--data-dir",
            data.string(),   "--download-origin", origin,   "--script", file.string()};
        std::vector<std::string> environment = {
            "FOURINROW_PREFS_TRACE=" + (folder / "trace.jsonl").string(),
            R"(FOURINROW_ADS={"interstitial": {"fill": false}, "rewarded": {"fill": false}, "consent": {"required": true}})",
            "FOURINROW_ANALYTICS_DELAY_MS=0"};
        for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
        std::vector<char*> argv, envp;
        for (std::string& a : arguments) argv.push_back(a.data());
        for (std::string& e : environment) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), STDOUT_FILENO);
            ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), STDERR_FILENO);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        const auto start = std::chrono::steady_clock::now();
        int status = 0;
        for (;;) {
            elapsedMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
            if (::waitpid(pid, &status, WNOHANG) == pid) return status;
            if (killAfterMs >= 0 && elapsedMs >= killAfterMs) break;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return status;
    }

    // The files a run may write whole, and what each held before it.
    std::map<std::string, std::optional<std::string>> WholeFiles() const {
        std::map<std::string, std::optional<std::string>> files;
        for (const char* name : {"consent/consent.json", "data/config/config_app_remote-android.json",
                                 "data/config/config_suggest_remote-android.json", "data/image/crate.png"})
            files[name] = ReadFile(data / name);
        return files;
    }

    // Checks the install after a run that started from `store`, `files` and `log`.
    void CheckAfterRun(const StoreRows& store, const std::map<std::string, std::optional<std::string>>& files,
                       const std::string& log, int run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const StoreRead prefs = ReadSqlite(data / "prefs.sqlite", "SELECT key, type, value FROM prefs");
        EXPECT_EQ(prefs.integrity, "ok");
        const std::string trace = ReadFile(folder / "trace.jsonl").value_or("");
        const std::vector<StoreRows> possible = PossibleStores(store, trace);
        bool matches = possible.front() == prefs.rows;
        if (!matches && possible.size() > 1 && possible.back() == prefs.rows) {
            matches = true;
            ++savesCaughtCommitting;
        }
        EXPECT_TRUE(matches) << "the store holds\n"
                             << Describe(prefs.rows) << "the last committed save left\n"
                             << Describe(possible.front()) << "trace:\n"
                             << trace;
        if (matches) ++storesChecked;
        for (std::size_t at = trace.find("\"commit\""); at != std::string::npos; at = trace.find("\"commit\"", at + 1))
            ++savesTraced;
        EXPECT_FALSE(fs::exists(data / "prefs.sqlite.corrupt")) << "a damaged store was moved aside";
        EXPECT_EQ(ReadSqlite(data / "games.sqlite", nullptr).integrity, "ok");

        const std::map<std::string, std::set<std::string>> news = {
            {"consent/consent.json",
             {R"({"answer":"accepted"})"
              "\n",
              R"({"answer":"declined"})"
              "\n"}},
            {"data/config/config_app_remote-android.json", {ServedConfig(version)}},
            {"data/config/config_suggest_remote-android.json", {ServedSuggest(version)}},
            {"data/image/crate.png", {std::string(picture.begin(), picture.end())}},
        };
        for (const auto& [name, old] : files) {
            const std::optional<std::string> now = ReadFile(data / name);
            if (now == old) continue;
            ++filesReplaced;
            EXPECT_TRUE(now && news.at(name).contains(*now))
                << name << " is neither its old nor a whole new content ("
                << (now ? std::to_string(now->size()) + " bytes" : "gone") << ")";
        }

        const std::string after = ReadFile(data / "analytics/events.jsonl").value_or("");
        ASSERT_EQ(after.compare(0, log.size(), log), 0) << "the log before the run is kept as it was";
        // The old log's torn last line (if any) is ended by the next event: it may not parse.
        std::size_t from = log.empty() || log.back() == '\n' ? log.size() : log.rfind('\n') + 1;
        if (from > log.size()) from = 0;
        std::istringstream lines(after.substr(from));
        bool first = from < log.size();
        for (std::string line; std::getline(lines, line); first = false) {
            if (lines.eof() && after.back() != '\n') break; // a torn last line
            if (first) continue;
            const json event = json::parse(line, nullptr, false);
            EXPECT_TRUE(!event.is_discarded() && event.contains("name")) << "a damaged event line: " << line;
            ++eventsChecked;
        }
    }

    fs::path data;
    std::vector<std::uint8_t> picture;
    std::atomic<int> version =
        0;                  // of the configuration and list served to the current run (read by the server's thread)
    LocalHttpServer server; // after what its handlers read: it stops before they are destroyed
    int storesChecked = 0;
    int savesTraced = 0;
    int savesCaughtCommitting = 0; // killed between a Save's begin and its commit being told
    int filesReplaced = 0;
    int eventsChecked = 0;
};

} // namespace

TEST_F(CrashSafety, KilledAtRandomMomentsTheGameKeepsEverythingItSavedAndNoFileIsTorn) {
    const int kills = Setting("FIAR_CRASH_KILLS", 50);
    std::mt19937 random(static_cast<unsigned>(Setting("FIAR_CRASH_SEED", 16)));

    // A first whole run: the tutorial seen, consent answered; its length sets the kill range. The
    // machine's load changes while the test runs, so the range follows the runs: a run that ends
    // before its kill moves it halfway to that run's length, a killed run widens it a little.
    version = 1;
    long length = 0;
    const int first = Run(Script(random, true, true), -1, length);
    ASSERT_TRUE(WIFEXITED(first) && WEXITSTATUS(first) == 0) << ReadFile(folder / "run.err").value_or("");
    ASSERT_TRUE(fs::exists(data / "data/image/crate.png")) << "the picture was downloaded";
    ASSERT_NE(ReadFile(folder / "trace.jsonl").value_or("").find("\"commit\""), std::string::npos)
        << "saves are traced";

    int killed = 0, ended = 0, leftovers = 0;
    for (int run = 1; run <= kills; ++run) {
        StoreRead before = ReadSqlite(data / "prefs.sqlite", "SELECT key, type, value FROM prefs");
        // Some runs answer consent again, some fetch the picture again: those files are written too.
        if (random() % 3 == 0) fs::remove(data / "consent/consent.json");
        // Asked again whenever no answer is kept (a run killed before it was given, too).
        const bool askConsent = !fs::exists(data / "consent/consent.json");
        if (random() % 2 == 0) fs::remove(data / "data/image/crate.png");
        const auto files = WholeFiles();
        const std::string log = ReadFile(data / "analytics/events.jsonl").value_or("");
        fs::remove(folder / "trace.jsonl");
        version = run + 1;
        const std::string script = Script(random, askConsent, false);
        const int killAfter = static_cast<int>(random() % static_cast<unsigned>(length + 1));
        long elapsed = 0;
        const int status = Run(script, killAfter, elapsed);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++killed;
            length += length / 20 + 1;
        } else {
            ++ended;
            length = (length + elapsed) / 2;
            // A run that ends before its kill must have played its whole script.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(folder / "run.err").value_or("");
        }
        CheckAfterRun(before.rows, files, log, run);
        if (HasFailure()) break;
    }
    for (const auto& entry : fs::recursive_directory_iterator(data))
        leftovers += entry.path().filename().string().find(".tmp-") != std::string::npos;
    std::printf(
        "[ crash    ] %d kills, %d runs ended first, %d stores matched their %d traced saves (%d kills within a "
        "save), %d whole-file replacements, %d event lines read, kill range at the end %lld ms, %d temporary files left\n",
        killed, ended, storesChecked, savesTraced, savesCaughtCommitting, filesReplaced, eventsChecked,
        static_cast<long long>(length), leftovers);
    EXPECT_GT(killed, kills / 2) << "most runs were killed, not ended";
    // Only the last kill's, one per file at most: the next write of a file removes those of killed writers.
    EXPECT_LE(leftovers, static_cast<int>(WholeFiles().size())) << "temporary files gather in the data folder";
}
