// `autoplay [LEVEL|FIRST-[LAST]...]`: plays shipped levels (all without arguments) by their
// stored solutions and reports each, with the game's speed: game seconds simulated per wall
// second. `151-` is level 151 to the last one (the tests split the set so two cores share it).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/app/AppDesc.h"
#include "host/autoplay/Autoplay.h"

int main(int argc, char** argv) {
    using namespace ringlet;
    const app::AppDesc app = app::RingletApp();
    headless::HeadlessOptions options;
    options.installScenes = [&app](eng::Engine& e) { app::InstallApp(e, app); };
    options.print = [](std::string_view) {}; // the game's log is not the report
    headless::HeadlessHost host(options);
    std::vector<int> levels;
    const int last = app.shippedLevelCount();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t dash = arg.find('-');
        if (dash == std::string::npos) {
            levels.push_back(std::atoi(arg.c_str()));
            continue;
        }
        const int from = std::atoi(arg.substr(0, dash).c_str());
        const int to = dash + 1 < arg.size() ? std::atoi(arg.substr(dash + 1).c_str()) : last;
        if (from < 1 || to < from) {
            std::fprintf(stderr, "autoplay: %s is no range of levels (FIRST-LAST or FIRST-)\n", arg.c_str());
            return 2;
        }
        for (int k = from; k <= to; ++k)
            levels.push_back(k);
    }
    if (argc == 1)
        for (int k = 1; k <= last; ++k)
            levels.push_back(k);

    int failed = 0, ads = 0;
    double game = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int level : levels) {
        autoplay::LevelRun r = autoplay::PlayLevel(host, level);
        game += r.gameSeconds;
        ads += r.adsClosed;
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
    std::printf("%d full-screen ads closed on the way\n", ads);
    std::printf("%d passed, %d failed\n", int(levels.size()) - failed, failed);
    return failed ? 1 : 0;
}
