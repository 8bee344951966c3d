// The level solver: A* with a consistent lower bound over canonical, bit-packed board states.
//
// A state is the ring stacks with the poles that the rules cannot tell apart sorted into one
// order, packed to a few bits per slot, plus one bit per blocker that has opened. States are
// stored whole (no hash-only duplicates), in fixed-size chunks; an open-addressing table of
// state numbers, each beside 32 bits of its hash so that a probe rarely touches a state, finds
// duplicates. The frontier is a bucket queue by f = g + h, then h, newest first.
#include "puzzle/Solver.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace puzzle {

const char* VerdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Solved:
        return "solved";
    case Verdict::Unsolvable:
        return "unsolvable";
    case Verdict::Unknown:
        return "unknown";
    }
    return "unknown";
}

int LowerBound(const LevelBoard& board) {
    const int n = board.NumberOfChildInPole();
    int runs = 0;
    std::array<int, kColourCount> rings{}, bottoms{};
    for (int p = 0; p < board.PoleCount(); ++p) {
        const BoardPole& pole = board.Pole(p);
        for (int i = 0; i < pole.count; ++i) {
            const ColourEnum colour = board.TrueColour(pole.rings[static_cast<size_t>(i)]);
            ++rings[static_cast<size_t>(colour)];
            if (i == 0 || colour != board.TrueColour(pole.rings[static_cast<size_t>(i - 1)])) ++runs;
        }
        if (pole.count > 0 && pole.capacity == n)
            ++bottoms[static_cast<size_t>(board.TrueColour(pole.rings[0]))];
    }
    int deficit = 0;
    for (int c = 0; c < kColourCount; ++c)
        deficit += std::max(0, rings[static_cast<size_t>(c)] / n - bottoms[static_cast<size_t>(c)]);
    return std::max(0, runs - board.NumberOfColor()) + deficit;
}

namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr uint64_t kEmptySlot = ~uint64_t{0}; // a table entry: hash tag << 32 | state number
constexpr uint32_t kChunkStates = 1u << 16;

// One class of interchangeable poles and what a pole of it is.
struct PoleTemplate {
    int classKey = 0;
    uint8_t capacity = 0;
    int8_t blocker = -1;
    bool blocked = false;
    int8_t blockedIndex = -1;
};

class Search {
  public:
    Search(const LevelBoard& start, const SolveLimits& limits) : start_(start), limits_(limits) {
        poleCount_ = start.PoleCount();
        // Blockers, and the alphabet of ring codes that can occur (hidden ones uncover to
        // their own colour, which is a ring colour of the level too).
        for (int p = 0; p < poleCount_; ++p) {
            const BoardPole& pole = start.Pole(p);
            blockerCount_ = std::max(blockerCount_, pole.blocker + 1);
            for (int i = 0; i < pole.count; ++i) {
                const RingCode code = pole.rings[static_cast<size_t>(i)];
                AddSymbol(code);
                AddSymbol(static_cast<RingCode>(start.TrueColour(code)));
            }
        }
        blockerCapacities_.resize(static_cast<size_t>(blockerCount_));
        for (int p = 0; p < poleCount_; ++p) {
            const BoardPole& pole = start.Pole(p);
            if (pole.blocker >= 0)
                blockerCapacities_[static_cast<size_t>(pole.blocker)]
                                  [p == std::min<int>(p, pole.connected) ? 0 : 1] = pole.capacity;
        }
        bits_ = 1;
        while ((1 << bits_) <= symbolCount_)
            ++bits_;
        int totalSlots = 0;
        for (int p = 0; p < poleCount_; ++p)
            totalSlots += start.Pole(p).capacity;
        stride_ = static_cast<size_t>((blockerCount_ + totalSlots * bits_ + 7) / 8);
        stride_ = (stride_ + 3) & ~size_t{3};
        // The pole order of a state is fixed by which blockers have opened.
        templates_.resize(size_t{1} << blockerCount_);
        for (uint32_t mask = 0; mask < templates_.size(); ++mask) {
            std::vector<PoleTemplate>& list = templates_[mask];
            for (int p = 0; p < poleCount_; ++p) {
                const BoardPole& pole = start.Pole(p);
                list.push_back(TemplateOf(pole, pole.blocker >= 0 && !(mask & (1u << pole.blocker))));
            }
            // A stable insertion sort by class: a handful of poles, and std::stable_sort's merge
            // machinery would cost more code than the whole search loop.
            for (size_t i = 1; i < list.size(); ++i) {
                const PoleTemplate value = list[i];
                size_t j = i;
                for (; j > 0 && value.classKey < list[j - 1].classKey; --j)
                    list[j] = list[j - 1];
                list[j] = value;
            }
        }
    }

