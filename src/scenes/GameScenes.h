// The build's scene list: boot (0), "MainMenu" (1), then one scene per shipped level
// (level k at index k + 1).
#pragma once
#include <string>

#include "app/SceneIndices.h"
#include "platform/Engine.h"
#include "puzzle/LevelFile.h"

namespace scenes {

// The indices come from the game's one table of them.
using ::kBootSceneIndex;
using ::kMenuSceneIndex;
using ::LevelSceneIndex;

// Installs the scene list on the engine. Levels that fail to parse are left out with an
// error line (the shipped set is checked by the tests, so this does not happen in a build).
void InstallGameScenes(eng::Engine& engine);

// Loads a level from a file (given on the command line or by a script), as if it stood at
// `reportedIndex`; a shipped level's file (the same text or file name as one) stands where that
// level stands and its level text shows its number. Returns false, with an error line naming
// the file, the field and the reason, when the file is not a valid level.
bool LoadLevelFromFile(eng::Engine& engine, const std::string& path, int reportedIndex = 2);
// `shownNumber` > 0: the number the level text shows instead of the stored one.
void LoadLevel(eng::Engine& engine, const LevelDefinition& level, int reportedIndex = 2, int shownNumber = 0);
// Opens shipped level `number` (1-based) directly, its level text showing that number.
void OpenShippedLevel(eng::Engine& engine, int number);

} // namespace scenes
