// Template loaders for the drawing components.
//
// Properties (JSON object of the component in a template; every key is optional):
//
//   every component   "enabled": bool
//   Canvas            "renderMode": "ScreenSpaceOverlay"   "sortingOrder": int
//   CanvasScaler      "uiScaleMode": "ConstantPixelSize" | "ScaleWithScreenSize"
//                     "referenceResolution": [w, h]
//                     "screenMatchMode": "MatchWidthOrHeight" | "Expand" | "Shrink"
//                     "matchWidthOrHeight": number 0..1
//                     "scaleFactor": number   "fitSafeArea": bool
//   CanvasGroup       "alpha": number   "blocksRaycasts": bool   "interactable": bool
//                     "ignoreParentGroups": bool
//   Image             "color": colour   "raycastTarget": bool
//                     "sprite": resource path without extension, e.g. "Sprites/UI/panel"
//                     "type": "Simple" | "Sliced" | "Filled"
//                     "fillMethod": "Horizontal" | "Vertical" | "Radial360"
//                     "fillOrigin": int, or by name (after fillMethod): "Left" | "Right" for
//                                   Horizontal, "Bottom" | "Top" for Vertical,
//                                   "Bottom" | "Right" | "Top" | "Left" for Radial360
//                     "fillClockwise": bool   "fillAmount": number (clamped 0..1)
//                     "preserveAspect": bool  "fillCenter": bool
//   Text              "text": string   "fontSize": number (UI units)   "bold": bool
//                     "display": bool (the rounded face of titles and buttons)
//                     "alignment": "UpperLeft" | "UpperCenter" | "UpperRight" | "MiddleLeft" |
//                                  "MiddleCenter" | "MiddleRight" | "LowerLeft" | "LowerCenter" |
//                                  "LowerRight"
//                     "wrap": bool   "color": colour   "raycastTarget": bool
//                     "outlineWidth": number   "outlineColor": colour
//                     "shadowOffset": [x, y]   "shadowColor": colour
//   UILineRenderer    "points": [[x, y], ...]   "lineThickness": number   "color": colour
//                     "raycastTarget": bool
//
// A colour is "#RRGGBB" or "#RRGGBBAA". A value of the wrong type, an unknown name or an
// unknown key is reported as a warning naming the component and the key, and ignored. A
// number out of the template range (TemplateProperties::kNumberLimit) is a TemplateError,
// reported by the template with its path and object.
#include "platform/ui/RegisterRenderComponents.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateError.h"
#include "platform/ui/TemplateProperties.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILineRenderer.h"

