// The `ringlet-desktop` executable: the game in a window.
#include <string>
#include <vector>

#include "DesktopApp.h"
#include "host/headless/GameHooks.h"
#include "scenes/GameScenes.h"
#ifdef RINGLET_GAME_SCRIPT_HOOKS
#include "host/headless/GameEntry.h"
#endif

int main(int argc, char** argv) {
    ringlet::headless::GameEntry game;
    game.installScenes = scenes::InstallGameScenes;
    game.installHooks = [](ringlet::script::ScriptHooks& hooks) {
        ringlet::headless::InstallGameHooks(hooks);
#ifdef RINGLET_GAME_SCRIPT_HOOKS
        ringlet::InstallScriptHooks(hooks);
#endif
    };
    std::vector<std::string> args(argv + 1, argv + argc);
    return ringlet::desktop::RunDesktop(args, game);
}
