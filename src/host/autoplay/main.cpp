// `autoplay [--speed] [LEVEL|FIRST-[LAST]...]`: plays shipped levels (all without level
// arguments) by their stored solutions and reports each, with the game's speed: game seconds
// simulated per wall second. `151-` is level 151 to the last one (the tests split the set so two
// cores share it). --speed checks the board each time it comes to rest instead of after every
// frame, so that the figure is the game's own speed rather than the check's.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "host/app/AppDesc.h"
#include "host/autoplay/Autoplay.h"

int main(int argc, char** argv) {
    using namespace ringlet;
    const app::AppDesc app = app::RingletApp();
    headless::HeadlessOptions options;
    options.installScenes = [&app](eng::Engine& e) { app::InstallApp(e, app); };
    options.printLog = false; // the game's log is not the report
    options.print = [](std::string_view) {};
    headless::HeadlessHost host(options);
    std::vector<int> levels;
    autoplay::Checks checks = autoplay::Checks::EveryFrame;
    const int last = app.shippedLevelCount();
    bool anyLevel = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--speed") {
            checks = autoplay::Checks::AtRest;
            continue;
        }
        anyLevel = true;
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
    if (!anyLevel)
        for (int k = 1; k <= last; ++k)
            levels.push_back(k);

    int failed = 0, ads = 0;
    double game = 0;
    auto t0 = std::chrono::steady_clock::now();
    const std::clock_t cpu0 = std::clock();
    for (int level : levels) {
        autoplay::LevelRun r = autoplay::PlayLevel(host, level, checks);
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
    // On a shared machine the wall clock counts other processes' turns too: the processor time
    // is the steadier figure.
    double cpu = double(std::clock() - cpu0) / CLOCKS_PER_SEC;
    std::printf("%zu levels, %d won, %d not; %.0f s of game time in %.2f s: %.0f times real time\n",
                levels.size(), int(levels.size()) - failed, failed, game, wall, wall > 0 ? game / wall : 0);
    std::printf("%.2f s of processor time: %.0f times real time\n", cpu, cpu > 0 ? game / cpu : 0);
    std::printf("%d full-screen ads closed on the way; the board checked %s\n", ads,
                checks == autoplay::Checks::AtRest ? "at rest" : "after every frame");
    std::printf("%d passed, %d failed\n", int(levels.size()) - failed, failed);
    return failed ? 1 : 0;
}
