#pragma once
// The game's typed layer over the preference store. Every stored setting and counter
// of the game goes through one of these accessors; each reads or writes the store at
// the moment of the call and caches nothing, and every write is saved to disk at once,
// so a killed process keeps it. A flag reads as set only when its stored integer is
// exactly 1. The first start is handled only when the store could be read.
#include <cstdint>
#include <string>

#include "framework/SSingleton.h"

class DataManager : public InHouseSDK::SSingleton<DataManager> {
public:
    bool IsDoneNewUser() const;
    void SetDoneNewUser();
    bool IsDoneTutorial() const;
    void DoneTutorial();

    int GetUndo() const;
    void AddUndo(int value);
    void SetUndo(int value);
    int GetDifficulty() const;
    void SetDifficulty(int value);
    int GetPlayFirst() const;
    void SetPlayFirst(int value);
    int GetNumWinAI() const;
    void SetNumWinAI(int value);
    void IncreaseWinAI();
    int GetNumMatch() const;
    void SetNumMatch(int value);
    void IncreaseNumMatch();

    // The kept record of a player's results, each count saved as it grows: against each computer
    // level (1 easy to 4 expert) the person's wins, draws and losses, under "RECORD_AI_<level>_WIN",
    // "_DRAW", "_LOSS"; with two players each side's wins and the draws, under "RECORD_TWO_P1",
    // "RECORD_TWO_P2", "RECORD_TWO_DRAW". A level outside 1..4 counts as hard (3), as it plays.
    enum class Result { Win, Draw, Loss };
    int GetRecordAI(int level, Result result) const;
    void AddRecordAI(int level, Result result);
    // `winner` 1 or 2; 0 for a draw.
    int GetRecordTwo(int winner) const;
    void AddRecordTwo(int winner);

    // The current local date and time as a time-button stamp: local wall-clock seconds
    // counted as if they were UTC, so the stamp rebuilds the same local moment.
    static std::int64_t CurrentTimeStamp();
    // Stamps the current local time under "time_button_" + name; -1 when never stamped.
    void SetTimeButton(const std::string& name);
    std::int64_t GetTimeButton(const std::string& name) const;

    void SetRememberEmail(const std::string& email);
    std::string GetRememberEmail() const;
    bool IsMutedOppChat() const;
    void SetMutedOppChat(bool isMute);
    // The colour-blind switch of the settings popup: symbols on the discs and panels.
    bool IsColorBlind() const;
    void SetColorBlind(bool isOn);

protected:
    void OnInited() override;
    void OnDestroy() override;
};
