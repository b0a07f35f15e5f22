/*
 * Writes JSON templates to a scratch assets folder or parses them from strings, instantiates them
 * under the canvas and checks the resulting objects, the log and any exception. Building goes in
 * steps that the tests rely on: components are created and their plain values read, references are
 * bound, and then the creation hooks run. Bad data in a template is logged and shows up as a null
 * template or a skipped value, while an exception from a hook reaches the caller of Instantiate.
 * Small probe components, registered by name, make the order and number of hook calls visible.
 */
#include "platform/ui/Template.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ITemplateReferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TemplateError.h"
#include "platform/ui/TemplateFixture.h"
#include "platform/ui/TemplateInstance.h"
#include "platform/ui/TemplateProperties.h"
#include "platform/ui/TemplateScope.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UILineRenderer.h"

using namespace Platform;

namespace {

// Stands for a game element class: a plain value, a reference field, and a creation
// hook that must see the reference already bound.
class TemplateProbe : public Component, public ITemplateReferences {
public:
    ObjectRef<Button> btnPlay;
    std::string label;
    // Recorded during Awake because by the time a test can look at the probe the reference is
    // bound either way.
    bool boundAtAwake = false;

    // Separate from the factory below: the property holds a path such as "Buttons/Play", which can
    // be looked up once the objects below the probe exist.
    void ResolveReferences(const nlohmann::json& properties, const TemplateScope& scope) override {
        scope.Resolve(properties, "btnPlay", btnPlay);
    }

protected:
    void Awake() override { boundAtAwake = static_cast<bool>(btnPlay); }
};

// Registered during static initialisation, so the type name is known before the first test loads a
// template. The factory reads the plain label but leaves btnPlay alone, since references are bound
// in ResolveReferences.
const ComponentRegistrar probeRegistrar{"TemplateProbe", [](GameObject& o, const nlohmann::json& p) {
                                            auto* probe = o.AddComponent<TemplateProbe>();
                                            TemplateProperties::Read(p, "label", probe->label);
                                            return probe;
                                        }};

// A creation hook that fails the way a binding error does, and one that counts.
class BrokenBinding : public Component {
protected:
    void Awake() override { throw TemplateError("Template \"Cells/Broken\" has no child \"img\""); }
};
// Shared by all WakeCounter objects and kept between tests, so a test has to set it to 0 before it
// counts.
int wokenCounters = 0;
class WakeCounter : public Component {
protected:
    void Awake() override { ++wokenCounters; }
};
const ComponentRegistrar brokenRegistrar{
    "BrokenBinding", [](GameObject& o, const nlohmann::json&) { return o.AddComponent<BrokenBinding>(); }};
const ComponentRegistrar counterRegistrar{
    "WakeCounter", [](GameObject& o, const nlohmann::json&) { return o.AddComponent<WakeCounter>(); }};

// "Icon" is a name inside the cell. With two cells in one panel, a lookup that left its own copy
// could bind the wrong icon.
constexpr const char* kCell = R"({
  "name": "Cell", "rect": {"sizeDelta": [60, 60]},
  "components": [{"type": "Image"}, {"type": "Button", "targetGraphic": "Icon"}],
  "children": [{"name": "Icon", "components": [{"type": "Image", "raycastTarget": false}]}]
})";

// The values are chosen to expose mistakes: the volume of 12 lies above its maximum of 10, two
// sliders each have a child called "Fill", and the same cell is nested twice with different
// overrides.
constexpr const char* kPanel = R"({
  "name": "Panel",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]},
  "components": [{"type": "TemplateProbe", "btnPlay": "Buttons/Play", "label": "menu"}],
  "children": [
    {"name": "Buttons", "children": [
      {"name": "Play", "components": [{"type": "Image"}, {"type": "Button", "transition": "None"}]}]},
    {"template": "Cells/Cell", "name": "CellA", "rect": {"anchoredPosition": [-100, 0]}},
    {"template": "Cells/Cell", "name": "CellB", "active": false},
    {"name": "Volume", "rect": {"sizeDelta": [400, 40]},
     "components": [{"type": "Slider", "maxValue": 10, "value": 12, "fillRect": "Fill"}],
     "children": [{"name": "Fill", "rect": {"stretch": true}}]},
    {"name": "Music", "rect": {"sizeDelta": [400, 40]},
     "components": [{"type": "Slider", "value": 0.5, "fillRect": "Fill"}],
     "children": [{"name": "Fill", "rect": {"stretch": true}}]}
  ]
})";

