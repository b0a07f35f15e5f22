#include "standins/ads/AdsSettings.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"

namespace Platform {

namespace {

using Json = nlohmann::json;

void Warn(std::string& warnings, const std::string& line) {
    if (!warnings.empty()) warnings += '\n';
    warnings += line;
}

void ReadBool(const Json& object, const char* key, const std::string& where, bool& out, std::string& warnings) {
    if (!object.contains(key)) return;
    const Json& value = object[key];
    if (value.is_boolean())
        out = value.get<bool>();
    else if (value.is_number_integer())
        out = value.get<long long>() != 0;
    else
        Warn(warnings, where + "." + key + " must be true or false");
}

void ReadSeconds(const Json& object, const char* key, const std::string& where, double& out, std::string& warnings) {
    if (!object.contains(key)) return;
    const Json& value = object[key];
    if (value.is_number() && value.get<double>() >= 0 && value.get<double>() < 3600)
        out = value.get<double>();
    else
        Warn(warnings, where + "." + key + " must be a number of seconds from 0 to 3600");
}

void CheckKeys(const Json& object, const std::string& where, std::initializer_list<const char*> known,
               std::string& warnings) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (const char* key : known) found = found || it.key() == key;
        if (!found) Warn(warnings, "unknown setting " + (where.empty() ? "" : where + ".") + it.key());
    }
}

const Json* Section(const Json& root, const char* key, std::string& warnings) {
    if (!root.contains(key)) return nullptr;
    if (!root[key].is_object()) {
        Warn(warnings, std::string(key) + " must be an object");
        return nullptr;
    }
    return &root[key];
}

void ReadFormat(const Json& root, const char* key, AdsSettings::Format& format, bool showFailures,
                std::string& warnings) {
    const Json* section = Section(root, key, warnings);
    if (!section) return;
    ReadBool(*section, "fill", key, format.fill, warnings);
    ReadSeconds(*section, "latency", key, format.latency, warnings);
    if (showFailures) ReadBool(*section, "failShow", key, format.failShow, warnings);
    if (std::string(key) == "rewarded") return; // its extra key is read by the caller
    if (showFailures)
        CheckKeys(*section, key, {"fill", "latency", "failShow"}, warnings);
    else
        CheckKeys(*section, key, {"fill", "latency"}, warnings);
}

} // namespace

AdsSettings::Format& AdsSettings::For(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return banner;
    case AdFormat::Interstitial: return interstitial;
    case AdFormat::Rewarded: return rewarded;
    case AdFormat::AppOpen: return appOpen;
    }
    return banner;
}

const AdsSettings::Format& AdsSettings::For(AdFormat format) const {
    return const_cast<AdsSettings&>(*this).For(format);
}

bool AdsSettings::Apply(const std::string& json, std::string& warnings) {
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Warn(warnings, "the ads settings are not a JSON object");
        return false;
    }
    CheckKeys(root, "", {"start", "banner", "interstitial", "rewarded", "appOpen", "consent"}, warnings);
    if (const Json* start = Section(root, "start", warnings)) {
        ReadSeconds(*start, "latency", "start", startLatency, warnings);
        if (start->contains("failures")) {
            const Json& value = (*start)["failures"];
            if (value.is_number_integer() && value.get<long long>() >= -1 && value.get<long long>() < 1000000)
                startFailures = static_cast<int>(value.get<long long>());
            else
                Warn(warnings, "start.failures must be a whole number, -1 for every start");
        }
        CheckKeys(*start, "start", {"latency", "failures"}, warnings);
    }
    ReadFormat(root, "banner", banner, false, warnings);
    ReadFormat(root, "interstitial", interstitial, true, warnings);
    ReadFormat(root, "rewarded", rewarded, true, warnings);
    if (const Json* section = Section(root, "rewarded", warnings)) {
        ReadSeconds(*section, "length", "rewarded", rewardedLength, warnings);
        CheckKeys(*section, "rewarded", {"fill", "latency", "failShow", "length"}, warnings);
    }
    ReadFormat(root, "appOpen", appOpen, true, warnings);
    if (const Json* consent = Section(root, "consent", warnings)) {
        ReadBool(*consent, "required", "consent", consentRequired, warnings);
        ReadSeconds(*consent, "latency", "consent", consentLatency, warnings);
        ReadBool(*consent, "updateFails", "consent", consentUpdateFails, warnings);
        ReadBool(*consent, "formFails", "consent", consentFormFails, warnings);
        CheckKeys(*consent, "consent", {"required", "latency", "updateFails", "formFails"}, warnings);
    }
    return true;
}

AdsSettings AdsSettings::FromEnvironment() {
    AdsSettings settings;
    std::string warnings;
    const char* file = std::getenv("FOURINROW_ADS_SETTINGS");
    const std::string path = file && *file ? file : Paths::SettingsPath() + "/ads-settings.json";
    if (auto text = FileSystem::ReadAllText(path)) {
        std::string fileWarnings;
        settings.Apply(*text, fileWarnings);
        if (!fileWarnings.empty()) Warn(warnings, path + ": " + fileWarnings);
    } else if (file && *file) {
        Warn(warnings, "cannot read the ads settings file " + path);
    }
    if (const char* inline_ = std::getenv("FOURINROW_ADS"); inline_ && *inline_) {
        std::string envWarnings;
        settings.Apply(inline_, envWarnings);
        if (!envWarnings.empty()) Warn(warnings, "FOURINROW_ADS: " + envWarnings);
    }
    if (!warnings.empty()) Debug::LogWarning("Stand-in ads SDK settings: " + warnings);
    return settings;
}

} // namespace Platform
