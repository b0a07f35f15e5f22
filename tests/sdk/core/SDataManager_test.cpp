#include "sdk/core/SDataManager.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/PlayerPrefs.h"
#include "sdk/SdkFixture.h"
#include "sdk/core/SConstant.h"

using InHouseSDK::SDataManager;
using InHouseSDK::SDataModel;
using Platform::PlayerPrefs;

namespace {

class SDataManagerTest : public SdkFixture {};

// ID 7 differs from the default of -1 and from the 9 used for a download, so the ID alone tells
// which source was read.
const char* kPackaged = R"({"ID": 7, "App": {"GameName": "Packaged"}})";

// Keeps the order of the model's list, because the tests compare order as well as content.
std::vector<std::string> GameIds(const SDataModel& model) {
    std::vector<std::string> ids;
    for (const auto& item : model.Suggest.Packages) ids.push_back(item.GameID);
    return ids;
}

// An int value as another connection (another process) reads it from the store's file now.
std::optional<long long> OnDisk(const std::string& folder, const char* key) {
    sqlite3* db = nullptr;
    std::optional<long long> value;
    if (sqlite3_open_v2((folder + "/prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_int64(query, 0);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close_v2(db);
    return value;
}

} // namespace

TEST_F(SDataManagerTest, TheStartUpValuesAreOnDiskRightAfterStartNotOnlyAfterAClose) {
    WritePackaged(R"({"App": {"IsClearData": 1, "IsClearRate": 1}})");
    StartStore();
    EXPECT_EQ(OnDisk(data.Path(), "PLAY_PREF_OPEN_APP_COUNT"), 1);
    EXPECT_EQ(OnDisk(data.Path(), "PLAY_PREF_CLEAR_DATA"), 1);
    EXPECT_EQ(OnDisk(data.Path(), "PLAY_PREF_CLEAR_RATE"), std::nullopt) << "deleted by the clear-data rule";
    Restart();
    EXPECT_EQ(OnDisk(data.Path(), "PLAY_PREF_OPEN_APP_COUNT"), 2);
    EXPECT_EQ(OnDisk(data.Path(), "PLAY_PREF_CLEAR_RATE"), 1);
}

TEST_F(SDataManagerTest, WithoutADownloadThePackagedConfigurationIsRead) {
    WritePackaged(kPackaged);
    SDataModel* model = StartStore();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->ID, 7);
    EXPECT_EQ(model->App.GameName, "Packaged");
}

TEST_F(SDataManagerTest, AReadableDownloadWinsOverThePackagedConfiguration) {
    WritePackaged(kPackaged);
    WriteDownloaded(R"({"ID": 9})");
    SDataModel* model = StartStore();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->ID, 9);
}

// Mended fault: an unusable download used to leave the SDK unconfigured at every later start.
TEST_F(SDataManagerTest, AnEmptyOrBrokenDownloadFallsBackToThePackagedConfiguration) {
    WritePackaged(kPackaged);
    // Unusable covers more than malformed text. The array, the number, the string and null are all
    // valid JSON, but none of them is an object, so each must fall back as well.
    for (const char* broken : {"", "   \n", "{\"ID\": 9", "[1, 2]", "42", "\"text\"", "null"}) {
        SCOPED_TRACE(broken);
        WriteDownloaded(broken);
        // Each round needs a new start, because the files are read at start-up and a model from
        // the round before would hide a failure.
        SDataModel* model = Restart();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->ID, 7);
    }
}

// A downloaded copy that is JSON only up to a NUL byte, larger than a download may be, or a FIFO
// (which used to hold the start in open() for ever) falls back to the packaged configuration.
TEST_F(SDataManagerTest, ADownloadedCopyThatIsNotWholeJsonOrNotAPlainSmallFileIsNotRead) {
    WritePackaged(kPackaged);
    const std::string cases[] = {
        std::string("{\"ID\": 9}") + '\0' + "<!DOCTYPE html>",
        "{\"ID\": 9, \"pad\": \"" + std::string(InHouseSDK::SConstant::CONFIG_FILE_MAX_BYTES, 'a') + "\"}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        WriteDownloaded(text);
        SDataModel* model = Restart();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->ID, 7);
    }
    const std::string path = SDataManager::GetRemoteConfigPath();
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    SDataModel* model = Restart();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->ID, 7);
    std::filesystem::remove(path);
}

