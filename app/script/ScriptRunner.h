#pragma once
// Automation: runs a script of one command per line against the running game.
//
//   wait SECONDS   advance game time frame by frame at 30 frames per second
//   tap NAME       press and release at the centre of the visible element of that object name
//   tap X Y        press and release at a point, in screen pixels
//   tapif NAME     as tap NAME when such an element is visible, else nothing (an ad that may show)
//   doubletap NAME two taps at the centre of that element, the second pressed 80 ms (whole
//                  frames: 2) after the first is released, as a quick finger does
//   hold NAME S    press at the centre of the visible element of that name, keep it down for S
//                  seconds of game time, release; hold X Y S does the same at a point
//   type TEXT      the rest of the line as typed into the selected text field
//   key NAME       a key pressed, then one frame: Left, Right, Up, Down, Enter, Space, Escape,
//                  Backspace, Delete, Home, End, a letter or a digit, optionally "Ctrl+" first
//   shot FILE.png  save a screenshot of the current frame
//   dump           print every visible element as one JSON object per line
//   background     the app goes to the background, as when its window is minimised
//   foreground     the app comes back, as when its window is restored
//
// The app may add commands of its own (AddCommand: the SDK's services, see SdkScriptCommands).
//
// Screen pixels in scripts and dumps count from the top-left corner, as in a screenshot.
// Blank lines and lines starting with '#' are skipped. The first failing line stops
// the run; its text and error are printed on one line (control bytes escaped) and the
// run ends with status 1. A script is a regular file of at most MAX_SCRIPT_BYTES; a
// wait lasts at most MAX_WAIT_SECONDS.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class GameObject;
}

class ScriptRunner {
public:
    // `stepFrame` advances one frame (and in a window, draws and presents it).
    ScriptRunner(std::function<void()> stepFrame, int screenHeight, std::ostream& out, std::ostream& err);

    static constexpr std::size_t MAX_SCRIPT_BYTES = 1 << 20;
    static constexpr float MAX_WAIT_SECONDS = 3600;

    // The text of a script file, or std::nullopt with `error` set to one line naming the file and
    // what is wrong with it (missing, a folder, a device or pipe, too large).
    static std::optional<std::string> ReadScript(const std::string& path, std::string& error);

    // Runs the whole script (`sourceName` names it in errors); returns 0, or 1 at the first
    // failing line.
    int RunText(const std::string& text, const std::string& sourceName);

    // One command; throws std::runtime_error with the reason when it fails.
    void RunLine(const std::string& line);

    // A command of the app's: `run` gets the line's words after the command's name and the
    // script's output (where a later answer may be printed too: the stream outlives the run), and
    // throws std::runtime_error with the reason when it fails. `usage` joins the unknown-command line.
    using Command = std::function<void(const std::vector<std::string>& args, std::ostream& out)>;
    void AddCommand(const std::string& name, const std::string& usage, Command run);

    // The visible object of that name whose centre a tap would hit, or nullptr.
    static Platform::GameObject* FindVisible(const std::string& name);

private:
    void Tap(float x, float yFromTop);
    void Dump();

    std::function<void()> stepFrame;
    std::map<std::string, Command> commands;
    std::string usages;
    int screenHeight;
    std::ostream& out;
    std::ostream& err;
};
