// The menu scene's level map as a scene editor would have placed it: the camera rig with its
// drag scroller, six groups of ten numbered platforms climbing in a winding path, the player's
// token with its trailing train, and one reward object per level, each drawn from simple shapes.
#pragma once
#include <vector>

#include "meta/LevelMapController.h"
#include "platform/Engine.h"

namespace menu_map {

inline constexpr int kGroups = 6;
inline constexpr int kPlatformsPerGroup = 10;
inline constexpr int kPlatformCount = kGroups * kPlatformsPerGroup;
// The reward objects: one per level of the shipped game.
inline constexpr int kRewardCount = 60;

// Where platform k (1-based) stands in the map root, and its anchor's height above that.
eng::Vec3 PlatformPosition(int k);
inline constexpr float kAnchorHeight = 0.16f;
inline constexpr float kRise = 1.5f; // height from one platform to the next

// The reward objects in level order (entry L - 1 for the stored level L).
std::vector<BlastObjectTemplate> RewardObjects();

struct MapParts {
    LevelMapController* map = nullptr;
    eng::GameObject* camera = nullptr;
};

// Creates the camera rig and the map root with everything on it.
MapParts BuildLevelMap(eng::Engine& engine, int firstLevelBuildIndex);

} // namespace menu_map
