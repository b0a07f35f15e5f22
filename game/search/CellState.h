#pragma once

#include <cstdint>

// Who holds a cell, or whose move is meant. Against the computer the person is User1 and the
// computer User2. Declared at namespace scope so the rules need no view; the Cell view aliases it
// as Cell::CellState.
enum class CellState : std::int32_t {
    None = 0,
    User1 = 1,
    User2 = 2,
};

// The side that moves after `state`; None stays None.
constexpr CellState OtherSide(CellState state) {
    switch (state) {
    case CellState::User1: return CellState::User2;
    case CellState::User2: return CellState::User1;
    default: return CellState::None;
    }
}