class TemplateTest : public TemplateFixture {
protected:
    void SetUp() override {
        // The base set-up deletes and recreates the scratch folder, so templates written before it
        // would be lost.
        TemplateFixture::SetUp();
        Write("Cells/Cell", kCell);
        Write("UI/Panel", kPanel);
    }
    // Expects an instance of UI/Panel: neither the child nor its component is checked for null
    // before use.
    static Slider& VolumeOf(GameObject& panel) { return *panel.FindChild("Volume")->GetComponent<Slider>(); }
};

TEST_F(TemplateTest, EachInstanceIsAnIndependentCopy) {
    auto panel = Template::Load("UI/Panel");
    ASSERT_NE(panel, nullptr);
    // The comparison is of pointers, so a second parse giving equal content would fail it.
    EXPECT_EQ(Template::Load("UI/Panel"), panel) << "parsed once, then cached";
    EXPECT_EQ(panel->RootType(), "TemplateProbe");

    GameObject* a = panel->Instantiate(canvas);
    GameObject* b = panel->Instantiate(canvas);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->Parent(), canvas);
    // The anchors stretch the panel over its parent and sizeDelta takes 40 off each axis: the 540
    // x 960 canvas leaves 500 x 920.
    EXPECT_EQ(a->Rect().Size(), (Vector2{500, 920}));
    VolumeOf(*a).SetValue(3);
    a->FindChild("Buttons")->SetName("Renamed");
    // Copy b keeps the 10 it was built with, after a was set to 3. The renamed child is checked in
    // the same way, which rules out shared objects as well as shared values.
    EXPECT_EQ(VolumeOf(*b).Value(), 10);
    EXPECT_NE(b->FindChild("Buttons"), nullptr);

    EXPECT_EQ(TemplateInstance::PathOf(*a), "UI/Panel");
    // A nested template's root reports its own path, not that of the panel around it.
    EXPECT_EQ(TemplateInstance::PathOf(*a->FindChild("CellA")), "Cells/Cell");
    // Play is a plain child in the panel's JSON, so the answer comes from the nearest template
    // instance above it.
    EXPECT_EQ(TemplateInstance::PathOf(*a->FindChild("Play")), "UI/Panel");
}

TEST_F(TemplateTest, ReferencesAreBoundWithinTheirOwnCopyBeforeCreationHooks) {
    auto panel = Template::Load("UI/Panel");
    GameObject* a = panel->Instantiate(canvas);
    GameObject* b = panel->Instantiate(canvas);

    auto* probe = a->GetComponent<TemplateProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "menu");
    EXPECT_TRUE(probe->boundAtAwake);
    EXPECT_EQ(probe->btnPlay.Get(), a->FindChild("Play")->GetComponent<Button>());
    // Both copies hold a button at "Buttons/Play"; the second probe must have the one in b and not
    // the first one on the canvas.
    EXPECT_EQ(b->GetComponent<TemplateProbe>()->btnPlay.Get(), b->FindChild("Play")->GetComponent<Button>());

    // The slider's range applies before its value, and the fill follows it.
    EXPECT_EQ(VolumeOf(*a).Value(), 10);
    EXPECT_EQ(VolumeOf(*a).fillRect.Get(), a->FindChild("Volume")->FindChild("Fill"));
    // The volume is at the top of its range, so its fill reaches the full width. The music
    // slider's fill ends at 0.5, which shows that this lookup found the first "Fill" in the tree.
    EXPECT_EQ(a->FindChild("Fill")->Rect().anchorMax, (Vector2{1, 1}));
    // A name is looked up below the component's own object first: each slider gets its own fill.
    GameObject* music = a->FindChild("Music");
    EXPECT_EQ(music->GetComponent<Slider>()->fillRect.Get(), music->FindChild("Fill"));
    // No range is given for the music slider, so 0.5 falls in the default range and puts the
    // fill's right edge at the middle.
    EXPECT_EQ(music->FindChild("Fill")->Rect().anchorMax, (Vector2{0.5f, 1}));

    // A nested template's references stay inside that nested copy.
    for (const char* name : {"CellA", "CellB"}) {
        SCOPED_TRACE(name);
        GameObject* cell = a->FindChild(name);
        ASSERT_NE(cell, nullptr);
        // CellB is checked too although it is inactive: references are bound whether or not the
        // object is active.
        EXPECT_EQ(cell->GetComponent<Button>()->targetGraphic.Get(), cell->FindChild("Icon")->GetComponent<Image>());
    }
    EXPECT_FALSE(a->FindChild("CellB")->ActiveSelf());
    EXPECT_EQ(a->FindChild("CellA")->Rect().anchoredPosition, (Vector2{-100, 0}));
    // Overrides merge key by key: CellA's rect sets anchoredPosition alone, and sizeDelta keeps
    // the 60 x 60 from the cell's own file.
    EXPECT_EQ(a->FindChild("CellA")->Rect().sizeDelta, (Vector2{60, 60}));
}

