// Plays shipped levels by their stored solutions through the real game: each move is two taps
// on the poles' screen positions, then a wait until the board is still; the level counts as won
// when its win panel opens. A full-screen ad in the way is closed as a player closes it. The
// board's invariants are checked after every frame, or (for a speed figure) only each time the
// board comes to rest.
#pragma once
#include <string>
#include <vector>

#include "host/headless/HeadlessHost.h"

namespace ringlet::autoplay {

struct LevelRun {
    int level = 0; // 1-based
    bool won = false;
    std::string problem; // why not, when not won
    int moves = 0;
    double gameSeconds = 0; // from the scene's start to the win panel
    std::uint64_t frames = 0;
    int adsClosed = 0; // full-screen ads in the way, closed
};

enum class Checks { EveryFrame, AtRest };

// Plays level `level` (1-based) of the installed scene list on the host's engine.
LevelRun PlayLevel(headless::HeadlessHost& host, int level, Checks checks = Checks::EveryFrame);

} // namespace ringlet::autoplay
