/*
 * Checks how the data, cache, settings and state folders are chosen from a setter, environment
 * variables and the home folder. A parameterised suite runs one list of priority cases against
 * both the data and the cache folder through function pointers; separate tests cover settings and
 * state, clearing the setter, and relative paths. The setters change process-wide state, so each
 * test clears what it set, and the sources that matter to a case are pointed into a temporary
 * folder or unset.
 */
#include "platform/storage/Paths.h"

#include "platform/storage/ScopedEnv.h"
#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using Platform::Paths;

namespace {

// Both folders follow the same rules with different names; each case runs against both.
struct Folder {
    // Becomes the first half of the generated test's name.
    const char* name;
    const char* envName;
    const char* xdgName;
    // Where the folder lies below HOME when no other source is set, without the application's own
    // last part.
    const char* homeRelative;
    // Getter and setter as plain pointers to static functions, which lets one test body serve both
    // folders.
    std::string (*get)();
    void (*set)(const std::string&);
};

const Folder kFolders[] = {
    {"Data", "FOURINROW_DATA_DIR", "XDG_DATA_HOME", ".local/share", &Paths::PersistentDataPath,
     &Paths::SetPersistentDataPath},
    {"Cache", "FOURINROW_CACHE_DIR", "XDG_CACHE_HOME", ".cache", &Paths::TemporaryCachePath,
     &Paths::SetTemporaryCachePath},
};

// Inputs are leaves under the test's temporary folder; nullopt leaves the source unset.
struct Case {
    const char* name;
    std::optional<std::string> setter;
    std::optional<std::string> env;
    std::optional<std::string> xdg;
    std::string expectedLeaf; // "HOME" stands for the home-based default
};

const Case kCases[] = {
    {"SetterWinsOverEverything", "setter", "env", "xdg", "setter"},
    {"EnvironmentWinsOverXdg", std::nullopt, "env", "xdg", "env"},
    {"XdgGetsTheAppFolder", std::nullopt, std::nullopt, "xdg", "xdg/fourinrow"},
    {"HomeWhenNothingIsSet", std::nullopt, std::nullopt, std::nullopt, "HOME"},
    {"TrailingSlashesAreDropped", "nested/setter//", std::nullopt, std::nullopt, "nested/setter"},
};

// Clears both setters whichever folder the case used, because a path left behind would outrank the
// environment in later tests.
class PathsTest : public ::testing::TestWithParam<std::tuple<Folder, Case>> {
protected:
    void TearDown() override {
        Paths::SetPersistentDataPath("");
        Paths::SetTemporaryCachePath("");
    }
    TempFolder temp;
};

TEST_P(PathsTest, ChoosesByPriorityAndCreatesTheFolder) {
    const auto& [folder, c] = GetParam();
    const std::string root = temp.Path();
    // HOME is redirected in all cases, so even the home default creates its folder inside temp.
    // Sources without a value are unset, which keeps the variables of the calling shell out of the
    // result.
    ScopedEnv home("HOME", root + "/home");
    ScopedEnv env(folder.envName, c.env ? std::optional(root + "/" + *c.env) : std::nullopt);
    ScopedEnv xdg(folder.xdgName, c.xdg ? std::optional(root + "/" + *c.xdg) : std::nullopt);
    // An empty string means that no path is set, so the lower sources get their turn.
    folder.set(c.setter ? root + "/" + *c.setter : "");

    // For the data folder "HOME" gives root/home/.local/share/fourinrow. Other leaves are complete
    // as written: "xdg/fourinrow" already has the application's part, while setter and environment
    // paths are used without one.
    const std::string expected =
        c.expectedLeaf == "HOME" ? root + "/home/" + folder.homeRelative + "/fourinrow" : root + "/" + c.expectedLeaf;
    const std::string got = folder.get();
    EXPECT_EQ(got, expected);
    // Nothing in the test makes this folder, so the getter must have done so.
    EXPECT_TRUE(std::filesystem::is_directory(got));
}

// Two folders times five cases give ten tests.
INSTANTIATE_TEST_SUITE_P(Sources, PathsTest,
                         ::testing::Combine(::testing::ValuesIn(kFolders), ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                             // Gives names such as "Data_XdgGetsTheAppFolder". GoogleTest accepts
                             // only letters, digits and underscores here, which limits the name
                             // fields of both tables.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// A run given a data folder keeps its settings and logs there too; otherwise they go to the XDG
// settings and state folders, never into the XDG data folder.
TEST(Paths, SettingsAndStateFollowAChosenDataFolderElseTheirXdgFolders) {
    struct Case {
        const char* name;
        std::optional<std::string> setter;
        std::optional<std::string> env;
        bool xdg; // XDG_CONFIG_HOME, XDG_STATE_HOME and XDG_DATA_HOME set
        std::string settings;
        std::string state;
    };
    // The first row sets all the sources and later rows take away the strongest one left. In the
    // first two, settings and state are the data folder itself, with nothing appended.
    const Case cases[] = {
        {"setter", "setter", "env", true, "setter", "setter"},
        {"environment", std::nullopt, "env", true, "env", "env"},
        {"xdg", std::nullopt, std::nullopt, true, "config/fourinrow", "state/fourinrow"},
        {"home", std::nullopt, std::nullopt, false, "home/.config/fourinrow", "home/.local/state/fourinrow"},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        const std::string root = temp.Path();
        auto under = [&](const std::optional<std::string>& leaf) {
            return leaf ? std::optional(root + "/" + *leaf) : std::nullopt;
        };
        ScopedEnv home("HOME", root + "/home");
        ScopedEnv env("FOURINROW_DATA_DIR", under(c.env));
        ScopedEnv config("XDG_CONFIG_HOME", c.xdg ? under("config") : std::nullopt);
        ScopedEnv state("XDG_STATE_HOME", c.xdg ? under("state") : std::nullopt);
        // Set although no row expects it: a settings or state path wrongly taken from the data
        // folder's variable would show up as root/data.
        ScopedEnv data("XDG_DATA_HOME", c.xdg ? under("data") : std::nullopt);
        Paths::SetPersistentDataPath(c.setter ? root + "/" + *c.setter : "");
        EXPECT_EQ(Paths::SettingsPath(), root + "/" + c.settings) << c.name;
        EXPECT_EQ(Paths::StatePath(), root + "/" + c.state) << c.name;
        // StatePath must have created its folder; for SettingsPath only the returned text is
        // checked.
        EXPECT_TRUE(std::filesystem::is_directory(Paths::StatePath())) << c.name;
        Paths::SetPersistentDataPath("");
    }
}

TEST(Paths, ClearingTheSetterFallsBackToTheEnvironment) {
    TempFolder temp;
    ScopedEnv env("FOURINROW_DATA_DIR", temp / "env");
    Paths::SetPersistentDataPath(temp / "setter");
    EXPECT_EQ(Paths::PersistentDataPath(), temp / "setter");
    // This is both the step under test and the cleanup, as there is no fixture here to clear the
    // setter.
    Paths::SetPersistentDataPath("");
    EXPECT_EQ(Paths::PersistentDataPath(), temp / "env");
}

TEST(Paths, RelativeXdgValueIsIgnored) {
    TempFolder temp;
    ScopedEnv home("HOME", temp / "home");
    // Must be unset, since it outranks XDG_DATA_HOME and would hide how the relative value is
    // treated.
    ScopedEnv data("FOURINROW_DATA_DIR", std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", "relative/xdg");
    EXPECT_EQ(Paths::PersistentDataPath(), temp / "home/.local/share/fourinrow");
}

TEST(Paths, RelativeOverrideBecomesAbsolute) {
    TempFolder temp;
    // The working directory belongs to the whole process, so it is restored before the check and
    // before temp goes away.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(temp.Path());
    Paths::SetTemporaryCachePath("./cache/");
    // Read while the working directory is still temp, the folder that "./cache/" is relative to.
    const std::string got = Paths::TemporaryCachePath();
    Paths::SetTemporaryCachePath("");
    std::filesystem::current_path(previous);
    // The system reports the working directory with symbolic links resolved, so the expected path
    // needs the canonical form of temp. The leading "./" and the trailing slash are both gone.
    EXPECT_EQ(got, std::filesystem::canonical(temp.Path()).string() + "/cache");
}

} // namespace
