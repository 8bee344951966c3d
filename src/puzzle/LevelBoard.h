// The board of one level as the level tools play it: ring stacks, blockers and hidden rings,
// with every move decided by the game's own ring rules (puzzle/RingRules.h).
#pragma once
#include "puzzle/LevelFile.h"
#include "puzzle/RingRules.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace puzzle {

// A ring is one byte: below 12 a visible ring of that colour; from 12 on a hidden ring, whose
// true colour and cover colour are entry (code - 12) of the board's hidden kinds.
using RingCode = uint8_t;
inline constexpr RingCode kFirstHiddenCode = kColourCount;

struct HiddenKind {
    ColourEnum colour; // the ring's own colour, shown once uncovered
    ColourEnum cover;  // the colour the rules see while it is hidden
};

// Every pole of a level and the extra pole.
inline constexpr int kMaxBoardPoles = kMaxPoles + 1;

struct BoardPole {
    uint8_t capacity = 0;
    uint8_t count = 0;
    int8_t blocker = -1; // the blocker that bars this pole (-1: none)
    bool blocked = false;
    int8_t blockedIndex = -1;
    int8_t connected = -1; // the other pole of the blocker
    std::array<RingCode, kMaxCapacity> rings{};
};

class LevelBoard {
  public:
    // The level as it starts: rings hidden in a hidden-ring level, blockers closed.
    explicit LevelBoard(const LevelDefinition& level);

    // An empty board to be filled pole by pole (a board taken from a live level): poles are
    // added left to right, rings bottom first, blockers last.
    LevelBoard(int numberOfColor, int numberOfChildInPole);
    // The new pole's index; -1 when the board already holds kMaxBoardPoles poles or the
    // capacity is outside 1..kMaxCapacity.
    int AddPole(int capacity);
    // A ring on top of `pole`: a hidden ring shows `cover` to the rules until it is uncovered.
    // False when the pole is full.
    bool AddRing(int pole, ColourEnum colour, bool hidden = false, ColourEnum cover = ColourEnum::Red);
    // The blocker over two poles at line `index`, closed or already opened. A pole is under
    // one blocker at most (as in a level file).
    void AddBlocker(int firstPole, int secondPole, int index, bool closed = true);

    // The extra pole, shown as the last pole with `capacity` slots (1 at its first use, one more
    // per further use, up to the level's `extraPoleSlots`) and no rings yet. Returns its index,
    // or -1 when it is shown already or does not fit.
    int ShowExtraPole(int capacity);
    int ExtraPoleIndex() const { return extraPole_; } // -1 while it is not shown

    int PoleCount() const { return poleCount_; }
    const BoardPole& Pole(int index) const { return poles_[static_cast<size_t>(index)]; }
    BoardPole& MutablePole(int index) { return poles_[static_cast<size_t>(index)]; }
    int NumberOfColor() const { return numberOfColor_; }
    int NumberOfChildInPole() const { return numberOfChildInPole_; }
    const std::vector<HiddenKind>& HiddenKinds() const { return *hiddenKinds_; }

    // The colour the rules see, and the ring's own colour.
    ColourEnum RulesColour(RingCode code) const {
        return code < kFirstHiddenCode ? static_cast<ColourEnum>(code)
                                       : (*hiddenKinds_)[code - kFirstHiddenCode].cover;
    }
    ColourEnum TrueColour(RingCode code) const {
        return code < kFirstHiddenCode ? static_cast<ColourEnum>(code)
                                       : (*hiddenKinds_)[code - kFirstHiddenCode].colour;
    }

    // The rules' view of a pole; `colours` holds its ring colours while the view is in use.
    RingRules::PoleView View(int index, std::array<ColourEnum, kMaxCapacity>& colours) const;

    bool IsComplete(int index) const;
    int CompletedCount() const;
    bool IsWon() const { return CompletedCount() == numberOfColor_; }

    // The rings that a move from `from` to `to` would move; 0 when the two taps make no move
    // (the same pole, a completed pole, no group, or no room).
    int RingsMoved(int from, int to) const;

    // Plays the move and returns the rings moved (0: nothing changed). After the rings leave,
    // a blocker barring `from` may open, and the ring uncovered on top of `from` shows its
    // own colour.
    int Apply(int from, int to);

    // The mutation part of Apply, for a move whose size the rules have already decided.
    void MoveRings(int from, int to, int moved);

    // The same board: the same poles with the same rings (a hidden ring by its own and its cover
    // colour, however it is coded), blockers in the same state, the same extra pole.
    bool operator==(const LevelBoard& other) const;

    // The ring stacks and blocker states alone (the solver swaps them in and out).
    using Poles = std::array<BoardPole, kMaxBoardPoles>;
    const Poles& AllPoles() const { return poles_; }
    void SetPoles(const Poles& poles) { poles_ = poles; }

  private:
    int poleCount_ = 0;
    int numberOfColor_ = 0;
    int numberOfChildInPole_ = 4;
    int extraPole_ = -1;
    int blockerCount_ = 0;
    Poles poles_{};
    std::shared_ptr<const std::vector<HiddenKind>> hiddenKinds_;
};

// Plays the moves from the level's start; the result says whether they were all moves and won.
struct ReplayResult {
    bool won = false;
    int failedMove = -1; // the first move that moved nothing (-1: none)
    int movesPlayed = 0;
    bool blockersOpened = false; // every blocker of the level opened on the way
};
ReplayResult Replay(const LevelDefinition& level, const std::vector<LevelMove>& moves);

} // namespace puzzle
