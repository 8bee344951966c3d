// The level's screen controls: level text, the button bar with the power-up buttons, the
// pause, restart and home panels, the celebration screen and the win panel.
#pragma once
#include <string>

#include "platform/Engine.h"
#include "platform/UI.h"
#include "puzzle/LevelFile.h"

class SoundManager;
class DailyRun;

namespace scenes {

// `scoredNumber`: the shipped level whose best stars the win keeps (0: none).
void BuildLevelHud(eng::Engine& engine, SoundManager* sm, const LevelDefinition& level, int scoredNumber = 0);

// The level's button bound to a screen controller operation ("PauseButton", "Reverse", ...;
// "SkipButton.NextScene" for the skip button), or nullptr when the scene has none.
// The daily puzzle's win panel in place of the level's: moves, par and stars, the streak, the
// reward, and "Share" and "Menu". Filled in when `run` reports the win.
void BuildDailyWinPanel(eng::Engine& engine, SoundManager* sm, DailyRun* run);

eng::Button* FindLevelControl(eng::Engine& engine, const std::string& operation);

} // namespace scenes
