// The build's scene list by index, a fact of the app that every layer may take (it includes
// nothing): the boot scene, the menu scene "MainMenu", then one scene per level (level k at
// index k + 1).
#pragma once

inline constexpr int kBootSceneIndex = 0;
inline constexpr int kMenuSceneIndex = 1;
inline constexpr int kFirstLevelSceneIndex = 2; // level 1
// Scene index of level k (1-based).
inline constexpr int LevelSceneIndex(int level) {
    return kFirstLevelSceneIndex + level - 1;
}
