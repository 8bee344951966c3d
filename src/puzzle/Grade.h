// The deviation grade of a level: every board along its stored solution, and every legal move
// away from it, proven winnable or lost; the share of losing deviations says how hard players
// find a level far better than the solution's length does.
#pragma once
#include "puzzle/LevelBoard.h"
#include "puzzle/LevelFile.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace puzzle {

// What one proof may spend: the states a single search from one deviation may store. Past it
// the deviation is Unknown.
struct GradeLimits {
    uint64_t maxStatesPerSearch = 4'000'000;
};

struct SolutionGrade {
    int par = 0;                 // moves of the graded solution
    int deviations = 0;          // distinct boards one move off the solution, over every step
    int losingDeviations = 0;    // of those, the ones from which no sequence wins
    int unknownDeviations = 0;   // the ones a search could not decide within its budget
    int forcedMoves = 0;         // steps with at least one deviation where every deviation loses
    int firstMoveTraps = 0;      // losing deviations at the first step
    uint64_t statesSearched = 0; // states expanded by every proof of the level
    double LosingShare() const { return deviations ? static_cast<double>(losingDeviations) / deviations : 0; }
};

// Grades `solution` (a winning sequence from the level's start, hidden rings and blockers as
// the file has them; the searches see every ring's own colour). None when the solution does
// not win.
std::optional<SolutionGrade> GradeSolution(const LevelDefinition& level,
                                           const std::vector<LevelMove>& solution,
                                           const GradeLimits& limits = {});

} // namespace puzzle
