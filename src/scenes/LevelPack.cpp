// Packing the level set into bytes and reading it back.
//
// Layout, one byte a value unless told: the level count (two bytes, high first), then per level
//   flags            1 hiidenRings, 2 Training, 4 tutorialGuide, 8 a par given alone (no
//                    solution), 16 a solution (its par is its length), 32 a name other than
//                    "Level N" for the N-th level of the set
//   the name         (flag 32) its length, then its characters
//   NumberOfColor, NumberOfChildInPole, extraPoleSlots, the pole count
//   each pole        capacity * 16 + ring count, then each ring bottom first: its colour's
//                    ColourEnum value, + 16 when its cover is given, the cover's value next
//   the blocker count, then each blocker's FirstPole, SecondPole and index
//   the guide        (flag 4) from * 16 + to
//   the par          (flag 8) two bytes, high first
//   the solution     (flag 16) the move count, then each move as its place among the moves
//                    the board allows at that point of the solution (every pole from, in pole
//                    order, to every pole to), which takes fewer values than the poles' pairs
//                    and so packs tighter
// Every value the layout keeps in a byte is checked as the level is packed; the level's own
// rules are checked (CheckLevel) as it is read back, so a bad pack is refused as a bad file is.
#include "scenes/LevelPack.h"

#include "puzzle/LevelBoard.h"

namespace {

enum Flags : int {
    kHidden = 1,
    kTraining = 2,
    kGuide = 4,
    kParAlone = 8,
    kSolution = 16,
    kOwnName = 32,
};

std::string DefaultName(int index) {
    return "Level " + std::to_string(index + 1);
}

// The moves the board allows, in the order their places count.
std::vector<LevelMove> LegalMoves(const puzzle::LevelBoard& board) {
    std::vector<LevelMove> moves;
    for (int from = 0; from < board.PoleCount(); ++from)
        for (int to = 0; to < board.PoleCount(); ++to)
            if (board.RingsMoved(from, to) > 0) moves.push_back({from, to});
    return moves;
}

class Writer {
  public:
    std::vector<unsigned char> bytes;
    std::string why; // the first value that does not fit

    void Byte(int value, const char* what) {
        if (value < 0 || value > 255) {
            if (why.empty())
                why = std::string(what) + " is " + std::to_string(value) + ", more than a byte holds";
            return;
        }
        bytes.push_back(static_cast<unsigned char>(value));
    }
    void Text(const std::string& text, const char* what) {
        Byte(static_cast<int>(text.size()), what);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
};

class Reader {
  public:
    Reader(std::span<const unsigned char> bytes, size_t at) : bytes_(bytes), at_(at) {}
    // Past the end every read is 0 and the reader is spent.
    int Byte() {
        if (at_ >= bytes_.size()) {
            spent_ = true;
            return 0;
        }
        return bytes_[at_++];
    }
    std::string Text() {
        const size_t n = static_cast<size_t>(Byte());
        if (spent_ || at_ + n > bytes_.size()) {
            spent_ = true;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), n);
        at_ += n;
        return text;
    }
    bool spent() const { return spent_; }
    size_t at() const { return at_; }

  private:
    std::span<const unsigned char> bytes_;
    size_t at_;
    bool spent_ = false;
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
    for (LevelPole& pole : level.poles) {
        const int shape = in.Byte();
        pole.capacity = shape / 16;
        pole.rings.resize(static_cast<size_t>(shape % 16));
        for (LevelRing& ring : pole.rings) {
            const int value = in.Byte();
            ring.colour = static_cast<ColourEnum>(value % 16);
            ring.coverGiven = value & 16;
            if (ring.coverGiven) ring.cover = static_cast<ColourEnum>(in.Byte());
        }
    }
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
    if (p.flags & kSolution) {
        p.places.resize(static_cast<size_t>(in.Byte()));
        for (int& place : p.places)
            place = in.Byte();
    }
    return p;
}

} // namespace

std::optional<std::vector<unsigned char>> PackLevels(std::span<const LevelDefinition> levels,
                                                     std::string& why) {
    Writer out;
    out.Byte(static_cast<int>(levels.size()) / 256, "the level count / 256");
    out.Byte(static_cast<int>(levels.size()) % 256, "the level count % 256");
    for (size_t i = 0; i < levels.size() && out.why.empty(); ++i) {
        const LevelDefinition& level = levels[i];
        const bool ownName = level.name != DefaultName(static_cast<int>(i));
        const bool solution = !level.solution.empty();
        out.Byte((level.hiidenRings ? kHidden : 0) | (level.Training ? kTraining : 0) |
                     (level.tutorialGuide ? kGuide : 0) | (level.par && !solution ? kParAlone : 0) |
                     (solution ? kSolution : 0) | (ownName ? kOwnName : 0),
                 "the flags");
        if (ownName) out.Text(level.name, "the name's length");
        out.Byte(level.NumberOfColor, "NumberOfColor");
        out.Byte(level.NumberOfChildInPole, "NumberOfChildInPole");
        out.Byte(level.extraPoleSlots, "extraPoleSlots");
        out.Byte(static_cast<int>(level.poles.size()), "the pole count");
        for (const LevelPole& pole : level.poles) {
            if ((pole.capacity < 0 || pole.capacity > 15 || pole.rings.size() > 15) && out.why.empty())
                out.why = "a pole has more than 15 slots or rings";
            out.Byte(pole.capacity * 16 + static_cast<int>(pole.rings.size()), "a pole's capacity and rings");
            for (const LevelRing& ring : pole.rings) {
                out.Byte(static_cast<int>(ring.colour) + (ring.coverGiven ? 16 : 0), "a ring");
                if (ring.coverGiven) out.Byte(static_cast<int>(ring.cover), "a cover");
            }
        }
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
        if (solution) {
            out.Byte(static_cast<int>(level.solution.size()), "the solution's move count");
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
                out.Byte(static_cast<int>(place), "a move's place");
                board.Apply(level.solution[m].from, level.solution[m].to);
            }
        }
        if (!out.why.empty()) out.why = LevelPack::FileName(static_cast<int>(i)) + ": " + out.why;
    }
    if (!out.why.empty()) {
        why = out.why;
        return std::nullopt;
    }
    return std::move(out.bytes);
}

LevelPack::LevelPack(std::span<const unsigned char> bytes) : bytes_(bytes) {
    Reader in(bytes, 0);
    const int high = in.Byte();
    const int count = high * 256 + in.Byte();
    for (int i = 0; i < count && !in.spent(); ++i) {
        const size_t start = in.at();
        ReadPacked(in, i);
        if (!in.spent()) starts_.push_back(start);
    }
}

LevelParseResult LevelPack::Level(int index) const {
    const std::string file = FileName(index);
    if (index < 0 || index >= size()) return {std::nullopt, {file, "", "no such level in the set"}};
    Reader in(bytes_, starts_[static_cast<size_t>(index)]);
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
