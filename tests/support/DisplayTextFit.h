#pragma once
// Titles and button labels (texts in the display face) that do not fit their rectangle.
//
// Every Text of the tree with `display` on, shown or not, laid out first, must fit its
// rectangle's width on one line (its widest line, when it holds line breaks): a title or a
// label that wraps, or runs past its button, is reported. The height is not checked: a line's
// box includes the face's leading, and the labels sit centred in buttons taller than them. Each one that overflows is returned as "name: 'text' w x h in
// W x H" (UI units), so a failing test says which label and by how much.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/Text.h"

inline void CollectDisplayOverflows(Platform::GameObject& object, std::vector<std::string>& out) {
    if (const auto* text = object.GetComponent<Platform::Text>(); text && text->display && !text->text.empty()) {
        const Platform::Rect rect = object.Rect().WorldRect();
        const float scale = object.Rect().LossyScale().y > 0 ? object.Rect().LossyScale().y : 1.0f;
        const float width = rect.width / scale, height = rect.height / scale;
        const Platform::Vector2 size = text->PreferredSize();
        // Half a unit for the rounding of pixel sizes.
        const bool fits = size.x <= width + 0.5f;
        if (!fits)
            out.push_back(object.Name() + ": '" + text->text + "' " + std::to_string(size.x) + " x " +
                          std::to_string(size.y) + " in " + std::to_string(width) + " x " + std::to_string(height));
    }
    for (const auto& child : object.Children()) CollectDisplayOverflows(*child, out);
}

inline std::vector<std::string> DisplayOverflows(Platform::GameObject& root) {
    Platform::LayoutSystem::ForceRebuild(root);
    std::vector<std::string> out;
    CollectDisplayOverflows(root, out);
    return out;
}
