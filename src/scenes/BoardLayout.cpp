// Board layout and camera fit.
#include "scenes/BoardLayout.h"

#include <algorithm>
#include <cmath>

namespace layout {

namespace {

constexpr float kRingOuter = kRingMajor + kRingMinor;

// From a row's base line to the top of a lifted ring.
float ColumnHeight(float poleHeight) {
    return poleHeight + kLiftHeight + kRingMinor;
}
float RowStep(float poleHeight) {
    return ColumnHeight(poleHeight) + kRowGap;
}

float RowWidth(int perRow) {
    return float(std::max(1, perRow) - 1) * kPoleSpacing + 2 * kRingOuter;
}
float BoardHeight(int rows, float poleHeight) {
    return float(rows - 1) * RowStep(poleHeight) + ColumnHeight(poleHeight) + kShelfHeight;
}

} // namespace

Board LayoutBoard(int poleCount, int maxCapacity, float areaAspect) {
    Board b;
    b.poleHeight = RodHeight(std::max(1, maxCapacity));
    // A board reads best as one row, as a player of the genre expects; it takes more rows only
    // when one row would shrink its rings below the size five poles abreast have on a narrow
    // phone. So the rows: the fewest whose rings are at least that large. On an area narrower
    // than a phone's no row count reaches it, and the board takes the rows that draw it largest
    // (a row more only for rings a fifth larger). No row stands empty and no last row is left
    // with a lone pole.
    const int n = std::max(1, poleCount);
    const float goodSize = kNarrowPhoneAreaAspect / RowWidth(kPolesPerPhoneRow);
    float best = 0;
    bool large = false;
    for (int rows = 1; rows <= std::min(4, n) && !large; ++rows) {
        const int perRow = (n + rows - 1) / rows;
        if ((rows - 1) * perRow >= n) continue;
        if (rows > 1 && n - (rows - 1) * perRow == 1) continue;
        const float size = std::min(areaAspect / RowWidth(perRow), 1 / BoardHeight(rows, b.poleHeight));
        large = size >= goodSize;
        if (large || size > best * 1.2f) {
            best = size;
            b.rows = rows;
            b.perRow = perRow;
        }
    }
    const float rowStep = RowStep(b.poleHeight);
    for (int i = 0; i < poleCount; ++i) {
        const int row = i / b.perRow, col = i % b.perRow;
        const int inRow = std::min(b.perRow, poleCount - row * b.perRow);
        const float x = (float(col) - float(inRow - 1) * 0.5f) * kPoleSpacing;
        const float y = float(b.rows - 1 - row) * rowStep;
        b.poles.push_back({x, y, -float(b.rows - 1 - row) * RowDepth()});
    }
    return b;
}

Band FreeBand(float topBand, float bottomBand) {
    const float free = std::clamp(1 - topBand - bottomBand, 0.3f, 1.0f);
    const float top = std::max(0.0f, topBand);
    return {top, std::min(1.0f, top + free)};
}

float LiftPointHeight(const Board& board) {
    float highest = board.poles.empty() ? 0 : board.poles.front().y;
    for (const eng::Vec3& p : board.poles)
        highest = std::max(highest, p.y);
    return highest + board.poleHeight + kLiftHeight;
}

float LiftHeightOf(const Board& board, size_t pole, int slots) {
    const float top = board.poles[pole].y + RodHeight(std::max(1, slots));
    return LiftPointHeight(board) - top;
}

CameraPlacement FitCamera(eng::Vec3 lo, eng::Vec3 hi, float aspect, float topBand, float bottomBand) {
    return FitCamera({{lo.x, lo.y, lo.z},
                      {hi.x, lo.y, lo.z},
                      {lo.x, hi.y, lo.z},
                      {hi.x, hi.y, lo.z},
                      {lo.x, lo.y, hi.z},
                      {hi.x, lo.y, hi.z},
                      {lo.x, hi.y, hi.z},
                      {hi.x, hi.y, hi.z}},
                     aspect, topBand, bottomBand);
}

CameraPlacement FitCamera(const std::vector<eng::Vec3>& corners, float aspect, float topBand,
                          float bottomBand) {
    CameraPlacement c;
    if (corners.empty()) return c;
    eng::Vec3 lo = corners.front(), hi = corners.front();
    for (const eng::Vec3& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Seen from a little above, as a player looks down at a table, the rings' tops show.
    constexpr float kPitch = 17 * eng::kDegToRad;
    const eng::Vec3 back{0, std::sin(kPitch), std::cos(kPitch)}; // from the target to the eye
    const eng::Vec3 up{0, std::cos(kPitch), -std::sin(kPitch)};
    const eng::Mat4 proj = eng::Mat4::Perspective(c.fieldOfView, std::max(1e-3f, aspect), 0.1f, 500);

    // The space between the controls, in clip units (y up), less a small margin.
    const Band band = FreeBand(topBand, bottomBand);
    const float top = 1 - 2 * band.top, bottom = 1 - 2 * band.bottom;
    const float marginY = 0.035f * (top - bottom), marginX = 0.05f;
    const float spanY = top - bottom - 2 * marginY, spanX = 2 - 2 * marginX;

    struct Extent {
        float x0, x1, y0, y1;
    };
    auto project = [&](eng::Vec3 target, float dist) {
        const eng::Mat4 vp = proj * eng::Mat4::LookAt(target + back * dist, target, {0, 1, 0});
        Extent e{1e9f, -1e9f, 1e9f, -1e9f};
        for (const eng::Vec3& p : corners) {
            const eng::Vec3 s = vp.TransformPoint(p);
            e.x0 = std::min(e.x0, s.x), e.x1 = std::max(e.x1, s.x);
            e.y0 = std::min(e.y0, s.y), e.y1 = std::max(e.y1, s.y);
        }
        return e;
    };
    eng::Vec3 target = (lo + hi) * 0.5f;
    // The nearest camera that still shows the board whole (the board shrinks as it goes back).
    // A tall, thin window puts it far back: a 64-pixel-wide one needs several hundred units.
    float near = std::max(0.5f, (hi.z - lo.z)), far = 20000;
    for (int i = 0; i < 50; ++i) {
        const float mid = (near + far) * 0.5f;
        const Extent e = project(target, mid);
        const bool fits = e.x1 - e.x0 <= spanX && e.y1 - e.y0 <= spanY;
        (fits ? far : near) = mid;
    }
    const float dist = far;
    // Then slide it so the board's middle is the free space's middle.
    const float tanV = std::tan(c.fieldOfView * eng::kDegToRad * 0.5f);
    for (int i = 0; i < 3; ++i) {
        const Extent e = project(target, dist);
        const float shift = ((e.y0 + e.y1) - (top + bottom)) * 0.5f;
        target = target + up * (shift * dist * tanV);
    }
    c.target = target;
    c.position = target + back * dist;
    return c;
}

} // namespace layout
