// The picture atlas: the engine's own pictures and the ones a game registers are found by name
// and painted inside their own regions.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/PictureCanvas.h"
#include "platform/gfx/Pictures.h"

#include "PictureChecks.h"

using namespace eng::gfx;

namespace {

// A picture a game might add: a white disc in a free cell, and a small mark.
constexpr PictureId kTestDisc = 31, kTestMark = 120;

void RegisterTestPictures() {
    EXPECT_TRUE(RegisterPicture(kTestDisc, "TestDisc", [](paint::Canvas& c, const FontAtlas&) {
        c.Fill([](paint::P2 p) { return paint::Circle(p, {0, 0}, 0.6f); }, paint::kWhite);
    }));
    EXPECT_TRUE(RegisterPicture(kTestMark, "TestMark", [](paint::Canvas& c, const FontAtlas&) {
        c.Fill([](paint::P2 p) { return paint::Box(p, {0, 0}, {0.5f, 0.5f}, 0.1f); }, paint::kWhite);
    }));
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
    eng::LogRecorder log;
    EXPECT_FALSE(RegisterPicture(kPicClose, "NotClose", paint));  // the engine's
    EXPECT_FALSE(RegisterPicture(kTestDisc, "OtherDisc", paint)); // taken
    EXPECT_FALSE(RegisterPicture(32, "TestDisc", paint));         // name taken
    EXPECT_FALSE(RegisterPicture(40, "Between", paint));          // no place
    EXPECT_FALSE(RegisterPicture(kMarkEnd, "PastTheEnd", paint));
    EXPECT_FALSE(RegisterPicture(kNoPicture, "Nothing", paint));
    EXPECT_FALSE(RegisterPicture(32, "", paint));
    EXPECT_FALSE(RegisterPicture(32, "NoPainter", nullptr));
    ASSERT_EQ(log.lines().size(), 8u); // one error line each
    for (const eng::LogLine& l : log.lines())
        EXPECT_EQ(l.level, eng::LogLevel::Error) << l.text;
    EXPECT_TRUE(log.Contains("picture NotClose (15) not registered: the id is Close's"));
    EXPECT_TRUE(log.Contains("picture TestDisc (32) not registered: the name is taken by id 31"));
    EXPECT_EQ(FindPicture("NotClose"), kNoPicture);
    EXPECT_EQ(PictureName(32), "");
    EXPECT_EQ(Get().pictures.Region(32).u1, 0.0f); // an id without a picture has no place
}

TEST(Pictures, EveryPictureIsPaintedAndStaysInItsRegion) {
    const Atlases& a = Get();
    for (PictureId id : KnownPictures())
        test::ExpectPaintedInItsRegion(a.pictures, id);
}

// The renderer paints a picture alone the first time it shows: the same pixels, in the same
// place, as the whole atlas holds.
TEST(Pictures, APicturePaintedAloneMatchesItsPlaceInTheAtlas) {
    const Atlases& a = Get();
    const int S = PictureAtlas::kSize;
    for (PictureId id : KnownPictures()) {
        const PictureTile t = PictureAtlas::Paint(id, a.font);
        const PictureRegion r = a.pictures.Region(id);
        ASSERT_EQ(t.x, static_cast<int>(r.u0 * S)) << PictureName(id);
        ASSERT_EQ(t.y, static_cast<int>(r.v0 * S)) << PictureName(id);
        ASSERT_EQ(t.w, static_cast<int>((r.u1 - r.u0) * S)) << PictureName(id);
        ASSERT_EQ(t.h, static_cast<int>((r.v1 - r.v0) * S)) << PictureName(id);
        ASSERT_EQ(t.rgba.size(), static_cast<size_t>(t.w * t.h * 4));
        int differing = 0;
        for (int y = 0; y < t.h; ++y)
            differing += !std::equal(&t.rgba[static_cast<size_t>(y * t.w) * 4],
                                     &t.rgba[static_cast<size_t>((y + 1) * t.w) * 4],
                                     &a.pictures.pixels()[static_cast<size_t>((t.y + y) * S + t.x) * 4]);
        EXPECT_EQ(differing, 0) << PictureName(id) << ": rows unlike the atlas's";
    }
    EXPECT_TRUE(PictureAtlas::Paint(kNoPicture, a.font).rgba.empty());
    EXPECT_TRUE(PictureAtlas::Paint(kMarkEnd - 1, a.font).rgba.empty()) << "an id without a picture";
}
