// The level's answers to what the board asks (board::BoardHooks), installed by the level scene
// when it builds the board.
#pragma once

class GameManager;

namespace level {

// Fills the board's hooks with the level controller, the screen controller, the tutorial and the
// ad coordinator of the scene. Each call finds its callee when it is made, as the board found it
// before: a part the scene lacks is simply not called.
void WireBoard(GameManager& board);

} // namespace level
