// The `ringlet-desktop` executable: the game in a window.
#include <memory>
#include <string>
#include <vector>

#include "DesktopApp.h"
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
    // `--ad KEY=VALUE`: the stand-in ad clients' settings (ParseDesktopOptions reports bad ones).
    auto adSettings = std::make_shared<eng::ads::StandInSettings>();
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--ad") {
            std::string ignored;
            adSettings->SetPair(args[i + 1], ignored);
        }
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
