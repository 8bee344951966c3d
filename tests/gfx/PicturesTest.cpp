// The picture atlas: names round-trip, every picture is painted inside its own region.
#include <gtest/gtest.h>

#include "platform/gfx/Font.h"
#include "platform/gfx/Pictures.h"

using namespace eng::gfx;

namespace {
struct Atlases {
    FontAtlas font;
    PictureAtlas pictures;
    Atlases() {
        font.Build();
        pictures.Build(font);
    }
};
const Atlases& Get() {
    static Atlases a;
    return a;
}
std::vector<PictureId> AllPictures() {
    std::vector<PictureId> ids;
    for (PictureId i = 1; i < kPicIconCount; ++i)
        ids.push_back(i);
    for (PictureId i = kPicBannerGreat; i < kPicEnd; ++i)
        ids.push_back(i);
    return ids;
}
} // namespace

TEST(Pictures, NamesRoundTripAndUnknownNamesFindNothing) {
    for (PictureId id : AllPictures()) {
        std::string_view name = PictureName(id);
        EXPECT_FALSE(name.empty()) << id;
        EXPECT_EQ(FindPicture(name), id) << name;
    }
    EXPECT_EQ(FindPicture("NoSuchPicture"), kNoPicture);
    EXPECT_EQ(FindPicture(""), kNoPicture);
    EXPECT_EQ(FindPicture("Undo"), kPicUndo);
    EXPECT_EQ(FindPicture("BannerGreat"), kPicBannerGreat);
}

TEST(Pictures, EveryPictureIsPaintedAndStaysInItsRegion) {
    const Atlases& a = Get();
    const auto& px = a.pictures.pixels();
    const int S = PictureAtlas::kSize;
    ASSERT_EQ(px.size(), static_cast<size_t>(S * S * 4));
    for (PictureId id : AllPictures()) {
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

TEST(Pictures, BannersCarryTheirWordsInWhite) {
    const Atlases& a = Get();
    const auto& px = a.pictures.pixels();
    const int S = PictureAtlas::kSize;
    for (PictureId id = kPicBannerGreat; id < kPicEnd; ++id) {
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
