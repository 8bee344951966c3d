// How the stand-in ad clients behave: per format the fill rate, the latency of a load, a run of
// failures to come and whether its server is reachable; the watch and close times of the
// full-screen ads; the consent service's answer. One source for every host: the desktop's
// `--ad KEY=VALUE`, the web page's `?ad.KEY=VALUE` and the script runner's `ad set KEY VALUE`
// all go through Set().
//
//   KEY                       VALUE              default
//   FORMAT.fill               0..1               0.9 (banners 1)
//   FORMAT.latency            seconds            1.5 (banners 1, app-open 1)
//   FORMAT.fail               n: the next n loads fail, then the fill rate decides
//   FORMAT.reachable          true|false         true (false: every load fails with a network error)
//     FORMAT is interstitial, rewarded, appopen, banner (the small banner), mrec
//   network.init              ok|fail|never      ok (the ad network's start-up)
//   network.latency           seconds            0.5
//   mediation.init            ok|never           ok
//   mediation.latency         seconds            0.8
//   rewarded.watch            seconds            10 (the reward comes after the whole watch)
//   interstitial.close        seconds            3 (the close control appears after this)
//   appopen.close             seconds            2
//   consent.region            eea|other          other (eea: consent is required until given)
//   consent.form              true|false         true (a form is available where required)
//   consent.error             true|false         false (the information update fails)
//   consent.latency           seconds            0.5
//   consent.reset             true               forget the stored answer (this launch on)
//   seed                      n                  1 (fills and failures are drawn from it)
//
// The mediation SDK key is configuration of the client too, but it is never a setting that can
// be printed: it is held apart (sdkKey) and Describe() leaves it out.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::kit {
struct Style;
}

namespace eng::ads {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, Mrec };
inline constexpr AdFormat kAllFormats[] = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen,
                                           AdFormat::Banner, AdFormat::Mrec};
const char* FormatKey(AdFormat f);

struct FormatSettings {
    float fill = 0.9f;
    float latency = 1.5f;
    int fail = 0; // failures still to come before the fill rate decides again
    bool reachable = true;
};

enum class StartUp { Ok, Fail, Never };

struct StandInSettings {
    FormatSettings formats[5] = {{}, {}, {0.9f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}};
    StartUp networkInit = StartUp::Ok;
    float networkLatency = 0.5f;
    StartUp mediationInit = StartUp::Ok;
    float mediationLatency = 0.8f;
    float rewardedWatch = 10;
    float interstitialClose = 3;
    float appOpenClose = 2;
    bool consentEEA = false;
    bool consentForm = true;
    bool consentError = false;
    float consentLatency = 0.5f;
    bool consentReset = false;
    uint64_t seed = 1;
    std::string sdkKey; // the mediation SDK key: configuration, never printed
    // The look of the stand-in screens: the game's UI style, or the engine's plain one when
    // nullptr. It must outlive the stand-ins.
    const kit::Style* style = nullptr;

    FormatSettings& of(AdFormat f) { return formats[int(f)]; }
    const FormatSettings& of(AdFormat f) const { return formats[int(f)]; }

    // Sets one value; false with the reason when the key or the value is not one we take.
    bool Set(std::string_view key, std::string_view value, std::string& error);
    // "KEY=VALUE"; the same as Set.
    bool SetPair(std::string_view pair, std::string& error);
    // Every setting as "KEY=VALUE" lines (the SDK key left out).
    std::vector<std::string> Describe() const;
};

// The text of the settings table above, for usage messages.
extern const char* const kStandInSettingsHelp;

} // namespace eng::ads
