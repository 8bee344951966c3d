// The rules a level keeps beyond its text: each number in its range, then the rules of play
// (colour counts, blockers, covers, the guide, the solution). No JSON here: the shipped web
// build checks its unpacked levels and the daily puzzle's deals with this alone.
#include "puzzle/LevelFile.h"

#include "puzzle/RingRules.h"

#include <array>

// Decides whether a level definition keeps the ranges and rules of play, and reports the first
// fault as a field and a reason. CheckLevel runs one Checker over the level: Ranges goes first,
// because Rules uses the level's numbers as array indices and as a divisor. A failing check stores
// its texts in the Checker's error and returns false, which ends the pass. Rules also completes
// the level, giving a cover to rings that came without one. The result then carries either the
// completed level or the error, whose message leaves out an empty field.
std::string LevelError::message() const {
    std::string text = file;
    if (!field.empty()) text += ": " + field;
    return text + ": " + reason;
}

// Searches from the last colour down, so the same ring colours give the same cover: with colours
// 11 and 10 in use, the answer is 9. Covers already given play no part. The ring colours must be
// known ones, as they index `used`; no value means that all of them are taken.
std::optional<ColourEnum> DefaultCoverColour(const LevelDefinition& level) {
    std::array<bool, kColourCount> used{};
    for (const LevelPole& pole : level.poles)
        for (const LevelRing& ring : pole.rings)
            used[static_cast<size_t>(ring.colour)] = true;
    for (int i = kColourCount - 1; i >= 0; --i)
        if (!used[static_cast<size_t>(i)]) return static_cast<ColourEnum>(i);
    return std::nullopt;
}

namespace {

// An enum can hold a number outside its named values, so this has to pass before a colour is used
// as an index.
bool KnownColour(ColourEnum colour) {
    return static_cast<int>(colour) >= 0 && static_cast<int>(colour) < kColourCount;
}

// Writes a fault's field or reason: each '%' takes the next number, each '@' the next number as
// a quoted colour name. Every fault text goes through here, so a check that passes builds none.
std::string Fill(const char* pattern, const long long*& number) {
    std::string text;
    for (; *pattern != '\0'; ++pattern) {
        if (*pattern == '%') {
            // Nothing checks that a number is left: the marks in a field and its reason must
            // match, in order, the numbers handed to Fail.
            text += std::to_string(*number++);
        } else if (*pattern == '@') {
            text.push_back('"');
            text.append(ColourName(static_cast<ColourEnum>(*number++)));
            text.push_back('"');
        } else {
            text.push_back(*pattern);
        }
    }
    return text;
}

// One check: the first fault found stops it and names the field, in the order the parser reads
// the fields, so a level gets the same error however it was read.
class Checker {
  public:
    // The name is copied, so the error can outlive the caller's text.
    explicit Checker(std::string_view fileName) { error_.file = std::string(fileName); }
    const LevelError& error() const { return error_; }

    // Establishes what Rules relies on: a ring group size of at least 1, known colours, and pole
    // and line numbers inside the fixed arrays.
    bool Ranges(const LevelDefinition& level) {
        if (!InRange("NumberOfColor", level.NumberOfColor, 1, kMaxPoles) ||
            !InRange("NumberOfChildInPole", level.NumberOfChildInPole, 1, kMaxCapacity) ||
            !InRange("extraPoleSlots", level.extraPoleSlots, 1, kMaxExtraPoleSlots))
            return false;
        if (level.poles.empty() || level.poles.size() > kMaxPoles)
            return Fail("poles", "a level has from 1 to % poles", kMaxPoles);
        for (size_t p = 0; p < level.poles.size(); ++p) {
            const LevelPole& pole = level.poles[p];
            if (!InRange("poles[%].capacity", pole.capacity, 1, kMaxCapacity, p)) return false;
            for (size_t r = 0; r < pole.rings.size(); ++r) {
                // Compared ring by ring so that the error names the first ring too many: with
                // capacity 4 and 5 rings that is rings[4].
                if (static_cast<int>(r) >= pole.capacity)
                    return Fail("poles[%].rings[%]", "more rings than the capacity %", p, r, pole.capacity);
                const LevelRing& ring = pole.rings[r];
                if (!KnownColour(ring.colour))
                    return Fail("poles[%].rings[%]", "must be a colour name", p, r);
                // A cover that was not given is not looked at, since Rules overwrites it.
                if (ring.coverGiven && !KnownColour(ring.cover))
                    return Fail("poles[%].rings[%].cover", "must be a colour name", p, r);
            }
        }
        const int poleCount = static_cast<int>(level.poles.size());
        for (size_t b = 0; b < level.blockers.size(); ++b) {
            const LevelBlocker& blocker = level.blockers[b];
            if (!InRange("blockers[%].FirstPole", blocker.FirstPole, 0, kMaxPoles - 1, b) ||
                !InRange("blockers[%].SecondPole", blocker.SecondPole, 0, kMaxPoles - 1, b) ||
                !InRange("blockers[%].index", blocker.index, 0, kMaxCapacity - 1, b))
                return false;
            // The index has passed the fixed limit above; this second test is against the poles
            // this level really has.
            if (blocker.FirstPole >= poleCount) return Fail("blockers[%].FirstPole", "no such pole", b);
            if (blocker.SecondPole >= poleCount) return Fail("blockers[%].SecondPole", "no such pole", b);
            if (blocker.FirstPole == blocker.SecondPole)
                return Fail("blockers[%].SecondPole", "a blocker joins two different poles", b);
        }
        if (level.tutorialGuide && !PoleIndices("tutorialGuide", *level.tutorialGuide)) return false;
        if (level.par && !InRange("par", *level.par, 0, 100000)) return false;
        for (size_t i = 0; i < level.solution.size(); ++i)
            if (!PoleIndices("solution[%]", level.solution[i], i)) return false;
        return true;
    }

