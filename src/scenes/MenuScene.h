// The "MainMenu" scene: a title, the lives-and-gems display and the play button.
#pragma once
#include <functional>

#include "app/SceneIndices.h"
#include "platform/Engine.h"

inline constexpr const char* kMainMenuSceneName = "MainMenu";
// The scene index of level 0 (level k is the scene at this index + k).
inline constexpr int kFirstLevelBuildIndex = kFirstLevelSceneIndex - 1;

// What the menu's daily button does: opens today's daily puzzle (installed with the scene list,
// which holds the level scene the puzzle plays on). Unset: the button is not shown.
void SetMenuDailyOpener(std::function<void(eng::Engine&)> open);

// Creates the menu scene's objects; call it as the scene's build step. It brings the ad
// coordinator only while none exists, and a LifeSystem that stands down if one is already kept.
void BuildMainMenuScene(eng::Engine& engine);

// The menu as an entry of the build's scene list.
inline eng::SceneInfo MainMenuScene() {
    return {kMainMenuSceneName, BuildMainMenuScene};
}
