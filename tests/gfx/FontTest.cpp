// The font atlas baked at build time: every printable ASCII glyph, measuring and layout.
#include <gtest/gtest.h>

#include "platform/gfx/Font.h"

using namespace eng::gfx;

namespace {
// Builds the atlas on the first call and shares it between the tests here. The result of Build is
// kept in a static, so a failed build is not retried, and each test that calls this reports it
// again.
const FontAtlas& Font() {
    static FontAtlas f;
    static bool ok = f.Build();
    EXPECT_TRUE(ok);
    return f;
}
} // namespace

TEST(Font, EveryPrintableGlyphIsBakedInBothFaces) {
    const FontAtlas& f = Font();
    ASSERT_TRUE(f.built());
    for (bool bold : {false, true})
        for (char c = FontAtlas::kFirst; c <= FontAtlas::kLast; ++c) {
            const Glyph& g = f.Find(c, bold);
            SCOPED_TRACE(std::string(1, c));
            EXPECT_TRUE(g.present);
            EXPECT_GT(g.advance, 0);
            // A space only moves the pen: it must be present and have an advance, but the quad
            // checks below don't apply to it.
            if (c == ' ') continue;
            // A visible glyph has a quad and its field crosses the outline inside that quad.
            ASSERT_GT(g.x1, g.x0);
            ASSERT_GT(g.u1, g.u0);
            // Texture coordinates are fractions of the atlas, so multiplying by its size gives the
            // texel range to scan.
            int x0 = static_cast<int>(g.u0 * f.width()), x1 = static_cast<int>(g.u1 * f.width());
            int y0 = static_cast<int>(g.v0 * f.height()), y1 = static_cast<int>(g.v1 * f.height());
            int inside = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    inside += f.pixels()[static_cast<size_t>(y * f.width() + x)] >= FontAtlas::kOnEdge;
            EXPECT_GT(inside, 0);
        }
}

TEST(Font, AtlasIsAPowerOfTwoForWebGl) {
    const FontAtlas& f = Font();
    // n & (n - 1) clears the lowest set bit, leaving zero for a power of two: 256 & 255 is 0, but
    // 384 & 383 is 256.
    EXPECT_EQ(f.width() & (f.width() - 1), 0);
    EXPECT_EQ(f.height() & (f.height() - 1), 0);
    EXPECT_EQ(f.pixels().size(), static_cast<size_t>(f.width() * f.height()));
}

TEST(Font, MeasuresScaleWithSize) {
    const FontAtlas& f = Font();
    struct Case {
        const char* text;
    };
    for (const char* text : {"Level 12", "Not enough gems!", "W", "+10", "x2"}) {
        SCOPED_TRACE(text);
        float w = f.Measure(text, 40, false);
        EXPECT_GT(w, 0);
        // Widths must scale linearly, so rounding each advance to whole pixels would break this.
        EXPECT_NEAR(f.Measure(text, 80, false), 2 * w, 1e-3f);
        EXPECT_NEAR(f.Measure(text, 80, true), 2 * f.Measure(text, 40, true), 1e-3f);
    }
    EXPECT_EQ(f.Measure("", 40, true), 0);
    EXPECT_GT(f.Measure("WWW", 40, true), f.Measure("iii", 40, true));
    EXPECT_GT(f.CapHeight(40), 20);
    EXPECT_LT(f.CapHeight(40), f.Ascent(40));
}

TEST(Font, LayoutPlacesGlyphsLeftToRightWithinTheMeasuredWidth) {
    const FontAtlas& f = Font();
    std::vector<GlyphQuad> q;
    f.Layout("A B", 50, true, 10, 100, q);
    ASSERT_EQ(q.size(), 2u); // the space has no quad
    EXPECT_LT(q[0].x1, q[1].x0 + 1);
    // The field's margin is kSpread texels at bake size, scaled here to size 50; the extra 1 is
    // slack.
    EXPECT_GE(q[0].x0, 10 - FontAtlas::kSpread * 50 / FontAtlas::kBakeSize - 1);
    EXPECT_LE(q[1].x1, 10 + f.Measure("A B", 50, true) + FontAtlas::kSpread * 50 / FontAtlas::kBakeSize + 1);
    // Capitals stand on the baseline: their quads straddle it only by the field's margin.
    EXPECT_LT(q[0].y0, 100 - f.CapHeight(50) + 1);
    // y grows downward, so the margin below the baseline lies past 100.
    EXPECT_GT(q[0].y1, 100);
}
