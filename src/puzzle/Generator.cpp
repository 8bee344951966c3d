// The level generator: random deals, blockers that must open, proof by the solver, grading.
#include "puzzle/Generator.h"

#include "puzzle/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace puzzle {

namespace {

// Colours in the order a level takes them: the clearest pairs first. `black` comes last so a
// hidden-ring level (at most 11 colours) never shows a black ring beside the black cover look.
constexpr std::array<ColourEnum, kColourCount> kPalette = {
    ColourEnum::Red,    ColourEnum::Blue,   ColourEnum::Yellow,    ColourEnum::Green,
    ColourEnum::Pink,   ColourEnum::Violet, ColourEnum::SkyBlue,   ColourEnum::Gold,
    ColourEnum::Purple, ColourEnum::Silver, ColourEnum::DarkGreen, ColourEnum::black};

bool Uniform(const std::vector<LevelRing>& rings, int upTo) {
    for (int i = 1; i <= upTo; ++i)
        if (rings[static_cast<size_t>(i)].colour != rings[0].colour) return false;
    return true;
}

} // namespace

std::string DifficultyName(double score) {
    if (score < 25) return "easy";
    if (score < 45) return "medium";
    return "hard";
}

std::optional<LevelDefinition> Deal(const DealSettings& settings) {
    Xorshift random(settings.seed);
    const int n = settings.capacity;
    LevelDefinition level;
    level.NumberOfColor = settings.colours;
    level.NumberOfChildInPole = n;
    level.hiidenRings = settings.hidden;
    std::array<ColourEnum, kColourCount> colours = kPalette;
    // Past twelve colours a colour fills a second pole.
    random.Shuffle(colours.data(), std::min(settings.colours, kColourCount));
    std::vector<ColourEnum> rings;
    for (int c = 0; c < settings.colours; ++c)
        for (int k = 0; k < n; ++k)
            rings.push_back(colours[static_cast<size_t>(c % kColourCount)]);
    random.Shuffle(rings.data(), static_cast<int>(rings.size()));
    for (int p = 0; p < settings.colours; ++p) {
        LevelPole pole;
        pole.capacity = n;
        for (int k = 0; k < n; ++k)
            pole.rings.push_back({rings[static_cast<size_t>(p * n + k)], {}, false});
        if (Uniform(pole.rings, n - 1)) return std::nullopt; // would start complete
        level.poles.push_back(std::move(pole));
    }
    for (int e = 0; e < settings.emptyPoles; ++e)
        level.poles.push_back({n, {}});
    if (settings.blocker && settings.colours >= 2 && n >= 3) {
        // Two dealt poles, the line under their lower half: both must be cleared down to it,
        // and a mixed bottom on one of them means the blocker has to open for the win.
        const int first = random.Below(settings.colours);
        int second = random.Below(settings.colours - 1);
        if (second >= first) ++second;
        const int line = (n - 1) / 2 > 0 ? (n - 1) / 2 : 1;
        if (Uniform(level.poles[static_cast<size_t>(first)].rings, line) &&
            Uniform(level.poles[static_cast<size_t>(second)].rings, line))
            return std::nullopt;
        level.blockers.push_back({std::min(first, second), std::max(first, second), line});
    }
    // Covers follow the level file's default rule; make the level pass the file's own checks.
    return CheckLevel(std::move(level), "deal", false).level;
}

std::optional<LevelGradeReport> Grade(LevelDefinition& level, const SolveLimits& limits,
                                      const SolveLimits& trapLimits) {
    const SolveResult result = SolveLevel(level, limits);
    if (result.verdict != Verdict::Solved) return std::nullopt;
    const ReplayResult replay = Replay(level, result.moves);
    if (!replay.won || !replay.blockersOpened) return std::nullopt;
    LevelGradeReport grade;
    grade.par = static_cast<int>(result.moves.size());
    grade.statesExplored = result.statesExplored;
    // Trap moves: each distinct first move (poles the rules cannot tell apart give one).
    const LevelBoard start(level);
    std::set<std::string> seen;
    for (int from = 0; from < start.PoleCount(); ++from) {
        for (int to = 0; to < start.PoleCount(); ++to) {
            LevelBoard next = start;
            if (next.Apply(from, to) == 0) continue;
            std::string key;
            for (int p = 0; p < next.PoleCount(); ++p) {
                key.push_back(static_cast<char>('a' + next.Pole(p).blocked));
                for (int i = 0; i < next.Pole(p).count; ++i)
                    key.push_back(static_cast<char>('A' + next.Pole(p).rings[static_cast<size_t>(i)]));
                key.push_back('|');
            }
            if (!seen.insert(key).second) continue;
            ++grade.firstMoves;
            const Verdict verdict = Solve(next, trapLimits).verdict;
            grade.trapMoves += verdict == Verdict::Unsolvable ? 1 : 0;
            grade.unknownFirstMoves += verdict == Verdict::Unknown ? 1 : 0;
        }
    }
    const double trapShare = grade.firstMoves ? static_cast<double>(grade.trapMoves) / grade.firstMoves : 0;
    grade.score =
        grade.par + 4.0 * std::log10(1.0 + static_cast<double>(grade.statesExplored)) + 20.0 * trapShare;
    level.par = grade.par;
    level.solution = result.moves;
    return grade;
}

std::optional<GeneratedLevel> Generate(const DealSettings& settings, int attempts, const SolveLimits& limits,
                                       const SolveLimits& trapLimits) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        DealSettings tried = settings;
        tried.seed = settings.seed + static_cast<uint64_t>(attempt);
        std::optional<LevelDefinition> level = Deal(tried);
        if (!level) continue;
        std::optional<LevelGradeReport> grade = Grade(*level, limits, trapLimits);
        if (!grade) continue;
        level->grade = LevelGrade{DifficultyName(grade->score), static_cast<int64_t>(grade->statesExplored),
                                  grade->trapMoves, static_cast<int64_t>(tried.seed)};
        return GeneratedLevel{std::move(*level), *grade, tried.seed};
    }
    return std::nullopt;
}

} // namespace puzzle
