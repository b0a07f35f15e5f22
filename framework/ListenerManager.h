#pragma once
// The game bus: the events of a match (a column touched, a turn passed, a match
// finished, a reset, an emoji chosen). A scene singleton, brought up by the game's
// root manager at start; see EventBus for the delivery contract.
//
// Payloads by event id:
//   CELL_CLICKED   column of the touched cell, int32 0..6
//   REST_GAME      none
//   SWITCH_TURN    none
//   FINISHED_GAME  Payload::Map {"win": bool, "state": CellState (as int32)};
//                  a draw is {"win": false, "state": CellState::None}
//   REQ_EMOJI      the chosen emoji's identifier, string
// RESPONSE_TURN, UPDATE_USER_DATA, SWITCH_TURN_ONLINE, RES_EMOJI and UPDATE_RUBBY
// are reserved: nothing sends or receives them.
#include <cstdint>

#include "framework/EventBus.h"
#include "framework/GroupListenter.h"
#include "framework/SSingleton.h"

enum class ListenType : std::int32_t {
    CELL_CLICKED = 0,
    RESPONSE_TURN = 1,
    REST_GAME = 2,
    SWITCH_TURN = 3,
    FINISHED_GAME = 4,
    UPDATE_USER_DATA = 5,
    SWITCH_TURN_ONLINE = 6,
    REQ_EMOJI = 7,
    RES_EMOJI = 8,
    UPDATE_RUBBY = 9,
};

class ListenerManager : public InHouseSDK::SSingleton<ListenerManager>, public EventBus<ListenType, GroupListenter> {
protected:
    // The bus needs no set-up beyond the base; it starts with no groups.
    void OnInited() override;
};
