// The board as data, for the scripted runner's dumps, and the board's invariants, checked
// after every frame of every scripted run.
#pragma once
#include <string>

#include "platform/Engine.h"
#include "platform/Json.h"

namespace board {

// Every pole's fields, ring colours and positions, the game manager's move state and the
// move history, written as one object. Poles are listed in the level controller's order (the
// extra pole last).
void DumpBoard(eng::Engine& engine, eng::JsonWriter& out);

// Empty when every invariant holds; else a description of the first broken one.
std::string CheckBoardInvariants(eng::Engine& engine);

} // namespace board
