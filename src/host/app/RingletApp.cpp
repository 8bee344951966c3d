// The game's one description: its scene list, pictures, ad clients and what it can open first.
#include "host/app/AppDesc.h"
#include "looks/GamePictures.h"
#include "scenes/AdObjects.h"
#include "scenes/DailyScene.h"
#include "scenes/GameScenes.h"
#include "scenes/ShippedLevels.h"

namespace ringlet::app {

AppDesc RingletPageApp() {
    AppDesc app;
    app.registerPictures = looks::RegisterGamePictures;
    app.installScenes = scenes::InstallGameScenes;
    // The stand-in clients with the shipped defaults; hosts change them from their command line
    // or page (--ad, ?ad.KEY=VALUE) and scripts with `ad set`.
    app.adSettings = std::make_shared<eng::ads::StandInSettings>();
    app.installAds = scenes::InstallAdClients;
    app.openShippedLevel = scenes::OpenShippedLevel;
    app.openDaily = [](eng::Engine& e, const eng::DateTime& date) {
        return scenes::OpenDaily(e, {date.year, date.month, date.day});
    };
    app.shippedLevelCount = ShippedLevelCount;
    return app;
}

AppDesc RingletApp() {
    AppDesc app = RingletPageApp();
    app.openLevelFile = [](eng::Engine& e, const std::string& path) -> std::string {
        // The refusal itself is on the error line the scenes layer logs (file, field, reason).
        if (!scenes::LoadLevelFromFile(e, path)) return "the level file " + path + " was refused";
        return {};
    };
    return app;
}

} // namespace ringlet::app
