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
//                     "minFontSize": number (shrink a one-line text to fit)   "ellipsis": bool
//   UILineRenderer    "points": [[x, y], ...]   "lineThickness": number   "color": colour
//                     "raycastTarget": bool
//
// Every value is read by TemplateProperties, as the widgets' are: a colour is "#RRGGBB" or
// "#RRGGBBAA", numbers lie within TemplateProperties::kNumberLimit. A value of the wrong kind
// or an unknown name leaves that property as it was and the others are still applied; the
// loader then throws one TemplateError naming every bad key, which the template reports with
// its path and the object. An unknown key is a warning naming the component: usually a typo.
#include "platform/ui/RegisterRenderComponents.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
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
using P = TemplateProperties;

// One property of a loader: reads `key` from the component's properties (present there) into
// the component, throwing TemplateError on a bad value.
template <class T>
struct Property {
    const char* key;
    std::function<void(T&, const Json& properties, const char* key)> apply;
};

// A property that is a plain field of the component (or of a base class: a Graphic's colour).
template <class C, class F>
struct Field {
    Field(const char* key, F C::*field) : key(key), field(field) {}
    const char* key;
    F C::*field;
    template <class T>
    operator Property<T>() const {
        return {key, [f = field](T& c, const Json& p, const char* k) { P::Read(p, k, c.*f); }};
    }
};

// A property that is an enumeration field, read by its values' names.
template <class C, class E>
struct EnumField {
    EnumField(const char* key, E C::*field, std::initializer_list<std::pair<std::string_view, E>> names)
        : key(key), field(field), names(names) {}
    const char* key;
    E C::*field;
    std::vector<std::pair<std::string_view, E>> names;
    template <class T>
    operator Property<T>() const {
        return {
            key, [f = field, names = names](T& c, const Json& p, const char* k) {
                std::string name;
                if (!P::Read(p, k, name)) return;
                for (const auto& [candidate, value] : names)
                    if (candidate == name) {
                        c.*f = value;
                        return;
                    }
                std::string known;
                for (const auto& entry : names) known += (known.empty() ? "" : ", ") + std::string(entry.first);
                throw TemplateError("\"" + std::string(k) + "\" must be one of " + known + ", not \"" + name + "\"");
            }};
    }
};

template <class T>
void Apply(const char* className, T& component, const Json& properties, const std::vector<Property<T>>& table) {
    if (!properties.is_object()) return;
    std::vector<Property<T>> all = table;
    all.push_back({"enabled", [](T& c, const Json& p, const char* k) {
                       bool enabled = true;
                       if (P::Read(p, k, enabled)) c.SetEnabled(enabled);
                   }});
    // In table order, so a key may depend on one applied before it (fillOrigin on fillMethod);
    // a bad value spoils only its own key.
    std::string faults;
    for (const Property<T>& property : all) {
        if (!properties.contains(property.key)) continue;
        try {
            property.apply(component, properties, property.key);
        } catch (const TemplateError& e) {
            faults += (faults.empty() ? "" : "; ") + std::string(e.what());
        }
    }
    ComponentRegistry::WarnUnknownKeysBy(className, properties, [&all](std::string_view key) {
        for (const Property<T>& property : all)
            if (key == property.key) return true;
        return false;
    });
    if (!faults.empty()) throw TemplateError(faults);
}

template <class T>
void RegisterLoader(const char* className, std::vector<Property<T>> table,
                    std::function<void(T&)> afterLoad = nullptr) {
    ComponentRegistry::Register(
        className, [className, table = std::move(table), afterLoad](GameObject& object, const Json& properties) {
            T* component = object.AddComponent<T>();
            try {
                Apply(className, *component, properties, table);
            } catch (const TemplateError&) {
                if (afterLoad) afterLoad(*component);
                throw;
            }
            if (afterLoad) afterLoad(*component);
            return static_cast<Component*>(component);
        });
}

void ReadFillOrigin(Image& image, const Json& p, const char* key) {
    const Json& v = p.at(key);
    if (v.is_number_integer()) {
        const int origin = P::WholeNumber(v, key);
        const int last = image.fillMethod == FillMethod::Radial360 ? 3 : 1;
        if (origin < 0 || origin > last)
            throw TemplateError("\"" + std::string(key) + "\" must be from 0 to " + std::to_string(last));
        image.fillOrigin = origin;
        return;
    }
    switch (image.fillMethod) {
    case FillMethod::Horizontal: P::ReadEnum(p, key, image.fillOrigin, {{"Left", 0}, {"Right", 1}}); return;
    case FillMethod::Vertical: P::ReadEnum(p, key, image.fillOrigin, {{"Bottom", 0}, {"Top", 1}}); return;
    case FillMethod::Radial360:
        P::ReadEnum(p, key, image.fillOrigin, {{"Bottom", 0}, {"Right", 1}, {"Top", 2}, {"Left", 3}});
        return;
    }
}

void RegisterCanvas() {
    RegisterLoader<Canvas>("Canvas", {
                                         EnumField("renderMode", &Canvas::renderMode,
                                                   {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay}}),
                                         Field("sortingOrder", &Canvas::sortingOrder),
                                     });
}