// The rated flag used to be set without a save, so a kill soon after lost it. Every stored
// write of the SDK is saved at once; the open count stops at its maximum.
TEST_F(SDataManagerTest, EveryStoredWriteIsSavedAtOnceAndTheOpenCountStopsAtItsMaximum) {
    WritePackaged(kPackaged);
    StartStore();
    const std::pair<const char*, void (*)()> writes[] = {
        {"rated", [] { SDataManager::DoneRatedApp(); }},
        {"promoted game done", [] { SDataManager::DoneSuggestApp("game"); }},
        {"rating cleared", [] { SDataManager::DoneClearRate(); }},
        {"data cleared", [] { SDataManager::DoneClearData(); }},
        {"open count", [] { SDataManager::SetOpenAppCount(std::numeric_limits<int>::max()); }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        write();
        EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    }
    SDataManager::IncreaseOpenAppCount();
    EXPECT_EQ(SDataManager::GetOpenAppCount(), std::numeric_limits<int>::max());
    Restart();
    EXPECT_EQ(SDataManager::GetOpenAppCount(), std::numeric_limits<int>::max());
    EXPECT_TRUE(SDataManager::IsDoneRatedApp());
}

TEST_F(SDataManagerTest, EveryFieldHasItsDefaultWhenTheConfigurationIsAnEmptyObject) {
    WritePackaged("{}");
    SDataModel* model = StartStore();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->ID, -1);
    EXPECT_EQ(model->IsDownload, 0);
    EXPECT_EQ(model->AdsModel.IsOn, 0);
    EXPECT_EQ(model->AdsModel.InterstitialFrequency, 90);
    EXPECT_EQ(model->AdsModel.BannerPosition, 0);
    EXPECT_EQ(model->AdsModel.OpenTime, -1);
    EXPECT_TRUE(model->AdsModel.BannerOrder.empty());
    EXPECT_EQ(model->App.IsVertical, 1);
    EXPECT_EQ(model->App.ApplyLang, 1);
    EXPECT_EQ(model->App.IsClearRate, 0);
    EXPECT_EQ(model->App.IsClearData, 0);
    EXPECT_EQ(model->Suggest.ShowFrequency, -1);
    EXPECT_EQ(model->Suggest.OpenAppCount, -1);
    EXPECT_EQ(model->ForceUpdate.IsOn, 0);
    // An empty configuration holds no suggested entries, so the defaults of an entry are checked
    // on one made by hand.
    InHouseSDK::SuggestItemModel item;
    EXPECT_EQ(item.ApplyLang, -1);
    EXPECT_EQ(item.ResH, -1);
    EXPECT_EQ(item.ResW, -1);
}

TEST_F(SDataManagerTest, WrongTypesAndHugeNumbersKeepTheirDefaultsAndTheRestIsRead) {
    // One bad value must cost only its own field. Each wrong value sits next to good ones, and the
    // checks below look at both. A section of the wrong type, such as "Suggest": "on", leaves that
    // whole section at its defaults.
    WritePackaged(R"({
        "ID": 1e300, "IsDownload": "1", "ConfigURL": 5,
        "AdsModel": {"IsOn": 1.0, "InterstitialFrequency": 99999999999, "BannerPosition": -2147483648,
                     "OpenTime": true, "BannerOrder": ["admob", 3, null, "other"], "Admob": [1],
                     "InterstitialOrder": "admob"},
        "App": {"ApplyLang": "en", "IsVertical": 0, "GameName": ["x"], "GameID": "four"},
        "Suggest": "on",
        "PushNoti": {"IsOn": 1, "Packpages": [{"Title": "T", "Content": "C", "IconNumber": 1.5}, 7]},
        "Unknown": {"deep": [1, 2, 3]}
    })");
    SDataModel* model = StartStore();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->ID, -1);
    EXPECT_EQ(model->IsDownload, 0);
    EXPECT_EQ(model->ConfigURL, "");
    // 1.0 counts as the integer 1 because it has no fraction. 99999999999 does not fit an int, so
    // the default of 90 stays, while -2147483648 is the lowest int and is accepted. Text such as
    // "1" and the value true are not converted to numbers.
    EXPECT_EQ(model->AdsModel.IsOn, 1);
    EXPECT_EQ(model->AdsModel.InterstitialFrequency, 90);
    EXPECT_EQ(model->AdsModel.BannerPosition, -2147483648);
    EXPECT_EQ(model->AdsModel.OpenTime, -1);
    // Elements that are not strings are left out one by one, and the others close up in their
    // order. A plain string in place of a list gives an empty list, not a list of one.
    EXPECT_EQ(model->AdsModel.BannerOrder, (std::vector<std::string>{"admob", "other"}));
    EXPECT_TRUE(model->AdsModel.InterstitialOrder.empty());
    EXPECT_EQ(model->App.ApplyLang, 1);
    EXPECT_EQ(model->App.IsVertical, 0);
    EXPECT_EQ(model->App.GameName, "");
    EXPECT_EQ(model->App.GameID, "four");
    EXPECT_EQ(model->Suggest.ShowFrequency, -1);
    // The 7 is not an object, so it is dropped. The entry before it stays, and only its IconNumber
    // of 1.5 falls back to 0.
    ASSERT_EQ(model->PushNoti.Packpages.size(), 1u);
    EXPECT_EQ(model->PushNoti.Packpages[0].IconNumber, 0);
}

