// Packing the level set into bytes and reading it back.
//
// The pack is the level count (two bytes, high first), the byte lengths of its first three
// sections (three bytes each, high first), then four sections, each holding its part of every
// level in turn. Like values kept together compress better than one level after the other.
//   fields  per level, a byte a value: the flags (1 hiidenRings, 2 Training, 4 tutorialGuide,
//           8 a par given alone, with no solution, 16 a solution, whose length is the par,
//           32 a name other than "Level N" for the N-th level of the set); the name (flag 32:
//           its length, then its characters); NumberOfColor, NumberOfChildInPole,
//           extraPoleSlots, the pole count, the blocker count and each blocker's FirstPole,
//           SecondPole and index; the guide (flag 4: from * 16 + to); the par (flag 8: two
//           bytes, high first); the solution's move count (flag 16)
//   shapes  per pole, left to right: capacity * 16 + ring count
//   rings   per ring, bottom first, half a byte each (the high half first): its colour's
//           ColourEnum value, or 15 for a ring whose cover is given, its colour and its cover
//           in the next two halves
//   moves   per move, half a byte: its place among the moves the board allows at that point
//           of the solution, the likeliest first (LegalMoves); a place from 15 on is 15, then
//           the place in two halves. A place takes fewer values than a pair of poles, and most
//           are 0 or 1, so the moves pack far tighter
// Every value is checked to fit as the level is packed; the level's own rules are checked
// (CheckLevel) as it is read back, so a bad pack is refused as a bad file is.
#include "scenes/LevelPack.h"

#include "puzzle/LevelBoard.h"
#include "puzzle/Solver.h"

#include <algorithm>

namespace {

enum Flags : int {
    kHidden = 1,
    kTraining = 2,
    kGuide = 4,
    kParAlone = 8,
    kSolution = 16,
    kOwnName = 32,
};

constexpr int kCoverGiven = 15; // the ring's half byte that announces a given cover
constexpr int kLongPlace = 15;  // the move's half byte that announces a place of two halves
constexpr size_t kHeaderBytes = 2 + 3 * (LevelPack::kSections - 1);

std::string DefaultName(int index) {
    return "Level " + std::to_string(index + 1);
}

bool KnownColour(ColourEnum colour) {
    return static_cast<int>(colour) >= 0 && static_cast<int>(colour) < kColourCount;
}

// The moves the board allows, in the order their places count: the likelier a move of a
// shortest solution, the earlier, so that most places are 0 or 1. First the moves after which
// the solver's lower bound is least, then moves onto rings before moves onto an empty pole
// (least of all a pole's only colour moved whole onto one), a whole group before a part of one,
// then pole order. The same build writes and reads a pack, so the order may change freely.
std::vector<LevelMove> LegalMoves(const puzzle::LevelBoard& board) {
    auto group = [&](int p) {
        const puzzle::BoardPole& pole = board.Pole(p);
        int n = 0;
        while (n < pole.count && board.RulesColour(pole.rings[size_t(pole.count - 1 - n)]) ==
                                     board.RulesColour(pole.rings[size_t(pole.count - 1)]))
            ++n;
        return n;
    };
    // Each move as one number, its rank above its poles, so that sorting the numbers orders the
    // moves and ties keep pole order.
    std::vector<int> ranked;
    for (int from = 0; from < board.PoleCount(); ++from) {
        for (int to = 0; to < board.PoleCount(); ++to) {
            const int moved = board.RingsMoved(from, to);
            if (moved == 0) continue;
            puzzle::LevelBoard next = board;
            next.Apply(from, to);
            const bool toEmpty = board.Pole(to).count == 0;
            const bool whole = group(from) == board.Pole(from).count;
            const int rank = puzzle::LowerBound(next) * 8 + (toEmpty ? 2 : 0) + (toEmpty && whole ? 2 : 0) +
                             (moved < group(from) ? 1 : 0);
            ranked.push_back(rank << 8 | from << 4 | to);
        }
    }
    std::sort(ranked.begin(), ranked.end());
    std::vector<LevelMove> moves;
    for (int move : ranked)
        moves.push_back({move >> 4 & 15, move & 15});
    return moves;
}

class Writer {
  public:
    std::array<std::vector<unsigned char>, LevelPack::kSections> sections;
    std::string why; // the first value that does not fit

