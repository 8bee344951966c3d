// `autoplay [LEVEL...]`: plays shipped levels (all without arguments) by their stored solutions
// and reports each, with the game's speed: game seconds simulated per wall second.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/autoplay/Autoplay.h"
#include "scenes/GameScenes.h"
#include "scenes/ShippedLevels.h"

int main(int argc, char** argv) {
    using namespace ringlet;
    headless::HeadlessOptions options;
    options.installScenes = scenes::InstallGameScenes;
    options.print = [](std::string_view) {}; // the game's log is not the report
    headless::HeadlessHost host(options);
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i)
        levels.push_back(std::atoi(argv[i]));
    if (levels.empty())
        for (int k = 1; k <= int(ShippedLevels().size()); ++k)
            levels.push_back(k);

    int failed = 0;
    double game = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int level : levels) {
        autoplay::LevelRun r = autoplay::PlayLevel(host, level);
        game += r.gameSeconds;
        if (r.won)
            std::printf("level %3d: won in %d moves, %.1f s of game time\n", level, r.moves, r.gameSeconds);
        else {
            std::printf("level %3d: NOT WON after %d moves: %s\n", level, r.moves, r.problem.c_str());
            ++failed;
        }
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%zu levels, %d won, %d not; %.0f s of game time in %.2f s: %.0f times real time\n",
                levels.size(), int(levels.size()) - failed, failed, game, wall, wall > 0 ? game / wall : 0);
    std::printf("%d passed, %d failed\n", int(levels.size()) - failed, failed);
    return failed ? 1 : 0;
}
