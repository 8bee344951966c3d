// Running the one description: what every host does with it, in one place.
#include "host/app/AppDesc.h"

#include "host/app/HostOptions.h"
#include "host/game/SaveNotice.h"
#include "platform/PlayerPrefs.h"

namespace ringlet::app {

// Carries the app description from the host's options to a running engine. ApplyHostOptions writes
// the start choice and ad settings into it, InstallApp passes an engine to its hooks, and
// OpenStart opens the one start it names. InstallApp has to come first, since OpenStart checks a
// scene number against the engine's scene list.
bool ApplyHostOptions(const HostOptions& o, AppDesc& app, std::string& error) {
    app.start.scene = o.scene;
    app.start.level = o.level;
    app.start.dailyDate = o.daily;
    if (!o.adSettings.empty() && !app.adSettings) {
        error = "--ad: this app has no stand-in ad clients";
        return false;
    }
    // Stops at the first refused pair; the pairs before it and the start fields stay applied.
    for (const std::string& pair : o.adSettings)
        if (!app.adSettings->SetPair(pair, error)) return false;
    return true;
}

void InstallApp(eng::Engine& engine, const AppDesc& app) {
    engine.targetFrameRate = app.frameRate;
    if (app.registerPictures) app.registerPictures();
    if (app.installScenes) app.installScenes(engine);
    if (app.adSettings && app.installAds) app.installAds(engine, app.adSettings);
}

std::string OpenStart(eng::Engine& engine, const AppDesc& app) {
    const AppStart& s = app.start;
    // Counts the starts named: shipped level 3 with scene 0 gives 2 and is refused, while none
    // gives 0 and falls through to the boot scene.
    const int given = int(s.level.has_value()) + int(s.scene.has_value()) + int(s.shippedLevel > 0) +
                      int(s.dailyDate.has_value());
    if (given > 1)
        return "a level file, a scene, a shipped level and a daily date each say what starts; give one";
    if (s.level) {
        if (!app.openLevelFile) return "this app cannot open level files";
        return app.openLevelFile(engine, *s.level);
    }
    if (s.dailyDate) {
        if (!app.openDaily) return "this app has no daily puzzle";
        return app.openDaily(engine, *s.dailyDate);
    }
    if (s.shippedLevel > 0) {
        // Without a counter the count is 0, so even level 1 is refused.
        const int count = app.shippedLevelCount ? app.shippedLevelCount() : 0;
        if (!app.openShippedLevel || s.shippedLevel > count)
            return "no level " + std::to_string(s.shippedLevel) + " in the build (" + std::to_string(count) +
                   " levels)";
        app.openShippedLevel(engine, s.shippedLevel);
        return {};
    }
    const int scene = s.scene.value_or(0);
    // Scenes count from 0: with 5 scenes, 4 is the last and 5 is refused.
    if (scene >= engine.sceneCountInBuildSettings())
        return "no scene " + std::to_string(scene) + " in the build (" +
               std::to_string(engine.sceneCountInBuildSettings()) + " scenes)";
    engine.LoadScene(scene);
    return {};
}

AppChores::AppChores(const AppDesc& app) {
    if (app.saveNotice) notice_ = std::make_unique<SaveNotice>();
}

// Defaulted here, where SaveNotice is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
AppChores::~AppChores() = default;

void AppChores::AfterFrame(eng::Engine& engine) {
    // Storage that refuses the progress: the player is told once, the save is tried again.
    if (notice_)
        if (eng::PreferenceStore* store = eng::PlayerPrefs::Current()) notice_->Update(engine, *store);
}

} // namespace ringlet::app
