// The one walker of the live board: the level's poles in order, and the board they hold as a
// value of the puzzle's rules (for the state dumps, the invariant check, the solver and the tools).
#pragma once
#include <optional>
#include <vector>

#include "platform/Engine.h"
#include "puzzle/LevelBoard.h"

class PoleScript;

namespace board {

// Every pole of the level in the level controller's order, the extra pole last whether shown or
// not; every pole of the scene, in creation order, when the level lists none.
std::vector<PoleScript*> LivePoles(eng::Engine& engine);

// The live board as the rules see it, and which live pole each of its poles is.
struct LiveBoard {
    puzzle::LevelBoard board;
    std::vector<PoleScript*> poles; // pole i of `board` is poles[i]

    // The board index of a pole's scene object; -1 when it is not on the board (the extra pole
    // while hidden, or no pole at all).
    int IndexOf(const eng::GameObject* pole) const;
};

// The board of the level now, as a value:
// - the poles shown, in LivePoles' order; the extra pole, once shown, is the board's extra pole
//   with the capacity it has now;
// - each pole's stack bottom first, read from its ring list: a lifted group is still on its
//   pole, a ring in flight is already on the pole it flies to (the stacks change at launch);
// - a hidden ring with its true colour and the cover colour the rules see, an uncovered ring
//   with its own colour (also while its uncovering still shows);
// - each blocker over its two poles at its line, closed or opened.
// None while no level is loaded or its poles have not started yet.
std::optional<LiveBoard> BoardOf(eng::Engine& engine);

} // namespace board
