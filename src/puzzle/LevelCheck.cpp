// The rules a level keeps beyond its text: each number in its range, then the rules of play
// (colour counts, blockers, covers, the guide, the solution). No JSON here: the shipped web
// build checks its unpacked levels and the daily puzzle's deals with this alone.
#include "puzzle/LevelFile.h"

#include "puzzle/RingRules.h"

#include <array>
#include <set>

std::string LevelError::message() const {
    std::string text = file;
    if (!field.empty()) text += ": " + field;
    return text + ": " + reason;
}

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

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

std::string Item(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

bool KnownColour(ColourEnum colour) {
    return static_cast<int>(colour) >= 0 && static_cast<int>(colour) < kColourCount;
}

// One check: the first fault found stops it and names the field, in the order the parser reads
// the fields, so a level gets the same error however it was read.
class Checker {
  public:
    explicit Checker(std::string_view fileName) { error_.file = std::string(fileName); }
    const LevelError& error() const { return error_; }

    bool Ranges(const LevelDefinition& level) {
        if (!InRange("NumberOfColor", level.NumberOfColor, 1, kMaxPoles) ||
            !InRange("NumberOfChildInPole", level.NumberOfChildInPole, 1, kMaxCapacity) ||
            !InRange("extraPoleSlots", level.extraPoleSlots, 1, kMaxExtraPoleSlots))
            return false;
        if (level.poles.empty() || level.poles.size() > kMaxPoles)
            return Fail("poles", "a level has from 1 to " + std::to_string(kMaxPoles) + " poles");
        for (size_t p = 0; p < level.poles.size(); ++p) {
            const LevelPole& pole = level.poles[p];
            const std::string path = Item("poles", p);
            if (!InRange(path + ".capacity", pole.capacity, 1, kMaxCapacity)) return false;
            for (size_t r = 0; r < pole.rings.size(); ++r) {
                const std::string ringPath = Item(path + ".rings", r);
                if (static_cast<int>(r) >= pole.capacity)
                    return Fail(ringPath, "more rings than the capacity " + std::to_string(pole.capacity));
                const LevelRing& ring = pole.rings[r];
                if (!KnownColour(ring.colour)) return Fail(ringPath, "must be a colour name");
                if (ring.coverGiven && !KnownColour(ring.cover))
                    return Fail(ringPath + ".cover", "must be a colour name");
            }
        }
        const int poleCount = static_cast<int>(level.poles.size());
        for (size_t b = 0; b < level.blockers.size(); ++b) {
            const LevelBlocker& blocker = level.blockers[b];
            const std::string path = Item("blockers", b);
            if (!InRange(path + ".FirstPole", blocker.FirstPole, 0, kMaxPoles - 1) ||
                !InRange(path + ".SecondPole", blocker.SecondPole, 0, kMaxPoles - 1) ||
                !InRange(path + ".index", blocker.index, 0, kMaxCapacity - 1))
                return false;
            if (blocker.FirstPole >= poleCount) return Fail(path + ".FirstPole", "no such pole");
            if (blocker.SecondPole >= poleCount) return Fail(path + ".SecondPole", "no such pole");
            if (blocker.FirstPole == blocker.SecondPole)
                return Fail(path + ".SecondPole", "a blocker joins two different poles");
        }
        if (level.tutorialGuide && !PoleIndices("tutorialGuide", *level.tutorialGuide)) return false;
        if (level.par && !InRange("par", *level.par, 0, 100000)) return false;
        for (size_t i = 0; i < level.solution.size(); ++i)
            if (!PoleIndices(Item("solution", i), level.solution[i])) return false;
        return true;
    }

    bool Rules(LevelDefinition& level, bool solutionGiven) {
        const int n = level.NumberOfChildInPole;
        const int poleCount = static_cast<int>(level.poles.size());

        // Blockers: one per pole, and the line must lie under rings on both poles at the start.
        std::set<int> blockedPoles;
        for (size_t b = 0; b < level.blockers.size(); ++b) {
            const LevelBlocker& blocker = level.blockers[b];
            for (int pole : {blocker.FirstPole, blocker.SecondPole}) {
                const std::string field =
                    Item("blockers", b) + (pole == blocker.FirstPole ? ".FirstPole" : ".SecondPole");
                if (!blockedPoles.insert(pole).second)
                    return Fail(field, "a pole can be barred by one blocker only");
                const auto rings = static_cast<int>(level.poles[static_cast<size_t>(pole)].rings.size());
                if (blocker.index >= rings)
                    return Fail(Item("blockers", b) + ".index",
                                "line out of range: pole " + std::to_string(pole) + " holds " +
                                    std::to_string(rings) + " rings, the line needs " +
                                    std::to_string(blocker.index + 1));
            }
        }

        // Hidden rings: covers must keep hidden rings out of every group, so no ring may have them.
        std::array<int, kColourCount> counts{};
        for (const LevelPole& pole : level.poles)
            for (const LevelRing& ring : pole.rings)
                ++counts[static_cast<size_t>(ring.colour)];
        const std::optional<ColourEnum> defaultCover = DefaultCoverColour(level);
        for (size_t p = 0; p < level.poles.size(); ++p) {
            for (size_t r = 0; r < level.poles[p].rings.size(); ++r) {
                LevelRing& ring = level.poles[p].rings[r];
                if (ring.coverGiven) {
                    if (counts[static_cast<size_t>(ring.cover)] > 0)
                        return Fail(Item(Item("poles", p) + ".rings", r) + ".cover",
                                    "cover colour " + Quoted(ColourName(ring.cover)) +
                                        " is a ring colour of this level; a hidden ring would join groups");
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
            if (count % n != 0)
                return Fail("poles", "colour " + Quoted(ColourName(static_cast<ColourEnum>(c))) + " has " +
                                         std::to_string(count) +
                                         " rings, not a multiple of NumberOfChildInPole " +
                                         std::to_string(n));
            groups += count / n;
        }
        if (groups != level.NumberOfColor)
            return Fail("NumberOfColor", "the rings fill " + std::to_string(groups) +
                                             " complete poles, not " + std::to_string(level.NumberOfColor));
        int fullSize = 0;
        for (const LevelPole& pole : level.poles)
            fullSize += pole.capacity == n ? 1 : 0;
        if (fullSize < level.NumberOfColor)
            return Fail("poles", "only " + std::to_string(fullSize) + " poles have capacity " +
                                     std::to_string(n) + "; " + std::to_string(level.NumberOfColor) +
                                     " must complete");

        // A pole that starts complete is never counted by the game (only a move completes a pole).
        for (size_t p = 0; p < level.poles.size(); ++p) {
            std::vector<ColourEnum> seen;
            for (size_t r = 0; r < level.poles[p].rings.size(); ++r) {
                const LevelRing& ring = level.poles[p].rings[r];
                seen.push_back(level.StartsHidden(static_cast<int>(p), static_cast<int>(r)) ? ring.cover
                                                                                            : ring.colour);
            }
            if (RingRules::CheckWinningCondition({seen, level.poles[p].capacity, false, -1}, n))
                return Fail(Item("poles", p),
                            "starts complete; the game counts only poles completed by a move");
        }

        if (level.tutorialGuide) {
            if (!level.Training) return Fail("tutorialGuide", "only the tutorial level has a tap guide");
            if (level.tutorialGuide->from >= poleCount || level.tutorialGuide->to >= poleCount)
                return Fail("tutorialGuide", "no such pole");
            if (level.tutorialGuide->from == level.tutorialGuide->to)
                return Fail("tutorialGuide", "the guide points at two different poles");
            if (level.poles[static_cast<size_t>(level.tutorialGuide->from)].rings.empty())
                return Fail("tutorialGuide", "the guided move starts at pole " +
                                                 std::to_string(level.tutorialGuide->from) +
                                                 ", which is empty: there is no ring to lift");
        } else if (level.Training) {
            return Fail("tutorialGuide", "missing: the tutorial needs the two poles of its guided move");
        }

        for (size_t i = 0; i < level.solution.size(); ++i) {
            const LevelMove& move = level.solution[i];
            if (move.from >= poleCount || move.to >= poleCount)
                return Fail(Item("solution", i), "no such pole");
            if (move.from == move.to) return Fail(Item("solution", i), "a move needs two different poles");
        }
        if (level.par && solutionGiven && *level.par != static_cast<int>(level.solution.size()))
            return Fail("par", "is " + std::to_string(*level.par) + " but the solution has " +
                                   std::to_string(level.solution.size()) + " moves");
        if (!level.par && !level.solution.empty())
            return Fail("par", "missing: a solution comes with its par");
        return true;
    }

  private:
    LevelError error_;

    bool Fail(std::string field, std::string reason) {
        error_.field = std::move(field);
        error_.reason = std::move(reason);
        return false;
    }

    bool InRange(std::string field, int value, int low, int high) {
        if (value >= low && value <= high) return true;
        return Fail(std::move(field), "must be from " + std::to_string(low) + " to " + std::to_string(high));
    }

    bool PoleIndices(std::string field, const LevelMove& move) {
        if (move.from >= 0 && move.from < kMaxPoles && move.to >= 0 && move.to < kMaxPoles) return true;
        return Fail(std::move(field), "pole index out of range");
    }
};

} // namespace

LevelParseResult CheckLevel(LevelDefinition level, std::string_view fileName, bool solutionGiven) {
    Checker checker(fileName);
    LevelParseResult result;
    if (checker.Ranges(level) && checker.Rules(level, solutionGiven))
        result.level = std::move(level);
    else
        result.error = checker.error();
    return result;
}
