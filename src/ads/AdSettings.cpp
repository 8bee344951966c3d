// Reading the game's advertising settings.
#include "ads/AdSettings.h"

#include "platform/Log.h"

// Turns the embedded settings text into an AdSettings value. ShippedAdSettings fetches the text,
// hands it to Parse and keeps the result for the rest of the run. Parse cuts the text into lines,
// strips comments and blanks, and stores each recognised value in the field its key names. Trouble
// does not stop the reading: it is collected as messages in `problems`, which ShippedAdSettings
// then logs.
std::string_view ShippedAdSettingsText(); // generated from data/ads/ad-settings.txt

namespace {
// The result is a view into the caller's text, so it must not outlive that text. Stripping '\r'
// lets CRLF files parse the same as LF ones.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}
} // namespace

AdSettings AdSettings::Parse(std::string_view text, std::vector<std::string>& problems) {
    AdSettings s;
    int lineNo = 0;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        // The cut comes before the split at '=', so a '#' ends a value too: "max.bannerUnit =
        // ab#cd" stores "ab".
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        // Only the first '=' splits, so a value may hold more of them: "max.bannerUnit = a=b"
        // stores "a=b".
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            problems.push_back("line " + std::to_string(lineNo) + ": not \"key = value\"");
            continue;
        }
        const std::string_view key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        std::string* field = key == "admob.appOpenUnit"            ? &s.appOpenUnit
                             : key == "admob.smallBannerUnit"      ? &s.smallBannerUnit
                             : key == "admob.mrecBannerUnit"       ? &s.mrecBannerUnit
                             : key == "max.sdkKey"                 ? &s.sdkKey
                             : key == "max.interstitialUnit"       ? &s.interstitialUnit
                             : key == "max.rewardedUnit"           ? &s.rewardedUnit
                             : key == "max.bannerUnit"             ? &s.bannerUnit
                             : key == "max.appOpenUnit"            ? &s.maxAppOpenUnit
                             : key == "consent.testDeviceHashedId" ? &s.testDeviceHashedId
                                                                   : nullptr;
        if (field) {
            *field = std::string(value);
        } else if (key == "admob.isTest") {
            // The match is exact: "True" is reported and leaves isTest as it was, which is true
            // unless an earlier line changed it.
            if (value == "true" || value == "false")
                s.isTest = value == "true";
            else
                problems.push_back("line " + std::to_string(lineNo) + ": admob.isTest takes true or false");
        } else {
            problems.push_back("line " + std::to_string(lineNo) + ": unknown key " + std::string(key));
        }
    }
    // Checked after the loop, so a missing key is reported as well as a malformed one; the value
    // stays in the result either way.
    if (s.testDeviceHashedId.size() != 32 ||
        s.testDeviceHashedId.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        problems.push_back("consent.testDeviceHashedId must be 32 hexadecimal digits");
    return s;
}

const AdSettings& ShippedAdSettings() {
    static const AdSettings settings = [] {
        std::vector<std::string> problems;
        AdSettings s = AdSettings::Parse(ShippedAdSettingsText(), problems);
        for (auto& p : problems)
            eng::Logger::Error("ad-settings.txt: " + p);
        return s;
    }();
    return settings;
}
