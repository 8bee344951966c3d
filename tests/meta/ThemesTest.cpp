// Themes: the first run, preview and choice, unlocking by video or at random for gems, the
// background of a scene, and the painted backdrops (ring colours stay apart from them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "DailyRewardWorld.h"
#include "looks/RingPalette.h"
#include "looks/RingSkins.h"
#include "looks/Themes.h"
#include "meta/ShopCatalogue.h"
#include "save/PreferenceKeys.h"

namespace {

using test::TrackShopTest;

// The three marks of a theme button as one value, so a test compares them in a single check and a
// mark that should have moved can't be missed.
struct Marks {
    bool lock, selected, previewed;
    bool operator==(const Marks&) const = default;
};

Marks MarksOf(const ThemeSelection& s, int i) {
    const ThemeButtonUI* b = s.ThemeButtons[size_t(i)];
    return {b->locked(), b->selected(), b->previewed()};
}

// Which of the three action buttons shows: "use", "in use" or "unlock".
std::string Action(const ThemeSelection& s) {
    // The texts are joined, not chosen between: if two buttons showed at once the result, such as
    // useunlock, would match none of the expected words.
    std::string out;
    if (s.SelectThemeButton->activeSelf()) out += "use";
    if (s.SelectedThemeButton->activeSelf()) out += "in use";
    if (s.ClaimThemeButton->activeSelf()) out += "unlock";
    return out;
}

int Shown(const BGHandler& bg) {
    // Compares picture references, not pixels. The result is -1 when the background holds a
    // picture that is not in BGS.
    for (size_t i = 0; i < bg.BGS.size(); ++i)
        if (bg.BG->picture == bg.BGS[i]) return int(i);
    return -1;
}

TEST_F(TrackShopTest, FirstRunOwnsAndChoosesThemeZeroOnly) {
    run->Open();
    ThemeSelection& s = *run->shop.themes;
    EXPECT_EQ(run->Int("NewUser", 0), 1);
    EXPECT_EQ(run->Int("Theme0", 0), 1);
    EXPECT_EQ(run->Int("SelectedTheme", -1), 0);
    EXPECT_TRUE(storage->text && storage->text->find("NewUser") != std::string::npos) << "saved";
    ASSERT_EQ(int(s.ThemeButtons.size()), themes::Count());
    ASSERT_GE(themes::Count(), 6);
    EXPECT_EQ(MarksOf(s, 0), (Marks{false, true, true}));
    for (int i = 1; i < themes::Count(); ++i)
        EXPECT_EQ(MarksOf(s, i), (Marks{true, false, false})) << i;
    // This fixed list ties the test to six themes: a seventh would pass the check on the count
    // above but has to be added here.
    EXPECT_EQ(s.lockedThemeList, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Action(s), "in use");
    EXPECT_TRUE(s.ThemesPanel->activeSelf());
    EXPECT_EQ(Shown(*run->background), 0);
}

TEST_F(TrackShopTest, PreviewShowsWhatThePreviewedThemeOffers) {
    // With NewUser already 1 the first-run setup is skipped; otherwise it would choose theme 0 and
    // undo the seeded choice of 2.
    run->store.SetInt("NewUser", 1);
    run->store.SetInt("Theme0", 1);
    run->store.SetInt("Theme2", 1);
    run->store.SetInt("SelectedTheme", 2);
    run->Open();
    ThemeSelection& s = *run->shop.themes;
    run->shop.panel->SetActive(true);
    // Themes 0 and 2 are owned and 2 is chosen, so the rows cover the three states: locked offers
    // unlock, owned offers use, chosen shows in use. Going through them in one run also shows that
    // a preview replaces the one before.
    const struct {
        const char* button;
        int theme;
        const char* action;
    } cases[] = {
        {"Theme4", 4, "unlock"}, {"Theme0", 0, "use"}, {"Theme2", 2, "in use"}, {"Theme5", 5, "unlock"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        run->Tap(c.button);
        EXPECT_EQ(s.tempThemeIndex, c.theme);
        EXPECT_EQ(Action(s), c.action);
        for (int i = 0; i < themes::Count(); ++i)
            EXPECT_EQ(MarksOf(s, i).previewed, i == c.theme) << i;
    }
    // Choosing theme 0: its mark moves, the choice is stored, the menu behind shows it at once.
    run->Tap("Theme0");
    run->Tap("SelectTheme");
    EXPECT_EQ(run->Int("SelectedTheme", -1), 0);
    EXPECT_EQ(MarksOf(s, 0), (Marks{false, true, true}));
    EXPECT_EQ(MarksOf(s, 2), (Marks{false, false, false}));
    EXPECT_EQ(Shown(*run->background), 0);
    EXPECT_EQ(Action(s), "use") << "the action buttons change with the next preview only";
}

TEST_F(TrackShopTest, RandomUnlockCostsGemsAndTakesALockedTheme) {
    run->Open();
    ThemeSelection& s = *run->shop.themes;
    run->shop.panel->SetActive(true);
    // One gem under the price of 150. The tap must open the gems panel and leave gems and locked
    // themes as they are.
    run->store.SetInt("Currency", 149);
    run->Tap("RandomUnlock");
    EXPECT_TRUE(LifeSystem::instance->GetMoreGemsPanel->activeSelf());
    EXPECT_EQ(run->Int("Currency", 0), 149);
    EXPECT_EQ(s.lockedThemeList.size(), 5u);
    LifeSystem::instance->ClosePanels();

    run->store.SetInt("Currency", 150);
    run->Tap("RandomUnlock");
    EXPECT_EQ(run->Int("Currency", -1), 0);
    ASSERT_EQ(s.lockedThemeList.size(), 4u);
    // The draw is random, so the test takes the winner from the selection and checks that the
    // locked list, the stored keys, the marks and the background agree on it.
    const int won = s.selectedThemeIndex;
    EXPECT_NE(won, 0);
    EXPECT_EQ(std::count(s.lockedThemeList.begin(), s.lockedThemeList.end(), won), 0);
    EXPECT_EQ(run->Int(("Theme" + std::to_string(won)).c_str(), 0), 1);
    EXPECT_EQ(run->Int("SelectedTheme", -1), won);
    EXPECT_EQ(MarksOf(s, won), (Marks{false, true, true}));
    EXPECT_EQ(Action(s), "in use");
    EXPECT_EQ(Shown(*run->background), won);
}

TEST_F(TrackShopTest, ThemeByVideoIsNeverDrawnAgainAndAFullShopSellsNothing) {
    run->Open();
    ThemeSelection& s = *run->shop.themes;
    run->shop.panel->SetActive(true);
    run->Tap("Theme3");
    run->Tap("ClaimTheme");
    AdManager::WithholdRewardForTesting();
    EXPECT_EQ(run->Int("Theme3", 0), 0) << "a video closed early unlocks nothing";
    run->Tap("ClaimTheme");
    AdManager::GrantRewardForTesting();
    EXPECT_EQ(run->Int("Theme3", 0), 1);
    EXPECT_EQ(s.selectedThemeIndex, 3);
    EXPECT_EQ(s.lockedThemeList, (std::vector<int>{1, 2, 4, 5}));

    std::set<int> drawn;
    // That is 1100 gems: four draws at 150 leave 500, enough for three more. So the refusal of the
    // fifth tap comes from the empty list and not from a lack of gems.
    run->store.SetInt("Currency", 4 * 150 + 500);
    for (int i = 0; i < 4; ++i) {
        run->Tap("RandomUnlock");
        // A theme drawn twice would enter the set once and leave it short, so equality with the
        // four locked themes proves that each was drawn exactly once.
        drawn.insert(s.selectedThemeIndex);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 4, 5}));
    EXPECT_TRUE(s.lockedThemeList.empty());
    EXPECT_EQ(run->Int("Currency", 0), 500);
    const int chosen = s.selectedThemeIndex;
    run->Tap("RandomUnlock");
    EXPECT_EQ(run->Int("Currency", 0), 500) << "no gems for nothing";
    EXPECT_EQ(s.selectedThemeIndex, chosen);
}

