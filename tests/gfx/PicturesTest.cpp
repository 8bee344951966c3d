// The picture atlas: the engine's own pictures and the ones a game registers are found by name
// and painted inside their own regions.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/gfx/Font.h"
#include "platform/gfx/PictureCanvas.h"
#include "platform/gfx/Pictures.h"

using namespace eng::gfx;

namespace {

// A picture a game might add: a white disc in a free cell, and a small mark.
constexpr PictureId kTestDisc = 31, kTestMark = 120;

void RegisterTestPictures() {
    RegisterPicture(kTestDisc, "TestDisc", [](paint::Canvas& c, const FontAtlas&) {
        c.Fill([](paint::P2 p) { return paint::Circle(p, {0, 0}, 0.6f); }, paint::kWhite);
    });
    RegisterPicture(kTestMark, "TestMark", [](paint::Canvas& c, const FontAtlas&) {
        c.Fill([](paint::P2 p) { return paint::Box(p, {0, 0}, {0.5f, 0.5f}, 0.1f); }, paint::kWhite);
    });
}

struct Atlases {
    FontAtlas font;
    PictureAtlas pictures;
    Atlases() {
        RegisterTestPictures();
        font.Build();
        pictures.Build(font);
    }
};
const Atlases& Get() {
    static Atlases a;
    return a;
}

int CoveredPixels(const PictureAtlas& atlas, PictureId id) {
    const int S = PictureAtlas::kSize;
    const PictureRegion r = atlas.Region(id);
    int covered = 0;
    for (int y = static_cast<int>(r.v0 * S); y < static_cast<int>(r.v1 * S); ++y)
        for (int x = static_cast<int>(r.u0 * S); x < static_cast<int>(r.u1 * S); ++x)
            covered += atlas.pixels()[static_cast<size_t>((y * S + x) * 4 + 3)] > 128;
    return covered;
}

} // namespace

TEST(Pictures, TheEnginesOwnPicturesAreFoundByName) {
    const std::pair<PictureId, const char*> own[] = {
        {kPicClose, "Close"},     {kPicCheck, "Check"},       {kPicSparkle, "Sparkle"},
        {kPicSoftDot, "SoftDot"}, {kPicConfetti, "Confetti"}, {kPicStarSoft, "StarSoft"},
        {kPicFogPuff, "FogPuff"}, {kPicSwitchOn, "SwitchOn"}, {kPicSwitchOff, "SwitchOff"},
    };
    for (auto [id, name] : own) {
        EXPECT_EQ(FindPicture(name), id) << name;
        EXPECT_EQ(PictureName(id), name);
    }
    EXPECT_EQ(FindPicture("NoSuchPicture"), kNoPicture);
    EXPECT_EQ(FindPicture(""), kNoPicture);
    EXPECT_EQ(PictureName(kNoPicture), "");
    EXPECT_EQ(PictureName(500), "");
}

TEST(Pictures, ARegisteredPictureIsFoundByNameAndPaintedInItsPlace) {
    const Atlases& a = Get();
    EXPECT_EQ(FindPicture("TestDisc"), kTestDisc);
    EXPECT_EQ(FindPicture("TestMark"), kTestMark);
    EXPECT_EQ(PictureName(kTestDisc), "TestDisc");
    const PictureRegion cell = a.pictures.Region(kTestDisc), mark = a.pictures.Region(kTestMark);
    // The 31st 128-pixel cell: the seventh of the fourth row.
    EXPECT_FLOAT_EQ(cell.u0, 6 * 128.0f / 1024);
    EXPECT_FLOAT_EQ(cell.v0, 3 * 128.0f / 1024);
    EXPECT_FLOAT_EQ(cell.u1 - cell.u0, 128.0f / 1024);
    EXPECT_FLOAT_EQ(mark.u1 - mark.u0, 64.0f / 1024);
    EXPECT_TRUE(PictureAtlas::IsMark(kTestMark));
    // A disc of radius 0.6 covers about 0.28 of its cell, a rounded square about a quarter.
    EXPECT_NEAR(CoveredPixels(a.pictures, kTestDisc), 128 * 128 * 0.2827, 128 * 128 * 0.02);
    EXPECT_NEAR(CoveredPixels(a.pictures, kTestMark), 64 * 64 * 0.25, 64 * 64 * 0.03);
    // Registering the same picture again changes nothing.
    RegisterTestPictures();
    EXPECT_EQ(FindPicture("TestDisc"), kTestDisc);
}

TEST(Pictures, RegisteringPlacesNoPictureTwiceNorOutsideTheAtlas) {
    Get();
    auto paint = [](paint::Canvas&, const FontAtlas&) {};
    EXPECT_THROW(RegisterPicture(kPicClose, "NotClose", paint), std::logic_error);  // the engine's
    EXPECT_THROW(RegisterPicture(kTestDisc, "OtherDisc", paint), std::logic_error); // taken
    EXPECT_THROW(RegisterPicture(32, "TestDisc", paint), std::logic_error);         // name taken
    EXPECT_THROW(RegisterPicture(40, "Between", paint), std::logic_error);          // no place
    EXPECT_THROW(RegisterPicture(kMarkEnd, "PastTheEnd", paint), std::logic_error);
    EXPECT_THROW(RegisterPicture(kNoPicture, "Nothing", paint), std::logic_error);
    EXPECT_THROW(RegisterPicture(32, "", paint), std::logic_error);
    EXPECT_THROW(RegisterPicture(32, "NoPainter", nullptr), std::logic_error);
    EXPECT_EQ(FindPicture("NotClose"), kNoPicture);
    EXPECT_EQ(PictureName(32), "");
    EXPECT_EQ(Get().pictures.Region(32).u1, 0.0f); // an id without a picture has no place
}

TEST(Pictures, EveryPictureIsPaintedAndStaysInItsRegion) {
    const Atlases& a = Get();
    const auto& px = a.pictures.pixels();
    const int S = PictureAtlas::kSize;
    ASSERT_EQ(px.size(), static_cast<size_t>(S * S * 4));
    for (PictureId id : KnownPictures()) {
        SCOPED_TRACE(PictureName(id));
        PictureRegion r = a.pictures.Region(id);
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
}