    SolveResult Run() {
        SolveResult result;
        LevelBoard board = start_;
        if (board.IsWon()) {
            result.verdict = Verdict::Solved;
            return result;
        }
        std::vector<uint8_t> key(stride_);
        Pack(board, key.data());
        table_.assign(1024, kEmptySlot);
        const int h0 = LowerBound(board);
        if (Insert(key.data(), kNone, 0, h0) == kNone) {
            Finish(result);
            return result; // not even the start fits the budget: unknown
        }
        Push(h0, 0);

        std::vector<uint8_t> next(stride_);
        std::array<std::array<ColourEnum, kMaxCapacity>, kMaxBoardPoles> colours;
        std::array<RingRules::PoleView, kMaxBoardPoles> views;
        std::array<bool, kMaxBoardPoles> complete;
        std::array<int, kMaxBoardPoles> group;
        std::array<int, kMaxBoardPoles> open;
        uint32_t goal = kNone;

        while (goal == kNone) {
            uint32_t state = kNone;
            while (lowest_ < buckets_.size()) {
                std::vector<uint32_t>& bucket = buckets_[lowest_];
                if (bucket.empty()) {
                    ++lowest_;
                    continue;
                }
                state = bucket.back();
                bucket.pop_back();
                if (Key(G(state) + H(state), state) == lowest_) break; // else a better path reached it later
                state = kNone;
            }
            if (state == kNone) {
                result.verdict = Verdict::Unsolvable;
                break;
            }
            Unpack(StateBytes(state), board);
            const int g = G(state) + 1;
            for (int p = 0; p < poleCount_; ++p) {
                views[static_cast<size_t>(p)] = board.View(p, colours[static_cast<size_t>(p)]);
                complete[static_cast<size_t>(p)] = RingRules::CheckWinningCondition(
                    views[static_cast<size_t>(p)], board.NumberOfChildInPole());
                group[static_cast<size_t>(p)] = complete[static_cast<size_t>(p)]
                                                    ? 0
                                                    : RingRules::checkRings(views[static_cast<size_t>(p)]);
            }
            // Popped in order of f = g + h with a consistent bound: the first goal popped is a
            // shortest one.
            if (std::count(complete.begin(), complete.begin() + poleCount_, true) == board.NumberOfColor()) {
                goal = state;
                break;
            }
            ++result.statesExplored;
            // Only a pole with a free slot can take a ring; on most boards few have one.
            int openCount = 0;
            for (int p = 0; p < poleCount_; ++p)
                if (!complete[static_cast<size_t>(p)] && board.Pole(p).count < board.Pole(p).capacity)
                    open[static_cast<size_t>(openCount++)] = p;
            for (int from = 0; from < poleCount_; ++from) {
                const int lifted = group[static_cast<size_t>(from)];
                if (lifted == 0) continue;
                const BoardPole& source = board.Pole(from);
                const ColourEnum top = views[static_cast<size_t>(from)].top();
                int lastEmptyClass = -1; // empty poles of one class give one state: try the first
                for (int k = 0; k < openCount; ++k) {
                    const int to = open[static_cast<size_t>(k)];
                    if (to == from) continue;
                    const BoardPole& target = board.Pole(to);
                    const int classKey = templates_[mask_][static_cast<size_t>(to)].classKey;
                    if (target.count == 0) {
                        if (classKey == lastEmptyClass) continue;
                        lastEmptyClass = classKey;
                        // A whole unbarred pole onto an empty one of its class changes nothing.
                        if (!source.blocked && lifted == source.count &&
                            templates_[mask_][static_cast<size_t>(from)].classKey == classKey)
                            continue;
                    }
                    const int moved = RingRules::RingsNeedToMove(
                        RingRules::CheckAvailable(views[static_cast<size_t>(to)], top), lifted);
                    if (moved <= 0) continue;
                    // The move is played on the board itself and taken back: it touches the two
                    // poles and the blocker's other pole only.
                    const int connected = source.connected;
                    const BoardPole savedFrom = source, savedTo = target;
                    const BoardPole savedConnected = connected >= 0 ? board.Pole(connected) : BoardPole{};
                    board.MoveRings(from, to, moved);
                    Pack(board, next.data());
                    const uint32_t found = Find(next.data());
                    const int h = found == kNone ? LowerBound(board) : 0;
                    if (connected >= 0) board.MutablePole(connected) = savedConnected;
                    board.MutablePole(to) = savedTo;
                    board.MutablePole(from) = savedFrom;
                    if (found != kNone) {
                        if (g < G(found)) { // reached again by a shorter path before it was expanded
                            Chunk(found).g[found % kChunkStates] = static_cast<uint16_t>(g);
                            Chunk(found).parent[found % kChunkStates] = state;
                            Push(g + H(found), found);
                        }
                        continue;
                    }
                    const uint32_t added = Insert(next.data(), state, g, h);
                    if (added == kNone) {
                        result.verdict = Verdict::Unknown;
                        Finish(result);
                        return result;
                    }
                    Push(g + h, added);
                }
            }
        }
        if (goal != kNone) {
            result.verdict = Verdict::Solved;
            result.moves = Reconstruct(goal);
        }
        Finish(result);
        return result;
    }

