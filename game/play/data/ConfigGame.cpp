#include "game/play/data/ConfigGame.h"

#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"
#include "platform/render/Sprite.h"
#include "platform/storage/Resources.h"

using nlohmann::json;

namespace {

struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::map<std::string, std::shared_ptr<const ConfigGame>>& Cache() {
    static std::map<std::string, std::shared_ptr<const ConfigGame>> cache;
    return cache;
}

// `where` names the object read, as a path of keys ("" for the document itself).
std::string PathOf(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

const json* Member(const json& object, const char* key, const std::string& where) {
    if (!object.is_object()) throw Malformed((where.empty() ? "the document" : where) + " must be an object");
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void ReadString(const json& object, const char* key, std::string& out, const std::string& where) {
    const json* value = Member(object, key, where);
    if (!value) return;
    if (!value->is_string()) throw Malformed(PathOf(where, key) + " must be a string");
    out = value->get<std::string>();
}

void ReadBool(const json& object, const char* key, bool& out, const std::string& where) {
    const json* value = Member(object, key, where);
    if (!value) return;
    if (!value->is_boolean()) throw Malformed(PathOf(where, key) + " must be true or false");
    out = value->get<bool>();
}

// A resource path, or nullopt when the key is absent or null.
std::optional<std::string> ReadPath(const json& object, const char* key, const std::string& where) {
    const json* value = Member(object, key, where);
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_string()) throw Malformed(PathOf(where, key) + " must be a resource path or null");
    return value->get<std::string>();
}

EmojiItemSO ReadEmoji(const json& entry, const std::string& where, const std::string& path) {
    EmojiItemSO emoji;
    ReadString(entry, "Id", emoji.Id, where);
    if (emoji.Id.empty()) throw Malformed(where + " has no Id");
    if (auto tex = ReadPath(entry, "Tex", where)) {
        emoji.Tex = Platform::Sprite::Load(*tex);
        if (!emoji.Tex)
            Platform::Debug::LogWarning("Config '" + path + "': picture \"" + *tex + "\" of emoji \"" + emoji.Id +
                                        "\" not found");
    }
    if (auto sound = ReadPath(entry, "Sound", where)) {
        emoji.Sound = Platform::AudioClip::Load(*sound);
        if (!emoji.Sound)
            Platform::Debug::LogWarning("Config '" + path + "': sound \"" + *sound + "\" of emoji \"" + emoji.Id +
                                        "\" not found");
    }
    ReadBool(entry, "IsSound", emoji.IsSound, where);
    ReadString(entry, "Describe", emoji.Describe, where);
    return emoji;
}

} // namespace

std::shared_ptr<const ConfigGame> ConfigGame::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::optional<std::string> text = Platform::Resources::LoadText(path);
    if (!text) {
        Platform::Debug::LogError("Config '" + path + "' not found");
        return nullptr;
    }
    std::shared_ptr<const ConfigGame> config = Parse(*text, path);
    if (config) cache[path] = config;
    return config;
}

std::shared_ptr<const ConfigGame> ConfigGame::Parse(const std::string& jsonText, const std::string& path) {
    try {
        const json document = json::parse(jsonText);
        auto config = std::make_shared<ConfigGame>();
        const std::string root;
        ReadString(document, "ObjectName", config->ObjectName, root);
        ReadString(document, "Version", config->Version, root);
        if (const json* firebase = Member(document, "Firebase", root))
            ReadString(*firebase, "WebClientId", config->Firebase.WebClientId, "Firebase");
        if (const json* emoji = Member(document, "Emoji", root)) {
            if (const json* list = Member(*emoji, "Emojis", "Emoji")) {
                if (!list->is_array()) throw Malformed("Emoji.Emojis must be a list");
                std::set<std::string> seen;
                for (std::size_t i = 0; i < list->size(); ++i) {
                    EmojiItemSO item = ReadEmoji((*list)[i], "Emoji.Emojis[" + std::to_string(i) + "]", path);
                    if (!seen.insert(item.Id).second)
                        Platform::Debug::LogWarning("Config '" + path + "': emoji id \"" + item.Id +
                                                    "\" appears twice; lookups find the first");
                    config->Emoji.Emojis.push_back(std::move(item));
                }
            }
        }
        ReadString(document, "SupportUrl", config->SupportUrl, root);
        return config;
    } catch (const json::exception& e) {
        Platform::Debug::LogError("Config '" + path + "' is malformed: " + e.what());
    } catch (const Malformed& e) {
        Platform::Debug::LogError("Config '" + path + "' is malformed: " + e.what());
    }
    return nullptr;
}

void ConfigGame::ClearCache() { Cache().clear(); }

const EmojiItemSO* ConfigGame::FindEmoji(const std::string& id) const {
    for (const EmojiItemSO& emoji : Emoji.Emojis)
        if (emoji.Id == id) return &emoji;
    return nullptr;
}
