// Script commands of the daily puzzle, and its part of the state dump.
//
//   daily open DATE|today   open the puzzle of DATE (YYYY-MM-DD); a refused date fails
//   daily try DATE|today    the same, but a refusal is only printed and logged
//   daily play              play the open puzzle's stored solution, two pole taps a move
//   dump /daily             today, its streak and whether it is solved, the clipboard's text;
//                           in a daily scene also its date, par, moves, and the result of a win
#include "host/game/DailyScriptCommands.h"

#include <string>
#include <vector>

#include "board/BoardState.h"
#include "board/GameManager.h"
#include "board/PoleScript.h"
#include "board/TransferData.h"
#include "host/runner/ScriptHooks.h"
#include "level/LevelManager.h"
#include "meta/DailyProgress.h"
#include "platform/Clipboard.h"
#include "puzzle/Daily.h"
#include "scenes/DailyScene.h"
#include "scenes/LevelScene.h"

namespace ringlet {

namespace {

std::optional<puzzle::CalendarDate> DateArg(const std::string& word) {
    if (word == "today") return daily::Today();
    return puzzle::ParseDate(word);
}

std::string Play(script::ScriptContext& ctx) {
    eng::Engine& e = ctx.engine();
    std::string error;
    if (!ctx.RunFrames(1, error)) return error;
    DailyRun* run = DailyRun::instance;
    if (!run) return "daily play: no daily puzzle is open";
    const auto made = puzzle::MakeDailyPuzzle(run->date);
    if (!made) return "daily play: the puzzle could not be made";
    auto settle = [&](double seconds) -> bool {
        for (int i = 0; i < int(seconds * 120) && !BoardStill(); ++i)
            if (!ctx.RunFrames(1, error)) return false;
        if (!BoardStill() && error.empty()) error = "daily play: the board did not settle";
        return error.empty();
    };
    auto tap = [&](int pole) -> bool {
        const auto at = scenes::PoleScreenPoint(e, pole);
        if (!at) {
            error = "daily play: pole " + std::to_string(pole) + " is not on the screen";
            return false;
        }
        e.PointerDown(*at);
        e.PointerUp(*at);
        return ctx.RunFrames(1, error);
    };
    // The scene starts (a load happens at the frame's end) before the first tap.
    if (!ctx.RunFrames(1, error) || !settle(2)) return error;
    for (const LevelMove& m : made->level.solution)
        if (!tap(m.from) || !tap(m.to) || !settle(5)) return error;
    return {};
}

nlohmann::json DumpDaily(eng::Engine& e) {
    nlohmann::json out;
    const puzzle::CalendarDate today = daily::Today();
    out["today"] = puzzle::DateText(today);
    out["todaySolved"] = daily::Solved(today);
    out["streak"] = daily::Streak(today);
    out["clipboard"] = eng::Clipboard::Last();
    // The menu's daily button and its badge, while the menu shows.
    if (eng::GameObject* button = e.Find("DailyButton")) {
        eng::GameObject* badge = e.Find("DailyBadge");
        out["button"] = button->activeInHierarchy();
        out["badge"] = badge && badge->activeInHierarchy();
    }
    if (DailyRun* run = DailyRun::instance) {
        out["date"] = puzzle::DateText(run->date);
        out["par"] = run->par;
        out["moves"] = TransferData::instance ? TransferData::instance->movesPlayed : 0;
        out["best"] = daily::BestMoves(run->date);
        out["won"] = run->won;
        if (run->won) {
            const daily::DailyResult& r = run->result;
            out["result"] = {{"moves", r.moves},    {"par", r.par},       {"stars", r.stars},
                             {"best", r.best},      {"streak", r.streak}, {"rewarded", r.rewarded},
                             {"share", r.shareLine}};
        }
    }
    return out;
}

} // namespace

void InstallDailyScriptHooks(script::ScriptHooks& hooks) {
    hooks.Add(
        "daily",
        [](script::ScriptContext& ctx, const std::vector<std::string>& args) -> std::string {
            const char* usage = "daily takes: open DATE|today, try DATE|today, play";
            if (args.size() == 1 && args[0] == "play") return Play(ctx);
            if (args.size() != 2 || (args[0] != "open" && args[0] != "try")) return usage;
            const auto date = DateArg(args[1]);
            if (!date) return "daily " + args[0] + ": " + args[1] + " is no date YYYY-MM-DD";
            const std::string why = scenes::OpenDaily(ctx.engine(), *date);
            if (why.empty()) return {};
            if (args[0] == "open") return "daily open: " + why;
            ctx.Print("daily refused: " + why);
            return {};
        },
        "open DATE|today | try DATE|today | play",
        "open a date's daily puzzle (try: a refusal does not fail), play its stored solution");
    hooks.AddDump([](eng::Engine& e, nlohmann::json& state) { state["daily"] = DumpDaily(e); });
}

} // namespace ringlet
