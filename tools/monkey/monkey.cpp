// monkey: the impatient player at scale. Plays seeded games on the shipped levels, checks the
// board after every frame, and prints every break with the command line that replays it.
//
//   monkey [--seed S] [--seeds N] [--steps N] [--level FILE|all] [--file PATH] [--events TOTAL]
//
// Seeds S, S+1, ... are played on every level (or the one named, by file name) until N seeds
// have run, or, with --events, until that many actions have been taken in all. --file plays a
// level file instead (one made by `generate`, say). Exit status 0
// when nothing broke, 1 when something did, 2 for a command line it cannot use.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/LevelFile.h"
#include "scenes/GameScenes.h"
#include "tools/monkey/Monkey.h"

namespace {
bool Number(const char* text, unsigned long long& out) {
    char* end = nullptr;
    out = std::strtoull(text, &end, 10);
    return end && *end == '\0' && end != text;
}
int Usage() {
    std::fprintf(stderr, "usage: monkey [--seed S] [--seeds N] [--steps N] [--level FILE|all] [--file PATH] "
                         "[--events TOTAL]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    unsigned long long seed = 1, seeds = 1, steps = 400, events = 0;
    std::string only = "all", file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        if (arg == "--level" || arg == "--file") {
            (arg == "--level" ? only : file) = value;
            continue;
        }
        unsigned long long* target = arg == "--seed"     ? &seed
                                     : arg == "--seeds"  ? &seeds
                                     : arg == "--steps"  ? &steps
                                     : arg == "--events" ? &events
                                                         : nullptr;
        if (!target || !Number(value, *target)) return Usage();
    }
    // What to play: a name, and how to open it.
    std::vector<std::pair<std::string, std::function<void(eng::Engine&)>>> levels;
    if (!file.empty()) {
        if (!LoadLevelFile(file).ok()) {
            std::fprintf(stderr, "monkey: %s is not a level: %s\n", file.c_str(),
                         LoadLevelFile(file).error.message().c_str());
            return 2;
        }
        levels.push_back({file, [file](eng::Engine& e) { scenes::LoadLevelFromFile(e, file); }});
    }
    for (const monkey::ShippedLevel& l : monkey::Levels())
        if (file.empty() && (only == "all" || l.file->fileName == only)) {
            const int index = l.sceneIndex;
            levels.push_back(
                {std::string(l.file->fileName), [index](eng::Engine& e) { e.LoadScene(index); }});
        }
    if (levels.empty()) {
        std::fprintf(stderr, "monkey: no shipped level named %s\n", only.c_str());
        return 2;
    }

    unsigned long long runs = 0, taken = 0, frames = 0, breaks = 0, held = 0;
    double longestSettle = 0;
    for (unsigned long long s = seed; events ? taken < events : s < seed + seeds; ++s) {
        for (const auto& [name, open] : levels) {
            monkey::Result r = monkey::Play(name, open, s, int(steps));
            ++runs;
            taken += unsigned(r.steps);
            frames += r.frames;
            held += unsigned(r.restsHeld);
            longestSettle = std::max(longestSettle, r.longestSettle);
            if (r.ok()) continue;
            ++breaks;
            std::printf("BREAK level %s seed %llu step %d (%s): %s\n", r.level.c_str(), s, r.failedStep,
                        r.action.c_str(), r.failure.c_str());
            for (const std::string& line : r.recentLog)
                std::printf("    %s\n", line.c_str());
            std::printf("  replay: monkey %s %s --seed %llu --steps %llu\n",
                        file.empty() ? "--level" : "--file", r.level.c_str(), s, steps);
            std::fflush(stdout);
        }
    }
    std::printf("monkey: %llu runs, %llu events, %llu frames, %llu breaks; the longest rest waited %.2f s; "
                "%llu rests held against the rules' board\n",
                runs, taken, frames, breaks, longestSettle, held);
    return breaks ? 1 : 0;
}
