#include "app/script/ScriptRunner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/AppFocus.h"
#include "platform/core/GameObject.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/escape/EscapeControl.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderSystem.h"

using Platform::GameObject;

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

float Number(const std::string& text, const char* what) {
    const std::optional<float> value = Platform::NumberText::ParseFloat(text);
    if (!value || !std::isfinite(*value))
        throw std::runtime_error(std::string(what) + " must be a number, not '" + Platform::EscapeControl(text) + "'");
    return *value;
}

// Drawn and seen: active, not faded out by its groups, with an enabled graphic of some size.
bool IsVisible(const GameObject& object) {
    if (!object.ActiveInHierarchy() || Platform::CanvasGroup::EffectiveAlpha(object) <= 0.001f) return false;
    const Platform::Rect rect = object.Rect().WorldRect();
    if (rect.width <= 0 || rect.height <= 0) return false;
    for (auto* graphic : object.GetComponents<Platform::Graphic>())
        if (graphic->Enabled() && graphic->color.a > 0) return true;
    return false;
}

// A key by its name as `key NAME` takes it: Left, Right, Up, Down, Enter, Space, Escape,
// Backspace, Delete, Home, End, F1, a letter or a digit, each optionally after "Ctrl+"; any case.
std::optional<Platform::KeyEvent> KeyNamed(std::string name) {
    using Key = Platform::KeyEvent;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Key event;
    if (name.rfind("ctrl+", 0) == 0) {
        event.ctrl = true;
        name.erase(0, 5);
    }
    static const std::pair<const char*, Key::Key> named[] = {
        {"left", Key::Left},     {"right", Key::Right},   {"up", Key::Up},
        {"down", Key::Down},     {"enter", Key::Enter},   {"return", Key::Enter},
        {"space", Key::Space},   {"escape", Key::Escape}, {"backspace", Key::Backspace},
        {"delete", Key::Delete}, {"home", Key::Home},     {"end", Key::End},
        {"f1", Key::F1},
    };
    for (const auto& [text, key] : named)
        if (name == text) {
            event.key = key;
            return event;
        }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        event.key = Key::Character;
        event.character = name[0];
        return event;
    }
    return std::nullopt;
}

} // namespace

ScriptRunner::ScriptRunner(std::function<void()> stepFrame, int screenHeight, std::ostream& out, std::ostream& err)
    : stepFrame(std::move(stepFrame)), screenHeight(screenHeight), out(out), err(err) {}

std::optional<std::string> ScriptRunner::ReadScript(const std::string& path, std::string& error) {
    const std::string shown = "the script " + Platform::EscapeControl(path);
    // Non-blocking, so a pipe named here is refused instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + shown + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = "cannot read " + shown + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        error = shown + " is a folder, not a file";
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = shown + " is not a regular file (a device, a pipe or a socket)";
        return std::nullopt;
    }
    const std::string tooLarge = shown + " is larger than " + std::to_string(MAX_SCRIPT_BYTES / 1024) + " KiB";
    if (static_cast<std::size_t>(info.st_size) > MAX_SCRIPT_BYTES) {
        error = tooLarge;
        return std::nullopt;
    }
    // Bounded even for a regular file: one that grows while read, or a kernel file that says 0.
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = "cannot read " + shown + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > MAX_SCRIPT_BYTES) {
            error = tooLarge;
            return std::nullopt;
        }
    }
    return text;
}

int ScriptRunner::RunText(const std::string& text, const std::string& sourceName) {
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            RunLine(line);
        } catch (const std::exception& e) {
            err << Platform::EscapeControl(sourceName) << ':' << number << ": " << Platform::EscapeControl(line) << ": "
                << Platform::EscapeControl(e.what()) << '\n';
            return 1;
        }
    }
    return 0;
}

