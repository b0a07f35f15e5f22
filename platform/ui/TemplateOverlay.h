#pragma once
// The desktop face of a stand-in service: a UI template with its own canvas, drawn over the
// game (the template's canvas sets its sorting order), surviving scene changes.
//
// Open() instantiates the template as a root object and keeps it across scene loads (the
// drawing components registered first, so it draws whether the game's runtime is up or not); Find
// looks a child up by name and reports a template that lacks it. Main thread only. The
// overlays' sorting orders are listed in CanvasOrder.
#include <string>

namespace Platform {

class GameObject;
class Text;
class Button;

class TemplateOverlay {
public:
    // The new overlay's root, or nullptr (logged) when the template is missing.
    static GameObject* Open(const std::string& templatePath);
    // The named descendant of `root`; logs an error naming the template when it is missing.
    static GameObject* Find(GameObject& root, const std::string& name);
    static Text* FindText(GameObject& root, const std::string& name);
    static Button* FindButton(GameObject& root, const std::string& name);
};

} // namespace Platform
