// A level file: the JSON text of one level, parsed and checked into a LevelDefinition.
//
// Sections: the parsed level / errors as values / parse, check, load and write. The shipped levels
// embedded into the program are game data: scenes/ShippedLevels.h.
// The format and how to add a level: docs/level-format.md.
#pragma once
#include "puzzle/ColourEnum.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ---- The parsed level ---------------------------------------------------------------------

struct LevelRing {
    ColourEnum colour = ColourEnum::Red; // the ring's own colour (`SecondColourEnum` while hidden)
    ColourEnum cover = ColourEnum::Red;  // the colour the rules see while the ring is hidden
    bool coverGiven = false;             // written in the file; else the level's default cover
    bool operator==(const LevelRing&) const = default;
};

struct LevelPole {
    int capacity = 4;             // `PoleCount`: the number of slots
    std::vector<LevelRing> rings; // bottom first
    bool operator==(const LevelPole&) const = default;
};

struct LevelBlocker {
    int FirstPole = 0; // pole indices into `poles`
    int SecondPole = 0;
    int index = 0; // the blocker line: the highest ring under the blocker on both poles
    bool operator==(const LevelBlocker&) const = default;
};

struct LevelMove {
    int from = 0; // pole indices: the first tap, then the second
    int to = 0;
    bool operator==(const LevelMove&) const = default;
};

// What the generator measured; kept in the file so the set's ramp can be reviewed.
struct LevelGrade {
    std::string difficulty;     // "easy", "medium" or "hard"
    int64_t statesExplored = 0; // by the solver that proved the par
    int trapMoves = 0;          // first moves after which the level cannot be won
    int64_t seed = 0;           // the generator's seed (0 for a level made by hand)
    // The deviation grade (the `grade` command): every move away from the stored solution,
    // proven winnable or lost. Absent from files graded before it existed.
    bool deviationGraded = false;
    int deviations = 0;         // distinct boards one move off the solution, over every step
    int losingDeviations = 0;   // of those, the ones from which the level cannot be won
    int forcedMoves = 0;        // steps where every deviation loses
    int64_t statesSearched = 0; // states the proofs expanded
    double LosingShare() const { return deviations ? static_cast<double>(losingDeviations) / deviations : 0; }
    bool operator==(const LevelGrade&) const = default;
};

struct LevelDefinition {
    std::string name;
    int NumberOfColor = 0;        // poles to complete for the win
    int NumberOfChildInPole = 4;  // ring count of a complete pole
    bool hiidenRings = false;     // every ring but the top one of a pole starts hidden
    bool Training = false;        // the tutorial level
    std::vector<LevelPole> poles; // left to right
    std::vector<LevelBlocker> blockers;
    int extraPoleSlots = 4;                 // slot markers of the hidden extra pole
    std::optional<LevelMove> tutorialGuide; // the poles the tap guide points at (tutorial only)
    std::optional<int> par;                 // fewest moves that win
    std::vector<LevelMove> solution;        // one winning sequence of `par` moves
    std::optional<LevelGrade> grade;
    bool operator==(const LevelDefinition&) const = default;

    // True when ring `ringIndex` of pole `poleIndex` starts hidden.
    bool StartsHidden(int poleIndex, int ringIndex) const {
        return hiidenRings &&
               ringIndex < static_cast<int>(poles[static_cast<size_t>(poleIndex)].rings.size()) - 1;
    }
};

// Limits a level file must keep (the layout and the solver's state encoding rely on them).
inline constexpr int kMaxPoles = 16;
inline constexpr int kMaxCapacity = 8;
inline constexpr int kMaxExtraPoleSlots = 8;
// Far more than any level needs (the largest shipped file is a few kilobytes): a longer text is
// refused before it is parsed, so a huge file costs neither time nor memory.
inline constexpr std::size_t kMaxLevelFileBytes = 1 << 20;

// ---- Errors as values -----------------------------------------------------------------------

struct LevelError {
    std::string file;   // the file name as given
    std::string field;  // e.g. "poles[2].rings[4]"; empty for the whole file
    std::string reason; // e.g. "unknown colour \"Grey\""
    std::string message() const;
};

struct LevelParseResult {
    std::optional<LevelDefinition> level; // set exactly when the file is valid
    LevelError error;                     // meaningful when `level` is empty
    bool ok() const { return level.has_value(); }
};

// ---- Parse, load and write --------------------------------------------------------------------

// Never throws and never aborts: every fault of the text comes back as an error. A text over
// kMaxLevelFileBytes, and a key written twice in one object, are faults too.
LevelParseResult ParseLevel(std::string_view text, std::string_view fileName);
// What ParseLevel checks once the text is read, for a level made in code or unpacked: every
// number in its range, then the rules (docs/level-format.md, "When a file is refused"); the
// same fault gives the same error. Fills in each ring's default cover. `solutionGiven`: the
// level comes with its solution, whose length the par must then be (a par may come alone).
LevelParseResult CheckLevel(LevelDefinition level, std::string_view fileName, bool solutionGiven);
// A level file; `textRead`, when given, receives the text that was read.
LevelParseResult LoadLevelFile(const std::string& path, std::string* textRead = nullptr);

// The level in the committed file layout (one pole per line); parses back to an equal level.
std::string WriteLevel(const LevelDefinition& level);

// The cover colour of a ring whose file gives none: the last colour of ColourEnum that no ring
// of the level has (Silver, unless a ring is Silver, then DarkGreen, ...). None when all twelve
// are ring colours.
std::optional<ColourEnum> DefaultCoverColour(const LevelDefinition& level);
