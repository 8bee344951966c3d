// The `ringlet` headless executable: the game without a screen, for scripts, tests and quick runs.
#include <string>
#include <vector>

#include "HeadlessApp.h"
#ifdef RINGLET_GAME_SCENES
#include "GameHooks.h"
#include "scenes/GameScenes.h"
#endif
#ifdef RINGLET_GAME_SCRIPT_HOOKS
#include "GameEntry.h"
#endif

int main(int argc, char** argv) {
    ringlet::headless::GameEntry game;
#ifdef RINGLET_GAME_SCENES
    game.installScenes = scenes::InstallGameScenes;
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
