#include "sdk/core/SDataManager.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Math.h"
#include "platform/core/UnicodeText.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "sdk/core/SConstant.h"
#include "sdk/core/config/SuggestGlobalModel.h"

namespace InHouseSDK {

namespace {

// A key that was never stored reads as 0, so it counts as not set.
bool IsFlagSet(const std::string& key) { return Platform::PlayerPrefs::GetInt(key, 0) == 1; }

// The global list's entry to put first: in an English app the first one not marked
// "not for English" (ApplyLang 0); otherwise simply the first.
const SuggestItemModel* PickGlobalEntry(const SuggestGlobalModel& global, int applyLang) {
    // With applyLang 1 and entries whose ApplyLang is 0, 1, 1, the second entry is returned; with
    // applyLang 0 it is the first. An empty list, or an English app with only 0 entries, gives
    // nullptr.
    for (const SuggestItemModel& item : global.Packages)
        if (applyLang != 1 || item.ApplyLang != 0) return &item;
    return nullptr;
}

// Every stored setting is saved the moment it changes, so a kill right after loses none of them.
void StoreInt(const std::string& key, int value) {
    Platform::PlayerPrefs::SetInt(key, value);
    Platform::PlayerPrefs::Save();
}

} // namespace

void SDataManager::OnInited() {
    SSingleton::OnInited();
    LoadConfig();
    // Without a configuration there is nothing that asks for the clear rules.
    if (data) ApplyClearRules();
    // The counter goes up after the clear rules because clearing the data wipes it too: a stored
    // count of 7 becomes 0 and then 1, so the start that clears the data counts as the first one.
    IncreaseOpenAppCount();
    // The counter and the rules' flags must survive a crash right after start.
    Platform::PlayerPrefs::Save();
}

void SDataManager::ApplyClearRules() {
    if (data->App.IsClearRate == 1 && !IsDoneClearRate()) {
        DoneClearRate();
        StoreInt(SConstant::PLAY_PREF_RATE_APP, 0);
    }
    if (data->App.IsClearData == 1 && !IsDoneClearData()) {
        Platform::PlayerPrefs::DeleteAll();
        DoneClearData();
    }
}

void SDataManager::LoadConfig() {
    // A downloaded copy that is empty or unreadable falls back to the packaged one: otherwise
    // one bad download would leave the SDK unconfigured at every later start, since nothing
    // would then download a fix.
    bool loaded = false;
    if (Platform::FileSystem::Exists(GetRemoteConfigPath())) loaded = LoadRemoteConfig();
    if (!loaded) LoadLocalConfig();
    // The merge needs the record loaded above, and it comes before CleanData so that the merged
    // entry passes the same blank checks as the others.
    LoadGobalSuggestApp();
    CleanData();
}

bool SDataManager::LoadRemoteConfig() {
    const auto text = Platform::FileSystem::ReadAllText(GetRemoteConfigPath(), SConstant::CONFIG_FILE_MAX_BYTES);
    if (!text || Platform::UnicodeText::IsBlank(*text)) return false;
    auto parsed = SDataModel::Parse(*text);
    if (!parsed) {
        Platform::Debug::LogWarning("The downloaded SDK configuration " + GetRemoteConfigPath() +
                                    " is not a JSON object; using the packaged one.");
        return false;
    }
    data = std::move(parsed);
    return true;
}

bool SDataManager::LoadLocalConfig() {
    const std::string resource = GetLocalConfigResource();
    Platform::Debug::Log(" ==== LoadLocalConfig ==== " + resource);
    const auto text = Platform::Resources::LoadText(resource);
    if (!text) return false;
    auto parsed = SDataModel::Parse(*text);
    if (!parsed) {
        Platform::Debug::LogWarning("The packaged SDK configuration " + resource + " is not a JSON object.");
        return false;
    }
    data = std::move(parsed);
    return true;
}

void SDataManager::LoadGobalSuggestApp() {
    if (!data) return;
    const auto text = Platform::FileSystem::ReadAllText(GetGobalSuggestPath(), SConstant::CONFIG_FILE_MAX_BYTES);
    if (!text || Platform::UnicodeText::IsBlank(*text)) return;
    const SJsonRead::Json json = SDataModel::ParseJson(*text);
    if (json.is_discarded() || !json.is_object()) return;
    SuggestGlobalModel global;
    global.Read(json);
    const SuggestItemModel* entry = PickGlobalEntry(global, data->App.ApplyLang);
    if (!entry) return;
    data->Suggest.Packages.insert(data->Suggest.Packages.begin(), *entry);
}

// Keeps the order of what remains. The merged global entry can be dropped here as well, and then
// no other global entry takes its place.
void SDataManager::CleanData() {
    if (!data) return;
    using Platform::UnicodeText;
    auto& notes = data->PushNoti.Packpages;
    notes.erase(std::remove_if(notes.begin(), notes.end(),
                               [](const PushNotiItemModel& n) {
                                   return UnicodeText::IsBlank(n.Content) || UnicodeText::IsBlank(n.Title);
                               }),
                notes.end());
    auto& games = data->Suggest.Packages;
    games.erase(std::remove_if(games.begin(), games.end(),
                               [](const SuggestItemModel& g) {
                                   return UnicodeText::IsBlank(g.GameID) || UnicodeText::IsBlank(g.AppID) ||
                                          UnicodeText::IsBlank(g.GameName);
                               }),
                games.end());
}

std::string SDataManager::GetRemoteConfigPath() {
    // The constant starts with a slash, so the parts join to "<persistent
    // folder>/data/config/config_app_remote-android.json".
    return Platform::Paths::PersistentDataPath() + SConstant::NAME_REMOTE_FILE_CONFIG + "-android.json";
}

std::string SDataManager::GetGobalSuggestPath() {
    return Platform::Paths::PersistentDataPath() + SConstant::NAME_REMOTE_FILE_SUGGEST + "-android.json";
}

std::string SDataManager::GetLocalConfigResource() {
    return std::string("InHouseSDK/Files/") + SConstant::NAME_LOCAL_FILE_CONFIG + "-android";
}

bool SDataManager::IsDoneRatedApp() { return IsFlagSet(SConstant::PLAY_PREF_RATE_APP); }
void SDataManager::DoneRatedApp() { StoreInt(SConstant::PLAY_PREF_RATE_APP, 1); }

bool SDataManager::IsDoneSuggestApp(const std::string& name) {
    return IsFlagSet(std::string(SConstant::PLAY_PREF_SUGGEST) + name);
}
void SDataManager::DoneSuggestApp(const std::string& name) {
    StoreInt(std::string(SConstant::PLAY_PREF_SUGGEST) + name, 1);
}

bool SDataManager::IsDoneClearRate() { return IsFlagSet(SConstant::PLAY_PREF_CLEAR_RATE); }
void SDataManager::DoneClearRate() { StoreInt(SConstant::PLAY_PREF_CLEAR_RATE, 1); }
bool SDataManager::IsDoneClearData() { return IsFlagSet(SConstant::PLAY_PREF_CLEAR_DATA); }
void SDataManager::DoneClearData() { StoreInt(SConstant::PLAY_PREF_CLEAR_DATA, 1); }

int SDataManager::GetOpenAppCount() { return Platform::PlayerPrefs::GetInt(SConstant::PLAY_PREF_OPEN_APP_COUNT, 0); }
void SDataManager::SetOpenAppCount(int value) { StoreInt(SConstant::PLAY_PREF_OPEN_APP_COUNT, value); }
void SDataManager::IncreaseOpenAppCount() { SetOpenAppCount(Platform::IncrementCount(GetOpenAppCount())); }

} // namespace InHouseSDK
