// The `generate` command: levels from a seed, each proven by the solver and graded.
//
//   generate --colours C [--empty E] [--capacity N] [--hidden] [--blocker] [--seed S]
//            [--attempts K] [--out FILE]
//   generate --set DIR        writes the shipped level set, level-001.json ... level-300.json
//
// The same arguments always give the same files.
#include "puzzle/Generator.h"
#include "puzzle/Grade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSetSize = 300;
// The first levels with each mechanic: the level scene shows the mechanic's card the first
// time a level has it, so these levels carry that one mechanic alone.
constexpr int kFirstBlockerLevel = 18;
constexpr int kFirstHiddenLevel = 20;
constexpr int kFirstMixedLevel = 16; // from here on hidden rings and blockers mix in
// Colours climb from 3 to 12 over levels 2 to kClimbEnd, then move between 10 and 12.
constexpr int kClimbEnd = 60;
// The curve's rules (tests/puzzle/ShippedLevelsTest.cpp holds the stored set to them): a hard
// level every fifth level, a breather after it at no more than half its losing share, and no
// other level more than kMaxRise above the last other level.
constexpr double kMaxRise = 0.15;

// One entry of the set's plan.
struct PlannedLevel {
    int number = 0;
    puzzle::DealSettings settings;
    enum Mood { Kept, Normal, Hard, Breather } mood = Normal;
};

PlannedLevel::Mood MoodOf(int k) {
    if (k <= 3) return PlannedLevel::Kept;
    if (k % 5 == 0) return PlannedLevel::Hard;
    if (k % 5 == 1) return PlannedLevel::Breather;
    return PlannedLevel::Normal;
}

