#include "platform/storage/PlayerPrefs.h"

#include "platform/core/Debug.h"
#include "platform/storage/ChildProcess.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Platform::PlayerPrefs;

namespace {

// A key made of a letter and a number. (Built by appending: GCC 12 at -O3 reports a false
// -Wrestrict for a literal + std::string temporary.)
std::string KeyOf(char letter, std::size_t n) {
    std::string key(1, letter);
    key += std::to_string(n);
    return key;
}

// A plain SQLite connection to a store file, standing for another process or a damaging tool.
class RawConnection {
public:
    explicit RawConnection(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db_, 2000);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    ~RawConnection() { sqlite3_close_v2(db_); }
    bool Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* db_ = nullptr;
};

// Breaks the free-space list in the header of the table's first page (page 2 of 4096 bytes):
// every row still reads, but a write that needs room in that page fails as "malformed".
void DamageTablePageHeader(const std::string& file) {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(4096 + 1);
    out.write("\x00\x20", 2);
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::SetDurability(PlayerPrefs::Durability::SurvivesProcessKill);
        PlayerPrefs::Open(temp.Path());
        listener = Platform::Debug::AddListener([this](Platform::LogType type, const std::string& message) {
            if (type == Platform::LogType::Error) errors.push_back(message);
        });
    }
    void TearDown() override {
        PlayerPrefs::Close();
        Platform::Debug::RemoveListener(listener);
    }

    TempFolder temp;
    std::vector<std::string> errors;
    int listener = 0;
};