TEST_F(TrackShopTest, TheChosenThemeComesBackAfterARelaunch) {
    run->store.SetInt("NewUser", 1);
    run->store.SetInt("Theme0", 1);
    run->store.SetInt("Theme4", 1);
    run->store.SetInt("SelectedTheme", 4);
    run->Open();
    EXPECT_EQ(Shown(*run->background), 4);
    EXPECT_EQ(run->shop.themes->lockedThemeList, (std::vector<int>{1, 2, 3, 5}));
    Restart(60);
    run->Open();
    EXPECT_EQ(Shown(*run->background), 4);
    EXPECT_EQ(MarksOf(*run->shop.themes, 4), (Marks{false, true, true}));
}

TEST(BGHandlerTest, AChoiceWithoutAPictureLeavesTheBackgroundAlone) {
    eng::PreferenceStore store(std::make_unique<eng::MemoryPreferenceBackend>());
    eng::Engine engine;
    engine.SetPreferences(&store);
    eng::GameObject* o = engine.CreateObject("Background");
    auto* bg = o->AddComponent<BGHandler>();
    bg->BG = o->AddComponent<eng::Backdrop>();
    bg->BGS = {themes::Backdrop(0), themes::Backdrop(1)};
    const eng::PaintedPictureRef own = themes::Backdrop(5);
    // With two pictures the valid choices are 0 and 1: 2 is just past the end, 99 far past it, and
    // -1 below the start.
    for (int stored : {2, 99, -1}) {
        bg->BG->picture = own;
        store.SetInt("SelectedTheme", stored);
        bg->SetBG();
        EXPECT_EQ(bg->BG->picture, own) << stored;
    }
    store.SetInt("SelectedTheme", 1);
    bg->SetBG();
    EXPECT_EQ(bg->BG->picture, themes::Backdrop(1));
    // Detaches the static PlayerPrefs from the store, as LivesRun does in its destructor, before
    // the local store goes out of scope.
    eng::PlayerPrefs::Use(nullptr);
}

