// A level's stars for the moves it took against its par: the win panel and the map show them.
#pragma once

namespace puzzle {

// 3 at par or under, 2 within a quarter of par over it (rounded up), 1 otherwise; 0 when the
// level has no par to measure against (par below 1).
constexpr int StarsForMoves(int moves, int par) {
    if (par < 1) return 0;
    if (moves <= par) return 3;
    if (moves <= par + (par + 3) / 4) return 2;
    return 1;
}

} // namespace puzzle