TEST_F(PlayerPrefsTest, MissingKeysGiveTheCallersDefault) {
    EXPECT_FALSE(PlayerPrefs::HasKey("NONE"));
    EXPECT_EQ(PlayerPrefs::GetInt("NONE"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("NONE", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("NONE"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("NONE", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("NONE"), "");
    EXPECT_EQ(PlayerPrefs::GetString("NONE", "dflt"), "dflt");
}

// Values that a careless store bends: extremes, NaN (SQLite turns a NaN REAL into NULL),
// negative zero, NUL bytes and long texts. Each must come back exactly, from memory and from disk.
TEST_F(PlayerPrefsTest, ValuesComeBackExactlyAfterReopen) {
    const std::vector<int> ints = {0, -1, 1, INT_MIN, INT_MAX};
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       3.14159f,
                                       std::numeric_limits<float>::quiet_NaN(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max()};
    const std::vector<std::string> strings = {
        "", "plain", std::string("nul\0inside", 10), "Việt Nam ✓", std::string(100000, 'z'), "\xff\xfe not utf-8"};
    auto writeAll = [&] {
        for (std::size_t i = 0; i < ints.size(); ++i) PlayerPrefs::SetInt(KeyOf('I', i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat(KeyOf('F', i), floats[i]);
        for (std::size_t i = 0; i < strings.size(); ++i) PlayerPrefs::SetString(KeyOf('S', i), strings[i]);
    };
    auto checkAll = [&](const char* when) {
        SCOPED_TRACE(when);
        for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(PlayerPrefs::GetInt(KeyOf('I', i), 42), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat(KeyOf('F', i), 42.0f)),
                      std::bit_cast<std::uint32_t>(floats[i]))
                << "float #" << i;
        }
        for (std::size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(PlayerPrefs::GetString(KeyOf('S', i)), strings[i]);
    };
    writeAll();
    checkAll("before saving");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reopen();
    checkAll("after reopening");
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerPrefsTest, AnotherTypeReplacesTheValueAndWrongTypeReadsGiveTheDefault) {
    PlayerPrefs::SetInt("K", 5);
    PlayerPrefs::SetString("K", "five");
    EXPECT_EQ(PlayerPrefs::GetInt("K", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("K", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("K"), "five");
    PlayerPrefs::Save();
    PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("K", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("K"), "five");

    PlayerPrefs::SetFloat("K", 1.5f);
    PlayerPrefs::Reopen(); // Close saves
    EXPECT_EQ(PlayerPrefs::GetString("K", "gone"), "gone");
    EXPECT_EQ(PlayerPrefs::GetFloat("K"), 1.5f);
    // An int is not silently read as a float, nor the reverse.
    PlayerPrefs::SetInt("N", 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("N", -2.0f), -2.0f);
}

TEST_F(PlayerPrefsTest, DeletionsReachTheDisk) {
    for (const char* key : {"A", "B", "C"}) PlayerPrefs::SetInt(key, 1);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("A");
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    PlayerPrefs::Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    EXPECT_TRUE(PlayerPrefs::HasKey("B"));

    // A value set after DeleteAll survives it; everything before is gone.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("D", "kept");
    EXPECT_FALSE(PlayerPrefs::HasKey("B"));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("B"));
    EXPECT_FALSE(PlayerPrefs::HasKey("C"));
    EXPECT_EQ(PlayerPrefs::GetString("D"), "kept");
}

// Keys come from outside (configuration, the cheat console): they are data, never SQL.
TEST_F(PlayerPrefsTest, KeysAreStoredAsDataWhateverTheyContain) {
    const std::vector<std::string> keys = {"x'); DROP TABLE prefs; --", "\"quoted\"",           "",
                                           std::string("a\0b", 3),      std::string("a\0c", 3), "%_*?"};
    for (std::size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 10);
    PlayerPrefs::SetInt("plain", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reopen();
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt(keys[i]), static_cast<int>(i) + 10) << i;
    EXPECT_EQ(PlayerPrefs::GetInt("plain"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("a")) << "keys are not cut at a NUL";
}

// The contract of Save: once it returns, a SIGKILL loses nothing, and another process sees the
// values, both while the writer still runs and after it was killed.
TEST_F(PlayerPrefsTest, SavedValuesSurviveSigkillAndAreSeenByAnotherProcess) {
    constexpr int kRounds = 200;
    PlayerPrefs::Close(); // a connection must never cross a fork
    ChildProcess child([&](ChildProcess& self) {
        PlayerPrefs::Open(temp.Path());
        for (int i = 0; i < kRounds; ++i) {
            PlayerPrefs::SetInt("int" + std::to_string(i), i * 7);
            PlayerPrefs::SetFloat("float" + std::to_string(i), static_cast<float>(i) / 3.0f);
            PlayerPrefs::SetString("text" + std::to_string(i), std::string(static_cast<std::size_t>(i), 'q'));
            if (!PlayerPrefs::Save()) return 1;
        }
        self.TellParent();
        self.WaitForParent(); // never answered: the parent kills us here
        return 2;
    });
    ASSERT_TRUE(child.WaitForChild()) << "the child failed before saving everything";

    auto checkAll = [&](const char* when) {
        SCOPED_TRACE(when);
        int wrong = 0;
        for (int i = 0; i < kRounds; ++i) {
            wrong += PlayerPrefs::GetInt("int" + std::to_string(i), -1) != i * 7;
            wrong += PlayerPrefs::GetFloat("float" + std::to_string(i), -1.0f) != static_cast<float>(i) / 3.0f;
            wrong += PlayerPrefs::GetString("text" + std::to_string(i), "-") !=
                     std::string(static_cast<std::size_t>(i), 'q');
        }
        EXPECT_EQ(wrong, 0);
    };
    PlayerPrefs::Open(temp.Path());
    checkAll("while the writer runs");
    PlayerPrefs::Close();

    child.Kill();
    int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    PlayerPrefs::Open(temp.Path());
    checkAll("after the writer was killed");
}

// Save writes only what this process changed, so it does not undo another process's saves.
TEST_F(PlayerPrefsTest, SaveKeepsKeysAnotherProcessSavedMeanwhile) {
    PlayerPrefs::SetInt("SHARED", 1);
    PlayerPrefs::Close();
    ChildProcess child([&](ChildProcess& self) {
        if (!self.WaitForParent()) return 1;
        PlayerPrefs::Open(temp.Path());
        PlayerPrefs::SetInt("CHILD", 2);
        PlayerPrefs::SetInt("SHARED", 3);
        bool saved = PlayerPrefs::Save();
        PlayerPrefs::Close();
        self.TellParent();
        return saved ? 0 : 1;
    });
    PlayerPrefs::Open(temp.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("SHARED"), 1);
    child.TellChild();
    ASSERT_TRUE(child.WaitForChild());
    PlayerPrefs::SetInt("PARENT", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("CHILD"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("SHARED"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("PARENT"), 4);
}

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideAndTheStoreStartsAfresh) {
    PlayerPrefs::Close();
    const std::string garbage(8192, '#');
    ASSERT_TRUE(Platform::FileSystem::WriteAllTextAtomic(temp / "prefs.sqlite", garbage));

    PlayerPrefs::Open(temp.Path());
    EXPECT_FALSE(errors.empty()) << "the damage is reported";
    PlayerPrefs::SetInt("AFTER", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("AFTER"), 1);
    EXPECT_EQ(Platform::FileSystem::ReadAllText(temp / "prefs.sqlite.corrupt"), garbage);
}

// With "prefs.sqlite.corrupt" taken (here by a folder), the damaged store used to stay in place
// while the log said it was moved aside, and every save of the session failed.
TEST_F(PlayerPrefsTest, DamagedFileGoesToTheFirstFreeNameWhenTheUsualOneIsTaken) {
    PlayerPrefs::Close();
    const std::string garbage(8192, '#');
    ASSERT_TRUE(Platform::FileSystem::WriteAllTextAtomic(temp / "prefs.sqlite", garbage));
    ASSERT_TRUE(Platform::FileSystem::CreateDirectory(temp / "prefs.sqlite.corrupt"));

    PlayerPrefs::Open(temp.Path());
    PlayerPrefs::SetInt("AFTER", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("AFTER"), 1);
    EXPECT_EQ(Platform::FileSystem::ReadAllText(temp / "prefs.sqlite.corrupt-2"), garbage);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("the old one is " + temp / "prefs.sqlite.corrupt-2"), std::string::npos)
        << errors.back();
}

// Held locked by another process at open (here an exclusive-mode connection), the store is not
// read; the changes made meanwhile, which rest on defaults, must not overwrite what it holds once
// it comes back. Only keys it does not hold are added.
TEST_F(PlayerPrefsTest, StoreLockedAtOpenIsNotWrittenOverWhenItComesBack) {
    PlayerPrefs::SetFloat("PLAY_PREF_SOUND", 0.0f);
    PlayerPrefs::SetInt("NUM_MATCH", 57);
    PlayerPrefs::Close();
    auto holder = std::make_unique<RawConnection>(temp / "prefs.sqlite");
    ASSERT_TRUE(holder->Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;"));

    PlayerPrefs::Open(temp.Path());
    EXPECT_FALSE(PlayerPrefs::IsRead());
    EXPECT_EQ(PlayerPrefs::GetFloat("PLAY_PREF_SOUND", 1.0f), 1.0f) << "unread: the default";
    PlayerPrefs::SetFloat("PLAY_PREF_SOUND", 1.0f);
    PlayerPrefs::SetInt("NUM_MATCH", PlayerPrefs::GetInt("NUM_MATCH") + 1);
    PlayerPrefs::SetInt("ONLY_NEW", 9);
    PlayerPrefs::DeleteKey("NEVER_THERE");
    EXPECT_FALSE(PlayerPrefs::Save()) << "still locked";

    holder.reset();
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::IsRead());
    auto check = [](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(PlayerPrefs::GetFloat("PLAY_PREF_SOUND", -1.0f), 0.0f);
        EXPECT_EQ(PlayerPrefs::GetInt("NUM_MATCH"), 57);
        EXPECT_EQ(PlayerPrefs::GetInt("ONLY_NEW"), 9);
    };
    check("in memory, once read");
    PlayerPrefs::Reopen();
    check("on disk");

    // A DeleteAll made while the store was unread is dropped as well.
    PlayerPrefs::Close();
    holder = std::make_unique<RawConnection>(temp / "prefs.sqlite");
    ASSERT_TRUE(holder->Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;"));
    PlayerPrefs::Open(temp.Path());
    PlayerPrefs::DeleteAll();
    holder.reset();
    PlayerPrefs::Reopen();
    check("after an unread DeleteAll");
}

// Pages damaged where reading does not look (the free-space list) used to make every save fail
// at every start; the check at open finds it, and the values read live on in a fresh file.
TEST_F(PlayerPrefsTest, DamagedPagesFoundAtOpenAreMovedAsideAndTheReadValuesKept) {
    for (int i = 0; i < 12; ++i) PlayerPrefs::SetInt(KeyOf('K', static_cast<std::size_t>(i)), i);
    PlayerPrefs::Close();
    DamageTablePageHeader(temp / "prefs.sqlite");

    PlayerPrefs::Open(temp.Path());
    EXPECT_FALSE(errors.empty()) << "the damage is reported";
    EXPECT_TRUE(Platform::FileSystem::Exists(temp / "prefs.sqlite.corrupt"));
    PlayerPrefs::SetInt("AFTER", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("AFTER"), 1);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(PlayerPrefs::GetInt(KeyOf('K', static_cast<std::size_t>(i)), -1), i);
}

// Damage that appears while the store is open shows only as a write failing with a corruption
// code: recovered the same way, with everything this session holds written to the fresh file.
TEST_F(PlayerPrefsTest, AWriteThatMeetsDamageMovesTheStoreAsideAndRewritesEverything) {
    for (int i = 0; i < 12; ++i) PlayerPrefs::SetInt(KeyOf('K', static_cast<std::size_t>(i)), i);
    ASSERT_TRUE(PlayerPrefs::Save());
    {
        // Another writer makes our cached pages stale and merges the log into the file, so our
        // next write reads the damaged page from disk.
        RawConnection other(temp / "prefs.sqlite");
        ASSERT_TRUE(other.Exec("INSERT INTO prefs VALUES('OTHER', 0, 5); PRAGMA wal_checkpoint(TRUNCATE);"));
    }
    DamageTablePageHeader(temp / "prefs.sqlite");
    PlayerPrefs::SetInt("LATER", 2);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(Platform::FileSystem::Exists(temp / "prefs.sqlite.corrupt"));
    PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("LATER"), 2);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(PlayerPrefs::GetInt(KeyOf('K', static_cast<std::size_t>(i)), -1), i);
}

// A store that can be read but not written: its values are used, and each Save fails saying why.
TEST_F(PlayerPrefsTest, StoreThatCannotBeWrittenIsReadAndSavesFailWithTheCause) {
    struct Case {
        const char* name;
        std::function<bool(const TempFolder&)> block; // false when the case cannot be set up here
        std::function<void(const TempFolder&)> unblock;
        const char* cause;
    };
    const std::vector<Case> cases = {
        {"read-only folder",
         [](const TempFolder& t) {
             return ::chmod(t.Path().c_str(), 0555) == 0 && ::access(t.Path().c_str(), W_OK) != 0;
         },
         [](const TempFolder& t) { ::chmod(t.Path().c_str(), 0755); }, "is read-only"},
        // The same refusal as the folder's, in a form that binds the superuser too.
        {"journal files cannot be made",
         [](const TempFolder& t) {
             return Platform::FileSystem::CreateDirectory(t / "prefs.sqlite-wal") &&
                    Platform::FileSystem::CreateDirectory(t / "prefs.sqlite-shm");
         },
         [](const TempFolder& t) {
             Platform::FileSystem::Delete(t / "prefs.sqlite-wal");
             Platform::FileSystem::Delete(t / "prefs.sqlite-shm");
         },
         "cannot be made"},
        // No file may grow, as on a full disk (the signal that would end the test is ignored):
        // the journal files fail with an I/O error, and the stored values used not to be read.
        {"full disk",
         [](const TempFolder&) {
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit none{};
             getrlimit(RLIMIT_FSIZE, &none);
             none.rlim_cur = 0;
             return setrlimit(RLIMIT_FSIZE, &none) == 0;
         },
         [](const TempFolder&) {
             rlimit all{};
             getrlimit(RLIMIT_FSIZE, &all);
             all.rlim_cur = all.rlim_max;
             setrlimit(RLIMIT_FSIZE, &all);
             std::signal(SIGXFSZ, SIG_DFL);
         },
         "cannot be made"},
    };
    PlayerPrefs::Close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        PlayerPrefs::Open(folder.Path());
        PlayerPrefs::SetFloat("PLAY_PREF_SOUND", 0.0f);
        PlayerPrefs::Close();
        if (!c.block(folder)) {
            c.unblock(folder);
            continue; // the superuser writes into any folder
        }
        errors.clear();
        PlayerPrefs::Open(folder.Path());
        EXPECT_TRUE(PlayerPrefs::IsRead());
        EXPECT_EQ(PlayerPrefs::GetFloat("PLAY_PREF_SOUND", 1.0f), 0.0f) << "the stored value is read";
        PlayerPrefs::SetFloat("PLAY_PREF_SOUND", 1.0f);
        EXPECT_FALSE(PlayerPrefs::Save());
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find(c.cause), std::string::npos) << errors.back();
        EXPECT_EQ(PlayerPrefs::GetFloat("PLAY_PREF_SOUND"), 1.0f) << "the change stays in memory";

        c.unblock(folder);
        EXPECT_TRUE(PlayerPrefs::Save()) << "saved once the folder takes files again";
        PlayerPrefs::Reopen();
        EXPECT_EQ(PlayerPrefs::GetFloat("PLAY_PREF_SOUND"), 1.0f);
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, ADeleteAllOnAStoreThatCannotBeWrittenHoldsInMemoryAndReachesTheDiskLater) {
    PlayerPrefs::SetInt("WIN_AI", 4);
    PlayerPrefs::SetString("NAME", "kept?");
    PlayerPrefs::Close();
    // Journal files that cannot be made: readable, not writable, even for the superuser.
    ASSERT_TRUE(Platform::FileSystem::CreateDirectory(temp / "prefs.sqlite-wal"));
    ASSERT_TRUE(Platform::FileSystem::CreateDirectory(temp / "prefs.sqlite-shm"));
    PlayerPrefs::Open(temp.Path());
    ASSERT_TRUE(PlayerPrefs::IsRead());
    ASSERT_EQ(PlayerPrefs::GetInt("WIN_AI"), 4);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("AFTER", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasKey("WIN_AI")) << "the DeleteAll holds in memory";
    EXPECT_FALSE(PlayerPrefs::HasKey("NAME"));

    Platform::FileSystem::Delete(temp / "prefs.sqlite-wal");
    Platform::FileSystem::Delete(temp / "prefs.sqlite-shm");
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("WIN_AI")) << "the DeleteAll reached the disk";
    EXPECT_FALSE(PlayerPrefs::HasKey("NAME"));
    EXPECT_EQ(PlayerPrefs::GetInt("AFTER"), 1);
}

TEST_F(PlayerPrefsTest, ASaveRefusedByABusyStoreKeepsItsChangesForTheNextSave) {
    PlayerPrefs::SetInt("NUM_MATCH", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("NUM_MATCH", 2);
    PlayerPrefs::DeleteKey("GONE");
    PlayerPrefs::SetString("NEW", "x");
    {
        RawConnection other(temp / "prefs.sqlite");
        ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE;")) << "another connection holds the write lock";
        EXPECT_FALSE(PlayerPrefs::Save());
        ASSERT_TRUE(other.Exec("COMMIT;"));
    }
    EXPECT_EQ(PlayerPrefs::GetInt("NUM_MATCH"), 2);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("NUM_MATCH"), 2) << "the refused save's change was lost";
    EXPECT_EQ(PlayerPrefs::GetString("NEW"), "x");
}

// A folder that cannot be used (here a file sits where it should be) must not stop the game:
// values stay in memory, Save reports failure and keeps them, and succeeds once the folder is usable.
TEST_F(PlayerPrefsTest, UnusableFolderKeepsValuesInMemoryUntilASaveSucceeds) {
    PlayerPrefs::Close();
    const std::string folder = temp / "blocked";
    ASSERT_TRUE(Platform::FileSystem::WriteAllTextAtomic(folder, "not a folder"));
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("LEVEL", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL"), 3);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(errors.empty());

    ASSERT_TRUE(Platform::FileSystem::Delete(folder));
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL"), 3);
}

// The save trace rests on this: each written Save is told as it begins and once it has
// committed, with what it writes; a Save that writes nothing, or cannot reach the file, is not.
TEST_F(PlayerPrefsTest, TheSaveObserverIsToldOfEachWrittenSaveBeforeAndAfterItsCommit) {
    std::vector<std::string> told;
    PlayerPrefs::SetSaveObserver([&told](bool committed, const PlayerPrefs::SaveRecord& record) {
        std::string line = committed ? "commit" : "begin";
        if (record.clearsAll) line += " clear";
        std::vector<std::string> changes;
        for (const auto& [key, value] : record.changes) {
            // Built by appending (see KeyOf).
            std::string change = " ";
            change += key;
            change += '=';
            if (!value) {
                change += "deleted";
            } else if (const int* number = std::get_if<int>(&*value)) {
                change += 'i';
                change += std::to_string(*number);
            } else if (const float* real = std::get_if<float>(&*value)) {
                change += 'f';
                change += std::to_string(*real);
            } else {
                change += 's';
                change += std::get<std::string>(*value);
            }
            changes.push_back(change);
        }
        std::sort(changes.begin(), changes.end());
        for (const std::string& change : changes) line += change;
        told.push_back(line);
    });
    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::SetFloat("B", 0.5f);
    PlayerPrefs::SetString("C", "x");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::Save()) << "nothing to write";
    PlayerPrefs::DeleteKey("A");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("D", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(told, (std::vector<std::string>{"begin A=i1 B=f0.500000 C=sx", "commit A=i1 B=f0.500000 C=sx",
                                              "begin A=deleted", "commit A=deleted", "begin clear D=i4",
                                              "commit clear D=i4"}));

    told.clear();
    PlayerPrefs::Close();
    const std::string blocked = temp / "blocked";
    ASSERT_TRUE(Platform::FileSystem::WriteAllTextAtomic(blocked, "not a folder"));
    PlayerPrefs::Open(blocked);
    PlayerPrefs::SetInt("E", 5);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(told.empty()) << "a Save that reached no file";
    PlayerPrefs::SetSaveObserver(nullptr);
}

TEST_F(PlayerPrefsTest, PowerLossDurabilityKeepsTheSameContract) {
    PlayerPrefs::SetDurability(PlayerPrefs::Durability::SurvivesPowerLoss);
    PlayerPrefs::SetString("MODE", "full");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("MODE"), "full");
}

// Main-thread only by contract; a stray second thread must still not corrupt or crash.
TEST_F(PlayerPrefsTest, TwoThreadsDoNotCorruptTheStore) {
    auto work = [](const std::string& prefix) {
        for (int i = 0; i < 300; ++i) {
            PlayerPrefs::SetInt(prefix + std::to_string(i % 10), i);
            (void)PlayerPrefs::GetInt(prefix + "0");
            if (i % 50 == 0) PlayerPrefs::Save();
        }
    };
    std::thread other(work, "other");
    work("main");
    other.join();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reopen();
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(PlayerPrefs::GetInt("main" + std::to_string(k)), 290 + k);
        EXPECT_EQ(PlayerPrefs::GetInt("other" + std::to_string(k)), 290 + k);
    }
}

} // namespace
