// Board layout and camera fit.
#include "scenes/BoardLayout.h"

#include <algorithm>
#include <cmath>

namespace layout {

Board LayoutBoard(int poleCount, int maxCapacity) {
    Board b;
    b.poleHeight = RodHeight(std::max(1, maxCapacity));
    int rows = poleCount > 7 ? 2 : 1;
    int perRow = rows == 1 ? poleCount : (poleCount + 1) / 2;
    float rowStep = b.poleHeight + kLiftHeight + kRingMinor * 2 + kRowGap;
    for (int i = 0; i < poleCount; ++i) {
        int row = i / std::max(1, perRow);
        int col = i % std::max(1, perRow);
        int inRow = row == 0 ? perRow : poleCount - perRow;
        float x = (float(col) - float(inRow - 1) * 0.5f) * kPoleSpacing;
        float y = rows == 1 ? 0 : (row == 0 ? rowStep : 0);
        b.poles.push_back({x, y, 0});
    }
    float halfW = float(std::max(1, perRow) - 1) * 0.5f * kPoleSpacing + kRingMajor + kRingMinor;
    float top = (rows == 1 ? 0 : rowStep) + b.poleHeight + kLiftHeight + kRingMinor;
    b.boundsMin = {-halfW, -0.05f, -0.5f};
    b.boundsMax = {halfW, top, 0.5f};
    return b;
}

CameraPlacement FitCamera(eng::Vec3 lo, eng::Vec3 hi, float aspect, float topBand, float bottomBand) {
    CameraPlacement c;
    const float vfov = c.fieldOfView * eng::kDegToRad;
    // The board takes the middle of the screen: the top and bottom bands hold the controls.
    // Where the controls take more than that (a wide window), the board shrinks into the
    // space between them and is centred there.
    const float free = std::clamp(1 - topBand - bottomBand, 0.3f, 1.0f);
    const float usableHeight = std::min(0.62f, free), usableWidth = 0.92f;
    float middle = 0.5f; // where the board's centre sits, as a part of the height from the top
    if (0.5f - usableHeight * 0.5f < topBand || 0.5f + usableHeight * 0.5f > 1 - bottomBand)
        middle = (topBand + 1 - bottomBand) * 0.5f;
    float halfH = (hi.y - lo.y) * 0.5f / usableHeight;
    float halfW = (hi.x - lo.x) * 0.5f / usableWidth;
    float tanV = std::tan(vfov * 0.5f);
    float tanH = tanV * aspect;
    float dist = std::max(halfH / tanV, halfW / tanH) + (hi.z - lo.z) * 0.5f;
    eng::Vec3 centre = (lo + hi) * 0.5f;
    // Looking above the centre puts the board below the middle of the screen, and so on.
    centre.y += (middle - 0.5f) * 2 * dist * tanV;
    // A slight look down onto the stacks shows the rings' tops.
    c.target = centre;
    c.position = centre + eng::Vec3{0, dist * 0.18f, dist};
    return c;
}

} // namespace layout