std::vector<PlannedLevel> SetPlan() {
    std::vector<PlannedLevel> plan;
    for (int k = 2; k <= kSetSize; ++k) {
        PlannedLevel entry;
        entry.number = k;
        entry.mood = MoodOf(k);
        puzzle::DealSettings& s = entry.settings;
        s.emptyPoles = 2;
        s.seed = 1000003ull * static_cast<uint64_t>(k);
        if (k <= kClimbEnd) {
            s.colours = std::min(kColourCount, 3 + (k - 2) * 10 / (kClimbEnd - 2));
        } else {
            // Blocks of five levels, 10, 11 or 12 colours for the block; its hard level has all twelve.
            s.colours = entry.mood == PlannedLevel::Hard ? kColourCount : 10 + (k / 5) % 3;
        }
        // Levels 2 and 3, the first steps after the tutorial, stay the deals they have always been.
        if (k == 2) s.seed = 2000006;
        if (k == 3) s.seed = 3000009;
        if (entry.mood == PlannedLevel::Breather) {
            s.colours = std::max(3, s.colours - 1);
            if (k > kClimbEnd) s.colours = std::max(10, s.colours);
            if (s.colours + 3 <= 14 && k > kClimbEnd) s.emptyPoles = 3;
        }
        if (k >= kFirstMixedLevel && entry.mood != PlannedLevel::Breather) {
            // Every sixtieth level shows all twelve colours, with no ring hidden.
            if (k % 4 == 0 && k % 60 != 0 && k >= kFirstHiddenLevel) s.hidden = true;
            if (k % 3 == 0 && k >= kFirstBlockerLevel) s.blocker = true;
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
    // Relies on the literal above staying a valid level, because the parsed result is dereferenced
    // without a check.
    return *ParseLevel(text, "tutorial").level;
}

// Closes the stream before testing it, so that a failure while flushing the last buffered bytes is
// reported too. A failed open also ends up in the same test. Binary mode keeps line endings the
// same on every platform.
bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
    return static_cast<bool>(out);
}

// Redraws one line with a carriage return, and only on a terminal, so a redirected stderr gets no
// bar. At 15 of 60, filled is 450 / 60 = 7: the precision prints seven marks and the empty string
// is padded to 23 spaces. The literal must be at least `width` characters long.
void Progress(int done, int total) {
    if (!isatty(STDERR_FILENO)) return;
    const int width = 30, filled = done * width / total;
    std::fprintf(stderr, "\r[%.*s%*s] %d/%d", filled, "##############################", width - filled, "",
                 done, total);
    if (done == total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

// A proven, graded deal: its par and solution stored, every deviation decided.
struct Candidate {
    LevelDefinition level;
    puzzle::SolutionGrade grade;
    uint64_t seed = 0;
    uint64_t parStates = 0;
    double share() const { return grade.LosingShare(); }
};

// A deal the set can take: won by the optimum without the extra pole, every blocker opened
// on the way, and no deviation left undecided.
std::optional<Candidate> Prove(LevelDefinition level, uint64_t seed, const puzzle::SolveLimits& limits) {
    const puzzle::SolveResult result = puzzle::SolveLevel(level, limits);
    if (result.verdict != puzzle::Verdict::Solved) return std::nullopt;
    const puzzle::ReplayResult replay = puzzle::Replay(level, result.moves);
    if (!replay.won || !replay.blockersOpened) return std::nullopt;
    level.par = static_cast<int>(result.moves.size());
    level.solution = result.moves;
    std::optional<puzzle::SolutionGrade> grade = puzzle::GradeSolution(level, level.solution);
    if (!grade || grade->unknownDeviations > 0) return std::nullopt;
    return Candidate{std::move(level), *grade, seed, result.statesExplored};
}

// The next `count` proven deals from `settings.seed` on (fewer when the seeds run out).
std::vector<Candidate> Candidates(puzzle::DealSettings& settings, int count,
                                  const puzzle::SolveLimits& limits) {
    std::vector<Candidate> found;
    for (int attempt = 0; attempt < 100 && static_cast<int>(found.size()) < count; ++attempt) {
        const uint64_t seed = settings.seed++;
        puzzle::DealSettings tried = settings;
        tried.seed = seed;
        std::optional<LevelDefinition> level = puzzle::Deal(tried);
        if (!level) continue;
        if (std::optional<Candidate> proven = Prove(std::move(*level), seed, limits))
            found.push_back(std::move(*proven));
    }
    return found;
}

void StoreGrade(Candidate& chosen, const char* difficulty) {
    LevelGrade grade;
    grade.difficulty = difficulty;
    grade.statesExplored = static_cast<int64_t>(chosen.parStates);
    grade.trapMoves = chosen.grade.firstMoveTraps;
    grade.seed = static_cast<int64_t>(chosen.seed);
    grade.deviationGraded = true;
    grade.deviations = chosen.grade.deviations;
    grade.losingDeviations = chosen.grade.losingDeviations;
    grade.forcedMoves = chosen.grade.forcedMoves;
    grade.statesSearched = static_cast<int64_t>(chosen.grade.statesSearched);
    chosen.level.grade = grade;
}

// The losing share an ordinary level aims at: a slow climb over the set, rising a little
// within each block of five towards its hard level.
double TargetShare(int k) {
    const double climb = 0.02 + 0.10 * static_cast<double>(k - 4) / (kSetSize - 4);
    return climb + 0.015 * (k % 5 - 2);
}

// Picks the level of one plan entry, given the curve so far; none when no deal fits.
std::optional<Candidate> Choose(const PlannedLevel& entry, double lastOther, double lastHard, double blockTop,
                                const puzzle::SolveLimits& limits) {
    puzzle::DealSettings settings = entry.settings;
    std::optional<Candidate> best;
    // Rounds of a few more deals until one fits the curve.
    for (int round = 0; round < 40; ++round) {
        std::vector<Candidate> found = Candidates(settings, entry.mood == PlannedLevel::Kept ? 1 : 4, limits);
        if (entry.mood == PlannedLevel::Kept) return found.empty() ? std::nullopt : std::optional(found[0]);
        for (Candidate& candidate : found) {
            const double share = candidate.share();
            switch (entry.mood) {
            case PlannedLevel::Hard: // the top of its block of five, and something to lose
                if (share > 0 && share >= blockTop && (!best || share > best->share()))
                    best = std::move(candidate);
                break;
            case PlannedLevel::Breather:
                if (share <= lastHard / 2 && (!best || share < best->share())) best = std::move(candidate);
                break;
            default: {
                const double target = TargetShare(entry.number);
                // Near the target first, so that the hard level to come can stand above it.
                if (share > lastOther + kMaxRise || (round < 10 && share > target + 0.04)) break;
                if (!best || std::abs(share - target) < std::abs(best->share() - target))
                    best = std::move(candidate);
            }
            }
        }
        // A hard level looks at three rounds of deals for its peak; the others take the first fit.
        if (best && (entry.mood != PlannedLevel::Hard || round >= 2)) break;
    }
    return best;
}

int WriteSet(const std::string& dir) {
    // The game proves a board with the phone budget (the hint, the "no win from here" verdict):
    // a deal whose start needs more is skipped for the next seed.
    const puzzle::SolveLimits limits = puzzle::kPhoneBudget;
    const std::vector<PlannedLevel> plan = SetPlan();
    LevelDefinition tutorial = Tutorial();
    std::optional<Candidate> first = Prove(tutorial, 0, puzzle::kToolBudget);
    if (!first) {
        std::fprintf(stderr, "the tutorial does not solve with its guided move first\n");
        return 1;
    }
    StoreGrade(*first, "easy");
    first->level.grade->statesExplored = 0;
    if (!WriteFile(dir + "/level-001.json", WriteLevel(first->level))) return 1;
    double lastOther = 0, lastHard = 0, blockTop = 0;
    for (const PlannedLevel& entry : plan) {
        const int number = entry.number;
        std::optional<Candidate> chosen = Choose(entry, lastOther, lastHard, blockTop, limits);
        if (!chosen) {
            std::fprintf(stderr, "level %d: no deal fits the curve\n", number);
            return 1;
        }
        const double share = chosen->share();
        const char* difficulty = entry.mood == PlannedLevel::Hard       ? "hard"
                                 : entry.mood == PlannedLevel::Breather ? "easy"
                                 : share >= 0.1                         ? "medium"
                                                                        : "easy";
        StoreGrade(*chosen, difficulty);
        if (entry.mood == PlannedLevel::Hard) {
            lastHard = share;
            blockTop = 0;
        } else if (entry.mood != PlannedLevel::Breather) {
            lastOther = share;
            blockTop = std::max(blockTop, share);
        }
        chosen->level.name = "Level " + std::to_string(number);
        char file[32];
        std::snprintf(file, sizeof file, "/level-%03d.json", number);
        if (!WriteFile(dir + file, WriteLevel(chosen->level))) return 1;
        std::printf(
            "level %3d: %2d colours, %zu poles%s%s, par %2d, losing %3d/%3d (%2.0f %%), seed %llu, %s\n",
            number, chosen->level.NumberOfColor, chosen->level.poles.size(),
            chosen->level.hiidenRings ? ", hidden" : "", chosen->level.blockers.empty() ? "" : ", blocker",
            chosen->grade.par, chosen->grade.losingDeviations, chosen->grade.deviations, 100 * share,
            static_cast<unsigned long long>(chosen->seed), difficulty);
        std::fflush(stdout);
        Progress(number, kSetSize);
    }
    return 0;
}

// Returns 2 so that a caller can tell bad arguments from a failed search or write, which give 1.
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
    // The deviation grade beside the generator's own, as every shipped level has it.
    if (std::optional<puzzle::SolutionGrade> deviations =
            puzzle::GradeSolution(level->level, level->level.solution);
        deviations && deviations->unknownDeviations == 0) {
        LevelGrade& grade = *level->level.grade;
        grade.deviationGraded = true;
        grade.deviations = deviations->deviations;
        grade.losingDeviations = deviations->losingDeviations;
        grade.forcedMoves = deviations->forcedMoves;
        grade.statesSearched = static_cast<int64_t>(deviations->statesSearched);
    }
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
