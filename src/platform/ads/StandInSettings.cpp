// The stand-in ad clients' settings and their KEY=VALUE text form.
#include "platform/ads/StandInSettings.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng::ads {

// Turns KEY=VALUE text into fields of StandInSettings and back into text. SetPair splits a pair
// and hands both halves to Set, which matches the key, checks the value through the small parsers
// here and only then writes one field. When a key or value is refused, the fields keep their
// values and `error` receives the reason; on success `error` is left as it was. Describe prints
// the current values under the same keys, except consent.reset, which it leaves out.
const char* const kStandInSettingsHelp =
    "  FORMAT.fill 0..1 | FORMAT.latency S | FORMAT.fail N | FORMAT.reachable true|false\n"
    "    (FORMAT: interstitial, rewarded, appopen, banner, mrec)\n"
    "  network.init ok|fail|never | network.latency S | mediation.init ok|never | mediation.latency S\n"
    "  rewarded.watch S | interstitial.close S | appopen.close S\n"
    "  consent.region eea|other | consent.form true|false | consent.error true|false\n"
    "  consent.latency S | consent.reset true | seed N\n";

// Set matches the part of a key before the dot against these words and Describe prints them, so
// changing one changes both the accepted and the printed form.
const char* FormatKey(AdFormat f) {
    switch (f) {
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::AppOpen:
        return "appopen";
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Mrec:
        return "mrec";
    }
    return "";
}

namespace {

// A decimal number as the settings write them: an optional sign, digits with an optional point,
// an optional exponent; blanks before it are skipped, as the C library's reader does. Read without
// strtod, whose long double arithmetic would otherwise come into the shipped game for these few
// values. Exact (correctly rounded) for up to 15 significant digits and exponents to 22, which
// covers every value the settings take; longer ones are within a unit of the last digit.
bool ReadDecimal(std::string_view text, double& out) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint64_t mantissa = 0;
    int exponent = 0, digits = 0;
    bool seen = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            seen = true;
            // `digits` counts from the first nonzero digit, so leading zeros use up none of the
            // nineteen; nineteen digits always fit in 64 bits. "0.05" ends with mantissa 5 and
            // exponent -2. Further digits after the point are dropped.
            if (digits < 19) {
                if (mantissa != 0 || c != '0') ++digits;
                mantissa = mantissa * 10 + uint64_t(c - '0');
                if (point) --exponent;
            } else if (!point) {
                ++exponent; // digits past the nineteenth only scale the number
            }
        } else {
            break;
        }
    }
    // Without a single digit there is no number: this turns away empty text, a lone sign or point,
    // and words such as "nan".
    if (!seen) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool down = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) down = text[j++] == '-';
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" fail as a whole.
        if (j == text.size() || text[j] < '0' || text[j] > '9') return false;
        int e = 0;
        // The cap keeps `e` from overflowing however many exponent digits follow, and is still far
        // beyond what a double can hold.
        for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j)
            e = std::min(e * 10 + (text[j] - '0'), 9999);
        exponent += down ? -e : e;
        i = j;
    }
    // Anything left over, even a trailing blank, fails the whole text: "3s" is not read as 3.
    if (i != text.size()) return false;
    // Powers of ten up to 1e22 are exact in a double, so scaling by one of them rounds only once.
    static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double v = double(mantissa);
    // Larger exponents are applied in steps of at most 22. Negative ones divide, because 0.1 has
    // no exact double: "1.5" is 15 / 10. The loop ends early once the value is zero or infinite,
    // as more scaling would change nothing.
    for (int e = exponent; e != 0 && v != 0 && std::isfinite(v);) {
        const int step = std::min(e < 0 ? -e : e, 22);
        v = e < 0 ? v / kTens[step] : v * kTens[step];
        e += e < 0 ? step : -step;
    }
    out = negative ? -v : v;
    return true;
}