    // Needs a level that passed Ranges. `solutionGiven` tells a solution written as an empty list
    // from one left out, which look the same in the level.
    bool Rules(LevelDefinition& level, bool solutionGiven) {
        const int n = level.NumberOfChildInPole;
        const int poleCount = static_cast<int>(level.poles.size());

        // Blockers: one per pole, and the line must lie under rings on both poles at the start.
        std::array<bool, kMaxPoles> blockedPoles{}; // the ranges are checked: every pole is below kMaxPoles
        for (size_t b = 0; b < level.blockers.size(); ++b) {
            const LevelBlocker& blocker = level.blockers[b];
            for (int pole : {blocker.FirstPole, blocker.SecondPole}) {
                if (blockedPoles[static_cast<size_t>(pole)])
                    return Fail(pole == blocker.FirstPole ? "blockers[%].FirstPole"
                                                          : "blockers[%].SecondPole",
                                "a pole can be barred by one blocker only", b);
                blockedPoles[static_cast<size_t>(pole)] = true;
                const auto rings = static_cast<int>(level.poles[static_cast<size_t>(pole)].rings.size());
                if (blocker.index >= rings)
                    return Fail("blockers[%].index",
                                "line out of range: pole % holds % rings, the line needs %", b, pole, rings,
                                blocker.index + 1);
            }
        }

        // Hidden rings: covers must keep hidden rings out of every group, so no ring may have them.
        std::array<int, kColourCount> counts{};
        for (const LevelPole& pole : level.poles)
            for (const LevelRing& ring : pole.rings)
                ++counts[static_cast<size_t>(ring.colour)];
        // Worked out once from the ring colours, before the loop writes covers, and shared by the
        // rings without their own.
        const std::optional<ColourEnum> defaultCover = DefaultCoverColour(level);
        for (size_t p = 0; p < level.poles.size(); ++p) {
            for (size_t r = 0; r < level.poles[p].rings.size(); ++r) {
                LevelRing& ring = level.poles[p].rings[r];
                if (ring.coverGiven) {
                    // Applies to a given cover even when its ring does not start hidden.
                    if (counts[static_cast<size_t>(ring.cover)] > 0)
                        return Fail(
                            "poles[%].rings[%].cover",
                            "cover colour @ is a ring colour of this level; a hidden ring would join groups",
                            p, r, ring.cover);
                } else if (defaultCover) {
                    ring.cover = *defaultCover;
                } else if (level.StartsHidden(static_cast<int>(p), static_cast<int>(r))) {
                    return Fail("hiidenRings",
                                "all twelve colours are ring colours: no colour is left for the cover");
                } else {
                    ring.cover = ring.colour; // never hidden, never seen
                }
            }
        }

        // Colour counts: every colour fills whole poles, exactly NumberOfColor of them, and the
        // level has that many poles of the full size.
        int groups = 0;
        for (int c = 0; c < kColourCount; ++c) {
            const int count = counts[static_cast<size_t>(c)];
            // With n = 4, a colour with 6 rings leaves 2 over and fails, while 8 rings add 2
            // groups. A colour without rings passes and adds none.
            if (count % n != 0)
                return Fail("poles", "colour @ has % rings, not a multiple of NumberOfChildInPole %", c,
                            count, n);
            groups += count / n;
        }
        if (groups != level.NumberOfColor)
            return Fail("NumberOfColor", "the rings fill % complete poles, not %", groups,
                        level.NumberOfColor);
        // The size must match exactly: a longer or shorter pole does not count towards those that
        // can be completed.
        int fullSize = 0;
        for (const LevelPole& pole : level.poles)
            fullSize += pole.capacity == n ? 1 : 0;
        if (fullSize < level.NumberOfColor)
            return Fail("poles", "only % poles have capacity %; % must complete", fullSize, n,
                        level.NumberOfColor);

        // A pole that starts complete is never counted by the game (only a move completes a pole).
        for (size_t p = 0; p < level.poles.size(); ++p) {
            std::array<ColourEnum, kMaxCapacity> seen{}; // the ranges are checked: no pole holds more
            const size_t count = level.poles[p].rings.size();
            for (size_t r = 0; r < count; ++r) {
                const LevelRing& ring = level.poles[p].rings[r];
                // A hidden ring counts by its cover, the same colour a board built from this level
                // shows to the rules.
                seen[r] =
                    level.StartsHidden(static_cast<int>(p), static_cast<int>(r)) ? ring.cover : ring.colour;
            }
            if (RingRules::CheckWinningCondition({{seen.data(), count}, level.poles[p].capacity, false, -1},
                                                 n))
                return Fail("poles[%]", "starts complete; the game counts only poles completed by a move", p);
        }

        // The guide and the Training flag go together: either one without the other is a fault.
        if (level.tutorialGuide) {
            const LevelMove& guide = *level.tutorialGuide;
            if (!level.Training) return Fail("tutorialGuide", "only the tutorial level has a tap guide");
            if (guide.from >= poleCount || guide.to >= poleCount)
                return Fail("tutorialGuide", "no such pole");
            if (guide.from == guide.to)
                return Fail("tutorialGuide", "the guide points at two different poles");
            if (level.poles[static_cast<size_t>(guide.from)].rings.empty())
                return Fail("tutorialGuide",
                            "the guided move starts at pole %, which is empty: there is no ring to lift",
                            guide.from);
        } else if (level.Training) {
            return Fail("tutorialGuide", "missing: the tutorial needs the two poles of its guided move");
        }

        // Checks the poles of each move but does not play it; playing a move list is Replay's
        // part.
        for (size_t i = 0; i < level.solution.size(); ++i) {
            const LevelMove& move = level.solution[i];
            if (move.from >= poleCount || move.to >= poleCount) return Fail("solution[%]", "no such pole", i);
            if (move.from == move.to) return Fail("solution[%]", "a move needs two different poles", i);
        }
        // A par may come without a solution, and then there is no length to compare it with.
        if (level.par && solutionGiven && *level.par != static_cast<int>(level.solution.size()))
            return Fail("par", "is % but the solution has % moves", *level.par, level.solution.size());
        if (!level.par && !level.solution.empty())
            return Fail("par", "missing: a solution comes with its par");
        return true;
    }

