// The `generate` command: levels from a seed, each proven by the solver and graded.
//
//   generate --colours C [--empty E] [--capacity N] [--hidden] [--blocker] [--seed S]
//            [--attempts K] [--out FILE]
//   generate --set DIR        writes the shipped level set, level-001.json ... level-060.json
//
// The same arguments always give the same files.
#include "puzzle/Generator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSetSize = 60;

// One entry of the set's ramp.
struct PlannedLevel {
    puzzle::DealSettings settings;
    enum Mood { Normal, Hard, Breather } mood = Normal;
};

// Colours climb from 3 to 12 over levels 2 to 60 (a hidden-ring level keeps one back for the
// cover). From the second quarter on, hidden rings and
// blockers mix in; every fifth level is a hard one and the level after it a breather.
std::vector<PlannedLevel> SetPlan() {
    std::vector<PlannedLevel> plan;
    for (int k = 2; k <= kSetSize; ++k) {
        PlannedLevel entry;
        puzzle::DealSettings& s = entry.settings;
        s.colours = std::min(kColourCount, 3 + (k - 2) * 10 / (kSetSize - 2));
        s.emptyPoles = 2;
        s.seed = 1000003ull * static_cast<uint64_t>(k);
        const bool secondQuarterOn = k > kSetSize / 4;
        if (k % 5 == 0) {
            entry.mood = PlannedLevel::Hard;
        } else if (k % 5 == 1 && k > 5) {
            entry.mood = PlannedLevel::Breather;
            s.colours = std::max(3, s.colours - 1);
        }
        if (secondQuarterOn && entry.mood != PlannedLevel::Breather) {
            if (k % 4 == 0 && k != kSetSize) s.hidden = true; // the finale shows all twelve colours
            if (k % 3 == 0) s.blocker = true;
        }
        if (s.hidden) s.colours = std::min(s.colours, kColourCount - 1);
        // One empty pole leaves few ways out; with hidden rings or a blocker as well, almost
        // no deal is winnable.
        if (entry.mood == PlannedLevel::Hard && s.colours <= 7 && !s.hidden && !s.blocker) s.emptyPoles = 1;
        plan.push_back(entry);
    }
    return plan;
}

// The tutorial: two colours, and a first move that the tap guide points at.
LevelDefinition Tutorial() {
    const char* text = R"({"name": "Level 1", "NumberOfColor": 2, "Training": true, "tutorialGuide": [0, 2],
        "poles": [{"capacity": 4, "rings": ["Red", "Red", "Red", "Blue"]},
                  {"capacity": 4, "rings": ["Blue", "Blue", "Blue", "Red"]},
                  {"capacity": 4, "rings": []}]})";
    return *ParseLevel(text, "tutorial").level;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
    return static_cast<bool>(out);
}