void ScriptRunner::RunLine(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    if (words.empty() || words[0][0] == '#') return;
    const std::string& command = words[0];
    // The centre of the visible element named `name`, in world units (y from the bottom).
    const auto centreOf = [](const std::string& name) {
        GameObject* target = FindVisible(name);
        if (!target) throw std::runtime_error("no visible element is named '" + Platform::EscapeControl(name) + "'");
        return target->Rect().WorldRect().Center();
    };
    // NAME, or X Y in screen pixels from the top-left: the point in world units.
    const auto pointOf = [&](bool byName) -> Platform::Vector2 {
        if (byName) return centreOf(words[1]);
        return {Number(words[1], "x"), static_cast<float>(screenHeight) - Number(words[2], "y")};
    };
    // A hold's length as a count of frames, bounded as a wait is.
    const auto holdFrames = [](const std::string& word) {
        const float seconds = Number(word, "the hold");
        if (seconds < 0 || seconds > MAX_WAIT_SECONDS)
            throw std::runtime_error("the hold must be 0 to " + std::to_string(static_cast<int>(MAX_WAIT_SECONDS)) +
                                     " seconds");
        return static_cast<int>(std::lround(seconds * Platform::Time::TargetFrameRate()));
    };
    if (command == "wait" && words.size() == 2) {
        const float seconds = Number(words[1], "the wait");
        // Beyond this the frame count would overflow, and a run lasting weeks is a mistake anyway.
        if (seconds < 0 || seconds > MAX_WAIT_SECONDS)
            throw std::runtime_error("the wait must be 0 to " + std::to_string(static_cast<int>(MAX_WAIT_SECONDS)) +
                                     " seconds; split a longer one");
        const int frames = static_cast<int>(std::lround(seconds * Platform::Time::TargetFrameRate()));
        for (int i = 0; i < frames; ++i) stepFrame();
    } else if (command == "tap" && words.size() == 2) {
        const Platform::Vector2 centre = centreOf(words[1]);
        Tap(centre.x, static_cast<float>(screenHeight) - centre.y);
    } else if (command == "tapif" && words.size() == 2) {
        if (GameObject* target = FindVisible(words[1])) {
            const Platform::Vector2 centre = target->Rect().WorldRect().Center();
            Tap(centre.x, static_cast<float>(screenHeight) - centre.y);
        }
    } else if (command == "doubletap" && words.size() == 2) {
        const Platform::Vector2 centre = centreOf(words[1]);
        const float yFromTop = static_cast<float>(screenHeight) - centre.y;
        Tap(centre.x, yFromTop);
        const int gap = static_cast<int>(std::lround(0.08 * Platform::Time::TargetFrameRate())) - 1; // Tap steps one
        for (int i = 0; i < gap; ++i) stepFrame();
        Tap(centre.x, yFromTop);
    } else if (command == "tap" && words.size() == 3) {
        Tap(Number(words[1], "x"), Number(words[2], "y"));
    } else if (command == "shot" && words.size() == 2) {
        Platform::UIRenderSystem::DrawFrame();
        std::string why;
        if (!Platform::UIRenderSystem::Screenshot(words[1], &why))
            throw std::runtime_error("cannot write the screenshot " + Platform::EscapeControl(words[1]) + ": " + why);
    } else if (command == "dump" && words.size() == 1) {
        Dump();
    } else if (command == "hold" && (words.size() == 3 || words.size() == 4)) {
        // hold NAME SECONDS, or hold X Y SECONDS for an element that shows nothing.
        const Platform::Vector2 point = pointOf(words.size() == 3);
        const int frames = holdFrames(words.back());
        auto& events = Platform::EventSystem::Current();
        events.InjectPointerDown(point);
        for (int i = 0; i < frames; ++i) stepFrame();
        events.InjectPointerUp(point);
        stepFrame();
    } else if (command == "type" && words.size() >= 2) {
        // The rest of the line, as typed into the selected text field.
        const std::size_t start = line.find_first_not_of(" \t", line.find("type") + 4);
        Platform::EventSystem::Current().InjectText(line.substr(start));
        stepFrame();
    } else if (command == "key" && words.size() == 2) {
        const std::optional<Platform::KeyEvent> key = KeyNamed(words[1]);
        if (!key)
            throw std::runtime_error("no key is named '" + Platform::EscapeControl(words[1]) +
                                     "'; use Left, Right, Up, Down, Enter, Space, Escape, Backspace, Delete, Home, "
                                     "End, F1, a letter or a digit, optionally after Ctrl+");
        Platform::EventSystem::Current().InjectKey(*key);
        stepFrame();
    } else if (command == "hover" && (words.size() == 2 || words.size() == 3)) {
        // hover NAME, or hover X Y: the mouse moved there with no button down.
        Platform::EventSystem::Current().InjectPointerHover(pointOf(words.size() == 2));
        stepFrame();
    } else if (command == "holdkey" && words.size() == 3) {
        // holdkey NAME SECONDS: the key pressed, held, then let go.
        std::optional<Platform::KeyEvent> key = KeyNamed(words[1]);
        if (!key) throw std::runtime_error("no key is named '" + Platform::EscapeControl(words[1]) + "'");
        const int frames = holdFrames(words[2]);
        Platform::EventSystem::Current().InjectKey(*key);
        for (int i = 0; i < frames; ++i) stepFrame();
        key->released = true;
        Platform::EventSystem::Current().InjectKey(*key);
        stepFrame();
    } else if (command == "background" && words.size() == 1) {
        Platform::AppFocus::WentToBackground();
    } else if (command == "foreground" && words.size() == 1) {
        Platform::AppFocus::CameBack();
    } else if (const auto added = commands.find(command); added != commands.end()) {
        added->second(std::vector<std::string>(words.begin() + 1, words.end()), out);
    } else {
        throw std::runtime_error(
            "unknown command; use wait SECONDS, tap NAME, tap X Y, tapif NAME, doubletap NAME, hold NAME SECONDS, hold X Y SECONDS, "
            "hover NAME, hover X Y, type TEXT, key NAME, holdkey NAME SECONDS, shot FILE.png, dump, background" +
            (usages.empty() ? std::string(" or foreground") : ", foreground" + usages));
    }
}

void ScriptRunner::AddCommand(const std::string& name, const std::string& usage, Command run) {
    commands[name] = std::move(run);
    usages += (usages.empty() ? " or " : ", ") + usage;
}

GameObject* ScriptRunner::FindVisible(const std::string& name) {
    GameObject* found = nullptr;
    Platform::SceneManager::Walk([&](GameObject& object) {
        if (object.Name() == name && IsVisible(object)) found = &object; // the last drawn is on top
        return true;
    });
    return found;
}

void ScriptRunner::Tap(float x, float yFromTop) {
    const Platform::Vector2 point{x, static_cast<float>(screenHeight) - yFromTop};
    auto& events = Platform::EventSystem::Current();
    events.InjectPointerDown(point);
    stepFrame();
    events.InjectPointerUp(point);
    stepFrame();
}

void ScriptRunner::Dump() {
    Platform::SceneManager::Walk([&](GameObject& object) {
        if (!IsVisible(object)) return true;
        const Platform::Rect rect = object.Rect().WorldRect();
        nlohmann::json line = {{"name", object.Name()},
                               {"rect",
                                {std::lround(rect.x), std::lround(screenHeight - rect.yMax()), std::lround(rect.width),
                                 std::lround(rect.height)}}};
        if (auto* text = object.GetComponent<Platform::Text>()) line["text"] = text->text;
        out << line.dump() << '\n';
        return true;
    });
    out.flush();
}
