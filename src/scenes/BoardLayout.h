// Where a level's poles, slots and camera go on a portrait screen. The poles stand in one row
// while their rings stay large (up to five across a phone), else in as few rows (up to four)
// as keep them so, the first row above and behind the next; each row stands on its own shelf.
#pragma once
#include <vector>

#include "platform/Math.h"

namespace layout {

// Sizes of the board's pieces, in world units.
inline constexpr float kPoleSpacing = 1.1f;
inline constexpr float kSlotSpacing = 0.27f; // ring to ring along a pole
inline constexpr float kRingMajor = 0.36f;   // ring radius to the tube's centre
inline constexpr float kRingMinor = 0.125f;  // tube radius
inline constexpr float kBaseHeight = 0.14f;
inline constexpr float kRodRadius = 0.07f;
inline constexpr float kTopMargin = 0.18f;   // rod above the highest slot
inline constexpr float kRowGap = 0.42f;      // between two rows, above the lower row's lift points
inline constexpr float kShelfHeight = 0.22f; // the shelf a row stands on, under the bases
inline constexpr float kShelfDepth = 1.25f;
// Width over height of the play area between the controls on a phone held upright.
inline constexpr float kPlayAreaAspect = 0.62f;
// As many poles as stand in one row with rings of a good size across the play area of a narrow
// phone (9:20, no notch), the narrowest shape a board is laid out for as on a phone.
inline constexpr int kPolesPerPhoneRow = 5;
inline constexpr float kNarrowPhoneAreaAspect = 0.56f;
inline constexpr float kLiftHeight = 0.42f; // lift point above the highest row's top markers
// Between a flying ring and whatever it passes: another row's shelf, rods and rings.
inline constexpr float kFlightClearance = 0.06f;
// The window sides, in pixels, on which a level is laid out whole: every pole and control on
// the screen. A host offers no window outside them.
inline constexpr int kSmallestScreenSide = 64;
inline constexpr int kLargestScreenSide = 8192;

struct Board {
    std::vector<eng::Vec3> poles; // base centre of each pole
    int rows = 1, perRow = 1;
    float poleHeight = 0; // base to the top marker for the tallest pole
};

// Height of slot k above the base centre.
inline float SlotHeight(int k) {
    return kBaseHeight + kRingMinor + kSlotSpacing * float(k);
}
inline float RodHeight(int capacity) {
    return SlotHeight(capacity - 1) + kRingMinor + kTopMargin;
}

// A row stands this far behind the row in front of it: a ring going up or down its own pole
// passes in front of the shelf and the rings of the row behind, never through them.
inline constexpr float RowDepth() {
    return kShelfDepth * 0.5f + kRingMajor + kRingMinor + kFlightClearance;
}

// The height of every lift point of the board: above the highest row's lifted rings, so that a
// glide from one lift point to another passes over every pole, ring and shelf, and each rise
// and descent runs up or down its own pole in front of the rows behind it.
float LiftPointHeight(const Board& board);
// The pole's lift point above its top marker (its `HightOffset`): from the pole's own top,
// `slots` slots high, up to the board's lift points.
float LiftHeightOf(const Board& board, size_t pole, int slots);

// The poles of one level. `maxCapacity` sizes the rows' spacing; `areaAspect` is the width over
// the height of the space the board has.
Board LayoutBoard(int poleCount, int maxCapacity, float areaAspect = kPlayAreaAspect);

// A camera position that shows the bounds whole on a screen of the given aspect (w/h),
// leaving the top and bottom bands for the screen controls.
struct CameraPlacement {
    eng::Vec3 position, target;
    float fieldOfView = 40;
};
// The band of the screen's height the board is fitted into, from the top (0 to 1), given the
// parts the controls take at the top and the bottom: on a screen too short for both, at least
// three tenths of it, from under the top controls.
struct Band {
    float top, bottom;
};
Band FreeBand(float topBand, float bottomBand);
// topBand and bottomBand: the parts of the screen's height the controls take (0 to 1); the
// board keeps out of them on a short, wide screen.
CameraPlacement FitCamera(eng::Vec3 boundsMin, eng::Vec3 boundsMax, float aspect, float topBand = 0,
                          float bottomBand = 0);
// The same for the points the board's parts reach (the corners of each pole's column): rows that
// stand one behind the other leave the corners of their common box empty.
CameraPlacement FitCamera(const std::vector<eng::Vec3>& points, float aspect, float topBand = 0,
                          float bottomBand = 0);

} // namespace layout
