// The headless front end: reads the command line, then runs a script, or a scene or level for a
// few seconds of frames, printing the log.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/runner/ScriptHooks.h"
#include "platform/Engine.h"

namespace ringlet::headless {

struct GameEntry {
    // Without it the build has only an empty boot scene.
    std::function<void(eng::Engine&)> installScenes;
    std::function<void(script::ScriptHooks&)> installHooks;
    // Run after every frame of a windowed run: the game's chores on the host side (the notice
    // that progress cannot be saved). Scripted runs use the hooks' after-frame steps instead.
    std::function<void(eng::Engine&)> afterFrame;
};

// The scene list of a build without the game's scenes: one empty boot scene.
std::vector<eng::SceneInfo> PlaceholderScenes();

// args without the program name. Returns the process status: 0 passed (or ran), 1 a command,
// check or expectation failed, 2 the command line or the script could not be used.
int RunHeadless(const std::vector<std::string>& args, const GameEntry& game,
                std::function<void(std::string_view)> print = {});

} // namespace ringlet::headless
