// Script commands of the game's layers: the outcome of a rewarded video (`ad reward grant`,
// `ad reward withhold`), and the level's own part of the state dump.
//
//   ad reward grant      the video earned its reward: the stored reward callback runs
//   ad reward withhold   the video was closed early: nothing is granted
//   press OPERATION      the level's buttons also answer to their operations: PauseButton,
//                        ClosePauseGame, OpenRestartPanel, CloseRestart, ConfirmRestart,
//                        OpenHomePanel, CloseHomePanel, HomeAndLoseLife, ToggleSound,
//                        ToggleVibration, Reverse, NewPole, NextLevel, DoubleReward, NextScene,
//                        SkipButton.NextScene; the offers are the buttons UndoOffer and NewPoleOffer
//   dump /level          manager (power-up and offer state), hud (switches, badges, panels, the
//                        offers' images and fill), lives, lifeTimer, gems, message
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "host/game/LevelStateDump.h"
#include "host/game/MetaScriptHooks.h"
#include "host/headless/GameEntry.h"
#include "host/runner/ScriptHooks.h"
#include "platform/Tween.h"
#include "scenes/LevelHud.h"

namespace ringlet {

namespace {

// The mediation service reports its rewarded events on the frame loop, so the outcome is
// delivered inside the next frame: a scene load that a reward asks for waits for its end.
std::string RewardOutcome(script::ScriptContext& ctx, bool granted) {
    eng::Tween::DelayedCall(
        0,
        [granted] {
            if (granted)
                AdManager::GrantRewardForTesting();
            else
                AdManager::WithholdRewardForTesting();
        },
        true);
    std::string error;
    if (!ctx.RunFrames(1, error)) return error;
    return {};
}

} // namespace

void InstallScriptHooks(script::ScriptHooks& hooks) {
    hooks.Add("ad", [](script::ScriptContext& ctx, const std::vector<std::string>& args) -> std::string {
        if (args.size() != 2 || args[0] != "reward" || (args[1] != "grant" && args[1] != "withhold"))
            return "ad takes a format and an outcome: ad reward grant, ad reward withhold";
        if (args[1] == "grant" && !AdManager::NotifyReward)
            ctx.Print("ad reward grant: no reward callback is stored");
        return RewardOutcome(ctx, args[1] == "grant");
    });
    hooks.AddControlFinder(
        [](eng::Engine& e, const std::string& operation) { return scenes::FindLevelControl(e, operation); });
    hooks.AddDump([](eng::Engine& e, nlohmann::json& state) { state["level"] = level::DumpLevel(e); });
    InstallMetaScriptHooks(hooks);
}

} // namespace ringlet