  private:
    struct StateChunk {
        std::unique_ptr<uint8_t[]> bytes;
        std::unique_ptr<uint32_t[]> parent;
        std::unique_ptr<uint16_t[]> g;
        std::unique_ptr<uint8_t[]> h;
    };

    const LevelBoard& start_;
    SolveLimits limits_;
    int poleCount_ = 0;
    int blockerCount_ = 0;
    int bits_ = 4;
    size_t stride_ = 0;
    std::array<uint8_t, 256> symbolOf_{};
    std::array<RingCode, 256> codeOf_{};
    int symbolCount_ = 0;
    std::vector<std::vector<PoleTemplate>> templates_;
    std::vector<std::array<int, 2>> blockerCapacities_;
    uint32_t mask_ = 0; // the blocker mask of the state last unpacked
    std::vector<StateChunk> chunks_;
    uint32_t stateCount_ = 0;
    std::vector<uint64_t> table_;
    std::vector<std::vector<uint32_t>> buckets_;
    size_t lowest_ = 0;
    uint64_t bucketEntries_ = 0;
    uint64_t peakBytes_ = 0;

    void AddSymbol(RingCode code) {
        if (symbolOf_[code] != 0) return;
        symbolOf_[code] = static_cast<uint8_t>(++symbolCount_);
        codeOf_[static_cast<size_t>(symbolCount_)] = code;
    }

    // Plain poles fall into classes by capacity; the poles of a closed blocker form a class of
    // their own (one class for both when their capacities agree).
    int ClassKey(int capacity, bool closed, int blocker) const {
        if (!closed) return capacity;
        const auto& caps = blockerCapacities_[static_cast<size_t>(blocker)];
        const int side = caps[0] == caps[1] ? 0 : (capacity == std::min(caps[0], caps[1]) ? 0 : 1);
        return 64 + blocker * 2 + side;
    }

    PoleTemplate TemplateOf(const BoardPole& pole, bool closed) const {
        PoleTemplate t;
        t.capacity = pole.capacity;
        t.classKey = ClassKey(pole.capacity, closed, pole.blocker);
        if (closed) {
            t.blocker = pole.blocker;
            t.blocked = true;
            t.blockedIndex = pole.blockedIndex;
        }
        return t;
    }

    StateChunk& Chunk(uint32_t state) { return chunks_[state / kChunkStates]; }
    uint8_t* StateBytes(uint32_t state) {
        return Chunk(state).bytes.get() + (state % kChunkStates) * stride_;
    }
    int G(uint32_t state) { return Chunk(state).g[state % kChunkStates]; }
    int H(uint32_t state) { return Chunk(state).h[state % kChunkStates]; }

