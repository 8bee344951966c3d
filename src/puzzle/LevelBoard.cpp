// The board value: set-up from a level file or pole by pole, and moves by the game's ring rules.
#include "puzzle/LevelBoard.h"

#include <algorithm>
#include <memory>

namespace puzzle {

// Keeps a board as a plain value and plays moves on it by asking the ring rules how many rings go.
// Set-up from a level, or through AddPole, AddRing and AddBlocker, fills one pole array and turns
// hidden rings into codes that index a table of kinds. Apply gets the size of a move from
// RingsMoved, and MoveRings then changes the stacks, opens a blocker and uncovers a ring. Copies
// of a board share the table of kinds. The level constructor checks no range, so the level's
// numbers must already be in bounds.
LevelBoard::LevelBoard(const LevelDefinition& level)
    : poleCount_(static_cast<int>(level.poles.size())), numberOfColor_(level.NumberOfColor),
      numberOfChildInPole_(level.NumberOfChildInPole) {
    auto kinds = std::make_shared<std::vector<HiddenKind>>();
    for (int p = 0; p < poleCount_; ++p) {
        const LevelPole& source = level.poles[static_cast<size_t>(p)];
        BoardPole& pole = poles_[static_cast<size_t>(p)];
        pole.capacity = static_cast<uint8_t>(source.capacity);
        pole.count = static_cast<uint8_t>(source.rings.size());
        for (size_t r = 0; r < source.rings.size(); ++r) {
            const LevelRing& ring = source.rings[r];
            RingCode code = static_cast<RingCode>(ring.colour);
            if (level.StartsHidden(p, static_cast<int>(r))) {
                // Rings with the same colour and cover share one kind. With two kinds listed, a
                // new pair is pushed at index 2 and its rings get the code 12 + 2 = 14.
                const auto same = [&](const HiddenKind& k) {
                    return k.colour == ring.colour && k.cover == ring.cover;
                };
                auto it = std::find_if(kinds->begin(), kinds->end(), same);
                if (it == kinds->end()) {
                    kinds->push_back({ring.colour, ring.cover}); // one growth path with AddRing's
                    it = kinds->end() - 1;
                }
                code = static_cast<RingCode>(kFirstHiddenCode + (it - kinds->begin()));
            }
            pole.rings[r] = code;
        }
    }
    for (size_t b = 0; b < level.blockers.size(); ++b) {
        const LevelBlocker& blocker = level.blockers[b];
        BoardPole& first = poles_[static_cast<size_t>(blocker.FirstPole)];
        BoardPole& second = poles_[static_cast<size_t>(blocker.SecondPole)];
        // Both poles carry the same blocker number and line; `connected`, set below, leads from
        // each to the other so that MoveRings can open the pair.
        for (BoardPole* pole : {&first, &second}) {
            pole->blocker = static_cast<int8_t>(b);
            pole->blocked = true;
            pole->blockedIndex = static_cast<int8_t>(blocker.index);
        }
        first.connected = static_cast<int8_t>(blocker.SecondPole);
        second.connected = static_cast<int8_t>(blocker.FirstPole);
    }
    blockerCount_ = static_cast<int>(level.blockers.size());
    hiddenKinds_ = std::move(kinds);
}

// The table of kinds starts empty but not null, since AddRing and the colour look-ups dereference
// it unchecked.
LevelBoard::LevelBoard(int numberOfColor, int numberOfChildInPole)
    : numberOfColor_(numberOfColor), numberOfChildInPole_(numberOfChildInPole),
      hiddenKinds_(std::make_shared<std::vector<HiddenKind>>()) {}

int LevelBoard::AddPole(int capacity) {
    if (poleCount_ >= kMaxBoardPoles || capacity < 1 || capacity > kMaxCapacity) return -1;
    BoardPole& pole = poles_[static_cast<size_t>(poleCount_)];
    // Clears whatever SetPoles may have left in this slot beyond the poles in use.
    pole = BoardPole{};
    pole.capacity = static_cast<uint8_t>(capacity);
    return poleCount_++;
}

bool LevelBoard::AddRing(int poleIndex, ColourEnum colour, bool hidden, ColourEnum cover) {
    if (poleIndex < 0 || poleIndex >= poleCount_) return false;
    BoardPole& pole = MutablePole(poleIndex);
    if (pole.count >= pole.capacity) return false;
    RingCode code = static_cast<RingCode>(colour);
    if (hidden) {
        const std::vector<HiddenKind>& kinds = *hiddenKinds_;
        const auto same = [&](const HiddenKind& k) { return k.colour == colour && k.cover == cover; };
        auto it = std::find_if(kinds.begin(), kinds.end(), same);
        // Without a match this is the old table's size, which is the index the new kind gets
        // below.
        size_t kind = static_cast<size_t>(it - kinds.begin());
        if (it == kinds.end()) {
            // A code is one byte: index 243 gives 12 + 243 = 255, the last that fits. The refusal
            // comes before anything has changed.
            if (kFirstHiddenCode + kinds.size() > 255) return false;
            // Boards copied from this one keep the kinds they were made with.
            auto more = std::make_shared<std::vector<HiddenKind>>(kinds);
            more->push_back({colour, cover});
            // May free the old table, which `kinds` and `it` point into, so neither can be used
            // from here on; the code below needs just the number `kind`.
            hiddenKinds_ = std::move(more);
        }
        code = static_cast<RingCode>(kFirstHiddenCode + kind);
    }
    pole.rings[pole.count++] = code;
    return true;
}

// Both poles must exist, as the indices are not checked. An opened blocker keeps its number, line
// and partner, and just does not bar.
void LevelBoard::AddBlocker(int firstPole, int secondPole, int index, bool closed) {
    BoardPole& first = MutablePole(firstPole);
    BoardPole& second = MutablePole(secondPole);
    for (BoardPole* pole : {&first, &second}) {
        pole->blocker = static_cast<int8_t>(blockerCount_);
        pole->blocked = closed;
        pole->blockedIndex = static_cast<int8_t>(index);
    }
    first.connected = static_cast<int8_t>(secondPole);
    second.connected = static_cast<int8_t>(firstPole);
    ++blockerCount_;
}

bool LevelBoard::operator==(const LevelBoard& other) const {
    if (poleCount_ != other.poleCount_ || numberOfColor_ != other.numberOfColor_ ||
        numberOfChildInPole_ != other.numberOfChildInPole_ || extraPole_ != other.extraPole_)
        return false;
    // Each code is read through its own board's table, because code 12 can mean different kinds on
    // the two boards.
    const auto sameRing = [&](RingCode a, RingCode b) {
        const bool hidden = a >= kFirstHiddenCode;
        return hidden == (b >= kFirstHiddenCode) && TrueColour(a) == other.TrueColour(b) &&
               RulesColour(a) == other.RulesColour(b);
    };
    for (int p = 0; p < poleCount_; ++p) {
        const BoardPole& a = Pole(p);
        const BoardPole& b = other.Pole(p);
        // Blocker numbers depend on the order of adding, so they count here just as some or none.
        if (a.capacity != b.capacity || a.count != b.count || a.blocked != b.blocked ||
            (a.blocker < 0) != (b.blocker < 0) || a.connected != b.connected ||
            (a.blocker >= 0 && a.blockedIndex != b.blockedIndex))
            return false;
        // Slots from `count` up may hold codes of rings that have left, so they are not compared.
        for (int i = 0; i < a.count; ++i)
            if (!sameRing(a.rings[static_cast<size_t>(i)], b.rings[static_cast<size_t>(i)])) return false;
    }
    return true;
}

int LevelBoard::ShowExtraPole(int capacity) {
    if (extraPole_ >= 0) return -1;
    // When AddPole refuses, extraPole_ stays -1 and a later call can try again.
    const int index = AddPole(capacity);
    extraPole_ = index;
    return index;
}

RingRules::PoleView LevelBoard::View(int index, std::array<ColourEnum, kMaxCapacity>& colours) const {
    const BoardPole& pole = Pole(index);
    // Callers pass uninitialised arrays; the span ends at `count` too, so the unset entries stay
    // outside the view.
    for (int i = 0; i < pole.count; ++i)
        colours[static_cast<size_t>(i)] = RulesColour(pole.rings[static_cast<size_t>(i)]);
    return {std::span<const ColourEnum>(colours.data(), pole.count), pole.capacity, pole.blocked,
            pole.blockedIndex};
}

bool LevelBoard::IsComplete(int index) const {
    std::array<ColourEnum, kMaxCapacity> colours;
    return RingRules::CheckWinningCondition(View(index, colours), numberOfChildInPole_);
}

// Counted afresh from the stacks, so nothing has to be updated after SetPoles or MoveRings.
int LevelBoard::CompletedCount() const {
    int completed = 0;
    for (int p = 0; p < poleCount_; ++p)
        completed += IsComplete(p) ? 1 : 0;
    return completed;
}

int LevelBoard::RingsMoved(int from, int to) const {
    // A tap on the lifted pole or on a completed pole puts the group back; a completed pole
    // cannot be lifted. No pole starts complete (the level file refuses it), so complete and
    // completed are the same here.
    if (from == to || from < 0 || to < 0 || from >= poleCount_ || to >= poleCount_) return 0;
    if (IsComplete(from) || IsComplete(to)) return 0;
    std::array<ColourEnum, kMaxCapacity> fromColours, toColours;
    return RingRules::RingsMoved(View(from, fromColours), View(to, toColours));
}

int LevelBoard::Apply(int from, int to) {
    const int moved = RingsMoved(from, to);
    if (moved > 0) MoveRings(from, to, moved);
    return moved;
}

// Checks nothing itself: `moved` must fit the rings in `from` and the room in `to`. With 4 rings
// in the source and `moved` 2, the rings at 3 and then 2 go over, and the source keeps 2.
void LevelBoard::MoveRings(int from, int to, int moved) {
    BoardPole& source = MutablePole(from);
    BoardPole& target = MutablePole(to);
    // The group is listed top ring first and appended in list order.
    for (int k = 0; k < moved; ++k)
        target.rings[target.count++] = source.rings[static_cast<size_t>(source.count - 1 - k)];
    source.count = static_cast<uint8_t>(source.count - moved);
    if (source.blocked) {
        std::array<ColourEnum, kMaxCapacity> a, b;
        // Asked after the count has dropped, so the rules see the stacks without the group that
        // left.
        if (RingRules::BlockerOpens(View(from, a), View(source.connected, b))) {
            source.blocked = false;
            MutablePole(source.connected).blocked = false;
        }
    }
    if (source.count > 0) {
        // The code becomes the plain colour, so the ring stays visible wherever it goes next.
        RingCode& top = source.rings[static_cast<size_t>(source.count - 1)];
        if (top >= kFirstHiddenCode) top = static_cast<RingCode>(TrueColour(top));
    }
}

ReplayResult Replay(const LevelDefinition& level, const std::vector<LevelMove>& moves) {
    LevelBoard board(level);
    ReplayResult result;
    for (size_t i = 0; i < moves.size(); ++i) {
        // A move after the win counts as failed too: if move 3 wins, a move 4 gives failedMove 4
        // with 4 moves played, counting from 0.
        if (board.IsWon() || board.Apply(moves[i].from, moves[i].to) == 0) {
            result.failedMove = static_cast<int>(i);
            return result;
        }
        ++result.movesPlayed;
    }
    result.won = board.IsWon();
    // Reached just when the whole list was played; a level without blockers ends with true.
    result.blockersOpened = true;
    for (int p = 0; p < board.PoleCount(); ++p)
        result.blockersOpened = result.blockersOpened && !board.Pole(p).blocked;
    return result;
}

} // namespace puzzle
