// The `ringlet-desktop` executable: the game in a window.
#include <memory>
#include <string>
#include <vector>

#include "DesktopApp.h"
#include "DesktopOptions.h"
#include "host/game/SaveNotice.h"
#include "host/headless/GameHooks.h"
#include "platform/PlayerPrefs.h"
#include "scenes/AdObjects.h"
#include "scenes/GameScenes.h"
#ifdef RINGLET_GAME_SCRIPT_HOOKS
#include "host/headless/GameEntry.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // `--ad KEY=VALUE`: the stand-in ad clients' settings (RunDesktop reports a bad line).
    auto adSettings = std::make_shared<eng::ads::StandInSettings>();
    ringlet::desktop::DesktopOptions options;
    std::string ignored;
    ringlet::desktop::ParseDesktopOptions(args, options, ignored);
    for (const std::string& pair : options.adSettings)
        adSettings->SetPair(pair, ignored);
    ringlet::headless::GameEntry game;
    game.installScenes = [adSettings](eng::Engine& e) {
        scenes::InstallGameScenes(e);
        scenes::InstallAdClients(e, adSettings);
    };
    game.installHooks = [](ringlet::script::ScriptHooks& hooks) {
        ringlet::headless::InstallGameHooks(hooks);
#ifdef RINGLET_GAME_SCRIPT_HOOKS
        ringlet::InstallScriptHooks(hooks);
#endif
    };
    // Storage that refuses the progress: the player is told once, the save is tried again.
    game.afterFrame = [notice = std::make_shared<ringlet::SaveNotice>()](eng::Engine& e) {
        if (eng::PreferenceStore* store = eng::PlayerPrefs::Current()) notice->Update(e, *store);
    };
    return ringlet::desktop::RunDesktop(args, game);
}