    uint64_t Bytes() const {
        // 64-bit sums: size_t is 32 bits in the web build.
        return uint64_t{chunks_.size()} * kChunkStates * (stride_ + 4 + 2 + 1) +
               uint64_t{table_.capacity()} * 8 + bucketEntries_ * 4 +
               uint64_t{buckets_.capacity()} * sizeof(std::vector<uint32_t>);
    }

    // The frontier's order: by f, and within one f the state nearest the goal by the bound
    // first (the last layer before a win is then mostly skipped).
    size_t Key(int f, uint32_t state) {
        return static_cast<size_t>(f) * 64 + static_cast<size_t>(std::min(H(state), 63));
    }

    void Push(int f, uint32_t state) {
        const size_t key = Key(f, state);
        if (key >= buckets_.size()) buckets_.resize(key + 1);
        buckets_[key].push_back(state);
        lowest_ = std::min(lowest_, key);
        ++bucketEntries_;
    }

    // The canonical form: closed-blocker poles by blocker, then the others by capacity, and
    // within a class by their rings. The packed bytes are the state's identity.
    void Pack(const LevelBoard& board, uint8_t* out) {
        // Closed poles carry their blocker; a blocker none of whose poles is closed has opened.
        uint32_t mask = (1u << blockerCount_) - 1;
        // One number orders a pole: its class, then its rings bottom first as bytes of
        // (code + 1), so that a pole that is a prefix of another sorts first.
        std::array<std::pair<uint64_t, uint64_t>, kMaxBoardPoles> order;
        for (int p = 0; p < poleCount_; ++p) {
            const BoardPole& pole = board.Pole(p);
            if (pole.blocked) mask &= ~(1u << pole.blocker);
            // All slots at once: each code plus one (codes stay far below 255, so no carry),
            // the empty slots masked to zero, bottom ring in the highest byte.
            uint64_t slots;
            std::memcpy(&slots, pole.rings.data(), sizeof slots);
            const uint64_t used = pole.count >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * pole.count)) - 1;
            const uint64_t rings = ByteSwap((slots + 0x0101010101010101ull) & used);
            order[static_cast<size_t>(p)] = {uint64_t(ClassKey(pole.capacity, pole.blocked, pole.blocker))
                                                     << 32 |
                                                 static_cast<uint32_t>(p),
                                             rings};
        }
        const auto less = [](const std::pair<uint64_t, uint64_t>& a, const std::pair<uint64_t, uint64_t>& b) {
            if (a.first >> 32 != b.first >> 32) return a.first < b.first;
            if (a.second != b.second) return a.second < b.second;
            return a.first < b.first; // equal poles keep their order
        };
        for (int i = 1; i < poleCount_; ++i) { // insertion sort: few poles, mostly in order
            const auto value = order[static_cast<size_t>(i)];
            int j = i;
            while (j > 0 && less(value, order[static_cast<size_t>(j - 1)])) {
                order[static_cast<size_t>(j)] = order[static_cast<size_t>(j - 1)];
                --j;
            }
            order[static_cast<size_t>(j)] = value;
        }
        std::memset(out, 0, stride_);
        // Bits gather in a 64-bit word that is written out 32 bits at a time (the stride is a
        // whole number of such words).
        uint64_t word = mask;
        int filled = blockerCount_;
        size_t at = 0;
        for (int i = 0; i < poleCount_; ++i) {
            const BoardPole& pole =
                board.Pole(static_cast<int>(static_cast<uint32_t>(order[static_cast<size_t>(i)].first)));
            for (int slot = 0; slot < pole.count; ++slot) {
                word |= uint64_t{symbolOf_[pole.rings[static_cast<size_t>(slot)]]} << filled;
                filled += bits_;
                if (filled >= 32) {
                    PutWord(out + at, static_cast<uint32_t>(word));
                    at += 4;
                    word >>= 32;
                    filled -= 32;
                }
            }
            // Empty slots are zero bits.
            filled += bits_ * (pole.capacity - pole.count);
            while (filled >= 32) {
                PutWord(out + at, static_cast<uint32_t>(word));
                at += 4;
                word >>= 32;
                filled -= 32;
            }
        }
        if (filled > 0) PutWord(out + at, static_cast<uint32_t>(word));
    }

    static void PutWord(uint8_t* out, uint32_t value) {
        for (int k = 0; k < 4; ++k)
            out[k] = static_cast<uint8_t>(value >> (8 * k));
    }

    static uint64_t ByteSwap(uint64_t value) {
        value = (value & 0x00000000FFFFFFFFull) << 32 | (value & 0xFFFFFFFF00000000ull) >> 32;
        value = (value & 0x0000FFFF0000FFFFull) << 16 | (value & 0xFFFF0000FFFF0000ull) >> 16;
        return (value & 0x00FF00FF00FF00FFull) << 8 | (value & 0xFF00FF00FF00FF00ull) >> 8;
    }

    void Unpack(const uint8_t* in, LevelBoard& board) {
        uint64_t word = 0;
        int filled = 0;
        size_t at = 0;
        const auto get = [&](int width) {
            while (filled < width) {
                word |= uint64_t{in[at++]} << filled;
                filled += 8;
            }
            const uint32_t value = static_cast<uint32_t>(word & ((uint64_t{1} << width) - 1));
            word >>= width;
            filled -= width;
            return value;
        };
        mask_ = get(blockerCount_);
        const std::vector<PoleTemplate>& list = templates_[mask_];
        LevelBoard::Poles poles{};
        std::array<int, kMaxBoardPoles> firstOfBlocker;
        firstOfBlocker.fill(-1);
        for (int i = 0; i < poleCount_; ++i) {
            const PoleTemplate& t = list[static_cast<size_t>(i)];
            BoardPole& pole = poles[static_cast<size_t>(i)];
            pole.capacity = t.capacity;
            pole.blocker = t.blocker;
            pole.blocked = t.blocked;
            pole.blockedIndex = t.blockedIndex;
            pole.count = 0;
            for (int s = 0; s < t.capacity; ++s) {
                const uint32_t symbol = get(bits_);
                if (symbol != 0) pole.rings[static_cast<size_t>(pole.count++)] = codeOf_[symbol];
            }
            if (t.blocked) {
                int& first = firstOfBlocker[static_cast<size_t>(t.blocker)];
                if (first < 0) {
                    first = i;
                } else {
                    pole.connected = static_cast<int8_t>(first);
                    poles[static_cast<size_t>(first)].connected = static_cast<int8_t>(i);
                }
            }
        }
        board.SetPoles(poles);
    }

    static uint64_t HashBytes(const uint8_t* bytes, size_t size) {
        uint64_t hash = 0x9E3779B97F4A7C15ull ^ size;
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 32;
        }
        for (; i < size; ++i)
            hash = (hash ^ bytes[i]) * 0x100000001B3ull;
        hash ^= hash >> 29;
        hash *= 0xC4CEB9FE1A85EC53ull;
        return hash ^ (hash >> 32);
    }

    static uint32_t Tag(const uint8_t* key, size_t size) {
        return static_cast<uint32_t>(HashBytes(key, size) >> 32);
    }

    uint32_t Find(const uint8_t* key) {
        const uint32_t tag = Tag(key, stride_);
        const size_t mask = table_.size() - 1;
        for (size_t slot = tag & mask;; slot = (slot + 1) & mask) {
            const uint64_t entry = table_[slot];
            if (entry == kEmptySlot) return kNone;
            const uint32_t state = static_cast<uint32_t>(entry);
            if (static_cast<uint32_t>(entry >> 32) == tag &&
                std::memcmp(StateBytes(state), key, stride_) == 0)
                return state;
        }
    }

    // Stores a new state; kNone when the budget is spent.
    uint32_t Insert(const uint8_t* key, uint32_t parent, int g, int h) {
        if (stateCount_ >= limits_.maxStates || stateCount_ == kNone - 1) return kNone;
        if ((uint64_t{stateCount_} + 1) * 10 > uint64_t{table_.size()} * 7) {
            if (Bytes() + uint64_t{table_.size()} * 16 > limits_.maxBytes) return kNone;
            Grow();
        }
        if (stateCount_ % kChunkStates == 0) {
            if (Bytes() + uint64_t{kChunkStates} * (stride_ + 7) > limits_.maxBytes) return kNone;
            StateChunk chunk;
            chunk.bytes.reset(new uint8_t[kChunkStates * stride_]);
            chunk.parent.reset(new uint32_t[kChunkStates]);
            chunk.g.reset(new uint16_t[kChunkStates]);
            chunk.h.reset(new uint8_t[kChunkStates]);
            chunks_.push_back(std::move(chunk));
        }
        const uint32_t state = stateCount_++;
        std::memcpy(StateBytes(state), key, stride_);
        Chunk(state).parent[state % kChunkStates] = parent;
        Chunk(state).g[state % kChunkStates] = static_cast<uint16_t>(g);
        Chunk(state).h[state % kChunkStates] = static_cast<uint8_t>(std::min(h, 255));
        const uint32_t tag = Tag(key, stride_);
        const size_t mask = table_.size() - 1;
        size_t slot = tag & mask;
        while (table_[slot] != kEmptySlot)
            slot = (slot + 1) & mask;
        table_[slot] = uint64_t{tag} << 32 | state;
        peakBytes_ = std::max(peakBytes_, Bytes());
        return state;
    }

    // The tags place the entries again: no state is read.
    void Grow() {
        std::vector<uint64_t> bigger(table_.size() * 2, kEmptySlot);
        peakBytes_ = std::max(peakBytes_, Bytes() + uint64_t{bigger.size()} * 8);
        const size_t mask = bigger.size() - 1;
        for (uint64_t entry : table_) {
            if (entry == kEmptySlot) continue;
            size_t slot = static_cast<uint32_t>(entry >> 32) & mask;
            while (bigger[slot] != kEmptySlot)
                slot = (slot + 1) & mask;
            bigger[slot] = entry;
        }
        table_.swap(bigger);
    }

    // Walks the parents back, then finds the real pole pair of each step from the start board.
    std::vector<LevelMove> Reconstruct(uint32_t goal) {
        std::vector<uint32_t> path;
        for (uint32_t s = goal; s != kNone; s = Chunk(s).parent[s % kChunkStates])
            path.push_back(s);
        std::reverse(path.begin(), path.end());
        std::vector<LevelMove> moves;
        LevelBoard board = start_;
        std::vector<uint8_t> key(stride_);
        for (size_t i = 1; i < path.size(); ++i) {
            bool found = false;
            for (int from = 0; from < poleCount_ && !found; ++from) {
                for (int to = 0; to < poleCount_ && !found; ++to) {
                    LevelBoard next = board;
                    if (next.Apply(from, to) == 0) continue;
                    Pack(next, key.data());
                    if (std::memcmp(key.data(), StateBytes(path[i]), stride_) != 0) continue;
                    moves.push_back({from, to});
                    board = next;
                    found = true;
                }
            }
            if (!found) return {}; // cannot happen: every stored edge is a real move
        }
        return moves;
    }

    void Finish(SolveResult& result) {
        result.statesStored = stateCount_;
        result.peakBytes = std::max(peakBytes_, Bytes());
    }
};

} // namespace