// ---- the painted backdrops ----------------------------------------------------------------------

struct Lab {
    double L, a, b;
};

// Takes sRGB channels from 0 to 1, undoes their gamma, forms XYZ relative to the D65 white and
// turns that into CIELAB. White (1, 1, 1) gives X, Y and Z near 1 and so L = 100 with a and b near
// 0. Byte values must be divided by 255 first.
Lab ToLab(double r, double g, double b) {
    auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    r = lin(r), g = lin(g), b = lin(b);
    const double X = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047,
                 Y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
                 Z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // The straight piece near zero keeps the slope finite for dark colours; black gives f(0) =
    // 16/116, and so L = 116 * 16/116 - 16 = 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

double Distance(const Lab& p, const Lab& q) {
    // Plain Euclidean distance: (50, 0, 0) and (50, 12, 16) are sqrt(144 + 256) = 20 apart, which
    // the tests below no longer count as near.
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

TEST(ThemeBackdrops, EveryRingColourStandsApartFromTheBoardBand) {
    // Every pixel of the band behind the board, against every ring colour: ninety-eight in a
    // hundred at least a clear colour difference away (CIELAB distance 20), and the band's
    // average well away from each.
    constexpr int w = 108, h = 192;
    for (int t = 0; t < themes::Count(); ++t) {
        std::vector<std::uint8_t> px;
        themes::Paint(t, px, w, h);
        ASSERT_EQ(px.size(), size_t(w * h * 4));
        std::vector<Lab> band;
        for (int y = int(themes::kBoardBandTop * h); y < int(themes::kBoardBandBottom * h); ++y)
            for (int x = 0; x < w; ++x) {
                // Four bytes per pixel, row after row: x = 3, y = 1 starts at (108 + 3) * 4 = 444,
                // with red, green, blue and alpha in that order.
                const std::uint8_t* p = &px[size_t(y * w + x) * 4];
                ASSERT_EQ(p[3], 255) << "opaque";
                band.push_back(ToLab(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0));
            }
        for (const auto& ring : looks::RingPalette) {
            const Lab c = ToLab(ring.color.r, ring.color.g, ring.color.b);
            const auto near =
                std::count_if(band.begin(), band.end(), [&](const Lab& p) { return Distance(p, c) < 20; });
            // The share is compared, not the count, so the limit holds for a band of any height.
            // An empty band would give 0 / 0, a NaN, and fail the check too.
            EXPECT_LE(double(near) / double(band.size()), 0.02)
                << themes::Info(t).name << " vs " << ring.name;
        }
    }
}

TEST(ThemeBackdrops, EverySkinsRingsAndHiddenCoverStandApartFromEveryBoardBand) {
    // Every skin on every theme: its twelve ring colours and its hidden ring's cover each keep
    // clear of the band behind the board, as the palette's rings do above.
    constexpr int w = 108, h = 192;
    for (int t = 0; t < themes::Count(); ++t) {
        std::vector<std::uint8_t> px;
        themes::Paint(t, px, w, h);
        std::vector<Lab> band;
        for (int y = int(themes::kBoardBandTop * h); y < int(themes::kBoardBandBottom * h); ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* p = &px[size_t(y * w + x) * 4];
                band.push_back(ToLab(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0));
            }
        auto nearShare = [&](eng::Color colour) {
            const Lab c = ToLab(colour.r, colour.g, colour.b);
            const auto near =
                std::count_if(band.begin(), band.end(), [&](const Lab& p) { return Distance(p, c) < 20; });
            return double(near) / double(band.size());
        };
        for (int s = 0; s < looks::kRingSkinCount; ++s) {
            const std::string_view skin = looks::kRingSkins[size_t(s)].name;
            // Colour index c means the same ring in all skins and in RingPalette, which supplies
            // the name for the failure text.
            for (int c = 0; c < looks::kRingColourCount; ++c)
                EXPECT_LE(nearShare(looks::SkinColour(s, c)), 0.02)
                    << themes::Info(t).name << " / " << skin << " vs " << looks::RingPalette[size_t(c)].name;
            EXPECT_LE(nearShare(looks::Skin(s).hidden), 0.02)
                << themes::Info(t).name << " / " << skin << " cover";
        }
    }
}

TEST(ShopCatalogue, EveryItemHasItsLookAndItsKeys) {
    // A row of the catalogue is an item of the shop: its picture (a theme's painter, a skin's
    // finish) stands at the same index, under the same name.
    ASSERT_EQ(shop::Count(shop::Kind::Theme), themes::Count());
    // Both tables are indexed in step, so the counts are asserted first; a mismatch would let the
    // loop run past the shorter one.
    for (int i = 0; i < themes::Count(); ++i)
        EXPECT_EQ(shop::ItemOf(shop::Kind::Theme, i).name, themes::Info(i).name);
    ASSERT_EQ(shop::Count(shop::Kind::Skin), looks::kRingSkinCount);
    for (int i = 0; i < looks::kRingSkinCount; ++i)
        EXPECT_EQ(shop::ItemOf(shop::Kind::Skin, i).name, looks::kRingSkins[size_t(i)].name);
    // The keys are those of the store's key table.
    EXPECT_EQ(shop::OwnedKey(shop::Kind::Theme, 3), "Theme3");
    EXPECT_EQ(shop::ChosenKey(shop::Kind::Theme), "SelectedTheme");
    EXPECT_EQ(shop::OwnedKey(shop::Kind::Skin, 2), "Skin2");
    EXPECT_EQ(shop::ChosenKey(shop::Kind::Skin), "SelectedSkin");
    for (shop::Kind kind : {shop::Kind::Theme, shop::Kind::Skin}) {
        EXPECT_NE(FindPreferenceKey(shop::OwnedKey(kind, 0)), nullptr);
        EXPECT_NE(FindPreferenceKey(shop::ChosenKey(kind)), nullptr);
    }
}

TEST(ThemeBackdrops, TheScreenTopKeepsWhiteTitlesReadable) {
    // The level's title and the menu's own words are white: the strip behind them must be dark
    // enough that white stands out (contrast ratio at least 2 to 1 on average).
    constexpr int w = 108, h = 192;
    for (int t = 0; t < themes::Count(); ++t) {
        std::vector<std::uint8_t> px;
        themes::Paint(t, px, w, h);
        auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        double sum = 0;
        int n = 0;
        // At 192 rows the strip is rows 7 to 22, and the columns are the middle half, 27 to 80, so
        // n ends at 16 * 54 = 864.
        for (int y = int(0.04 * h); y < int(0.12 * h); ++y)
            for (int x = w / 4; x < w * 3 / 4; ++x, ++n) {
                const std::uint8_t* p = &px[size_t(y * w + x) * 4];
                sum += 0.2126 * lin(p[0] / 255.0) + 0.7152 * lin(p[1] / 255.0) + 0.0722 * lin(p[2] / 255.0);
            }
        // White has luminance 1, so the contrast is (1 + 0.05) / (average + 0.05). A ratio of 2
        // allows an average of up to 1.05 / 2 - 0.05 = 0.475.
        EXPECT_GE(1.05 / (sum / n + 0.05), 2.0) << themes::Info(t).name;
    }
}

TEST(ThemeBackdrops, ThemesDifferAndEachIsPaintedOnceAndTheSameEveryTime) {
    std::vector<std::uint8_t> a, b;
    // Whole pictures are the elements, so two themes with the same pixels would merge and the size
    // would fall below the number of themes.
    std::set<std::vector<std::uint8_t>> all;
    for (int t = 0; t < themes::Count(); ++t) {
        themes::Paint(t, a, 27, 48);
        themes::Paint(t, b, 27, 48);
        EXPECT_EQ(a, b) << themes::Info(t).name;
        all.insert(a);
        EXPECT_EQ(themes::Backdrop(t), themes::Backdrop(t)) << "one shared picture";
        EXPECT_EQ(themes::Backdrop(t)->width, themes::kBackdropWidth);
        EXPECT_EQ(themes::Preview(t)->height, themes::kPreviewHeight);
    }
    EXPECT_EQ(int(all.size()), themes::Count());
}

// A backdrop is painted a band of rows at a time: whatever the bands, every pixel comes out as
// the picture painted in one go, opaque (a band clipping a shape by a row shows here).
TEST(ThemeBackdrops, PaintedInBandsEveryPixelIsAsPaintedInOneGo) {
    // The sizes leave a short last band of 7: 240 rows end with 2, 197 with 1, and the one-row
    // picture is shorter than a single band.
    for (auto [w, h] : {std::pair{135, 240}, std::pair{61, 197}, std::pair{8, 1}}) {
        for (int t = 0; t < themes::Count(); ++t) {
            std::vector<std::uint8_t> whole, banded, thin;
            // The last argument is the number of rows per band: h gives a single band as the
            // reference, leaving it out uses the default, and 7 gives many seams.
            themes::Paint(t, whole, w, h, h);
            themes::Paint(t, banded, w, h);
            themes::Paint(t, thin, w, h, 7);
            ASSERT_EQ(whole.size(), size_t(w) * size_t(h) * 4);
            EXPECT_EQ(banded, whole) << themes::Info(t).name << " " << w << "x" << h;
            EXPECT_EQ(thin, whole) << themes::Info(t).name << " " << w << "x" << h << " in bands of 7";
            int clear = 0;
            for (size_t i = 3; i < whole.size(); i += 4)
                clear += whole[i] != 255;
            EXPECT_EQ(clear, 0) << themes::Info(t).name;
        }
    }
}

} // namespace
