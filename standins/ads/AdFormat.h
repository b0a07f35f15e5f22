#pragma once
// The ad formats the stand-in ads SDK serves.
namespace Platform {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

inline const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "app open";
    }
    return "ad";
}

} // namespace Platform
