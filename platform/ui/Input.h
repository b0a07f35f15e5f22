#pragma once
// Input settings the game changes at start.
namespace Platform {

class Input {
public:
    // With multi-touch off, a second finger is ignored until the first one lifts
    // (the event system then sees one touch at a time). The game switches it off.
    static inline bool multiTouchEnabled = true;
};

} // namespace Platform
