// The level's part of the script runner's state dump: the level controller's power-up and offer
// state, the screen controller's switches, badges, panels and offers, lives with their countdown
// text, gems, and the message box.
#pragma once
#include <nlohmann/json.hpp>

#include "platform/Engine.h"

namespace ringlet::level {

// An empty object when no level scene is loaded.
nlohmann::json DumpLevel(eng::Engine& engine);

} // namespace ringlet::level
