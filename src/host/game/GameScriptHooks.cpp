// Wires the runner's hooks to the board, the scenes layer and every game layer's commands:
//
//   press OPERATION      the level's buttons also answer to their operations: PauseButton,
//                        ClosePauseGame, OpenRestartPanel, CloseRestart, ConfirmRestart,
//                        OpenHomePanel, CloseHomePanel, HomeAndLoseLife, ToggleSound,
//                        ToggleVibration, Reverse, NewPole, NextLevel, DoubleReward, NextScene,
//                        SkipButton.NextScene; the offers are the buttons UndoOffer and NewPoleOffer
//   dump /level          manager (power-up and offer state), hud (switches, badges, panels, the
//                        offers' images and fill), lives, lifeTimer, gems, message
//   dump /ads            the stand-ins, the coordinator, the mediation object, the waiting screen
#include "host/game/GameScriptHooks.h"

#include "board/BoardState.h"
#include "host/game/AdScriptCommands.h"
#include "host/game/DailyScriptCommands.h"
#include "host/game/LevelStateDump.h"
#include "host/game/MenuScriptCommands.h"
#include "host/game/MetaScriptHooks.h"
#include "host/runner/ScriptHooks.h"
#include "scenes/AdObjects.h"
#include "scenes/LevelHud.h"
#include "scenes/LevelScene.h"

namespace ringlet {

void InstallScriptHooks(script::ScriptHooks& hooks) {
    hooks.polePosition = [](eng::Engine& e, int index) { return scenes::PoleScreenPoint(e, index); };
    hooks.AddDump([](eng::Engine& e, nlohmann::json& state) {
        eng::JsonWriter board;
        board::DumpBoard(e, board);
        state["board"] = level::ReadDump(board);
    });
    hooks.AddAfterFrame([](eng::Engine& e) { return board::CheckBoardInvariants(e); });
    // When poles start and stop receiving and complete, and whether a blocker rises (the dump's
    // /level/poles and /level/blockers).
    hooks.AddAfterFrame(level::WatchLevel);

    InstallAdScriptCommands(hooks);
    hooks.AddControlFinder(
        [](eng::Engine& e, const std::string& operation) { return scenes::FindLevelControl(e, operation); });
    hooks.AddDump([](eng::Engine& e, nlohmann::json& state) {
        state["level"] = level::DumpLevel(e);
        eng::JsonWriter ads;
        ads.BeginObject();
        scenes::DumpAds(e, ads);
        scenes::DumpAdSettings(e, ads);
        state["ads"] = level::ReadDump(ads.EndObject());
    });
    InstallMenuScriptHooks(hooks);
    InstallDailyScriptHooks(hooks);
    InstallMetaScriptHooks(hooks);
}

} // namespace ringlet
