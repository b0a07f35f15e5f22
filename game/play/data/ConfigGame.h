#pragma once
// The game configuration: a data asset shipped with the app ("Configs/ConfigGame",
// a JSON file under assets/) and pointed at by GameManager::Config.
//
// File format (every key optional; absent ones keep the defaults below):
//   {
//     "ObjectName": "Config Game", "Version": "1.0.0",
//     "Firebase": {"WebClientId": "..."},
//     "Emoji": {"Emojis": [
//       {"Id": "laugh", "Tex": "Sprites/Emoji/emoji_laugh",
//        "Sound": "Audios/Emoji/emoji_laugh", "IsSound": true, "Describe": "..."}, ...]},
//     "SupportUrl": "https://..."
//   }
// "Tex" and "Sound" are resource paths without extension; "Sound" may be null or
// absent. Of all this only Emoji is read by the game.
//
// Lifetime: Load parses a path once and keeps the result for the rest of the run, so a
// raw pointer to it (GameManager::Config) stays valid; ClearCache (tests) ends that
// guarantee for configurations nobody else holds.
#include <memory>
#include <string>

#include "game/play/data/EmojiSO.h"
#include "game/play/data/FirebaseConfigSO.h"

class ConfigGame {
public:
    static constexpr const char* RESOURCE_PATH = "Configs/ConfigGame";

    std::string ObjectName = "Config Game";
    std::string Version = "1.0.0";
    FirebaseConfigSO Firebase;
    EmojiSO Emoji;
    std::string SupportUrl = "https://support.fourinarow.example/help";

    // The configuration at resource `path`, cached after the first load. nullptr when
    // there is no such file or it is malformed, reported through Debug::LogError
    // naming the path; failures are not cached.
    static std::shared_ptr<const ConfigGame> Load(const std::string& path = RESOURCE_PATH);
    // From JSON text, not cached; `path` names it in reports. A value of the wrong kind
    // or an emoji without an Id makes the whole file malformed. Repeated ids are
    // reported and kept (the first one wins lookups); missing pictures and sounds are
    // reported and leave their field empty.
    static std::shared_ptr<const ConfigGame> Parse(const std::string& jsonText, const std::string& path);
    static void ClearCache();

    // The first emoji with this id, or nullptr.
    const EmojiItemSO* FindEmoji(const std::string& id) const;
};
