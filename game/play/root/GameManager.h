#pragma once
// The game's root object: holds the choices that shape the next match and starts the
// game's managers in a fixed order before the first screen appears. Placed in the
// start scene with AlreadyCreated set, so it sets itself up when the scene loads.
#include "framework/Payload.h"
#include "framework/SSingleton.h"
#include "game/play/root/GameMode.h"

class ConfigGame;

class GameManager : public InHouseSDK::SSingleton<GameManager> {
public:
    GameMode MyMode = GameMode::One;
    OnePlayerModel OnePlayer;
    int NumUndo = 0;
    // The game configuration asset, set in the scene; the emoji parts need it.
    const ConfigGame* Config = nullptr;

    // Listener of the rewarded-video event; a reward changes nothing in this game.
    void OnFinishedRewardVideo(const Payload& data);

protected:
    void OnInited() override;
    void Start() override;
    void OnDestroy() override;
};
