// The deviation grade: depth-first proofs from every board one move off the stored solution,
// sharing what each proof learnt (boards known to win, boards known to lose) across the level.
#include "puzzle/Grade.h"

#include "puzzle/Solver.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace puzzle {

namespace {

// The board as a key: poles the rules cannot tell apart (no closed blocker) are sorted, so a
// move onto either of two empty poles is one board. A closed blocker's poles keep their place.
std::string Key(const LevelBoard& board) {
    std::string fixed;
    std::vector<std::string> free;
    for (int p = 0; p < board.PoleCount(); ++p) {
        const BoardPole& pole = board.Pole(p);
        std::string text;
        text.push_back(static_cast<char>(pole.capacity));
        text.append(reinterpret_cast<const char*>(pole.rings.data()), pole.count);
        text.push_back('\xff');
        if (pole.blocked) {
            fixed.push_back(static_cast<char>(p));
            fixed += text;
        } else {
            free.push_back(std::move(text));
        }
    }
    std::sort(free.begin(), free.end());
    fixed.push_back('\xfe');
    for (const std::string& text : free)
        fixed += text;
    return fixed;
}

enum class Proof { Wins, Loses, Unknown };

class Prover {
  public:
    explicit Prover(const LevelBoard& start) : board_(start) {}

    void KnownToWin(const std::string& key) { wins_.insert(key); }

    // Whether any sequence of moves wins from `start`: a depth-first walk that tries the moves
    // the lower bound likes best first, stopping at a board already known to win.
    Proof Prove(const LevelBoard::Poles& start, uint64_t maxStates) {
        board_.SetPoles(start);
        const std::string startKey = Key(board_);
        if (board_.IsWon() || wins_.count(startKey)) return Proof::Wins;
        if (loses_.count(startKey)) return Proof::Loses;
        std::unordered_set<std::string> seen{startKey};
        std::vector<Frame> path;
        std::vector<std::string> pathKeys{startKey};
        path.push_back(Open(start));
        while (!path.empty()) {
            Frame& frame = path.back();
            if (frame.next == frame.moves.size()) {
                path.pop_back();
                pathKeys.pop_back();
                continue;
            }
            const Move move = frame.moves[frame.next++];
            board_.SetPoles(frame.poles);
            board_.MoveRings(move.from, move.to, move.moved);
            std::string key = Key(board_);
            if (board_.IsWon() || wins_.count(key)) {
                for (std::string& won : pathKeys)
                    wins_.insert(std::move(won));
                return Proof::Wins;
            }
            if (loses_.count(key) || !seen.insert(key).second) continue;
            ++searched_;
            if (seen.size() > maxStates) return Proof::Unknown;
            pathKeys.push_back(std::move(key));
            path.push_back(Open(board_.AllPoles()));
        }
        // Nothing reachable wins: every board this walk met loses as well.
        for (const std::string& lost : seen)
            loses_.insert(lost);
        return Proof::Loses;
    }

    uint64_t Searched() const { return searched_; }

  private:
    struct Move {
        int8_t from, to, moved;
        int bound;
    };
    struct Frame {
        LevelBoard::Poles poles;
        std::vector<Move> moves; // best first
        size_t next = 0;
    };

    Frame Open(const LevelBoard::Poles& poles) {
        Frame frame{poles, {}, 0}; // `poles` may be the board's own: only the copy is read below
        board_.SetPoles(frame.poles);
        const int count = board_.PoleCount();
        for (int from = 0; from < count; ++from) {
            if (board_.Pole(from).count == 0 || board_.IsComplete(from)) continue;
            for (int to = 0; to < count; ++to) {
                if (to == from) continue;
                const int moved = board_.RingsMoved(from, to);
                if (moved == 0) continue;
                board_.MoveRings(from, to, moved);
                frame.moves.push_back({static_cast<int8_t>(from), static_cast<int8_t>(to),
                                       static_cast<int8_t>(moved), LowerBound(board_)});
                board_.SetPoles(frame.poles);
            }
        }
        std::stable_sort(frame.moves.begin(), frame.moves.end(),
                         [](const Move& a, const Move& b) { return a.bound < b.bound; });
        return frame;
    }

    LevelBoard board_;
    std::unordered_set<std::string> wins_, loses_;
    uint64_t searched_ = 0;
};

} // namespace

std::optional<SolutionGrade> GradeSolution(const LevelDefinition& level,
                                           const std::vector<LevelMove>& solution,
                                           const GradeLimits& limits) {
    if (!Replay(level, solution).won) return std::nullopt;
    // The boards along the solution win by the solution itself.
    std::vector<LevelBoard> steps{LevelBoard(level)};
    for (const LevelMove& move : solution) {
        steps.push_back(steps.back());
        steps.back().Apply(move.from, move.to);
    }
    Prover prover(steps.front());
    for (const LevelBoard& step : steps)
        prover.KnownToWin(Key(step));
    SolutionGrade grade;
    grade.par = static_cast<int>(solution.size());
    for (size_t i = 0; i < solution.size(); ++i) {
        const LevelBoard& here = steps[i];
        std::unordered_set<std::string> tried{Key(steps[i + 1])};
        int deviations = 0, losing = 0;
        for (int from = 0; from < here.PoleCount(); ++from) {
            for (int to = 0; to < here.PoleCount(); ++to) {
                if (to == from || here.IsComplete(from)) continue;
                LevelBoard next = here;
                if (next.Apply(from, to) == 0 || !tried.insert(Key(next)).second) continue;
                ++deviations;
                const Proof proof = prover.Prove(next.AllPoles(), limits.maxStatesPerSearch);
                losing += proof == Proof::Loses ? 1 : 0;
                grade.unknownDeviations += proof == Proof::Unknown ? 1 : 0;
            }
        }
        grade.deviations += deviations;
        grade.losingDeviations += losing;
        if (i == 0) grade.firstMoveTraps = losing;
        if (deviations > 0 && losing == deviations) ++grade.forcedMoves;
    }
    grade.statesSearched = prover.Searched();
    return grade;
}

} // namespace puzzle
