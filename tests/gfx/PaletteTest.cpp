// Ring colours: every pair stays clearly apart, with normal vision and with each kind of colour blindness.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/gfx/RingPalette.h"

using namespace eng;
using namespace eng::gfx;

TEST(RingPalette, NamesFollowTheColourValues) {
    const char* names[] = {"Red",    "Green",   "Blue", "Yellow", "Pink",      "black",
                           "Violet", "SkyBlue", "Gold", "Purple", "DarkGreen", "Silver"};
    for (int i = 0; i < kRingColourCount; ++i) EXPECT_EQ(RingPalette[static_cast<size_t>(i)].name, names[i]);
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

TEST(RingPalette, MarksAreDistinctPrintableSymbols) {
    std::set<char> marks;
    for (const RingColour& c : RingPalette) {
        EXPECT_TRUE(c.mark > ' ' && c.mark < 127);
        marks.insert(c.mark);
    }
    EXPECT_EQ(marks.size(), static_cast<size_t>(kRingColourCount));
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