    void Put(LevelPack::Section section, int value, int limit, const char* what) {
        if (value < 0 || value > limit) {
            if (why.empty())
                why = std::string(what) + " is " + std::to_string(value) + ", more than the pack holds";
            return;
        }
        sections[section].push_back(static_cast<unsigned char>(value));
    }
    void Byte(int value, const char* what) { Put(LevelPack::kFields, value, 255, what); }
    void Half(LevelPack::Section section, int half) {
        std::vector<unsigned char>& bytes = sections[section];
        if (halves_[section]++ % 2)
            bytes.back() = static_cast<unsigned char>(bytes.back() | half);
        else
            bytes.push_back(static_cast<unsigned char>(half << 4));
    }
    void Place(int place) {
        if (place < kLongPlace) return Half(LevelPack::kMoves, place);
        Half(LevelPack::kMoves, kLongPlace);
        Half(LevelPack::kMoves, place >> 4);
        Half(LevelPack::kMoves, place & 15);
    }

  private:
    std::array<size_t, LevelPack::kSections> halves_{};
};

class Reader {
  public:
    Reader(const std::array<std::span<const unsigned char>, LevelPack::kSections>& sections,
           const LevelPack::Cursor& at)
        : sections_(sections), at_(at) {}
    // Past the end of its section every read is 0 and the reader is spent.
    int Read(LevelPack::Section section) {
        if (at_[section] >= sections_[section].size()) return Spent();
        return sections_[section][at_[section]++];
    }
    int Byte() { return Read(LevelPack::kFields); }
    int Half(LevelPack::Section section) {
        const size_t half = at_[section];
        if (half / 2 >= sections_[section].size()) return Spent();
        ++at_[section];
        const int byte = sections_[section][half / 2];
        return half % 2 ? byte & 15 : byte >> 4;
    }
    int Ring() { return Half(LevelPack::kRings); }
    int Place() {
        const int half = Half(LevelPack::kMoves);
        if (half < kLongPlace) return half;
        const int high = Half(LevelPack::kMoves);
        return high * 16 + Half(LevelPack::kMoves);
    }
    std::string Text() {
        const size_t n = static_cast<size_t>(Byte());
        const std::span<const unsigned char> fields = sections_[LevelPack::kFields];
        size_t& at = at_[LevelPack::kFields];
        if (spent_ || at + n > fields.size()) return Spent(), std::string();
        std::string text(reinterpret_cast<const char*>(fields.data() + at), n);
        at += n;
        return text;
    }
    bool spent() const { return spent_; }
    const LevelPack::Cursor& at() const { return at_; }

  private:
    const std::array<std::span<const unsigned char>, LevelPack::kSections>& sections_;
    LevelPack::Cursor at_;
    bool spent_ = false;