TEST_F(TemplateTest, MalformedTemplatesAreReportedWithTheirPath) {
    // The template names its own path, so loading it has to detect the cycle instead of recursing
    // without end.
    Write("Bad/Loop", R"({"children": [{"template": "Bad/Loop"}]})");
    struct Case {
        const char* path;
        const char* json; // nullptr: the file is written in SetUp
        const char* detail;
    };
    for (const Case& c : {
             // Each detail is a piece of text that tells its failure from the others. In the
             // nested case the log must name two paths, the template being loaded and the one it
             // could not find.
             Case{"Bad/Syntax", R"({"name": "Oops", "children": [)", "parse"},
             Case{"Bad/Children", R"({"children": {"name": "x"}})", "\"children\" must be a list"},
             Case{"Bad/Component", R"({"components": [{"color": "#FF0000"}]})", "\"type\""},
             Case{"Bad/Rect", R"({"rect": {"pivot": [0.5]}})", "pivot"},
             Case{"Bad/Nested", R"({"children": [{"template": "Nowhere/Gone"}]})", "Nowhere/Gone"},
             Case{"Bad/Loop", nullptr, "includes itself"},
         }) {
        SCOPED_TRACE(c.path);
        if (c.json) Write(c.path, c.json);
        // Created anew for each row, so the count of exactly one error covers this load alone.
        LogCapture log;
        EXPECT_EQ(Template::Load(c.path), nullptr);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(c.path), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(c.detail), std::string::npos) << log.errors[0];
    }

    // A missing template is no error here: the caller decides what it means.
    LogCapture log;
    // The same path was an error in the nested row, because there a template depended on it. Asked
    // for directly, it gives null and leaves the log empty.
    EXPECT_EQ(Template::Load("Nowhere/Gone"), nullptr);
    EXPECT_TRUE(log.errors.empty());

    // Failures are not cached: a repaired file loads on the next try.
    Write("Bad/Syntax", R"({"name": "Fixed"})");
    EXPECT_NE(Template::Load("Bad/Syntax"), nullptr);
}

TEST_F(TemplateTest, ComponentProblemsAreReportedAndTheRestIsBuilt) {
    // Parse takes the text and a path to use in messages, so nothing has to be written to disk.
    auto t = Template::Parse(R"({
      "name": "Screen",
      "components": [{"type": "NoSuchThing"}, {"type": "Slider", "maxValue": "ten"}],
      "children": [{"name": "Play", "components": [{"type": "Button", "targetGraphic": "Missing"}]}]
    })",
                             "UI/Screen");
    ASSERT_NE(t, nullptr);
    LogCapture log;
    GameObject* screen = t->Instantiate(canvas);
    ASSERT_NE(screen->FindChild("Play"), nullptr);
    EXPECT_NE(screen->FindChild("Play")->GetComponent<Button>(), nullptr);
    // One error each for the unknown type, the text given as maxValue and the reference to an
    // absent child. The checks below also fix their order.
    ASSERT_EQ(log.errors.size(), 3u);
    for (const std::string& e : log.errors) EXPECT_NE(e.find("UI/Screen"), std::string::npos) << e;
    EXPECT_NE(log.errors[0].find("NoSuchThing"), std::string::npos);
    EXPECT_NE(log.errors[1].find("maxValue"), std::string::npos);
    EXPECT_NE(log.errors[2].find("Missing"), std::string::npos);
}

