#pragma once
// One emoji of the game configuration: its picture and, optionally, its sound.
#include <memory>
#include <string>

namespace Platform {
class AudioClip;
class Sprite;
} // namespace Platform

class EmojiItemSO {
public:
    // Unique within the configuration's list; lookups take the first match.
    std::string Id;
    // The picture; null when its resource is missing (the item then shows a plain box).
    std::shared_ptr<const Platform::Sprite> Tex;
    // Null when the emoji has none or its resource is missing.
    std::shared_ptr<Platform::AudioClip> Sound;
    // Sound is played and the sound mark shown only when this is set.
    bool IsSound = false;
    // Not shown anywhere.
    std::string Describe;
};
