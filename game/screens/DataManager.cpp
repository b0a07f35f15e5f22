#include "game/screens/DataManager.h"

#include <chrono>
#include <charconv>

#include "game/rules/Constant.h"
#include "platform/core/LocalClock.h"
#include "platform/storage/PlayerPrefs.h"

using Platform::PlayerPrefs;

namespace {

bool IsFlagSet(const char* key) { return PlayerPrefs::GetInt(key, 0) == 1; }

} // namespace

void DataManager::OnInited() {
    if (IsDoneNewUser()) return;
    SetDoneNewUser();
    // The audio manager comes up next and reads these as floats.
    PlayerPrefs::SetFloat(Constant::PLAY_PREF_SOUND, 1.0f);
    PlayerPrefs::SetFloat(Constant::PLAY_PREF_MUSIC, 1.0f);
}

void DataManager::OnDestroy() {
    SSingleton::OnDestroy();
    PlayerPrefs::Save();
}

bool DataManager::IsDoneNewUser() const { return IsFlagSet(Constant::PLAY_PREF_NEW_USER); }
void DataManager::SetDoneNewUser() { PlayerPrefs::SetInt(Constant::PLAY_PREF_NEW_USER, 1); }
bool DataManager::IsDoneTutorial() const { return IsFlagSet(Constant::PLAY_PREF_DONE_TUTORIAL); }
void DataManager::DoneTutorial() { PlayerPrefs::SetInt(Constant::PLAY_PREF_DONE_TUTORIAL, 1); }

int DataManager::GetUndo() const { return PlayerPrefs::GetInt(Constant::PLAY_PREF_UNDO, Constant::DEFAULT_NUM_UNDO); }
void DataManager::AddUndo(int value) { SetUndo(GetUndo() + value); }
void DataManager::SetUndo(int value) { PlayerPrefs::SetInt(Constant::PLAY_PREF_UNDO, value); }
int DataManager::GetDifficulty() const { return PlayerPrefs::GetInt(Constant::PLAY_PREF_DIFFICULTY, 2); }
void DataManager::SetDifficulty(int value) { PlayerPrefs::SetInt(Constant::PLAY_PREF_DIFFICULTY, value); }
int DataManager::GetPlayFirst() const { return PlayerPrefs::GetInt(Constant::PLAY_PREF_PLAY_FIRST, 2); }
void DataManager::SetPlayFirst(int value) { PlayerPrefs::SetInt(Constant::PLAY_PREF_PLAY_FIRST, value); }
int DataManager::GetNumWinAI() const { return PlayerPrefs::GetInt(Constant::PLAY_PREF_WIN_AI, 0); }
void DataManager::SetNumWinAI(int value) { PlayerPrefs::SetInt(Constant::PLAY_PREF_WIN_AI, value); }
void DataManager::IncreaseWinAI() { SetNumWinAI(GetNumWinAI() + 1); }
int DataManager::GetNumMatch() const { return PlayerPrefs::GetInt(Constant::PLAY_PREF_NUM_MATCH, 0); }
void DataManager::SetNumMatch(int value) { PlayerPrefs::SetInt(Constant::PLAY_PREF_NUM_MATCH, value); }
void DataManager::IncreaseNumMatch() { SetNumMatch(GetNumMatch() + 1); }

std::int64_t DataManager::CurrentTimeStamp() {
    const std::tm local = Platform::LocalClock::LocalNow();
    const auto days = std::chrono::sys_days{std::chrono::year{local.tm_year + 1900} /
                                            std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
                                            std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    const std::int64_t stamp = std::chrono::duration_cast<std::chrono::seconds>(days.time_since_epoch()).count() +
                               local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return stamp;
}

void DataManager::SetTimeButton(const std::string& name) {
    PlayerPrefs::SetString(Constant::PLAY_PREF_TIME_BUTTON + name, std::to_string(CurrentTimeStamp()));
}

std::int64_t DataManager::GetTimeButton(const std::string& name) const {
    const std::string text = PlayerPrefs::GetString(Constant::PLAY_PREF_TIME_BUTTON + name, "");
    if (text.empty()) return -1;
    std::int64_t value = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Only SetTimeButton writes these keys; anything else counts as never stamped.
    if (error != std::errc() || end != text.data() + text.size()) return -1;
    return value;
}

void DataManager::SetRememberEmail(const std::string& email) { PlayerPrefs::SetString(Constant::PLAY_PREF_REMEMBER_EMAIL, email); }
std::string DataManager::GetRememberEmail() const { return PlayerPrefs::GetString(Constant::PLAY_PREF_REMEMBER_EMAIL, ""); }
bool DataManager::IsMutedOppChat() const { return IsFlagSet(Constant::PLAY_PREF_MUTED_CHAT_OPP); }
void DataManager::SetMutedOppChat(bool isMute) { PlayerPrefs::SetInt(Constant::PLAY_PREF_MUTED_CHAT_OPP, isMute ? 1 : 0); }