TEST_F(SDataManagerTest, AbsurdNestingIsRefusedWithoutStoppingStartUp) {
    // The text is well formed, with as many closing as opening brackets, so depth is the only
    // reason to refuse it. The start must still be counted although no model comes back.
    const std::string deep = R"({"ID": 3, "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    WritePackaged(deep);
    EXPECT_EQ(StartStore(), nullptr);
    EXPECT_EQ(SDataManager::GetOpenAppCount(), 1);
    // Nesting a configuration can need is read.
    WritePackaged(R"({"ID": 3, "x": [[[[[[[[[[{"a": [1]}]]]]]]]]]]})");
    ASSERT_NE(Restart(), nullptr);
}

TEST_F(SDataManagerTest, TheGlobalListEntryGoesFirstPickedByLanguage) {
    // At most one global entry is taken: the first whose ApplyLang equals that of the app. With 0
    // this is vn1, and vn2 is left out; with 1 it is en1. It goes ahead of the app's own entries.
    const char* global = R"({"Packages": [
        {"GameID": "vn1", "AppID": "a.vn1", "GameName": "VN one", "ApplyLang": 0},
        {"GameID": "vn2", "AppID": "a.vn2", "GameName": "VN two", "ApplyLang": 0},
        {"GameID": "en1", "AppID": "a.en1", "GameName": "EN one", "ApplyLang": 1}]})";
    // A format string: the %d takes the language of each case before the text is written as the
    // packaged file.
    const char* local = R"({"App": {"ApplyLang": %d}, "Suggest": {"Packages": [
        {"GameID": "own", "AppID": "a.own", "GameName": "Own"}]}})";
    struct Case {
        int applyLang;
        const char* list;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {1, global, {"en1", "own"}},
        {0, global, {"vn1", "own"}},
        {1, R"({"Packages": [{"GameID": "vn1", "AppID": "a", "GameName": "n", "ApplyLang": 0}]})", {"own"}},
        {1, "not json", {"own"}},
        {1, "", {"own"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        char text[512];
        std::snprintf(text, sizeof text, local, c.applyLang);
        WritePackaged(text);
        WriteGlobalList(c.list);
        SDataModel* model = Restart();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(GameIds(*model), c.expected);
    }
}

TEST_F(SDataManagerTest, BlankRequiredFieldsDropEntriesAndKeepTheOrderOfTheRest) {
    WritePackaged(R"({
        "Suggest": {"Packages": [
            {"GameID": "a", "AppID": "x.a", "GameName": "A"},
            {"GameID": "b", "AppID": "x.b", "GameName": "   "},
            {"GameID": "c", "AppID": "x.c", "GameName": "\u00a0\u3000"},
            {"GameID": "d", "AppID": "", "GameName": "D"},
            {"AppID": "x.e", "GameName": "E"},
            {"GameID": "f", "AppID": "x.f", "GameName": "\u200bF"}]},
        "PushNoti": {"Packpages": [
            {"Title": "One", "Content": "First"}, {"Title": " ", "Content": "No title"},
            {"Title": "No content"}, {"Title": "Two", "Content": "Second"}]}
    })");
    // This entry has only a tab for its name and gives no language, so it must not turn up at the
    // head of the list.
    WriteGlobalList(R"({"Packages": [{"GameID": "g", "AppID": "x.g", "GameName": "\t"}]})");
    SDataModel* model = StartStore();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(GameIds(*model), (std::vector<std::string>{"a", "f"}));
    ASSERT_EQ(model->PushNoti.Packpages.size(), 2u);
    EXPECT_EQ(model->PushNoti.Packpages[0].Content, "First");
    EXPECT_EQ(model->PushNoti.Packpages[1].Content, "Second");
}

TEST_F(SDataManagerTest, WithoutAppRecordTheAppIsEnglishPortraitAndNoClearRuleRuns) {
    WritePackaged(R"({"ID": 1})");
    // Both values are set beforehand so that a clear rule running by mistake would be noticed.
    PlayerPrefs::SetInt("UNDO", 3);
    PlayerPrefs::SetInt("PLAY_PREF_RATE_APP", 1);
    SDataModel* model = StartStore();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->App.ApplyLang, 1);
    EXPECT_EQ(model->App.IsVertical, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("UNDO"), 3);
    EXPECT_TRUE(SDataManager::IsDoneRatedApp());
}

