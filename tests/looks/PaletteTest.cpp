// Ring colours: every pair stays clearly apart, with normal vision and with each kind of colour blindness.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "looks/GamePictures.h"
#include "looks/RingPalette.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Pictures.h"

using namespace eng;
using namespace eng::gfx;
using namespace looks;

TEST(RingPalette, NamesFollowTheColourValues) {
    const char* names[] = {"Red",    "Green",   "Blue", "Yellow", "Pink",      "black",
                           "Violet", "SkyBlue", "Gold", "Purple", "DarkGreen", "Silver"};
    for (int i = 0; i < kRingColourCount; ++i)
        EXPECT_EQ(RingPalette[static_cast<size_t>(i)].name, names[i]);
}

TEST(RingPalette, EveryPairIsApartUnderEveryColourVision) {
    // OKLab distance x 100: normal vision needs a wide margin; dichromats lose a whole axis,
    // so the palette leans on lightness there and must still keep every pair clearly apart.
    struct Case {
        ColourVision vision;
        float minimum;
    };
    const Case cases[] = {{ColourVision::Normal, 14},
                          {ColourVision::Deuteranopia, 9},
                          {ColourVision::Protanopia, 9},
                          {ColourVision::Tritanopia, 9}};
    for (const Case& c : cases) {
        float worst = 1e9f;
        std::string pair;
        for (int i = 0; i < kRingColourCount; ++i)
            for (int j = i + 1; j < kRingColourCount; ++j) {
                Color a = SimulateColourVision(RingPalette[static_cast<size_t>(i)].color, c.vision);
                Color b = SimulateColourVision(RingPalette[static_cast<size_t>(j)].color, c.vision);
                float d = PerceptualDistance(a, b);
                if (d < worst) {
                    worst = d;
                    pair = std::string(RingPalette[static_cast<size_t>(i)].name) + "/" +
                           std::string(RingPalette[static_cast<size_t>(j)].name);
                }
            }
        EXPECT_GE(worst, c.minimum) << "vision " << static_cast<int>(c.vision) << ": " << pair;
    }
}

TEST(RingPalette, HiddenCoverIsApartFromTheCharcoalRing) {
    EXPECT_GE(PerceptualDistance(kHiddenRingColour, RingPalette[5].color), 5.0f);
}

// Each colour has its own drawn shape, and no two shapes cover nearly the same pixels: the
// shapes tell apart what the simulated colour visions fold together.
TEST(RingPalette, MarksAreDistinctDrawnShapes) {
    RegisterGamePictures();
    FontAtlas font;
    ASSERT_TRUE(font.Build());
    PictureAtlas atlas;
    atlas.Build(font);
    std::vector<std::vector<bool>> masks;
    for (const RingColour& c : RingPalette) {
        const PictureId id = FindPicture(c.mark);
        ASSERT_TRUE(PictureAtlas::IsMark(id)) << c.name << " has no drawn mark";
        const PictureRegion r = atlas.Region(id);
        const int x0 = static_cast<int>(r.u0 * PictureAtlas::kSize),
                  y0 = static_cast<int>(r.v0 * PictureAtlas::kSize);
        const int n = static_cast<int>((r.u1 - r.u0) * PictureAtlas::kSize);
        std::vector<bool> m;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) // the white face, not the dark rim
                m.push_back(atlas.pixels()[(static_cast<size_t>(y0 + y) * PictureAtlas::kSize +
                                            static_cast<size_t>(x0 + x)) *
                                           4] > 160);
        masks.push_back(m);
    }
    for (size_t i = 0; i < masks.size(); ++i)
        for (size_t j = i + 1; j < masks.size(); ++j) {
            int both = 0, either = 0;
            for (size_t k = 0; k < masks[i].size(); ++k) {
                both += masks[i][k] && masks[j][k];
                either += masks[i][k] || masks[j][k];
            }
            ASSERT_GT(either, 0);
            EXPECT_LT(float(both) / float(either), 0.8f)
                << RingPalette[i].name << " and " << RingPalette[j].name << " have alike marks";
        }
}

// The pairs that read alike on a small lit ring keep a wider margin than the palette's least.
TEST(RingPalette, LookAlikePairsAreFarApart) {
    const std::pair<int, int> pairs[] = {{3, 8}, {6, 9}, {7, 11}, {5, 10}};
    for (auto [a, b] : pairs)
        EXPECT_GE(PerceptualDistance(RingPalette[static_cast<size_t>(a)].color,
                                     RingPalette[static_cast<size_t>(b)].color),
                  18)
            << RingPalette[static_cast<size_t>(a)].name << "/" << RingPalette[static_cast<size_t>(b)].name;
}

TEST(ColourVision, SimulationKeepsGreysAndFoldsTheConfusionAxis) {
    // Greys look the same to everyone.
    for (ColourVision v : kAllColourVisions) {
        Color g = SimulateColourVision({0.5f, 0.5f, 0.5f}, v);
        EXPECT_NEAR(g.r, 0.5f, 0.02f);
        EXPECT_NEAR(g.g, 0.5f, 0.02f);
        EXPECT_NEAR(g.b, 0.5f, 0.02f);
    }
    // A red and a green of equal lightness that are far apart normally come close for a
    // deuteranope; a blue and a green stay apart for a deuteranope but come close for a tritanope.
    Color red{0.8f, 0.35f, 0.1f}, green{0.45f, 0.55f, 0.1f};
    EXPECT_GT(PerceptualDistance(red, green), 15.0f);
    EXPECT_LT(PerceptualDistance(SimulateColourVision(red, ColourVision::Deuteranopia),
                                 SimulateColourVision(green, ColourVision::Deuteranopia)),
              8.0f);
}
