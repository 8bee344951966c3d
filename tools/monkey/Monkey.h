// The monkey: an impatient, careless player on a shipped level, driven by a seed. Taps on any
// pole at any moment (two in one frame too), undo and the extra pole (paid and by video),
// rewards granted and withheld, pause, time-scale changes, restarts, skips, home, scene loads
// back to back, wall-clock jumps of years, the app sent away and back. The board's invariants
// are checked after every frame; whenever the monkey rests, everything must settle with every
// ring on its slot, and the board the bridge reads must be the board the rules make of the last
// rest's board and the moves and undos made since. The same seed on the same level plays the
// same game, frame for frame.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "scenes/ShippedLevels.h"

namespace monkey {

struct Result {
    std::string level; // the level's file name
    std::uint64_t seed = 0;
    int steps = 0; // actions taken (every action is one event)
    std::uint64_t frames = 0;
    double longestSettle = 0; // the longest a rest had to wait for the board to settle, seconds
    int restsHeld = 0;        // rests at which the board was held against the rules' board
    std::string failure;      // empty: no invariant broke
    int failedStep = -1;
    std::string action;                 // the action under way when it broke
    std::vector<std::string> recentLog; // the last log lines before the break
    bool ok() const { return failure.empty(); }
};

// Plays `steps` actions on `level` (scene index `sceneIndex` of the build) from `seed`.
Result Play(const EmbeddedLevel& level, int sceneIndex, std::uint64_t seed, int steps);
// The same on a level that is not in the build, opened (and opened again whenever the monkey
// has left it) by `open`.
Result Play(const std::string& name, std::function<void(eng::Engine&)> open, std::uint64_t seed, int steps);

// The shipped levels with their scene indices, in level order.
struct ShippedLevel {
    const EmbeddedLevel* file;
    int sceneIndex;
};
std::vector<ShippedLevel> Levels();

} // namespace monkey