TEST_F(SDataManagerTest, ClearDataEmptiesTheStoreAtTheFirstStartOnly) {
    WritePackaged(R"({"App": {"IsClearData": 1}})");
    PlayerPrefs::SetInt("WIN_AI", 4);
    PlayerPrefs::SetString("REMEMBER_EMAIL", "a@b.c");
    StartStore();
    EXPECT_FALSE(PlayerPrefs::HasKey("WIN_AI"));
    EXPECT_FALSE(PlayerPrefs::HasKey("REMEMBER_EMAIL"));
    // The marker and the start counter are both present after the store was emptied, so they have
    // to be written after the wipe. Without the marker the next start would wipe the store again.
    EXPECT_EQ(PlayerPrefs::GetInt("PLAY_PREF_CLEAR_DATA"), 1);
    EXPECT_EQ(SDataManager::GetOpenAppCount(), 1);

    // Written after the first start, so it shows whether the second start wipes again.
    PlayerPrefs::SetInt("WIN_AI", 5);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("WIN_AI"), 5);
    EXPECT_EQ(SDataManager::GetOpenAppCount(), 2);
}

TEST_F(SDataManagerTest, WithBothRulesTheRatedFlagIsForgottenAtTheFirstTwoStartsOnly) {
    WritePackaged(R"({"App": {"IsClearData": 1, "IsClearRate": 1}})");
    PlayerPrefs::SetInt("PLAY_PREF_RATE_APP", 1);
    StartStore();
    EXPECT_FALSE(SDataManager::IsDoneRatedApp());
    EXPECT_FALSE(SDataManager::IsDoneClearRate()); // deleted by the clear-data rule

    // At the first start the clear-data rule also deleted the mark that the rate rule had run. The
    // second start therefore clears the rated flag once more, and this time the mark stays because
    // the data rule is already done.
    SDataManager::DoneRatedApp();
    Restart();
    EXPECT_FALSE(SDataManager::IsDoneRatedApp());
    EXPECT_TRUE(SDataManager::IsDoneClearRate());

    // Both marks are now in place, so from the third start on the flag is kept.
    SDataManager::DoneRatedApp();
    Restart();
    EXPECT_TRUE(SDataManager::IsDoneRatedApp());
}

// Mended fault: the rules read the configuration, so without one they are skipped, while
// the start counter still counts.
TEST_F(SDataManagerTest, WithoutAnyConfigurationTheRulesAreSkippedAndTheStartIsCounted) {
    PlayerPrefs::SetInt("PLAY_PREF_RATE_APP", 1);
    EXPECT_EQ(StartStore(), nullptr);
    EXPECT_EQ(SDataManager::GetOpenAppCount(), 1);
    EXPECT_TRUE(SDataManager::IsDoneRatedApp());
    // A file that is there but cannot be read gives the same result as no file: no model, and the
    // counter goes on to 2.
    WritePackaged("[not an object]");
    EXPECT_EQ(Restart(), nullptr);
    EXPECT_EQ(SDataManager::GetOpenAppCount(), 2);
}

TEST_F(SDataManagerTest, EachStartRaisesTheCounterByOneAndSurvivesARestart) {
    WritePackaged("{}");
    for (int start = 1; start <= 4; ++start) {
        // The first launch uses StartStore and the later ones Restart, so the count reaches 4 only
        // if the stored counter outlives each restart.
        if (start == 1)
            StartStore();
        else
            Restart();
        EXPECT_EQ(SDataManager::GetOpenAppCount(), start);
    }
}

TEST_F(SDataManagerTest, AFlagIsSetOnlyWhenItHoldsExactlyOne) {
    // Other non-zero numbers do not count as set, so the test is for exactly 1 and not for truth.
    for (int value : {0, 2, -1}) {
        PlayerPrefs::SetInt("PLAY_PREF_SUGGEST_reversi", value);
        EXPECT_FALSE(SDataManager::IsDoneSuggestApp("reversi")) << value;
    }
    // The text "1" is not the integer 1, so a value stored under the wrong type leaves the flag
    // unset.
    PlayerPrefs::SetString("PLAY_PREF_RATE_APP", "1");
    EXPECT_FALSE(SDataManager::IsDoneRatedApp());
    // Marking overwrites the -1 left by the loop. The key is a fixed prefix followed by the app's
    // id, so each app has its own flag.
    SDataManager::DoneSuggestApp("reversi");
    EXPECT_TRUE(SDataManager::IsDoneSuggestApp("reversi"));
    EXPECT_EQ(PlayerPrefs::GetInt("PLAY_PREF_SUGGEST_reversi"), 1);
}