void RegisterCanvasScaler() {
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    RegisterLoader<CanvasScaler>("CanvasScaler",
                                 {
                                     EnumField("uiScaleMode", &CanvasScaler::uiScaleMode,
                                               {{"ConstantPixelSize", Mode::ConstantPixelSize},
                                                {"ScaleWithScreenSize", Mode::ScaleWithScreenSize}}),
                                     Field("referenceResolution", &CanvasScaler::referenceResolution),
                                     EnumField("screenMatchMode", &CanvasScaler::screenMatchMode,
                                               {{"MatchWidthOrHeight", Match::MatchWidthOrHeight},
                                                {"Expand", Match::Expand},
                                                {"Shrink", Match::Shrink}}),
                                     Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight),
                                     Field("scaleFactor", &CanvasScaler::scaleFactor),
                                     Field("fitSafeArea", &CanvasScaler::fitSafeArea),
                                 },
                                 [](CanvasScaler& s) {
                                     // Outside a template's construction scope the scaler fitted its canvas with the
                                     // defaults when it was added; fit again with the loaded values.
                                     if (s.IsActiveAndEnabled() && s.HasAwoken()) s.Apply();
                                 });
}

void RegisterCanvasGroup() {
    RegisterLoader<CanvasGroup>("CanvasGroup", {
                                                   Field("alpha", &CanvasGroup::alpha),
                                                   Field("blocksRaycasts", &CanvasGroup::blocksRaycasts),
                                                   Field("interactable", &CanvasGroup::interactable),
                                                   Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups),
                                               });
}

void RegisterImage() {
    RegisterLoader<Image>(
        "Image",
        {
            Field("color", &Image::color),
            Field("raycastTarget", &Image::raycastTarget),
            {"sprite",
             [](Image& i, const Json& p, const char* k) {
                 if (p.at(k).is_null()) {
                     i.sprite = nullptr;
                     return;
                 }
                 std::string path;
                 P::Read(p, k, path);
                 if (!i.SetSprite(path) && !path.empty())
                     Debug::LogWarning("Image: sprite \"" + path + "\" not found; drawing a plain rectangle");
             }},
            EnumField(
                "type", &Image::type,
                {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}}),
            EnumField("fillMethod", &Image::fillMethod,
                      {{"Horizontal", FillMethod::Horizontal},
                       {"Vertical", FillMethod::Vertical},
                       {"Radial360", FillMethod::Radial360}}),
            {"fillOrigin", ReadFillOrigin},
            Field("fillClockwise", &Image::fillClockwise),
            {"fillAmount",
             [](Image& i, const Json& p, const char* k) {
                 float amount = 1;
                 if (P::Read(p, k, amount)) i.SetFillAmount(amount);
             }},
            Field("preserveAspect", &Image::preserveAspect),
            Field("fillCenter", &Image::fillCenter),
        });
}

void RegisterText() {
    using A = TextAnchor;
    RegisterLoader<Text>("Text", {
                                     Field("color", &Text::color),
                                     Field("raycastTarget", &Text::raycastTarget),
                                     Field("text", &Text::text),
                                     Field("fontSize", &Text::fontSize),
                                     Field("bold", &Text::bold),
                                     Field("display", &Text::display),
                                     EnumField("alignment", &Text::alignment,
                                               {{"UpperLeft", A::UpperLeft},
                                                {"UpperCenter", A::UpperCenter},
                                                {"UpperRight", A::UpperRight},
                                                {"MiddleLeft", A::MiddleLeft},
                                                {"MiddleCenter", A::MiddleCenter},
                                                {"MiddleRight", A::MiddleRight},
                                                {"LowerLeft", A::LowerLeft},
                                                {"LowerCenter", A::LowerCenter},
                                                {"LowerRight", A::LowerRight}}),
                                     Field("wrap", &Text::wrap),
                                     Field("outlineWidth", &Text::outlineWidth),
                                     Field("outlineColor", &Text::outlineColor),
                                     Field("shadowOffset", &Text::shadowOffset),
                                     Field("shadowColor", &Text::shadowColor),
                                     Field("minFontSize", &Text::minFontSize),
                                     Field("ellipsis", &Text::ellipsis),
                                 });
}

void RegisterLine() {
    RegisterLoader<UILineRenderer>(
        "UILineRenderer", {
                              Field("color", &UILineRenderer::color),
                              Field("raycastTarget", &UILineRenderer::raycastTarget),
                              {"points",
                               [](UILineRenderer& l, const Json& p, const char* k) {
                                   const Json& v = p.at(k);
                                   if (!v.is_array())
                                       throw TemplateError("\"" + std::string(k) + "\" must be a list of [x, y]");
                                   std::vector<Vector2> points;
                                   for (const Json& point : v) points.push_back(P::ToVector2(point, k));
                                   l.points = std::move(points);
                               }},
                              Field("lineThickness", &UILineRenderer::lineThickness),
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
