// The `solve` command: proves the par of level files and prints one shortest solution.
//
//   solve [--json] [--write] [--max-states N] FILE...
//
// --write stores the par and the solution in each solved file. The exit status is 1 when a
// file is refused, not proven, or its stored par differs from the one found.
#include "Progress.h"
#include "puzzle/Solver.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using tools::Progress;

// Joins the moves as from>to pairs with single spaces: moves {0, 2} and {1, 0} give "0>2 1>0". The
// space goes in only once the text has something in it, so there is none at either end, and no
// moves give an empty string.
std::string MovesText(const std::vector<LevelMove>& moves) {
    std::string text;
    for (const LevelMove& move : moves) {
        if (!text.empty()) text.push_back(' ');
        text.append(std::to_string(move.from));
        text.push_back('>');
        text.append(std::to_string(move.to));
    }
    return text;
}

} // namespace

// Takes the files one at a time through load, solve, optional rewrite and report. A bad file is
// counted and the loop goes on, so one refusal does not hide the results of the rest.
int main(int argc, char** argv) {
    bool asJson = false, write = false;
    puzzle::SolveLimits limits = puzzle::kToolBudget;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json") {
            asJson = true;
        } else if (arg == "--write") {
            write = true;
        } else if (arg == "--max-states" && i + 1 < argc) {
            limits.maxStates = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--help" || arg == "-h" || (!arg.empty() && arg[0] == '-')) {
            // A --max-states with nothing after it lands here too, since the branch above needs a
            // following argument. Asking for help exits with 0, an unusable option with 2.
            std::fprintf(stderr, "usage: solve [--json] [--write] [--max-states N] FILE...\n");
            return arg == "--help" || arg == "-h" ? 0 : 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: solve [--json] [--write] [--max-states N] FILE...\n");
        return 2;
    }
    const bool showProgress = files.size() > 1 && isatty(STDERR_FILENO);
    nlohmann::json report = nlohmann::json::array();
    int failures = 0;
    for (size_t f = 0; f < files.size(); ++f) {
        const std::string& path = files[f];
        LevelParseResult parsed = LoadLevelFile(path);
        if (!parsed.ok()) {
            ++failures;
            if (asJson)
                report.push_back({{"file", path}, {"error", parsed.error.message()}});
            else
                std::printf("%s\n", parsed.error.message().c_str());
            if (showProgress) Progress(f + 1, files.size());
            continue;
        }
        // A reference, not a copy: the par and solution set below go into the parsed level that
        // WriteLevel turns back into text.
        LevelDefinition& level = *parsed.level;
        // The steady clock cannot jump when the system time is changed, and only the solving is
        // timed, not loading or writing.
        const auto begin = std::chrono::steady_clock::now();
        const puzzle::SolveResult result = puzzle::SolveLevel(level, limits);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        const bool solved = result.verdict == puzzle::Verdict::Solved;
        const int par = static_cast<int>(result.moves.size());
        // Worked out before --write replaces level.par. A stored 12 against a found 10 differs; a
        // file with no stored par never does.
        const bool parDiffers = solved && level.par && *level.par != par;
        // With --write a differing par is no failure, because it is about to be replaced. A solved
        // level being written is therefore not counted here, and a failed write below counts the
        // file once.
        if (!solved || (parDiffers && !write)) ++failures;
        // Opening with trunc discards the old contents, so a level without a proven solution must
        // not get this far.
        if (solved && write) {
            level.par = par;
            level.solution = result.moves;
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << WriteLevel(level);
            if (!out) {
                ++failures;
                std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            }
        }
        if (asJson) {
            nlohmann::json entry = {{"file", path},
                                    {"name", level.name},
                                    {"verdict", puzzle::VerdictName(result.verdict)},
                                    {"statesExplored", result.statesExplored},
                                    {"statesStored", result.statesStored},
                                    {"peakBytes", result.peakBytes},
                                    {"seconds", seconds}};
            // Unsolved entries carry neither key, as the move count means nothing without a
            // solution. Each move becomes a pair, so 0>2 is stored as [0, 2].
            if (solved) {
                entry["par"] = par;
                nlohmann::json moves = nlohmann::json::array();
                for (const LevelMove& move : result.moves)
                    moves.push_back({move.from, move.to});
                entry["solution"] = moves;
            }
            if (level.par) entry["storedPar"] = *level.par;
            report.push_back(entry);
        } else {
            std::printf("%s: %s", path.c_str(), puzzle::VerdictName(result.verdict));
            if (solved) std::printf(", par %d", par);
            if (parDiffers) std::printf(" (the file says %d)", *level.par);
            std::printf(", %llu states explored, %.2f s\n",
                        static_cast<unsigned long long>(result.statesExplored), seconds);
            if (solved) std::printf("  moves: %s\n", MovesText(result.moves).c_str());
        }
        if (showProgress) Progress(f + 1, files.size());
    }
    // Printed once after the loop, so that stdout holds a single JSON array; write errors go to
    // stderr and stay out of it.
    if (asJson) std::printf("%s\n", report.dump(2).c_str());
    return failures == 0 ? 0 : 1;
}
