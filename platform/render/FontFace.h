#pragma once
// The faces text is drawn in: DejaVu Sans for body text (regular and bold), and a rounded
// display face (Quicksand Bold) for titles and buttons.

namespace Platform {

enum class FontFace {
    Regular,
    Bold,
    Display,
};

} // namespace Platform
