// Builds a level scene from a level file's definition, placing what a scene editor would
// have placed: poles with slots, markers, bases, colliders and effects; rings; blockers; the
// hidden extra pole and the wide layout; the board coordinator, the move history, the level
// controller and the level's screen controls.
#pragma once
#include <optional>

#include "platform/Engine.h"
#include "puzzle/LevelFile.h"

namespace scenes {

// `shownNumber` > 0: the level was opened directly as shipped level `shownNumber`, and its
// level text shows that number instead of the stored one.
// `scoredNumber` > 0: the level is shipped level `scoredNumber`, whose best stars a win keeps.
void BuildLevelScene(eng::Engine& engine, const LevelDefinition& level, int shownNumber = 0,
                     int scoredNumber = 0);

// Where on the screen a player taps pole `index` (the level's order, the extra pole after the
// level's own poles): the middle of its rod. Nothing when there is no such pole or camera.
std::optional<eng::Vec2> PoleScreenPoint(eng::Engine& engine, int index);

// Names of the level scene's objects that tools and scripts look for.
inline constexpr const char* kPoleName = "Pole";           // "Pole 0", "Pole 1", ...
inline constexpr const char* kExtraPoleName = "ExtraPole"; // last of LevelManager::Poles

} // namespace scenes
