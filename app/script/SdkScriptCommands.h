#pragma once
// The script command that calls the SDK's services the game itself never calls, so a headless
// run can drive their desktop stand-ins:
//
//   sdk share      share a screenshot through the share sheet (SNativeMobile::ShareWithScreenshot)
//   sdk review     launch the store's in-app review (AppRating::RateAndReview)
//   sdk score      read the player's leaderboard score; "RetrieveScore N" is printed when it
//                  arrives (-1 when there is none or the player is not signed in)
//
// Each does nothing visible while its service is off in the configuration; the stand-ins
// answer on the engine's clock, so a script sees each answer at the same frame on every run.
class ScriptRunner;

void AddSdkScriptCommands(ScriptRunner& runner);
