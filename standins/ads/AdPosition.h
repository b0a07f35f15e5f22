#pragma once
// Where a banner sits: the ad network's position codes.
namespace Platform {

enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

} // namespace Platform
