// The stand-in ad clients' settings and their KEY=VALUE text form.
#include "platform/ads/StandInSettings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng::ads {

// Translates between text and the fields of StandInSettings. Set picks the field by key, checks
// the value with Number or Bool and stores it only when it passes, while SetPair splits a pair at
// the equals sign and hands both halves to Set. Describe goes the other way and writes the current
// values under the same key names. FormatKey supplies the per-format prefix in both directions,
// but the help string and the unknown-key message list the names separately, so a new setting has
// to be added in each place by hand.
const char* const kStandInSettingsHelp =
    "  FORMAT.fill 0..1 | FORMAT.latency S | FORMAT.fail N | FORMAT.reachable true|false\n"
    "    (FORMAT: interstitial, rewarded, appopen, banner, mrec)\n"
    "  network.init ok|fail|never | network.latency S | mediation.init ok|never | mediation.latency S\n"
    "  rewarded.watch S | interstitial.close S | appopen.close S\n"
    "  consent.region eea|other | consent.form true|false | consent.error true|false\n"
    "  consent.latency S | consent.reset true | seed N\n";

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
    // Reached only by a value outside the enumeration. The empty result still lets callers compare
    // it or build a string from it.
    return "";
}

namespace {

// Accepts the text only if the whole of it is one finite number within lo and hi, both included.
// On failure out keeps its old value, so callers may share one scratch variable.
bool Number(std::string_view text, double lo, double hi, double& out) {
    std::string s(text);
    // strtod would consume nothing here and return 0 with end at the end of the string, so an
    // empty value would pass the check below as a zero.
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // The end test refuses trailing characters, as in "1.5s". The isfinite test is needed for NaN,
    // since both range comparisons are false for it.
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool Bool(std::string_view text, bool& out) {
    if (text == "true" || text == "1" || text == "on") return out = true, true;
    if (text == "false" || text == "0" || text == "off") return out = false, true;
    return false;
}

// %g keeps six significant digits, which hides float rounding: 0.9f widened to double is about
// 0.89999998 and still prints as 0.9.
std::string Text(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

const char* StartUpText(StartUp s) {
    return s == StartUp::Ok ? "ok" : s == StartUp::Fail ? "fail" : "never";
}

} // namespace

// On refusal error is filled and the settings stay as they were, because each assignment sits
// behind its check. Keys and words are matched exactly, including case.
bool StandInSettings::Set(std::string_view key, std::string_view value, std::string& error) {
    // Returns false so that it can stand as the failing arm of the conditionals below, whose other
    // arm assigns through the comma operator and yields true.
    auto bad = [&](const char* wants) {
        error = "ad setting " + std::string(key) + " takes " + wants + ", not \"" + std::string(value) + "\"";
        return false;
    };
    double n = 0;
    bool b = false;
    // Without a dot, npos makes head the whole key and tail empty, so a key such as "seed" passes
    // through the format loop and reaches the comparisons below.
    const size_t dot = key.find('.');
    const std::string_view head = key.substr(0, dot),
                           tail = dot == std::string_view::npos ? "" : key.substr(dot + 1);
    for (AdFormat f : kAllFormats) {
        // A matching format with an unmatched tail must not be refused here. "rewarded.watch" has
        // the head "rewarded" but is a plain key handled after the loop, as are
        // "interstitial.close" and "appopen.close".
        if (head != FormatKey(f)) continue;
        FormatSettings& s = of(f);
        if (tail == "fill")
            return Number(value, 0, 1, n) ? (s.fill = float(n), true) : bad("a fill rate from 0 to 1");
        if (tail == "latency")
            return Number(value, 0, 600, n) ? (s.latency = float(n), true) : bad("seconds from 0 to 600");
        // The floor comparison refuses fractions such as 2.5, and the upper limit keeps the
        // conversion to int in range.
        if (tail == "fail")
            return Number(value, 0, 1e6, n) && n == std::floor(n) ? (s.fail = int(n), true)
                                                                  : bad("a count, 0 or more");
        if (tail == "reachable") return Bool(value, b) ? (s.reachable = b, true) : bad("true or false");
    }
    // failAllowed also selects the wording of the error, so the message never offers a value that
    // the key refuses.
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
    // The number passes through a double, so the limit is 2 to the power 53, up to which a double
    // holds every whole number exactly.
    if (key == "seed")
        return Number(value, 0, 9007199254740992.0, n) && n == std::floor(n)
                   ? (seed = uint64_t(n), true)
                   : bad("a whole number, 0 or more");
    error =
        "no ad setting " + std::string(key) +
        " (settings: FORMAT.fill, FORMAT.latency, FORMAT.fail, "
        "FORMAT.reachable, network.init, network.latency, mediation.init, mediation.latency, rewarded.watch, "
        "interstitial.close, appopen.close, consent.region, consent.form, consent.error, consent.latency, "
        "consent.reset, seed)";
    return false;
}

// Splits at the first equals sign, so "a=b=c" gives the key "a" and the value "b=c". An empty key
// is refused here, while an empty value goes on to Set, whose checks refuse it.
bool StandInSettings::SetPair(std::string_view pair, std::string& error) {
    const size_t eq = pair.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        error = "an ad setting is KEY=VALUE, not \"" + std::string(pair) + "\"";
        return false;
    }
    return Set(pair.substr(0, eq), pair.substr(eq + 1), error);
}

// The lines have the form SetPair reads. consent.reset is not among them, so feeding the list to
// another object does not carry that flag over.
std::vector<std::string> StandInSettings::Describe() const {
    std::vector<std::string> out;
    for (AdFormat f : kAllFormats) {
        const FormatSettings& s = of(f);
        const std::string k = FormatKey(f);
        out.push_back(k + ".fill=" + Text(s.fill));
        out.push_back(k + ".latency=" + Text(s.latency));
        // Whole numbers go through to_string because Text would round them: 12345678 would come
        // out as 1.23457e+07.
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
    out.push_back("seed=" + std::to_string(seed));
    return out;
}

} // namespace eng::ads
