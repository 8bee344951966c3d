// The `ringlet` headless executable: the game without a screen, for scripts, tests and quick runs.
#include <memory>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#ifdef RINGLET_GAME_SCENES
#include "GameHooks.h"
#include "scenes/AdObjects.h"
#include "scenes/GameScenes.h"
#endif
#ifdef RINGLET_GAME_SCRIPT_HOOKS
#include "GameEntry.h"
#endif

int main(int argc, char** argv) {
    ringlet::headless::GameEntry game;
#ifdef RINGLET_GAME_SCENES
    // The stand-in ad clients' settings outlive a relaunch, as a command line would; scripts
    // change them with `ad set`.
    auto adSettings = std::make_shared<eng::ads::StandInSettings>();
    game.installScenes = [adSettings](eng::Engine& e) {
        scenes::InstallGameScenes(e);
        scenes::InstallAdClients(e, adSettings);
    };
#endif
    game.installHooks = [](ringlet::script::ScriptHooks& hooks) {
#ifdef RINGLET_GAME_SCENES
        ringlet::headless::InstallGameHooks(hooks);
#endif
#ifdef RINGLET_GAME_SCRIPT_HOOKS
        ringlet::InstallScriptHooks(hooks);
#endif
        (void)hooks;
    };
    std::vector<std::string> args(argv + 1, argv + argc);
    return ringlet::headless::RunHeadless(args, game);
}
