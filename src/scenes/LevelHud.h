// The level's screen controls: level text, the button bar with the power-up buttons, the
// pause, restart and home panels, the celebration screen and the win panel.
#pragma once
#include "platform/Engine.h"
#include "scenes/LevelFile.h"

class SoundManager;

namespace scenes {

void BuildLevelHud(eng::Engine& engine, SoundManager* sm, const LevelDefinition& level);

} // namespace scenes