    int Spent() {
        spent_ = true;
        return 0;
    }
};

// A level's fields as the bytes hold them; the solution as the moves' places, which only the
// checked level's board turns back into moves.
struct Packed {
    LevelDefinition level;
    int flags = 0;
    std::vector<int> places;
};

Packed ReadPacked(Reader& in, int index) {
    Packed p;
    LevelDefinition& level = p.level;
    p.flags = in.Byte();
    level.name = p.flags & kOwnName ? in.Text() : DefaultName(index);
    level.hiidenRings = p.flags & kHidden;
    level.Training = p.flags & kTraining;
    level.NumberOfColor = in.Byte();
    level.NumberOfChildInPole = in.Byte();
    level.extraPoleSlots = in.Byte();
    level.poles.resize(static_cast<size_t>(in.Byte()));
    level.blockers.resize(static_cast<size_t>(in.Byte()));
    for (LevelBlocker& blocker : level.blockers) {
        blocker.FirstPole = in.Byte();
        blocker.SecondPole = in.Byte();
        blocker.index = in.Byte();
    }
    if (p.flags & kGuide) {
        const int guide = in.Byte();
        level.tutorialGuide = LevelMove{guide / 16, guide % 16};
    }
    if (p.flags & kParAlone) {
        const int high = in.Byte();
        level.par = high * 256 + in.Byte();
    }
    if (p.flags & kSolution) p.places.resize(static_cast<size_t>(in.Byte()));

    for (LevelPole& pole : level.poles) {
        const int shape = in.Read(LevelPack::kShapes);
        pole.capacity = shape / 16;
        pole.rings.resize(static_cast<size_t>(shape % 16));
        for (LevelRing& ring : pole.rings) {
            const int half = in.Ring();
            ring.coverGiven = half == kCoverGiven;
            ring.colour = static_cast<ColourEnum>(ring.coverGiven ? in.Ring() : half);
            if (ring.coverGiven) ring.cover = static_cast<ColourEnum>(in.Ring());
        }
    }
    for (int& place : p.places)
        place = in.Place();
    return p;
}

void PutLength(std::vector<unsigned char>& out, size_t length) {
    for (int shift : {16, 8, 0})
        out.push_back(static_cast<unsigned char>(length >> shift));
}

} // namespace

std::optional<std::vector<unsigned char>> PackLevels(std::span<const LevelDefinition> levels,
                                                     std::string& why) {
    Writer out;
    for (size_t i = 0; i < levels.size() && out.why.empty(); ++i) {
        const LevelDefinition& level = levels[i];
        const bool ownName = level.name != DefaultName(static_cast<int>(i));
        const bool solution = !level.solution.empty();
        out.Byte((level.hiidenRings ? kHidden : 0) | (level.Training ? kTraining : 0) |
                     (level.tutorialGuide ? kGuide : 0) | (level.par && !solution ? kParAlone : 0) |
                     (solution ? kSolution : 0) | (ownName ? kOwnName : 0),
                 "the flags");
        if (ownName) {
            out.Byte(static_cast<int>(level.name.size()), "the name's length");
            for (char c : level.name)
                out.Byte(static_cast<unsigned char>(c), "a character");
        }
        out.Byte(level.NumberOfColor, "NumberOfColor");
        out.Byte(level.NumberOfChildInPole, "NumberOfChildInPole");
        out.Byte(level.extraPoleSlots, "extraPoleSlots");
        out.Byte(static_cast<int>(level.poles.size()), "the pole count");
        out.Byte(static_cast<int>(level.blockers.size()), "the blocker count");
        for (const LevelBlocker& blocker : level.blockers) {
            out.Byte(blocker.FirstPole, "FirstPole");
            out.Byte(blocker.SecondPole, "SecondPole");
            out.Byte(blocker.index, "a blocker's index");
        }
        if (level.tutorialGuide)
            out.Byte(level.tutorialGuide->from * 16 + level.tutorialGuide->to, "the guide");
        if (level.par && !solution) {
            out.Byte(*level.par / 256, "the par / 256");
            out.Byte(*level.par % 256, "the par % 256");
        }
        if (solution) out.Byte(static_cast<int>(level.solution.size()), "the solution's move count");

        for (const LevelPole& pole : level.poles) {
            const int rings = static_cast<int>(pole.rings.size());
            out.Put(LevelPack::kShapes, pole.capacity < 16 && rings < 16 ? pole.capacity * 16 + rings : -1,
                    255, "a pole's capacity and ring count");
            for (const LevelRing& ring : pole.rings) {
                if (!KnownColour(ring.colour) || (ring.coverGiven && !KnownColour(ring.cover)))
                    out.why = out.why.empty() ? "a ring's colour is none of the colours" : out.why;
                if (ring.coverGiven) out.Half(LevelPack::kRings, kCoverGiven);
                out.Half(LevelPack::kRings, static_cast<int>(ring.colour));
                if (ring.coverGiven) out.Half(LevelPack::kRings, static_cast<int>(ring.cover));
            }
        }
        puzzle::LevelBoard board(level);
        for (size_t m = 0; m < level.solution.size() && out.why.empty(); ++m) {
            const std::vector<LevelMove> legal = LegalMoves(board);
            size_t place = 0;
            while (place < legal.size() && !(legal[place] == level.solution[m]))
                ++place;
            if (place == legal.size()) {
                out.why = "solution[" + std::to_string(m) + "] is no move on the board it is played on";
                break;
            }
            if (place > 255)
                out.why = "solution[" + std::to_string(m) + "] has more than 255 moves before it";
            out.Place(static_cast<int>(place));
            board.Apply(level.solution[m].from, level.solution[m].to);
        }
        if (!out.why.empty()) out.why = LevelPack::FileName(static_cast<int>(i)) + ": " + out.why;
    }
    if (out.why.empty() && levels.size() > 65535) out.why = "more than 65535 levels";
    if (!out.why.empty()) {
        why = out.why;
        return std::nullopt;
    }
    std::vector<unsigned char> bytes = {static_cast<unsigned char>(levels.size() >> 8),
                                        static_cast<unsigned char>(levels.size())};
    for (int s = 0; s + 1 < LevelPack::kSections; ++s)
        PutLength(bytes, out.sections[static_cast<size_t>(s)].size());
    for (const std::vector<unsigned char>& section : out.sections)
        bytes.insert(bytes.end(), section.begin(), section.end());
    return bytes;
}

