// The level generator: random deals from a seed, each proven by the solver and graded.
#pragma once
#include "puzzle/Solver.h"

#include <cstdint>
#include <optional>
#include <string>

namespace puzzle {

struct DealSettings {
    int colours = 4; // NumberOfColor: one pole each (past 12, colours repeat)
    int emptyPoles = 2;
    int capacity = 4;     // NumberOfChildInPole, and every pole's capacity
    bool hidden = false;  // hiidenRings (at most 11 colours: one is left for the cover)
    bool blocker = false; // one blocker over two of the dealt poles
    uint64_t seed = 1;
};

// How hard a proven level is.
struct LevelGradeReport {
    int par = 0;
    uint64_t statesExplored = 0;
    int firstMoves = 0;        // distinct legal first moves
    int trapMoves = 0;         // first moves after which the level cannot be won
    int unknownFirstMoves = 0; // first moves the trap search could not decide within its budget
    double score = 0;          // grows with par, search effort and the share of trap moves
};

struct GeneratedLevel {
    LevelDefinition level; // with par, solution and grade filled in
    LevelGradeReport grade;
    uint64_t seed = 0; // the seed of the accepted deal
};

// One random deal of the settings' seed; none when the deal breaks a rule of the generator
// (a pole starts complete, or a blocker that could stay closed for the whole level).
std::optional<LevelDefinition> Deal(const DealSettings& settings);

// Proves and grades a level: solved within the limits, and its trap moves counted.
std::optional<LevelGradeReport> Grade(LevelDefinition& level, const SolveLimits& limits,
                                      const SolveLimits& trapLimits);

// Tries the seeds settings.seed, settings.seed + 1, ... (at most `attempts`) and returns the
// first deal that the solver proves winnable.
std::optional<GeneratedLevel> Generate(const DealSettings& settings, int attempts, const SolveLimits& limits,
                                       const SolveLimits& trapLimits);

std::string DifficultyName(double score);

} // namespace puzzle