namespace Platform {
namespace {

using Json = nlohmann::json;

// Reads one property; returns false when the value has the wrong shape.
template <class T>
using Setter = std::function<bool(T&, const Json&)>;

template <class T>
struct Property {
    const char* key;
    Setter<T> apply;
};

// Numbers go through the template reader's range check, which throws TemplateError; Apply
// names the key in it.
std::optional<Vector2> ReadVector2(const Json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
    return Vector2{TemplateProperties::Number(v[0], nullptr), TemplateProperties::Number(v[1], nullptr)};
}

bool ReadColor(Color& out, const Json& v) {
    if (!v.is_string()) return false;
    const std::string text = v.get<std::string>();
    const std::size_t digits = text.size() - (text.starts_with('#') ? 1 : 0);
    if (digits != 6 && digits != 8) return false;
    if (text.find_first_not_of("0123456789abcdefABCDEF", text.starts_with('#') ? 1 : 0) != std::string::npos) return false;
    out = Color::FromHex(text.c_str());
    return true;
}

template <class E>
bool ReadEnum(E& out, const Json& v, std::initializer_list<std::pair<const char*, E>> names) {
    if (!v.is_string()) return false;
    for (auto& [name, value] : names)
        if (v.get<std::string>() == name) {
            out = value;
            return true;
        }
    return false;
}

bool ReadFloat(float& out, const Json& v) {
    if (!v.is_number()) return false;
    out = TemplateProperties::Number(v, nullptr);
    return true;
}

bool ReadBool(bool& out, const Json& v) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool ReadInt(int& out, const Json& v) {
    if (!v.is_number_integer()) return false;
    out = TemplateProperties::WholeNumber(v, nullptr);
    return true;
}

template <class T>
void Apply(const char* className, T& component, const Json& properties, const std::vector<Property<T>>& table) {
    if (properties.is_null()) return;
    if (!properties.is_object()) {
        Debug::LogWarning(std::string(className) + ": properties must be an object");
        return;
    }
    // In table order, so a key may depend on one applied before it (fillOrigin on fillMethod).
    for (const Property<T>& p : table) {
        auto it = properties.find(p.key);
        if (it == properties.end()) continue;
        bool applied = false;
        try {
            applied = p.apply(component, *it);
        } catch (const TemplateError& e) {
            // Out of range: an error the template reports with its path and object.
            throw TemplateError("\"" + std::string(p.key) + "\" " + e.what());
        }
        if (!applied) Debug::LogWarning(std::string(className) + ": bad value for \"" + p.key + "\": " + it->dump());
    }
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        if (it.key() == "enabled") continue;
        bool known = false;
        for (const Property<T>& p : table) known = known || it.key() == p.key;
        if (!known) Debug::LogWarning(std::string(className) + ": unknown property \"" + it.key() + "\"");
    }
    if (auto it = properties.find("enabled"); it != properties.end()) {
        if (it->is_boolean()) component.SetEnabled(it->template get<bool>());
        else Debug::LogWarning(std::string(className) + ": bad value for \"enabled\": " + it->dump());
    }
}

template <class T>
void RegisterLoader(const char* className, std::vector<Property<T>> table,
                    std::function<void(T&)> afterLoad = nullptr) {
    ComponentRegistry::Register(className, [className, table = std::move(table), afterLoad](GameObject& object,
                                                                                           const Json& properties) {
        T* component = object.AddComponent<T>();
        Apply(className, *component, properties, table);
        if (afterLoad) afterLoad(*component);
        return static_cast<Component*>(component);
    });
}

template <class T>
Property<T> GraphicColor() {
    return {"color", [](T& g, const Json& v) { return ReadColor(g.color, v); }};
}
template <class T>
Property<T> GraphicRaycast() {
    return {"raycastTarget", [](T& g, const Json& v) { return ReadBool(g.raycastTarget, v); }};
}

bool ReadFillOrigin(Image& image, const Json& v) {
    if (v.is_number_integer()) {
        image.fillOrigin = TemplateProperties::WholeNumber(v, nullptr);
        return image.fillOrigin >= 0 && image.fillOrigin <= (image.fillMethod == FillMethod::Radial360 ? 3 : 1);
    }
    switch (image.fillMethod) {
    case FillMethod::Horizontal:
        return ReadEnum(image.fillOrigin, v, {{"Left", 0}, {"Right", 1}});
    case FillMethod::Vertical:
        return ReadEnum(image.fillOrigin, v, {{"Bottom", 0}, {"Top", 1}});
    case FillMethod::Radial360:
        return ReadEnum(image.fillOrigin, v, {{"Bottom", 0}, {"Right", 1}, {"Top", 2}, {"Left", 3}});
    }
    return false;
}

void RegisterCanvas() {
    RegisterLoader<Canvas>("Canvas", {
        {"renderMode", [](Canvas& c, const Json& v) {
             return ReadEnum(c.renderMode, v, {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay}});
         }},
        {"sortingOrder", [](Canvas& c, const Json& v) { return ReadInt(c.sortingOrder, v); }},
    });
}

void RegisterCanvasScaler() {
    using Mode = CanvasScaler::ScaleMode;
    RegisterLoader<CanvasScaler>("CanvasScaler", {
        {"uiScaleMode", [](CanvasScaler& s, const Json& v) {
             return ReadEnum(s.uiScaleMode, v, {{"ConstantPixelSize", Mode::ConstantPixelSize},
                                                {"ScaleWithScreenSize", Mode::ScaleWithScreenSize}});
         }},
        {"referenceResolution", [](CanvasScaler& s, const Json& v) {
             auto r = ReadVector2(v);
             if (r) s.referenceResolution = *r;
             return r.has_value();
         }},
        {"screenMatchMode", [](CanvasScaler& s, const Json& v) {
             using Match = CanvasScaler::ScreenMatchMode;
             return ReadEnum(s.screenMatchMode, v, {{"MatchWidthOrHeight", Match::MatchWidthOrHeight},
                                                    {"Expand", Match::Expand}, {"Shrink", Match::Shrink}});
         }},
        {"matchWidthOrHeight", [](CanvasScaler& s, const Json& v) { return ReadFloat(s.matchWidthOrHeight, v); }},
        {"scaleFactor", [](CanvasScaler& s, const Json& v) { return ReadFloat(s.scaleFactor, v); }},
        {"fitSafeArea", [](CanvasScaler& s, const Json& v) { return ReadBool(s.fitSafeArea, v); }},
    }, [](CanvasScaler& s) {
        // Outside a template's construction scope the scaler fitted its canvas with the
        // defaults when it was added; fit again with the loaded values.
        if (s.IsActiveAndEnabled() && s.HasAwoken()) s.Apply();
    });
}

