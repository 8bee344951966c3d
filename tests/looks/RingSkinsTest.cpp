// Ring skins: every skin keeps the palette's promises (every pair of colours apart under every
// colour vision, the hidden cover apart from every ring, the marks readable on every ring) and
// the board's materials carry the chosen skin.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "looks/BoardLooks.h"
#include "looks/RingSkins.h"
#include "platform/Components.h"

using namespace eng;
using namespace eng::gfx;
using namespace looks;

namespace {

double Linear(float c) {
    return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST(RingSkins, EverySkinKeepsEveryPairApartUnderEveryColourVision) {
    // The palette's own margins (RingPalette.EveryPairIsApartUnderEveryColourVision).
    for (int s = 0; s < kRingSkinCount; ++s)
        for (const VisionMargin& c : kVisionMargins) {
            float worst = 1e9f;
            std::string pair;
            for (int i = 0; i < kRingColourCount; ++i)
                for (int j = i + 1; j < kRingColourCount; ++j) {
                    const float d = PerceptualDistance(SimulateColourVision(SkinColour(s, i), c.vision),
                                                       SimulateColourVision(SkinColour(s, j), c.vision));
                    if (d < worst) {
                        worst = d;
                        pair = std::string(RingPalette[size_t(i)].name) + "/" +
                               std::string(RingPalette[size_t(j)].name);
                    }
                }
            EXPECT_GE(worst, c.minimum)
                << kRingSkins[size_t(s)].name << ", vision " << int(c.vision) << ": " << pair;
        }
}

TEST(RingSkins, TheHiddenCoverStandsApartFromEveryRingOfItsSkin) {
    // A covered ring must never pass for a ring of a colour, under any colour vision.
    const ColourVision visions[] = {ColourVision::Normal, ColourVision::Deuteranopia,
                                    ColourVision::Protanopia, ColourVision::Tritanopia};
    for (int s = 0; s < kRingSkinCount; ++s)
        for (ColourVision v : visions)
            for (int c = 0; c < kRingColourCount; ++c)
                EXPECT_GE(PerceptualDistance(SimulateColourVision(Skin(s).hidden, v),
                                             SimulateColourVision(SkinColour(s, c), v)),
                          5.0f)
                    << kRingSkins[size_t(s)].name << " cover vs " << RingPalette[size_t(c)].name
                    << ", vision " << int(v);
}

TEST(RingSkins, EveryMarkReadsOnEveryRingOfEverySkin) {
    // A mark is white with a dark rim: on every ring one of the two stands out clearly.
    const Color white{1, 1, 1, 1}, rim{0.06f, 0.05f, 0.12f, 1};
    for (int s = 0; s < kRingSkinCount; ++s)
        for (int c = 0; c < kRingColourCount; ++c) {
            const Color ring = SkinColour(s, c);
            EXPECT_GE(std::max(Contrast(ring, white), Contrast(ring, rim)), 3.0)
                << kRingSkins[size_t(s)].name << " " << RingPalette[size_t(c)].name;
        }
}

TEST(RingSkins, SkinZeroIsThePaletteAndAStoredChoiceOutOfRangeFallsBackToIt) {
    for (int c = 0; c < kRingColourCount; ++c) {
        EXPECT_EQ(SkinColour(0, c), RingPalette[size_t(c)].color);
        EXPECT_EQ(SkinColour(-1, c), SkinColour(0, c));
        EXPECT_EQ(SkinColour(kRingSkinCount, c), SkinColour(0, c));
    }
    EXPECT_EQ(Skin(0).hidden, kHiddenRingColour);
}

TEST(RingSkins, TheBoardMaterialsWearTheSkinAndKeepTheirMarks) {
    for (int s = 0; s < kRingSkinCount; ++s) {
        const BoardMaterials m = MakeBoardMaterials(s, 0.3f);
        const std::string skin(kRingSkins[size_t(s)].name);
        for (int c = 0; c < kRingColourCount; ++c) {
            const eng::Material& ring = *m.rings[size_t(c)];
            EXPECT_EQ(ring.name, "ring/" + skin + "/" + std::string(RingPalette[size_t(c)].name));
            EXPECT_EQ(ring.color, SkinColour(s, c));
            EXPECT_EQ(ring.gloss, Skin(s).gloss);
            EXPECT_EQ(ring.satin, Skin(s).satin);
            EXPECT_EQ(ring.metal, Skin(s).metal);
            EXPECT_EQ(ring.mark, RingPalette[size_t(c)].mark);
            EXPECT_EQ(ring.markSize, 0.3f);
        }
        EXPECT_EQ(m.hidden->color, Skin(s).hidden);
        EXPECT_TRUE(m.hidden->satin);
        // The rest of the board is the same in every skin.
        EXPECT_EQ(m.base->color, LookOf(BoardPart::Base).color);
        EXPECT_EQ(m.shelf->satin, LookOf(BoardPart::Shelf).satin);
    }
}
