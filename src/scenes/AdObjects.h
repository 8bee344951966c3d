// The advertising objects as the scenes place them: the ad coordinator with its two waiting
// screens, the mediation object, and the consent check; and the ad clients a host installs.
#pragma once
#include <memory>

#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/ads/StandInAds.h"

class RewardedVideoLoadingScreen;

namespace scenes {

// The coordinator (with its waiting screens) and the mediation object, each only while none
// exists: the first copies survive every scene load. Call it while building a scene.
void BuildAdObjects(eng::Engine& engine);
// The boot scene's part: the objects above and the consent check, which outlives the boot scene
// so that a form dismissed in the menu is still shown again.
void BuildBootAdObjects(eng::Engine& engine);

// The stand-in ad clients with the given settings (the mediation SDK key comes from the
// shipped ad settings), for a host to call once per engine.
eng::ads::StandInAds* InstallAdClients(eng::Engine& engine,
                                       std::shared_ptr<eng::ads::StandInSettings> settings);

// The advertising state for dumps: what the stand-ins show, the coordinator's and the mediation
// object's flags, the waiting screen and the consent status, written into the object the writer
// has open.
void DumpAds(eng::Engine& engine, eng::JsonWriter& out);
// The stand-ins' settings as the member "settings" (never the SDK key), for the scripts' dump:
// the browser's state leaves them out.
void DumpAdSettings(eng::Engine& engine, eng::JsonWriter& out);

// The waiting screen's controls: "RetryButton" and "CancelButton" on its popup.
RewardedVideoLoadingScreen* RewardedWaitingScreen();

} // namespace scenes
