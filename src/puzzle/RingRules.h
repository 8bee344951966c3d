// The pure ring rules: which rings a tap lifts, how much room a pole has, how many rings move,
// when a pole is complete and when a blocker opens. PoleScript, the solver and the generator
// all call these, so the game and the level tools can never disagree on a legal move.
#pragma once
#include "puzzle/ColourEnum.h"

#include <algorithm>
#include <optional>
#include <span>

namespace RingRules {

// What the rules see of one pole. Rings are bottom first. A hidden ring takes part by its
// current `Colour`, which is its cover colour until the rings above it leave; the rules never
// know a ring is hidden (`BLACKRING` is not consulted).
struct PoleView {
    std::span<const ColourEnum> rings; // `Rings`, bottom first; its size is `FilledPoleCount`
    int capacity = 0;                  // `PoleCount`
    bool blocked = false;              // `Blocked`
    int blockedIndex = -1;             // `blocked_index`: the highest ring under the blocker

    constexpr int count() const { return static_cast<int>(rings.size()); }
    constexpr ColourEnum top() const { return rings.back(); }
};

// `IsThereNutsAboveBlocker`: the pole holds rings above its blocker line.
constexpr bool IsThereNutsAboveBlocker(const PoleView& pole) {
    return pole.count() != pole.blockedIndex + 1;
}

// A blocked pole with nothing above its line acts as an empty pole for the lifted colour.
constexpr bool NothingAboveBlocker(const PoleView& pole) {
    return pole.blocked && pole.count() - 1 == pole.blockedIndex;
}

// `checkRings`: the size of the group a tap lifts (0 = none). The group is the run of equal
// colours reaching down from the top ring; on a blocked pole it never crosses the line.
constexpr int checkRings(const PoleView& pole) {
    if (NothingAboveBlocker(pole) || pole.count() == 0) return 0;
    int group = 1;
    if (pole.count() >= 2) {
        const int floor = pole.blocked ? pole.blockedIndex + 1 : 0;
        for (int i = pole.count() - 2; i >= floor; --i) {
            if (pole.rings[static_cast<size_t>(i)] != pole.top()) break;
            ++group;
        }
    }
    return group;
}

// `CheckAvailable`: the room on a target for the lifted group whose top ring (the first entry
// of `MovingRingList`) has the colour `liftedTop`; no colour when the lifted list is empty.
// The room counts free slots only; it does not depend on the size of the group.
constexpr int CheckAvailable(const PoleView& target, std::optional<ColourEnum> liftedTop) {
    const int free = target.capacity - target.count();
    if (free == 0) return 0;
    if (target.count() == 0) return target.capacity;
    if (target.blocked && target.blockedIndex == target.count() - 1) return free;
    if (liftedTop && target.top() == *liftedTop) return free;
    return 0;
}

// `RingsNeedToMove`: how many rings of the lifted group move now. When the room is short the
// top rings of the group move and the rest stay on the first pole (a partial move).
constexpr int RingsNeedToMove(int numberOfRingsCanBeMoved, int numberOfRingsAvailable) {
    return std::min(numberOfRingsCanBeMoved, numberOfRingsAvailable);
}

// `CheckWinningCondition`: the pole is complete. A pole whose capacity differs from the ring
// count of a full pole never completes.
constexpr bool CheckWinningCondition(const PoleView& pole, int numberOfChildInPole) {
    if (pole.capacity != numberOfChildInPole || pole.count() != numberOfChildInPole) return false;
    return std::all_of(pole.rings.begin(), pole.rings.end(),
                       [&](ColourEnum colour) { return colour == pole.rings.front(); });
}

// `CheckBlockedStatus`, the decision part: after a move out of the blocked pole `source`, the
// blocker opens when `source` is down to its line and `connected` holds nothing above its own.
// A move into a blocked pole never opens it.
constexpr bool BlockerOpens(const PoleView& source, const PoleView& connected) {
    return source.blocked && !IsThereNutsAboveBlocker(source) && !IsThereNutsAboveBlocker(connected);
}

// One whole move as the two taps decide it: the rings that move from `from` to `to` (0 = the
// lifted ring goes back). The caller has already refused a tap on the same pole or on a
// completed pole; those are returns, not moves.
constexpr int RingsMoved(const PoleView& from, const PoleView& to) {
    const int group = checkRings(from);
    if (group == 0) return 0;
    return RingsNeedToMove(CheckAvailable(to, from.top()), group);
}

} // namespace RingRules
