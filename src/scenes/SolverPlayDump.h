// The level's solver features in the state that scripts and the browser's tests read: the hint,
// the "No win from here" verdict, the best solution's replay and the moves against par.
#pragma once
#include "platform/Engine.h"
#include "platform/Json.h"

namespace scenes {

// The members `hint`, `verdict`, `replay` and `score`, each only while the level has it, written
// into the object the writer has open.
void DumpSolverPlay(eng::Engine& engine, eng::JsonWriter& out);

} // namespace scenes