SolveResult Solve(const LevelBoard& start, const SolveLimits& limits) {
    return Search(start, limits).Run();
}

LevelBoard WithExtraPole(const LevelBoard& board, int capacity) {
    LevelBoard withPole = board;
    withPole.ShowExtraPole(capacity);
    return withPole;
}

SolveResult SolveLevel(const LevelDefinition& level, const SolveLimits& limits) {
    const LevelBoard start(level);
    SolveResult best = Solve(start, limits);
    if (!level.tutorialGuide || best.verdict != Verdict::Solved) return best;
    LevelBoard guided = start;
    if (guided.Apply(level.tutorialGuide->from, level.tutorialGuide->to) == 0) {
        best.verdict = Verdict::Unknown; // the guided move is not a move at all
        best.moves.clear();
        return best;
    }
    SolveResult rest = Solve(guided, limits);
    rest.statesExplored += best.statesExplored;
    rest.statesStored += best.statesStored;
    rest.peakBytes = std::max(rest.peakBytes, best.peakBytes);
    if (rest.verdict != Verdict::Solved || rest.moves.size() + 1 != best.moves.size()) {
        rest.verdict = rest.verdict == Verdict::Unsolvable ? Verdict::Unsolvable : Verdict::Unknown;
        rest.moves.clear();
        return rest;
    }
    rest.moves.insert(rest.moves.begin(), *level.tutorialGuide);
    return rest;
}

} // namespace puzzle
