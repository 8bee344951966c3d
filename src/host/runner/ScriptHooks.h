// What game layers plug into the script runner: pole positions, level loading, state dumps,
// checks after every frame, screen controls by operation name, and script commands of their own.
//
// Filled by the game's hook files (src/host/game/GameScriptHooks.cpp and its neighbours), which link
// the runner:
//
//   void InstallScriptHooks(ringlet::script::ScriptHooks& hooks) {
//       hooks.polePosition = [](eng::Engine& e, int i) -> std::optional<eng::Vec2> { ... };
//       hooks.AddDump([](eng::Engine& e, nlohmann::json& state) { state["board"] = ...; });
//       hooks.AddAfterFrame([](eng::Engine& e) -> std::string { return BoardProblems(e); });
//       hooks.Add("ad", [](ScriptContext& ctx, const std::vector<std::string>& args) -> std::string { ... });
//   }
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Math.h"

namespace eng {
class Button;
}

namespace ringlet::script {

// What a script command of a game layer may use while it runs.
class ScriptContext {
  public:
    virtual ~ScriptContext() = default;
    virtual eng::Engine& engine() = 0;
    // A line of the run's transcript (not a log line: expectations do not see it).
    virtual void Print(std::string_view text) = 0;
    // Runs n frames through the runner, with the checks after every frame; false (and the
    // reason in error) when a check failed.
    virtual bool RunFrames(int n, std::string& error) = 0;
    // The folder of the running script, for paths the script gives.
    virtual const std::string& scriptFolder() const = 0;
};

// Returns an empty text on success, else what went wrong (the runner adds the line number).
using CommandHandler = std::function<std::string(ScriptContext&, const std::vector<std::string>& args)>;

struct ScriptHooks {
    // The screen position (pixels from the top-left corner) of pole `index`, counted from 0 in
    // the level's own order; nothing when the scene has no such pole.
    std::function<std::optional<eng::Vec2>(eng::Engine&, int index)> polePosition;

    // Loads a level file (path as the script wrote it, made absolute against the script's
    // folder) as the running level scene; returns an empty text, or why it was refused.
    std::function<std::string(eng::Engine&, const std::string& path)> loadLevel;

    // Each adds its part of the game's state to the dump (an object the runner has already
    // given "scene", "time", "prefs" and the other host values).
    std::vector<std::function<void(eng::Engine&, nlohmann::json& state)>> dumps;
    void AddDump(std::function<void(eng::Engine&, nlohmann::json&)> dump) {
        dumps.push_back(std::move(dump));
    }

    // Run after every frame the runner steps; an empty text when all is well, else the problem,
    // which fails the script at the command that was running.
    std::vector<std::function<std::string(eng::Engine&)>> afterFrame;
    void AddAfterFrame(std::function<std::string(eng::Engine&)> check) {
        afterFrame.push_back(std::move(check));
    }

    // Screen controls found by operation name when no button object has that name. The first
    // finder that returns a button wins.
    std::vector<std::function<eng::Button*(eng::Engine&, const std::string& operation)>> controlFinders;
    void AddControlFinder(std::function<eng::Button*(eng::Engine&, const std::string&)> finder) {
        controlFinders.push_back(std::move(finder));
    }

    // Script commands of game layers, called as `NAME ARGS...` (or `hook NAME ARGS...`).
    // Returns false when the name is taken, by the runner or by another layer. The arguments
    // and help line, when given, join the runner's help (`ringlet --commands`).
    std::map<std::string, CommandHandler, std::less<>> commands;
    bool Add(std::string name, CommandHandler handler) {
        return Add(std::move(name), std::move(handler), "", "");
    }
    bool Add(std::string name, CommandHandler handler, std::string arguments, std::string help) {
        if (name.empty() || IsBuiltIn(name) || commands.count(name)) return false;
        if (!arguments.empty() || !help.empty()) helpLines[name] = {std::move(arguments), std::move(help)};
        commands.emplace(std::move(name), std::move(handler));
        return true;
    }
    std::string arguments(std::string_view name) const {
        auto it = helpLines.find(name);
        return it == helpLines.end() ? std::string() : it->second.first;
    }
    std::string help(std::string_view name) const {
        auto it = helpLines.find(name);
        return it == helpLines.end() || it->second.second.empty() ? std::string("(a command of a game layer)")
                                                                  : it->second.second;
    }
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> helpLines;

    // The runner's own command words (its command table), which no layer may take, and every
    // word that begins with "expect", which belongs to the runner's expectations. Defined with
    // the table, in the runner.
    static bool IsBuiltIn(std::string_view name);
};

} // namespace ringlet::script