// The drawing components' loaders read through the widgets' reader: every bad value, in any
// loader, is an error naming the template's path, the object and the key, and one colour form
// ("#RRGGBB" / "#RRGGBBAA") holds everywhere. Faults: a colour without '#' or with a "0x" or a
// sign passed in drawing components, arrays only in widgets, and a drawing component's bad
// value was a warning naming neither the template nor the object.
TEST_F(TemplateTest, BadValuesNameThePathTheObjectAndTheKeyInEveryLoader) {
    struct Case {
        const char* component;
        const char* key;
    };
    // The colour rows break one rule each: no "#", a letter or sign among six characters, or a
    // count of digits (7 or 5) that fits neither form. Two rows name the class with "component",
    // which leaves "type" free for the image's own drawing type; the row with "Tiled" expects the
    // rejected value in the message.
    const Case cases[] = {
        {R"({"type": "Image", "color": "red"})", "color"},
        {R"({"type": "Image", "color": "E84A5F"})", "color"},
        {R"({"type": "Text", "shadowColor": "#0x1234"})", "shadowColor"},
        {R"({"type": "Text", "outlineColor": "#-12345"})", "outlineColor"},
        {R"({"type": "UILineRenderer", "color": "#E84A5F0"})", "color"},
        {R"({"type": "Dropdown", "listColor": "#12345"})", "listColor"},
        {R"({"type": "Slider", "colors": {"normalColor": [1, 0, 0]}})", "normalColor"},
        {R"({"component": "Image", "type": "Tiled"})", "Tiled"},
        {R"({"component": "Image", "type": "Filled", "fillMethod": "Horizontal", "fillOrigin": 4})", "fillOrigin"},
        {R"({"type": "Text", "alignment": 5})", "alignment"},
        {R"({"type": "UILineRenderer", "points": [[0, 0], [1]]})", "points"},
        {R"({"type": "CanvasGroup", "alpha": "half"})", "alpha"},
        {R"({"type": "Toggle", "isOn": "yes"})", "isOn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        LogCapture log;
        // The component sits on a named child and not on the root, so the message has to name the
        // object that holds the bad value.
        auto t = Template::Parse(
            std::string(R"({"children": [{"name": "Swatch", "components": [)") + c.component + "]}]}", "UI/Palette");
        ASSERT_NE(t, nullptr);
        t->Instantiate(canvas);
        // A single error also means that the faulty value did not set off further ones while the
        // object was built.
        ASSERT_EQ(log.errors.size(), 1u);
        const std::string& e = log.errors[0];
        for (const char* part : {"UI/Palette", "'Swatch'", c.key}) EXPECT_NE(e.find(part), std::string::npos) << e;
    }

    // A bad value spoils only its own key, and the value it would have replaced stays.
    LogCapture log;
    GameObject* swatch = Template::Parse(R"({"name": "Swatch", "components": [{"component": "Image", "color": "#12",
        "type": "Filled", "fillMethod": "Horizontal", "fillOrigin": 4, "fillAmount": 0.5, "colour": "#FF0000"}]})",
                                         "UI/Swatch")
                             ->Instantiate(canvas);
    auto* image = swatch->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color, Color::White());
    // 4 is refused for a horizontal fill, so the origin keeps its default while the type and the
    // amount next to it are applied.
    EXPECT_EQ(image->fillOrigin, 0);
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->FillAmount(), 0.5f);
    // Two keys are bad but there is one error: the problems of one component are gathered into a
    // single message, which the next two checks search for both names.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("\"color\""), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("\"fillOrigin\""), std::string::npos) << log.errors[0];
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("colour"), std::string::npos) << "an unknown key is a likely typo";
}

// Fault: the hooks ran from the construction scope's destructor, so a throwing one ended
// the process even where the caller caught.
TEST_F(TemplateTest, ThrowingCreationHookReachesTheCallerAndLeavesNoHalfBuiltCopy) {
    // The counter stands before the failing component, so it shows that the hooks already due have
    // run by the time the exception leaves.
    Write("Cells/Broken", R"({"components": [{"type": "WakeCounter"}, {"type": "BrokenBinding"}]})");
    Write("UI/Board", R"({"name": "Board", "components": [{"type": "WakeCounter"}],
                          "children": [{"template": "Cells/Broken"}, {"components": [{"type": "WakeCounter"}]}]})");
    wokenCounters = 0;
    const std::size_t before = canvas->Children().size();
    for (const char* path : {"Cells/Broken", "UI/Board"}) {
        SCOPED_TRACE(path);
        // The expected type is the one the hook threw: Instantiate passes it on without wrapping
        // it or turning it into a log entry.
        EXPECT_THROW(Template::Load(path)->Instantiate(canvas), TemplateError);
        EXPECT_EQ(canvas->Children().size(), before) << "the copy is destroyed at once";
    }
    // Cells/Broken adds 1 before its second component throws. UI/Board adds 2: the board's own
    // counter and the one in the nested cell. The counter in the board's last child comes after
    // the throw and is not reached.
    EXPECT_EQ(wokenCounters, 3) << "hooks after the failing one do not run";

    // The scope is closed: the next copy's hooks run, at once and once.
    wokenCounters = 0;
    Write("UI/Fine", R"({"components": [{"type": "WakeCounter"}]})");
    Template::Load("UI/Fine")->Instantiate(canvas);
    EXPECT_EQ(wokenCounters, 1);
}

