/*
 * Runs match commands, keeps those that took effect as a stack, and takes them back newest first.
 * Scene listeners empty that stack while the component is enabled, so commands do not outlive the
 * scene they acted on.
 */
#include "game/rules/CommandManager.h"

#include <utility>

#include "platform/core/SceneManager.h"

void CommandManager::OnInited() {
    _Undocommands.emplace();
    Count = 0;
}

void CommandManager::OnEnable() {
    // Drops earlier registrations first, so enabling twice cannot leave a listener whose handle is
    // lost.
    StopListening();
    sceneLoadedListener = Platform::SceneManager::OnSceneLoaded([this](Platform::Scene&) { ClearCache(); });
    sceneUnloadedListener = Platform::SceneManager::OnSceneUnloaded([this](Platform::Scene&) { ClearCache(); });
}

void CommandManager::OnDisable() { StopListening(); }

void CommandManager::StopListening() {
    if (sceneLoadedListener) Platform::SceneManager::RemoveListener(sceneLoadedListener);
    if (sceneUnloadedListener) Platform::SceneManager::RemoveListener(sceneUnloadedListener);
    sceneLoadedListener = sceneUnloadedListener = 0;
}

void CommandManager::DoCommand(std::unique_ptr<ICommand> cmd) {
    if (!_Undocommands || !cmd) return;
    // A refused command is not stored and is destroyed when cmd goes out of scope.
    if (cmd->Execute()) _Undocommands->push_back(std::move(cmd));
}

void CommandManager::Undo() {
    if (!_Undocommands || _Undocommands->empty()) return;
    // Out of the history before it runs: a lift that ends at once may chain the next Undo.
    std::unique_ptr<ICommand> newest = std::move(_Undocommands->back());
    _Undocommands->pop_back();
    newest->UnExecute();
}

void CommandManager::Reset() {
    if (_Undocommands) _Undocommands->clear();
}

void CommandManager::ClearCache() {
    if (_Undocommands) _Undocommands->clear();
}
