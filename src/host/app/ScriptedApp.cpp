// The game's description with its script commands, and the hooks a scripted run installs.
#include "host/app/ScriptedApp.h"

#include "host/game/GameScriptHooks.h"
#include "host/game/SaveNotice.h"
#include "host/runner/ScriptHooks.h"
#include "platform/PlayerPrefs.h"

namespace ringlet::app {

AppDesc ScriptedRingletApp() {
    AppDesc app = RingletApp();
    app.scriptHooks = InstallScriptHooks;
    return app;
}

void InstallAppHooks(const AppDesc& app, script::ScriptHooks& hooks) {
    if (app.openLevelFile) hooks.loadLevel = app.openLevelFile;
    if (app.scriptHooks) app.scriptHooks(hooks);
    // As the window and the page do after each frame; the store is the host's current one.
    if (app.saveNotice)
        hooks.AddAfterFrame([notice = std::make_shared<SaveNotice>()](eng::Engine& e) {
            if (eng::PreferenceStore* store = eng::PlayerPrefs::Current()) notice->Update(e, *store);
            return std::string();
        });
}

} // namespace ringlet::app