// Fault: numbers outside the int range overflowed the layout and an element of 100000 x
// 100000 reached the renderer. Every number is bounded; the error names the path and object.
TEST_F(TemplateTest, NumbersOutOfRangeAreTemplateErrorsNamingThePathAndTheObject) {
    struct Case {
        const char* json;
        const char* key;
    };
    // The rows use values past different limits: 1e39 is too large for a float, 3000000000 and
    // 2147483648 are above the int maximum, -2147483649 is one below its minimum, and 10001 fits
    // an int but is one past the accepted bound.
    const Case cases[] = {
        {R"({"name": "Big", "rect": {"sizeDelta": [100000, 100000]}})", "sizeDelta"},
        {R"({"name": "Big", "rect": {"anchoredPosition": [1e39, 0]}})", "anchoredPosition"},
        {R"({"name": "Big", "components": [{"type": "GridLayoutGroup", "constraintCount": 3000000000}]})",
         "constraintCount"},
        {R"({"name": "Big", "components": [{"type": "GridLayoutGroup", "cellSize": [10001, 10]}]})", "cellSize"},
        {R"({"name": "Big", "components": [{"type": "Text", "fontSize": 2147483648}]})", "fontSize"},
        {R"({"name": "Big", "components": [{"type": "Canvas", "sortingOrder": -2147483649}]})", "sortingOrder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        // A bad rect can already make Parse return null, while a bad component value is found
        // during Instantiate. Both ways must end in exactly one error.
        if (auto t = Template::Parse(c.json, "UI/Big")) t->Instantiate(canvas);
        ASSERT_EQ(log.errors.size(), 1u);
        const std::string& e = log.errors[0];
        // The message also has to state the bound, 10000, so that whoever edits the template can
        // see what is accepted.
        for (const char* part : {"UI/Big", "Big", c.key, "10000"}) EXPECT_NE(e.find(part), std::string::npos) << e;
    }
    // The edge of the range is fine.
    LogCapture log;
    // The bound is inclusive and applies to both signs, so a size of -10000 passes as well.
    Template::Parse(R"({"rect": {"sizeDelta": [10000, -10000]}, "components": [{"type": "GridLayoutGroup",
                        "constraintCount": 10000}]})",
                    "UI/Edge")
        ->Instantiate(canvas);
    // The streamed text is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(TemplateTest, DemoScreenBuildsCleanlyFromTheShippedAssets) {
    // Replaces the scratch root that SetUp chose; TearDown resets it, so later tests do not read
    // the shipped assets.
    Resources::SetAssetsRoot(FIAR_SOURCE_ASSETS);
    LogCapture log;
    auto demo = Template::Load("Prefabs/UI/Screen/DemoScreen");
    ASSERT_NE(demo, nullptr);
    GameObject* screen = demo->Instantiate(canvas);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();

    EXPECT_NE(screen->GetComponentInChildren<Button>(), nullptr);
    EXPECT_NE(screen->GetComponentInChildren<Toggle>(), nullptr);
    EXPECT_NE(screen->GetComponentInChildren<UILineRenderer>(), nullptr);
    auto* slider = screen->GetComponentInChildren<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->fillRect && slider->handleRect);
    auto* dropdown = screen->GetComponentInChildren<Dropdown>();
    ASSERT_NE(dropdown, nullptr);
    ASSERT_TRUE(dropdown->captionText);
    // The caption must show the selected option from the start. at() throws for an index outside
    // the list, so a selection without an option fails the test.
    EXPECT_EQ(dropdown->captionText->text, dropdown->options.at(static_cast<std::size_t>(dropdown->Value())));
    auto* input = screen->GetComponentInChildren<InputField>();
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->textComponent && input->placeholder);
    // One image that is of the filled type and has a sprite is enough; the others may be of any
    // kind.
    bool filled = false;
    for (Image* image : screen->GetComponentsInChildren<Image>())
        filled = filled || (image->type == Image::Type::Filled && image->sprite);
    EXPECT_TRUE(filled);

    // Every widget answers a tap where it is drawn.
    for (Component* widget :
         std::initializer_list<Component*>{screen->GetComponentInChildren<Button>(), slider,
                                           screen->GetComponentInChildren<Toggle>(), dropdown, input}) {
        SCOPED_TRACE(widget->TypeName());
        // Press and release are injected separately because PressedObject has to be read while the
        // pointer is down.
        Events().InjectPointerDown(CenterOf(widget->gameObject()));
        // The pressed object must be the widget's own, even where a child graphic lies under the
        // pointer.
        EXPECT_EQ(Events().PressedObject(), &widget->gameObject());
        Events().InjectPointerUp({0, 0});
    }
}

} // namespace
