// The home-screen icon: opaque to its corners, nothing but background outside the middle circle
// a launcher may crop it to, and the board's ring colours on it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "looks/AppIcon.h"
#include "looks/RingPalette.h"

namespace {

int Byte(float v) {
    return int(std::lround(v * 255));
}

} // namespace

TEST(AppIcon, OpaqueAndCroppableToTheMiddleCircleAtEverySize) {
    for (int size : {48, 192}) {
        SCOPED_TRACE(size);
        const auto px = looks::AppIconPixels(size);
        ASSERT_EQ(px.size(), size_t(size * size * 4));
        int outsideDiffers = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const size_t i = size_t(y * size + x) * 4;
                ASSERT_EQ(px[i + 3], 255) << x << "," << y;
                // The background is a top-to-bottom blend: across a row it is one colour.
                const float u = (x + 0.5f) / size * 2 - 1, v = (y + 0.5f) / size * 2 - 1;
                if (std::sqrt(u * u + v * v) <= 0.8f + 2.0f / size) continue;
                const size_t edge = size_t(y * size) * 4;
                for (int k = 0; k < 3; ++k)
                    if (std::abs(int(px[i + size_t(k)]) - int(px[edge + size_t(k)])) > 1) ++outsideDiffers;
            }
        EXPECT_EQ(outsideDiffers, 0) << "something is drawn where a round launcher crops";
    }
}

TEST(AppIcon, ShowsRingsInTheBoardsOwnColours) {
    constexpr int kSize = 128;
    const auto px = looks::AppIconPixels(kSize);
    for (ColourEnum c : {ColourEnum::Pink, ColourEnum::Yellow, ColourEnum::SkyBlue}) {
        const looks::RingColour& look = looks::RingPalette[size_t(c)];
        const eng::Color lit = look.color;
        // A ring shows its lit top and its side in shade.
        const eng::Color side{lit.r * 0.72f, lit.g * 0.72f, lit.b * 0.72f, 1};
        auto near = [&](size_t i, eng::Color want) {
            return std::abs(px[i] - Byte(want.r)) <= 3 && std::abs(px[i + 1] - Byte(want.g)) <= 3 &&
                   std::abs(px[i + 2] - Byte(want.b)) <= 3;
        };
        int lits = 0, sides = 0;
        for (size_t i = 0; i < px.size(); i += 4) {
            lits += near(i, lit);
            sides += near(i, side);
        }
        EXPECT_GT(lits, kSize * kSize / 400) << look.name;
        EXPECT_GT(sides, kSize * kSize / 100) << look.name;
    }
}