  private:
    LevelError error_;

    // The field's numbers come first, then the reason's.
    template <typename... Numbers> bool Fail(const char* field, const char* reason, Numbers... numbers) {
        // The closing 0 keeps the array from being empty when a fault has no numbers, which C++
        // does not allow.
        const long long values[] = {static_cast<long long>(numbers)..., 0};
        return Failed(field, reason, values);
    }

    bool Failed(const char* field, const char* reason, const long long* numbers) {
        // Fill moves the shared pointer on, so the field must be filled first. For
        // "poles[%].rings[%]" with 2, 4 and 4, the field takes 2 and 4, and the reason takes the
        // last 4 as the capacity.
        error_.field = Fill(field, numbers);
        error_.reason = Fill(reason, numbers);
        return false;
    }

    // Both ends are allowed. The indices go ahead of `low` and `high` because the field's marks
    // are filled first: index 2 with limits 0 and 5 gives "blockers[2].index" and "must be from 0
    // to 5".
    template <typename... Index>
    bool InRange(const char* field, int value, int low, int high, Index... index) {
        if (value >= low && value <= high) return true;
        return Fail(field, "must be from % to %", index..., low, high);
    }

    template <typename... Index> bool PoleIndices(const char* field, const LevelMove& move, Index... index) {
        if (move.from >= 0 && move.from < kMaxPoles && move.to >= 0 && move.to < kMaxPoles) return true;
        return Fail(field, "pole index out of range", index...);
    }
};

} // namespace

// Takes its own copy, since Rules writes covers into it. On a fault that copy is dropped,
// half-filled covers included, and just the error is returned.
LevelParseResult CheckLevel(LevelDefinition level, std::string_view fileName, bool solutionGiven) {
    Checker checker(fileName);
    LevelParseResult result;
    if (checker.Ranges(level) && checker.Rules(level, solutionGiven))
        result.level = std::move(level);
    else
        result.error = checker.error();
    return result;
}
