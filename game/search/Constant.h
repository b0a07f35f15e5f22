#pragma once

#include <cstdint>
#include <string_view>

// Dimensions of the board and names of its views, shared by the rules, the views and the computer
// opponent. A column index is valid in 0..NUM_COL_BOARD-1, a column is full at NUM_ROW_BOARD discs
// and the board at NUM_COL_BOARD * NUM_ROW_BOARD.
class Constant {
public:
    static constexpr std::int32_t NUM_COL_BOARD = 7;
    static constexpr std::int32_t NUM_ROW_BOARD = 6;
    static constexpr std::int32_t NUM_WIN = 4;

    // Nominal size of a cell view in UI units; the real layout comes from the cell container.
    static constexpr float WIDTH_CELL = 100.0f;
    static constexpr float HEIGHT_CELL = 100.0f;

    // Seconds taken by the drop and by the lift animation of a disc.
    static constexpr float TIME_MOVE_CIRCLE = 0.5f;

    static constexpr std::string_view NAME_CELL = "CELL_GAME";
    static constexpr std::string_view NAME_BOARD = "BOARD_GAME";

    // Keys of the game's preference store (see DataManager for types and defaults).
    static constexpr const char* PLAY_PREF_NEW_USER = "NEW_USER";
    static constexpr const char* PLAY_PREF_SOUND = "PLAY_PREF_SOUND";
    static constexpr const char* PLAY_PREF_MUSIC = "PLAY_PREF_MUSIC";
    static constexpr const char* PLAY_PREF_DONE_TUTORIAL = "PLAY_PREF_DONE_TUTORIAL";
    static constexpr const char* PLAY_PREF_UNDO = "UNDO";
    static constexpr const char* PLAY_PREF_DIFFICULTY = "DIFFICULTY";
    static constexpr const char* PLAY_PREF_PLAY_FIRST = "PLAY_FIRST";
    static constexpr const char* PLAY_PREF_WIN_AI = "WIN_AI";
    static constexpr const char* PLAY_PREF_NUM_MATCH = "NUM_MATCH";
    static constexpr const char* PLAY_PREF_REMEMBER_EMAIL = "REMEMBER_EMAIL";
    static constexpr const char* PLAY_PREF_MUTED_CHAT_OPP = "MUTED_CHAT_OPP";
    // 1 when the discs, the panels' avatars and the result popup's copies carry each side's
    // symbol, for players who cannot tell the two disc colours apart.
    static constexpr const char* PLAY_PREF_COLOR_BLIND = "PLAY_PREF_COLOR_BLIND";
    // Followed by a time-gated button's cache name.
    static constexpr const char* PLAY_PREF_TIME_BUTTON = "time_button_";
    static constexpr std::int32_t DEFAULT_NUM_UNDO = 5;
};
