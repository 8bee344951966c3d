// A check shared by the atlas's tests: a picture is painted, premultiplied, inside its own region.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gfx/Pictures.h"

namespace eng::gfx::test {

inline void ExpectPaintedInItsRegion(const PictureAtlas& atlas, PictureId id) {
    SCOPED_TRACE(PictureName(id));
    const auto& px = atlas.pixels();
    const int S = PictureAtlas::kSize;
    ASSERT_EQ(px.size(), static_cast<size_t>(S * S * 4));
    PictureRegion r = atlas.Region(id);
    int x0 = static_cast<int>(r.u0 * S), x1 = static_cast<int>(r.u1 * S);
    int y0 = static_cast<int>(r.v0 * S), y1 = static_cast<int>(r.v1 * S);
    ASSERT_GT(x1, x0);
    int covered = 0, edge = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &px[static_cast<size_t>((y * S + x) * 4)];
            // Premultiplied: no channel above alpha.
            ASSERT_LE(std::max({p[0], p[1], p[2]}), p[3] + 1);
            covered += p[3] > 128;
            if (x == x0 || x == x1 - 1 || y == y0 || y == y1 - 1) edge += p[3] > 8;
        }
    EXPECT_GT(covered, (x1 - x0) * (y1 - y0) / 50); // something real is drawn
    EXPECT_EQ(edge, 0);                             // nothing touches the neighbours
}

} // namespace eng::gfx::test