void RegisterCanvasGroup() {
    RegisterLoader<CanvasGroup>("CanvasGroup", {
        {"alpha", [](CanvasGroup& g, const Json& v) { return ReadFloat(g.alpha, v); }},
        {"blocksRaycasts", [](CanvasGroup& g, const Json& v) { return ReadBool(g.blocksRaycasts, v); }},
        {"interactable", [](CanvasGroup& g, const Json& v) { return ReadBool(g.interactable, v); }},
        {"ignoreParentGroups", [](CanvasGroup& g, const Json& v) { return ReadBool(g.ignoreParentGroups, v); }},
    });
}

void RegisterImage() {
    RegisterLoader<Image>("Image", {
        GraphicColor<Image>(),
        GraphicRaycast<Image>(),
        {"sprite", [](Image& i, const Json& v) {
             if (v.is_null()) {
                 i.sprite = nullptr;
                 return true;
             }
             if (!v.is_string()) return false;
             const std::string path = v.get<std::string>();
             if (!i.SetSprite(path) && !path.empty())
                 Debug::LogWarning("Image: sprite \"" + path + "\" not found; drawing a plain rectangle");
             return true;
         }},
        {"type", [](Image& i, const Json& v) {
             return ReadEnum(i.type, v, {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced},
                                         {"Filled", Image::Type::Filled}});
         }},
        {"fillMethod", [](Image& i, const Json& v) {
             return ReadEnum(i.fillMethod, v, {{"Horizontal", FillMethod::Horizontal},
                                               {"Vertical", FillMethod::Vertical},
                                               {"Radial360", FillMethod::Radial360}});
         }},
        {"fillOrigin", ReadFillOrigin},
        {"fillClockwise", [](Image& i, const Json& v) { return ReadBool(i.fillClockwise, v); }},
        {"fillAmount", [](Image& i, const Json& v) {
             float amount = 1;
             if (!ReadFloat(amount, v)) return false;
             i.SetFillAmount(amount);
             return true;
         }},
        {"preserveAspect", [](Image& i, const Json& v) { return ReadBool(i.preserveAspect, v); }},
        {"fillCenter", [](Image& i, const Json& v) { return ReadBool(i.fillCenter, v); }},
    });
}

void RegisterText() {
    using A = TextAnchor;
    RegisterLoader<Text>("Text", {
        GraphicColor<Text>(),
        GraphicRaycast<Text>(),
        {"text", [](Text& t, const Json& v) {
             if (!v.is_string()) return false;
             t.text = v.get<std::string>();
             return true;
         }},
        {"fontSize", [](Text& t, const Json& v) { return ReadFloat(t.fontSize, v); }},
        {"bold", [](Text& t, const Json& v) { return ReadBool(t.bold, v); }},
        {"display", [](Text& t, const Json& v) { return ReadBool(t.display, v); }},
        {"alignment", [](Text& t, const Json& v) {
             return ReadEnum(t.alignment, v,
                             {{"UpperLeft", A::UpperLeft}, {"UpperCenter", A::UpperCenter},
                              {"UpperRight", A::UpperRight}, {"MiddleLeft", A::MiddleLeft},
                              {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
                              {"LowerLeft", A::LowerLeft}, {"LowerCenter", A::LowerCenter},
                              {"LowerRight", A::LowerRight}});
         }},
        {"wrap", [](Text& t, const Json& v) { return ReadBool(t.wrap, v); }},
        {"outlineWidth", [](Text& t, const Json& v) { return ReadFloat(t.outlineWidth, v); }},
        {"outlineColor", [](Text& t, const Json& v) { return ReadColor(t.outlineColor, v); }},
        {"shadowOffset", [](Text& t, const Json& v) {
             auto o = ReadVector2(v);
             if (o) t.shadowOffset = *o;
             return o.has_value();
         }},
        {"shadowColor", [](Text& t, const Json& v) { return ReadColor(t.shadowColor, v); }},
    });
}

void RegisterLine() {
    RegisterLoader<UILineRenderer>("UILineRenderer", {
        GraphicColor<UILineRenderer>(),
        GraphicRaycast<UILineRenderer>(),
        {"points", [](UILineRenderer& l, const Json& v) {
             if (!v.is_array()) return false;
             std::vector<Vector2> points;
             for (const Json& p : v) {
                 auto point = ReadVector2(p);
                 if (!point) return false;
                 points.push_back(*point);
             }
             l.points = std::move(points);
             return true;
         }},
        {"lineThickness", [](UILineRenderer& l, const Json& v) { return ReadFloat(l.lineThickness, v); }},
    });
}

} // namespace

void RegisterRenderComponents() {
    RegisterCanvas();
    RegisterCanvasScaler();
    RegisterCanvasGroup();
    RegisterImage();
    RegisterText();
    RegisterLine();
}

} // namespace Platform
