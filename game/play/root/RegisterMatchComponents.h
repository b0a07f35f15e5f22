#pragma once
// Registers the match's components with the ComponentRegistry so templates can make them:
//   "GameScreen"  (no properties; binds its children by field name)
//   "Board"       "cell": resource path of the cell template (default "Prefabs/UI/Cell")
//   "Cell"        "clUser1", "clUser2": disc colours
//   "Circle"      "clUser1", "clUser2": disc colours
//   "Player"      "clUser1", "clUser2": side colours
// Call once at start-up; calling again is harmless.
void RegisterMatchComponents();
