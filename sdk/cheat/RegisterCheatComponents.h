#pragma once
// Registers the developer console's template components: "CheatActiveButton",
// "CheatToolButton" (reference pCheatPopup), "PopupCheatTool" and "CheatInputParaItem"
// (children bound by name). Called at start when the app runs with the developer option.
void RegisterCheatComponents();
