// The game's pictures in the engine's atlas: each is found by the name the scenes use and
// painted inside its own region; the banners carry their words.
#include <gtest/gtest.h>

#include <algorithm>

#include "looks/GamePictures.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Pictures.h"

#include "../gfx/PictureChecks.h"

using namespace eng::gfx;
using namespace looks;

namespace {
struct Atlases {
    FontAtlas font;
    PictureAtlas pictures;
    Atlases() {
        RegisterGamePictures();
        font.Build();
        pictures.Build(font);
    }
};
const Atlases& Get() {
    static Atlases a;
    return a;
}
std::vector<PictureId> GamePictures() {
    std::vector<PictureId> ids;
    for (PictureId i = kPicUndo; i < kPicLockBadge + 1; ++i)
        if (i != kPicClose && i != kPicCheck && (i < kPicSparkle || i > kPicFogPuff)) ids.push_back(i);
    for (PictureId i = kPicBannerGreat; i < kPicBannerEnd; ++i)
        ids.push_back(i);
    for (PictureId i = kPicMarkDot; i < kPicMarkEnd; ++i)
        ids.push_back(i);
    return ids;
}
} // namespace

TEST(GamePictures, NamesRoundTripOnceRegistered) {
    Get();
    const auto ids = GamePictures();
    EXPECT_EQ(ids.size(), 38u);
    for (PictureId id : ids) {
        std::string_view name = PictureName(id);
        EXPECT_FALSE(name.empty()) << id;
        EXPECT_EQ(FindPicture(name), id) << name;
    }
    EXPECT_EQ(FindPicture("Undo"), kPicUndo);
    EXPECT_EQ(FindPicture("ExtraPole"), kPicExtraPole);
    EXPECT_EQ(FindPicture("Gem"), kPicGem);
    EXPECT_EQ(FindPicture("Heart"), kPicHeart);
    EXPECT_EQ(FindPicture("Video"), kPicVideo);
    EXPECT_EQ(FindPicture("LockBadge"), kPicLockBadge);
    EXPECT_EQ(FindPicture("BannerGreat"), kPicBannerGreat);
    EXPECT_EQ(FindPicture("MarkQuestion"), kPicMarkQuestion);
    // The engine's own stay where they were, between the game's.
    EXPECT_EQ(FindPicture("Close"), kPicClose);
    EXPECT_EQ(FindPicture("Sparkle"), kPicSparkle);
    // Registering again changes nothing.
    RegisterGamePictures();
    EXPECT_EQ(FindPicture("Undo"), kPicUndo);
    for (PictureId id : ids)
        EXPECT_NE(std::find(KnownPictures().begin(), KnownPictures().end(), id), KnownPictures().end());
}

TEST(GamePictures, EveryPictureIsPaintedAndStaysInItsRegion) {
    const Atlases& a = Get();
    // The marks are shapes of their own size, which may reach their cell's edge (the palette's
    // tests look at them).
    for (PictureId id : GamePictures())
        if (!PictureAtlas::IsMark(id)) test::ExpectPaintedInItsRegion(a.pictures, id);
}

TEST(GamePictures, BannersCarryTheirWordsInWhite) {
    const Atlases& a = Get();
    const auto& px = a.pictures.pixels();
    const int S = PictureAtlas::kSize;
    for (PictureId id = kPicBannerGreat; id < kPicBannerEnd; ++id) {
        PictureRegion r = a.pictures.Region(id);
        EXPECT_NEAR(r.aspect, 512.0f / 192.0f, 1e-3f);
        int white = 0;
        for (int y = static_cast<int>(r.v0 * S); y < static_cast<int>(r.v1 * S); ++y)
            for (int x = static_cast<int>(r.u0 * S); x < static_cast<int>(r.u1 * S); ++x) {
                const uint8_t* p = &px[static_cast<size_t>((y * S + x) * 4)];
                white += p[3] == 255 && p[0] > 240 && p[1] > 230 && p[2] > 150;
            }
        EXPECT_GT(white, 2000) << PictureName(id);
    }
}
