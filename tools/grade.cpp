// The `grade` command: each level's par proven, then every board along its stored solution and
// every move away from it proven winnable or lost.
//
//   grade [--json] [--write] [--max-states N] PATH...
//
// A PATH that is a folder stands for its level files (*.json) in name order. --write stores
// the grade in each file's grade section. The exit status is 1 when a file is refused, its
// par is not proven or differs from the stored one, or a deviation is left unknown.
#include "puzzle/Grade.h"
#include "Progress.h"
#include "puzzle/Solver.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Takes the arguments to a flat list of level files and runs each one through load, proof of the
// optimum, comparison with the stored par, and grading of the stored solution. For a level that
// loads, either `problem` is filled or `grade` is set, and the write and report steps branch on
// that pair. A bad file is counted and passed over so that the rest still get graded. Results
// leave as a line per file, or as one JSON array at the end, and the failure count decides the
// exit status.
constexpr const char* kUsage = "usage: grade [--json] [--write] [--max-states N] FILE|FOLDER...\n";

using tools::Progress;

// Folders become their level files, in name order; files stay as given.
std::vector<std::string> Expand(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        std::error_code error;
        // With the error_code overload a missing path doesn't throw: it counts as no folder and
        // goes on as a file, for LoadLevelFile to judge.
        if (!std::filesystem::is_directory(path, error)) {
            files.push_back(path);
            continue;
        }
        std::vector<std::string> inside;
        // Looks at the folder's own entries only, not at subfolders. A folder that cannot be
        // opened gives an empty loop.
        for (const auto& entry : std::filesystem::directory_iterator(path, error))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                inside.push_back(entry.path().string());
        // Directory order is unspecified, hence the sort. It compares text, so level-010 follows
        // level-002, but an unpadded level-10 would come before level-2. Each folder is sorted by
        // itself, which keeps the order of the arguments.
        std::sort(inside.begin(), inside.end());
        files.insert(files.end(), inside.begin(), inside.end());
    }
    return files;
}

} // namespace

int main(int argc, char** argv) {
    bool asJson = false, write = false;
    puzzle::GradeLimits limits;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json") {
            asJson = true;
        } else if (arg == "--write") {
            write = true;
        } else if (arg == "--max-states" && i + 1 < argc) {
            // Limits the deviation searches only; the par proof below runs on kToolBudget whatever
            // is given here. As the last argument, without a number, the option falls to the next
            // branch and ends with status 2.
            limits.maxStatesPerSearch = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--help" || arg == "-h" || (!arg.empty() && arg[0] == '-')) {
            std::fprintf(stderr, "%s", kUsage);
            return arg == "--help" || arg == "-h" ? 0 : 2;
        } else {
            paths.push_back(arg);
        }
    }
    const std::vector<std::string> files = Expand(paths);
    // Also reached when the folders given hold no level files.
    if (files.empty()) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    const bool showProgress = files.size() > 1 && isatty(STDERR_FILENO);
    const auto allBegin = std::chrono::steady_clock::now();
    nlohmann::json report = nlohmann::json::array();
    // `failures` counts problems, not files: a level with unknown deviations whose file also fails
    // to write adds two.
    int failures = 0, unknown = 0;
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
        LevelDefinition& level = *parsed.level;
        const auto begin = std::chrono::steady_clock::now();
        const puzzle::SolveResult solved = puzzle::SolveLevel(level, puzzle::kToolBudget);
        std::optional<puzzle::SolutionGrade> grade;
        std::string problem;
        if (solved.verdict != puzzle::Verdict::Solved) {
            problem = std::string("par not proven: ") + puzzle::VerdictName(solved.verdict);
        } else if (level.par && *level.par != static_cast<int>(solved.moves.size())) {
            problem = "the file's par " + std::to_string(*level.par) + " is not the optimum " +
                      std::to_string(solved.moves.size());
        } else {
            // Par and solution are set together, so a solution stored without a par is replaced by
            // the solver's. With a matching par the file's own solution is graded, since the
            // deviations counted are those from that line of play.
            if (!level.par) {
                level.par = static_cast<int>(solved.moves.size());
                level.solution = solved.moves;
            }
            grade = puzzle::GradeSolution(level, level.solution, limits);
            if (!grade) problem = "the stored solution does not win";
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (!problem.empty()) ++failures;
        // A grade is set only when `problem` is empty, so this never counts a level the line above
        // has counted. Such a grade is still written and reported.
        if (grade && grade->unknownDeviations > 0) {
            ++failures;
            ++unknown;
        }
        if (grade && write) {
            // Starts from the stored grade so that fields not assigned here, such as the seed and
            // statesExplored, survive the rewrite.
            LevelGrade stored = level.grade.value_or(LevelGrade{});
            stored.trapMoves = grade->firstMoveTraps;
            stored.deviations = grade->deviations;
            stored.losingDeviations = grade->losingDeviations;
            stored.forcedMoves = grade->forcedMoves;
            stored.statesSearched = static_cast<int64_t>(grade->statesSearched);
            stored.deviationGraded = true;
            // Only fills a gap: a difficulty already stored stays, whatever the new numbers are.
            if (stored.difficulty.empty()) stored.difficulty = "easy";
            level.grade = stored;
            // Truncates the file and writes it whole from the parsed level, so only what
            // WriteLevel puts out remains.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << WriteLevel(level);
            if (!out) {
                ++failures;
                std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            }
        }
        if (asJson) {
            nlohmann::json entry = {{"file", path}, {"name", level.name}, {"seconds", seconds}};
            // Unknown deviations set no "error"; a reader of the report has to check
            // unknownDeviations as well.
            if (!problem.empty()) entry["error"] = problem;
            if (grade) {
                entry["colours"] = level.NumberOfColor;
                entry["poles"] = level.poles.size();
                entry["hidden"] = level.hiidenRings;
                entry["blockers"] = level.blockers.size();
                entry["par"] = grade->par;
                entry["parStatesExplored"] = solved.statesExplored;
                entry["deviations"] = grade->deviations;
                entry["losingDeviations"] = grade->losingDeviations;
                entry["unknownDeviations"] = grade->unknownDeviations;
                entry["losingShare"] = grade->LosingShare();
                entry["forcedMoves"] = grade->forcedMoves;
                entry["firstMoveTraps"] = grade->firstMoveTraps;
                entry["statesSearched"] = grade->statesSearched;
            }
            report.push_back(entry);
        } else if (!problem.empty()) {
            std::printf("%s: %s\n", path.c_str(), problem.c_str());
        } else {
            std::printf("%s: par %d, losing %d/%d (%.0f %%), %d unknown, %d forced, %llu states, %.2f s\n",
                        path.c_str(), grade->par, grade->losingDeviations, grade->deviations,
                        100 * grade->LosingShare(), grade->unknownDeviations, grade->forcedMoves,
                        static_cast<unsigned long long>(grade->statesSearched), seconds);
        }
        if (showProgress) Progress(f + 1, files.size());
    }
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - allBegin).count();
    if (asJson)
        std::printf("%s\n", report.dump(2).c_str());
    else
        std::printf("%zu level%s graded in %.1f s, %d unknown, %d failed\n", files.size(),
                    files.size() == 1 ? "" : "s", total, unknown, failures);
    return failures == 0 ? 0 : 1;
}