LevelPack::LevelPack(std::span<const unsigned char> bytes) {
    if (bytes.size() < kHeaderBytes) return;
    // Each section's bytes; a cut pack's last sections are short or empty.
    size_t at = kHeaderBytes;
    for (int s = 0; s < kSections; ++s) {
        size_t length = bytes.size() - std::min(at, bytes.size());
        if (s + 1 < kSections) {
            const unsigned char* l = &bytes[2 + 3 * static_cast<size_t>(s)];
            length = std::min(length, size_t(l[0]) << 16 | size_t(l[1]) << 8 | l[2]);
        }
        sections_[static_cast<size_t>(s)] = bytes.subspan(std::min(at, bytes.size()), length);
        at += length;
    }
    const int count = bytes[0] * 256 + bytes[1];
    Reader in(sections_, {});
    for (int i = 0; i < count; ++i) {
        const Cursor start = in.at();
        ReadPacked(in, i);
        if (in.spent()) break;
        starts_.push_back(start);
    }
}

LevelParseResult LevelPack::Level(int index) const {
    const std::string file = FileName(index);
    if (index < 0 || index >= size()) return {std::nullopt, {file, "", "no such level in the set"}};
    Reader in(sections_, starts_[static_cast<size_t>(index)]);
    Packed p = ReadPacked(in, index);
    // The level is checked before its moves (covers filled in), which are legal by how they are
    // read: the par is their count.
    LevelParseResult checked = CheckLevel(std::move(p.level), file, false);
    if (!checked.ok() || !(p.flags & kSolution)) return checked;
    LevelDefinition& level = *checked.level;
    level.par = static_cast<int>(p.places.size());
    puzzle::LevelBoard board(level);
    for (size_t m = 0; m < p.places.size(); ++m) {
        const std::vector<LevelMove> legal = LegalMoves(board);
        const size_t place = static_cast<size_t>(p.places[m]);
        if (place >= legal.size())
            return {std::nullopt, {file, "solution[" + std::to_string(m) + "]", "no such move"}};
        level.solution.push_back(legal[place]);
        board.Apply(legal[place].from, legal[place].to);
    }
    return checked;
}

std::string LevelPack::FileName(int index) {
    std::string number = std::to_string(index + 1);
    if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
    return "level-" + number + ".json";
}
