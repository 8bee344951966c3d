// Board looks: ring materials follow the palette, marks float on the tube's camera side.
#include <gtest/gtest.h>

#include <cmath>

#include "looks/BoardLooks.h"
#include "looks/GamePictures.h"
#include "looks/RingPalette.h"
#include "platform/gfx/Pictures.h"

using namespace eng;
using namespace eng::gfx;
using namespace looks;

TEST(BoardLooks, RingMaterialsFollowThePaletteAndHiddenRingsHaveASatinCover) {
    for (int c = 0; c < kRingColourCount; ++c) {
        EXPECT_EQ(RingMaterial(c).color, RingPalette[static_cast<size_t>(c)].color);
        EXPECT_EQ(RingMaterial(c).look, Look::Lit);
        EXPECT_GT(LiftedRingMaterial(c).emissive, RingMaterial(c).emissive);
    }
    EXPECT_EQ(HiddenRingMaterial().look, Look::Satin);
    EXPECT_NE(HiddenRingMaterial().color, RingMaterial(5).color); // not the charcoal ring
}

TEST(BoardLooks, MarksSitInFrontOfTheRingTowardsTheCamera) {
    struct Case {
        Vec3 eye;
    };
    const Case cases[] = {{{0, 5, 20}}, {{20, 5, 0}}, {{-8, 10, -8}}};
    const Vec3 centre{1, 0.5f, -1};
    const float scale = 0.84f;
    RegisterGamePictures(); // the marks are found by name
    for (const Case& k : cases) {
        DrawList d;
        d.camera.eye = k.eye;
        AddRingMark(d, centre, scale, 2, false);
        AddRingMark(d, centre, scale, 3, true);
        AddRingMark(d, centre, scale, 99, false); // unknown colour: no mark
        ASSERT_EQ(d.billboards.size(), 2u);
        EXPECT_EQ(d.billboards[0].picture, FindPicture(RingPalette[2].mark));
        EXPECT_EQ(d.billboards[1].picture, kPicMarkQuestion);
        for (const Billboard& b : d.billboards) {
            Vec3 at = b.position;
            // No wider than the ring's tube and its gap allow, and at least as wide as the tube.
            EXPECT_GE(b.size, 2 * 0.16f * scale);
            EXPECT_LE(b.size, 0.5f * scale);
            // Nearer the camera than any point of its ring (major 0.5, tube 0.16, scaled): the
            // ring's farthest reach along the view line is R |v across| + r.
            Vec3 v = Normalize(k.eye - centre);
            float reach = 0.5f * scale * std::hypot(v.x, v.z) + 0.16f * scale;
            EXPECT_GT(Dot(at - centre, v), reach);
        }
    }
}
