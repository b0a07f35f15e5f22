#include "game/play/data/DataManager.h"

#include <charconv>
#include <chrono>

#include "game/search/Constant.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Math.h"
#include "platform/storage/PlayerPrefs.h"

using Platform::PlayerPrefs;

namespace {

bool IsFlagSet(const char* key) { return PlayerPrefs::GetInt(key, 0) == 1; }

// Every write of the game's progress and settings reaches the disk at once, so a killed process
// (a crash, a phone that ends the app) keeps it. A Set and Save cost some tens of microseconds.
void StoreInt(const std::string& key, int value) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}

void StoreString(const std::string& key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::Save();
}

} // namespace

void DataManager::OnInited() {
    // A store that could not be read (locked by another process, say) says nothing about whether
    // this is the first start: its absent keys are only unknown. A later start decides.
    if (!PlayerPrefs::IsRead() || IsDoneNewUser()) return;
    PlayerPrefs::SetInt(Constant::PLAY_PREF_NEW_USER, 1);
    // The audio manager comes up next and reads these as floats.
    PlayerPrefs::SetFloat(Constant::PLAY_PREF_SOUND, 1.0f);
    PlayerPrefs::SetFloat(Constant::PLAY_PREF_MUSIC, 1.0f);
    PlayerPrefs::Save();
}

void DataManager::OnDestroy() {
    SSingleton::OnDestroy();
    PlayerPrefs::Save();
}

bool DataManager::IsDoneNewUser() const { return IsFlagSet(Constant::PLAY_PREF_NEW_USER); }
void DataManager::SetDoneNewUser() { StoreInt(Constant::PLAY_PREF_NEW_USER, 1); }
bool DataManager::IsDoneTutorial() const { return IsFlagSet(Constant::PLAY_PREF_DONE_TUTORIAL); }
void DataManager::DoneTutorial() { StoreInt(Constant::PLAY_PREF_DONE_TUTORIAL, 1); }

int DataManager::GetUndo() const { return PlayerPrefs::GetInt(Constant::PLAY_PREF_UNDO, Constant::DEFAULT_NUM_UNDO); }
void DataManager::AddUndo(int value) { SetUndo(GetUndo() + value); }
void DataManager::SetUndo(int value) { StoreInt(Constant::PLAY_PREF_UNDO, value); }
int DataManager::GetDifficulty() const { return PlayerPrefs::GetInt(Constant::PLAY_PREF_DIFFICULTY, 2); }
void DataManager::SetDifficulty(int value) { StoreInt(Constant::PLAY_PREF_DIFFICULTY, value); }
int DataManager::GetPlayFirst() const { return PlayerPrefs::GetInt(Constant::PLAY_PREF_PLAY_FIRST, 2); }
void DataManager::SetPlayFirst(int value) { StoreInt(Constant::PLAY_PREF_PLAY_FIRST, value); }
int DataManager::GetNumWinAI() const { return PlayerPrefs::GetInt(Constant::PLAY_PREF_WIN_AI, 0); }
void DataManager::SetNumWinAI(int value) { StoreInt(Constant::PLAY_PREF_WIN_AI, value); }
void DataManager::IncreaseWinAI() { SetNumWinAI(Platform::IncrementCount(GetNumWinAI())); }
int DataManager::GetNumMatch() const { return PlayerPrefs::GetInt(Constant::PLAY_PREF_NUM_MATCH, 0); }
void DataManager::SetNumMatch(int value) { StoreInt(Constant::PLAY_PREF_NUM_MATCH, value); }
void DataManager::IncreaseNumMatch() { SetNumMatch(Platform::IncrementCount(GetNumMatch())); }

namespace {
std::string RecordAIKey(int level, DataManager::Result result) {
    if (level < 1 || level > 4) level = 3;
    const char* what = result == DataManager::Result::Win    ? "WIN"
                       : result == DataManager::Result::Draw ? "DRAW"
                                                             : "LOSS";
    return "RECORD_AI_" + std::to_string(level) + "_" + what;
}
std::string RecordTwoKey(int winner) {
    return winner == 1 ? "RECORD_TWO_P1" : winner == 2 ? "RECORD_TWO_P2" : "RECORD_TWO_DRAW";
}
} // namespace

int DataManager::GetRecordAI(int level, Result result) const {
    return PlayerPrefs::GetInt(RecordAIKey(level, result), 0);
}
void DataManager::AddRecordAI(int level, Result result) {
    const std::string key = RecordAIKey(level, result);
    StoreInt(key, Platform::IncrementCount(PlayerPrefs::GetInt(key, 0)));
}
int DataManager::GetRecordTwo(int winner) const { return PlayerPrefs::GetInt(RecordTwoKey(winner), 0); }
void DataManager::AddRecordTwo(int winner) {
    const std::string key = RecordTwoKey(winner);
    StoreInt(key, Platform::IncrementCount(PlayerPrefs::GetInt(key, 0)));
}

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
    StoreString(Constant::PLAY_PREF_TIME_BUTTON + name, std::to_string(CurrentTimeStamp()));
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

void DataManager::SetRememberEmail(const std::string& email) { StoreString(Constant::PLAY_PREF_REMEMBER_EMAIL, email); }
std::string DataManager::GetRememberEmail() const {
    return PlayerPrefs::GetString(Constant::PLAY_PREF_REMEMBER_EMAIL, "");
}
bool DataManager::IsMutedOppChat() const { return IsFlagSet(Constant::PLAY_PREF_MUTED_CHAT_OPP); }
void DataManager::SetMutedOppChat(bool isMute) { StoreInt(Constant::PLAY_PREF_MUTED_CHAT_OPP, isMute ? 1 : 0); }

bool DataManager::IsColorBlind() const { return IsFlagSet(Constant::PLAY_PREF_COLOR_BLIND); }
void DataManager::SetColorBlind(bool isOn) { StoreInt(Constant::PLAY_PREF_COLOR_BLIND, isOn ? 1 : 0); }
