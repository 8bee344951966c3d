// The game's advertising settings (data/ads/ad-settings.txt, embedded in the build): unit
// identifiers of both services, the mediation SDK key and the consent test device.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct AdSettings {
    bool isTest = true;
    std::string appOpenUnit, smallBannerUnit, mrecBannerUnit; // Google ad network
    std::string sdkKey;                                       // AppLovin: never printed
    std::string interstitialUnit, rewardedUnit, bannerUnit, maxAppOpenUnit;
    std::string testDeviceHashedId; // 32 hexadecimal digits

    // Reads "key = value" lines; unknown keys and malformed lines are reported in `problems`
    // (with their line numbers) and skipped.
    static AdSettings Parse(std::string_view text, std::vector<std::string>& problems);
};

// The settings shipped with the build, read when it was built (a problem in the file stops the
// build, as Parse would name it).
const AdSettings& ShippedAdSettings();
// The shipped file's text.
std::string_view ShippedAdSettingsText();
