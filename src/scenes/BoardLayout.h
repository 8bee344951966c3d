// Where a level's poles, slots and camera go on a portrait screen. Up to seven poles stand
// in one row; more go in two rows, the first row above the second.
#pragma once
#include <vector>

#include "platform/Math.h"

namespace layout {

// Sizes of the board's pieces, in world units.
inline constexpr float kPoleSpacing = 1.1f;
inline constexpr float kSlotSpacing = 0.27f;   // ring to ring along a pole
inline constexpr float kRingMajor = 0.36f;     // ring radius to the tube's centre
inline constexpr float kRingMinor = 0.125f;    // tube radius
inline constexpr float kBaseHeight = 0.14f;
inline constexpr float kRodRadius = 0.07f;
inline constexpr float kTopMargin = 0.18f;      // rod above the highest slot
inline constexpr float kRowGap = 0.9f;          // between two rows, above the lower row's poles
inline constexpr float kLiftHeight = 0.42f;     // lift point above the top marker

struct Board {
    std::vector<eng::Vec3> poles; // base centre of each pole
    float poleHeight = 0;         // base to the top marker for the tallest pole
    eng::Vec3 boundsMin, boundsMax;
};

// Height of slot k above the base centre.
inline float SlotHeight(int k) { return kBaseHeight + kRingMinor + kSlotSpacing * float(k); }
inline float RodHeight(int capacity) { return SlotHeight(capacity - 1) + kRingMinor + kTopMargin; }

// The poles of one level. `maxCapacity` sizes the rows' spacing.
Board LayoutBoard(int poleCount, int maxCapacity);

// A camera position that shows the bounds whole on a screen of the given aspect (w/h),
// leaving the top and bottom bands for the screen controls.
struct CameraPlacement {
    eng::Vec3 position, target;
    float fieldOfView = 40;
};
// topBand and bottomBand: the parts of the screen's height the controls take (0 to 1); the
// board keeps out of them on a short, wide screen.
CameraPlacement FitCamera(eng::Vec3 boundsMin, eng::Vec3 boundsMax, float aspect, float topBand = 0,
                          float bottomBand = 0);

} // namespace layout
