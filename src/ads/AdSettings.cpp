// Reading the game's advertising settings (the build reads the shipped file the same way).
#include "ads/AdSettings.h"

#include <utility>

namespace {
// Turns settings text of "key = value" lines into an AdSettings and collects a message for each
// thing it could not accept. Parse cuts the text into lines, strips comments and blanks with Trim,
// then looks the key up in a table of member pointers; admob.isTest is handled apart because it is
// a bool. A bad line does not stop the reading, so one pass can report several problems.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The keys that take a text, and where it goes.
constexpr std::pair<std::string_view, std::string AdSettings::*> kTextKeys[] = {
    {"admob.appOpenUnit", &AdSettings::appOpenUnit},
    {"admob.smallBannerUnit", &AdSettings::smallBannerUnit},
    {"admob.mrecBannerUnit", &AdSettings::mrecBannerUnit},
    {"max.sdkKey", &AdSettings::sdkKey},
    {"max.interstitialUnit", &AdSettings::interstitialUnit},
    {"max.rewardedUnit", &AdSettings::rewardedUnit},
    {"max.bannerUnit", &AdSettings::bannerUnit},
    {"max.appOpenUnit", &AdSettings::maxAppOpenUnit},
    {"consent.testDeviceHashedId", &AdSettings::testDeviceHashedId},
};
} // namespace

AdSettings AdSettings::Parse(std::string_view text, std::vector<std::string>& problems) {
    AdSettings s;
    int lineNo = 0;
    const auto problem = [&](std::string_view what, std::string_view detail = {}) {
        problems.push_back("line " + std::to_string(lineNo) + ": " + std::string(what) + std::string(detail));
    };
    while (!text.empty()) {
        // Without a final newline nl is npos: substr then takes the whole remainder and the text
        // becomes empty, which ends the loop.
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Counted before the skips below, so blank and comment lines keep the reported numbers in
        // step with the file.
        ++lineNo;
        // The cut applies anywhere in the line, so a value cannot contain '#'.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            problem("not \"key = value\"");
            continue;
        }
        // Only the first '=' splits: "max.bannerUnit = a=b" gives the value "a=b".
        const std::string_view key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        std::string* field = nullptr;
        // Stays null when the key is not a text key. A repeated key overwrites the earlier value.
        for (const auto& [name, member] : kTextKeys)
            if (key == name) field = &(s.*member);
        if (field) {
            *field = std::string(value);
        } else if (key == "admob.isTest") {
            // Any other spelling, such as "True", is reported and leaves isTest as it was.
            if (value == "true" || value == "false")
                s.isTest = value == "true";
            else
                problem("admob.isTest takes true or false");
        } else {
            problem("unknown key ", key);
        }
    }
    // Runs after the loop, so a missing key is reported too, without a line number.
    if (s.testDeviceHashedId.size() != 32 ||
        s.testDeviceHashedId.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        problems.push_back("consent.testDeviceHashedId must be 32 hexadecimal digits");
    return s;
}
