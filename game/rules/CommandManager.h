#pragma once
// The move history of the match and its undo.
//
// A scene singleton brought up by the game's root manager; it lives on an object named
// "CommandManager" that survives scene changes. The history exists from initialisation
// (OnInited) on; before that DoCommand and Undo do nothing. It owns its commands, oldest first.
//
// Only commands that took effect are recorded (Execute returned true): a drop the board refuses
// leaves no entry, so every entry stands for one disc on the board and an undo always lifts
// the disc it recorded.
//
// Chained undo: the undo button against the computer sets Count to 1 before Undo; when the lift
// ends, the board sees Count above 0, sets it to 0 and calls Undo once more, so one press takes
// back the computer's disc and then the person's.
//
// While enabled it empties the history whenever a scene is loaded or unloaded.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "framework/SSingleton.h"
#include "game/rules/ICommand.h"

class CommandManager : public InHouseSDK::SSingleton<CommandManager> {
public:
    // Further undos to chain when the current lift ends: 1 against the computer, else 0.
    int Count = 0;

    // Executes `cmd` and records it when it took effect; nothing before initialisation.
    void DoCommand(std::unique_ptr<ICommand> cmd);
    // Takes back the newest command and removes it from the history (even when the board
    // refuses the lift); nothing when the history is empty or absent. Count is not changed.
    void Undo();
    // Empties the history (match reset, match screen cleaned).
    void Reset();
    // Empties the history (scene changes).
    void ClearCache();

    // Commands in the history; 0 before initialisation.
    std::size_t HistoryCount() const { return _Undocommands ? _Undocommands->size() : 0; }
    bool HasHistory() const { return _Undocommands.has_value(); }

protected:
    void OnInited() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StopListening();

    std::optional<std::vector<std::unique_ptr<ICommand>>> _Undocommands;
    int sceneLoadedListener = 0;
    int sceneUnloadedListener = 0;
};
