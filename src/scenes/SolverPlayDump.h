// The level's solver features in the state that scripts and the browser's tests read: the hint,
// the "No win from here" verdict, the best solution's replay and the moves against par.
#pragma once
#include <nlohmann/json.hpp>

#include "platform/Engine.h"

namespace scenes {

// `hint`, `verdict`, `replay` and `score`, each only while the level has it.
nlohmann::json DumpSolverPlay(eng::Engine& engine);

} // namespace scenes
