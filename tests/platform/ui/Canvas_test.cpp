/*
 * Builds small object trees and checks in which order, and with what alpha, the canvas code hands
 * out their graphics for drawing. DrawOrder turns one ForEachGraphic pass into a list of object
 * names, so a whole scene is compared in a single expectation. Root canvases go by sortingOrder,
 * and within a tree parents come before children and earlier siblings before later ones.
 */
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

using CanvasTest = EngineFixture;

// When alphas is given it is filled in the same pass, so alphas[i] belongs to names[i]; it is not
// cleared first.
std::vector<std::string> DrawOrder(std::vector<float>* alphas = nullptr) {
    std::vector<std::string> names;
    Canvas::ForEachGraphic([&](Graphic& g, float alpha) {
        names.push_back(g.gameObject().Name());
        if (alphas) alphas->push_back(alpha);
    });
    return names;
}

TEST_F(CanvasTest, VisitsGraphicsInHierarchyOrderOncePerTree) {
    GameObject* low = GameObject::Create("Low");
    low->AddComponent<Canvas>()->sortingOrder = 1;
    GameObject::Create("c", low)->AddComponent<Image>();

    // Created after Low, so its graphics come first because of sortingOrder and not because of
    // creation order.
    GameObject* main = GameObject::Create("Main");
    main->AddComponent<Canvas>();
    GameObject* a = GameObject::Create("a", main);
    a->AddComponent<Image>();
    GameObject::Create("a1", a)->AddComponent<Image>();
    GameObject* inner = GameObject::Create("inner", main);
    inner->AddComponent<Canvas>(); // nested: drawn with its tree, not as a root of its own
    GameObject::Create("b", inner)->AddComponent<Image>();
    GameObject::Create("off", main)->AddComponent<Image>()->SetEnabled(false);
    GameObject* hidden = GameObject::Create("hidden", main);
    GameObject::Create("h1", hidden)->AddComponent<Image>();
    hidden->SetActive(false);
    GameObject::Create("stray")->AddComponent<Image>(); // not under a canvas

    // sortingOrder 1 draws after the default 0.
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"a", "a1", "b", "c"}));
    EXPECT_EQ(Canvas::RootCanvases().size(), 2u);

    // Its child a1 goes along with it, so both now follow b.
    a->SetAsLastSibling();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"b", "a", "a1", "c"}));
}

TEST_F(CanvasTest, GroupAlphaMultipliesDownTheTreeUnlessAGroupIgnoresItsParents) {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("panel", root);
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = GameObject::Create("inner", panel);
    inner->AddComponent<Image>();
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* own = GameObject::Create("own", panel);
    own->AddComponent<Image>();
    auto* ignoring = own->AddComponent<CanvasGroup>();
    ignoring->alpha = 0.8f;
    ignoring->ignoreParentGroups = true;

    std::vector<float> alphas;
    EXPECT_EQ(DrawOrder(&alphas), (std::vector<std::string>{"inner", "own"}));
    // 0.5 from panel times 0.5 from inner; own skips panel and keeps 0.8, where the product would
    // be 0.4.
    EXPECT_FLOAT_EQ(alphas[0], 0.25f);
    EXPECT_FLOAT_EQ(alphas[1], 0.8f);
    EXPECT_FLOAT_EQ(alphas[0], CanvasGroup::EffectiveAlpha(*inner));
}

} // namespace