// Both bounds are inclusive, and `out` is written only on success. The finite check catches input
// that overflowed, such as "1e999".
bool Number(std::string_view text, double lo, double hi, double& out) {
    double v = 0;
    if (!ReadDecimal(text, v) || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool Bool(std::string_view text, bool& out) {
    if (text == "true" || text == "1" || text == "on") return out = true, true;
    if (text == "false" || text == "0" || text == "off") return out = false, true;
    return false;
}

// Six significant digits hide the error of widening a float: 0.9f becomes about 0.89999998 as a
// double but prints as 0.9.
std::string Text(double v) {
    return GeneralText(v, 6); // as "%g" writes it
}

// These words have to stay the ones the startUp lambda in Set compares with, or Describe would
// print values that Set refuses.
const char* StartUpText(StartUp s) {
    return s == StartUp::Ok ? "ok" : s == StartUp::Fail ? "fail" : "never";
}

} // namespace

bool StandInSettings::Set(std::string_view key, std::string_view value, std::string& error) {
    // Returns false every time, so a branch can report the error and return in one expression.
    auto bad = [&](const char* wants) {
        error = "ad setting " + std::string(key) + " takes " + wants + ", not \"" + std::string(value) + "\"";
        return false;
    };
    double n = 0;
    bool b = false;
    const size_t dot = key.find('.');
    // Only the first dot splits. A key without one, such as "seed", becomes `head` whole with an
    // empty `tail`.
    const std::string_view head = key.substr(0, dot),
                           tail = dot == std::string_view::npos ? "" : key.substr(dot + 1);
    // A format name with an unknown tail must fall through here, not fail: "rewarded.watch",
    // "interstitial.close" and "appopen.close" start with a format's name but are matched further
    // down.
    for (AdFormat f : kAllFormats) {
        if (head != FormatKey(f)) continue;
        FormatSettings& s = of(f);
        if (tail == "fill")
            return Number(value, 0, 1, n) ? (s.fill = float(n), true) : bad("a fill rate from 0 to 1");
        if (tail == "latency")
            return Number(value, 0, 600, n) ? (s.latency = float(n), true) : bad("seconds from 0 to 600");
        // The floor test admits whole numbers in any notation, so "1e3" gives 1000 and "2.5" is
        // refused; the upper bound keeps the conversion to int in range.
        if (tail == "fail")
            return Number(value, 0, 1e6, n) && n == std::floor(n) ? (s.fail = int(n), true)
                                                                  : bad("a count, 0 or more");
        if (tail == "reachable") return Bool(value, b) ? (s.reachable = b, true) : bad("true or false");
    }
    auto startUp = [&](StartUp& out, bool failAllowed) {
        if (value == "ok") return out = StartUp::Ok, true;
        if (value == "never") return out = StartUp::Never, true;
        if (failAllowed && value == "fail") return out = StartUp::Fail, true;
        return bad(failAllowed ? "ok, fail or never" : "ok or never");
    };
    auto seconds = [&](float& out) {
        return Number(value, 0, 600, n) ? (out = float(n), true) : bad("seconds from 0 to 600");
    };
    if (key == "network.init") return startUp(networkInit, true);
    if (key == "network.latency") return seconds(networkLatency);
    if (key == "mediation.init") return startUp(mediationInit, false);
    if (key == "mediation.latency") return seconds(mediationLatency);
    if (key == "rewarded.watch") return seconds(rewardedWatch);
    if (key == "interstitial.close") return seconds(interstitialClose);
    if (key == "appopen.close") return seconds(appOpenClose);
    if (key == "consent.latency") return seconds(consentLatency);
    if (key == "consent.region") {
        if (value == "eea") return consentEEA = true, true;
        if (value == "other") return consentEEA = false, true;
        return bad("eea or other");
    }
    if (key == "consent.form") return Bool(value, b) ? (consentForm = b, true) : bad("true or false");
    if (key == "consent.error") return Bool(value, b) ? (consentError = b, true) : bad("true or false");
    if (key == "consent.reset") return Bool(value, b) ? (consentReset = b, true) : bad("true or false");
    // The limit is 2^53, up to which a double holds every whole number exactly, so the seed
    // survives the trip through `n`.
    if (key == "seed")
        return Number(value, 0, 9007199254740992.0, n) && n == std::floor(n)
                   ? (seed = uint64_t(n), true)
                   : bad("a whole number, 0 or more");
    // This list is kept by hand, as is kStandInSettingsHelp; a new key needs adding to both.
    error =
        "no ad setting " + std::string(key) +
        " (settings: FORMAT.fill, FORMAT.latency, FORMAT.fail, "
        "FORMAT.reachable, network.init, network.latency, mediation.init, mediation.latency, rewarded.watch, "
        "interstitial.close, appopen.close, consent.region, consent.form, consent.error, consent.latency, "
        "consent.reset, seed)";
    return false;
}

bool StandInSettings::SetPair(std::string_view pair, std::string& error) {
    const size_t eq = pair.find('=');
    // The first '=' splits, so later ones belong to the value. An empty key is refused here, an
    // empty value by Set's own checks.
    if (eq == std::string_view::npos || eq == 0) {
        error = "an ad setting is KEY=VALUE, not \"" + std::string(pair) + "\"";
        return false;
    }
    return Set(pair.substr(0, eq), pair.substr(eq + 1), error);
}

std::vector<std::string> StandInSettings::Describe() const {
    std::vector<std::string> out;
    for (AdFormat f : kAllFormats) {
        const FormatSettings& s = of(f);
        const std::string k = FormatKey(f);
        out.push_back(k + ".fill=" + Text(s.fill));
        out.push_back(k + ".latency=" + Text(s.latency));
        out.push_back(k + ".fail=" + std::to_string(s.fail));
        out.push_back(k + ".reachable=" + (s.reachable ? "true" : "false"));
    }
    out.push_back(std::string("network.init=") + StartUpText(networkInit));
    out.push_back("network.latency=" + Text(networkLatency));
    out.push_back(std::string("mediation.init=") + StartUpText(mediationInit));
    out.push_back("mediation.latency=" + Text(mediationLatency));
    out.push_back("rewarded.watch=" + Text(rewardedWatch));
    out.push_back("interstitial.close=" + Text(interstitialClose));
    out.push_back("appopen.close=" + Text(appOpenClose));
    out.push_back(std::string("consent.region=") + (consentEEA ? "eea" : "other"));
    out.push_back(std::string("consent.form=") + (consentForm ? "true" : "false"));
    out.push_back(std::string("consent.error=") + (consentError ? "true" : "false"));
    out.push_back("consent.latency=" + Text(consentLatency));
    // Printed as an integer, since Text would cut a seed of 1234567 to six digits.
    out.push_back("seed=" + std::to_string(seed));
    return out;
}

} // namespace eng::ads