void Progress(int done, int total) {
    if (!isatty(STDERR_FILENO)) return;
    const int width = 30, filled = done * width / total;
    std::fprintf(stderr, "\r[%.*s%*s] %d/%d", filled, "##############################", width - filled, "",
                 done, total);
    if (done == total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

int WriteSet(const std::string& dir) {
    const puzzle::SolveLimits limits = puzzle::kToolBudget;
    puzzle::SolveLimits trap = puzzle::kToolBudget;
    trap.maxStates = 300000;
    const std::vector<PlannedLevel> plan = SetPlan();
    LevelDefinition tutorial = Tutorial();
    if (!puzzle::Grade(tutorial, limits, trap)) {
        std::fprintf(stderr, "the tutorial does not solve with its guided move first\n");
        return 1;
    }
    tutorial.grade = LevelGrade{"easy", 0, 0, 0};
    if (!WriteFile(dir + "/level-001.json", WriteLevel(tutorial))) return 1;
    for (size_t i = 0; i < plan.size(); ++i) {
        const int number = static_cast<int>(i) + 2;
        const PlannedLevel& entry = plan[i];
        // Several proven candidates; the mood picks the hardest, the easiest or the middle one.
        std::vector<puzzle::GeneratedLevel> candidates;
        puzzle::DealSettings settings = entry.settings;
        for (int c = 0; c < 5; ++c) {
            std::optional<puzzle::GeneratedLevel> level = puzzle::Generate(settings, 200, limits, trap);
            if (!level) break;
            settings.seed = level->seed + 1;
            candidates.push_back(std::move(*level));
        }
        if (candidates.empty()) {
            std::fprintf(stderr, "level %d: no winnable deal found\n", number);
            return 1;
        }
        std::sort(candidates.begin(), candidates.end(),
                  [](const auto& a, const auto& b) { return a.grade.score < b.grade.score; });
        puzzle::GeneratedLevel& chosen = entry.mood == PlannedLevel::Hard ? candidates.back()
                                         : entry.mood == PlannedLevel::Breather
                                             ? candidates.front()
                                             : candidates[candidates.size() / 2];
        chosen.level.name = "Level " + std::to_string(number);
        char file[32];
        std::snprintf(file, sizeof file, "/level-%03d.json", number);
        if (!WriteFile(dir + file, WriteLevel(chosen.level))) return 1;
        std::printf("level %2d: %2d colours, %d empty%s%s, par %2d, %6llu states, traps %d/%d, %s\n", number,
                    chosen.level.NumberOfColor, entry.settings.emptyPoles,
                    chosen.level.hiidenRings ? ", hidden" : "",
                    chosen.level.blockers.empty() ? "" : ", blocker", chosen.grade.par,
                    static_cast<unsigned long long>(chosen.grade.statesExplored), chosen.grade.trapMoves,
                    chosen.grade.firstMoves, chosen.level.grade->difficulty.c_str());
        Progress(number, kSetSize);
    }
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: generate --colours C [--empty E] [--capacity N] [--hidden] [--blocker] [--seed S]\n"
                 "                [--attempts K] [--out FILE]\n"
                 "       generate --set DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    puzzle::DealSettings settings;
    int attempts = 200;
    std::string out, setDir;
    bool haveColours = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--colours" && hasValue) {
            settings.colours = std::atoi(argv[++i]);
            haveColours = true;
        } else if (arg == "--empty" && hasValue) {
            settings.emptyPoles = std::atoi(argv[++i]);
        } else if (arg == "--capacity" && hasValue) {
            settings.capacity = std::atoi(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            settings.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--attempts" && hasValue) {
            attempts = std::atoi(argv[++i]);
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--set" && hasValue) {
            setDir = argv[++i];
        } else if (arg == "--hidden") {
            settings.hidden = true;
        } else if (arg == "--blocker") {
            settings.blocker = true;
        } else {
            return Usage();
        }
    }
    if (!setDir.empty()) return WriteSet(setDir);
    if (!haveColours || settings.colours < 1 || settings.colours + settings.emptyPoles > kMaxPoles ||
        settings.capacity < 2 || settings.capacity > kMaxCapacity || settings.emptyPoles < 0 ||
        (settings.hidden && settings.colours >= kColourCount))
        return Usage();
    puzzle::SolveLimits trap = puzzle::kToolBudget;
    trap.maxStates = 300000;
    std::optional<puzzle::GeneratedLevel> level =
        puzzle::Generate(settings, attempts, puzzle::kToolBudget, trap);
    if (!level) {
        std::fprintf(stderr, "no winnable deal in %d seeds from %llu\n", attempts,
                     static_cast<unsigned long long>(settings.seed));
        return 1;
    }
    level->level.name = "Seed " + std::to_string(level->seed);
    const std::string text = WriteLevel(level->level);
    if (out.empty()) {
        std::printf("%s", text.c_str());
    } else if (!WriteFile(out, text)) {
        return 1;
    }
    std::fprintf(stderr, "seed %llu: par %d, %llu states, traps %d/%d, %s\n",
                 static_cast<unsigned long long>(level->seed), level->grade.par,
                 static_cast<unsigned long long>(level->grade.statesExplored), level->grade.trapMoves,
                 level->grade.firstMoves, level->level.grade->difficulty.c_str());
    return 0;
}
