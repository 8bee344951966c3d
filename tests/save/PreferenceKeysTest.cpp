// The preference key table: first-start reads on an empty store, key spellings, look-ups.
#include "save/PreferenceKeys.h"
#include "save/PlayerPrefsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <set>
#include <sstream>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/WallClock.h"

namespace {
eng::PreferenceValue FirstStartRead(const eng::PreferenceStore& store, std::string_view key,
                                    const DefaultContext& context) {
    const PreferenceKey* entry = FindPreferenceKey(key);
    EXPECT_NE(entry, nullptr) << key;
    if (!entry) return {};
    return ReadWithDefault(store, *entry, key, context);
}
} // namespace

// A first start: level 1 reached, level number 1, no gems, full lives with the next life due
// now, one undo and one extra pole, sound and vibration on, theme 0 selected (its unlock is
// still to be done by the first-run set-up), and a fresh hourly reward track.
TEST(PreferenceKeys, AnEmptyStoreReadsAsAFirstStart) {
    eng::PreferenceStore store(std::make_unique<eng::MemoryPreferenceBackend>());
    const eng::ManualWallClock clock(eng::DateTime{2026, 5, 17, 8, 30, 0});
    const DefaultContext context{/*maxLives*/ 5, clock.NowTicks(), /*mapHeight*/ 1234.5f};

    struct Case {
        std::string_view key;
        eng::PreferenceValue value;
    } cases[] = {
        {"Level", 1},
        {"levelnumber", 1},
        {"level", 1},
        {"Currency", 0},
        {"Lives", 5},
        {"NextLifeTime", std::string("639146034000000000")}, // 2026-05-17 08:30:00 in ticks: due now
        {"LastClaimTime", std::string()},
        {"TotalClaimed", 0},
        {"UndoCount", 1},
        {"NewPole", 1},
        {"HintCount", 2},
        {"mapY", 1234.5f},
        {"MapPage", 0},
        {"SelectedTheme", 0},
        {"Theme0", 0},
        {"Theme3", 0},
        {"NewUser", 0},
        {"isSoundOn", 1},
        {"IsVibrationOn", 1},
        {"Session", 0},
        {"InterstitialAdCount", 0},
        {"RewardedAdCount", 0},
        {"iADWatched", 0},
        {"HiddenRingsCardShown", 0},
        {"BlockerCardShown", 0},
        {"BestStars1", 0},
        {"BestStars60", 0},
        {"SelectedSkin", 0},
        {"Skin2", 0},
        {"DailyStreak", 0},
        {"DailyLastDay", 0},
        {"DailyBest739254", 0},
    };
    std::set<std::string_view> covered;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(FirstStartRead(store, c.key, context) == c.value);
        covered.insert(FindPreferenceKey(c.key)->key);
    }
    EXPECT_EQ(covered.size(), std::size(kPreferenceKeys)) << "a key of the table has no first-start case";

    // "NextLifeTime" parses back to now, so a missing key means the next life is due now.
    const auto text = std::get<std::string>(FirstStartRead(store, "NextLifeTime", context));
    EXPECT_EQ(std::stoll(text), clock.NowTicks());
    EXPECT_EQ(eng::DateTime::FromTicks(std::stoll(text)), (eng::DateTime{2026, 5, 17, 8, 30, 0}));
    EXPECT_TRUE(store.values().empty()); // reads never write
}

TEST(PreferenceKeys, ReadsFollowTheStoredValueOfTheirOwnTypeOnly) {
    eng::PreferenceStore store(std::make_unique<eng::MemoryPreferenceBackend>());
    const DefaultContext context{5, 0, 10.0f};
    store.SetInt("level", 9); // not seen by "Level"
    store.SetInt("Lives", 2);
    store.SetFloat("mapY", -40.25f);
    store.SetString("UndoCount", "3"); // wrong type: reads as the default
    EXPECT_TRUE(FirstStartRead(store, "Level", context) == eng::PreferenceValue(1));
    EXPECT_TRUE(FirstStartRead(store, "level", context) == eng::PreferenceValue(9));
    EXPECT_TRUE(FirstStartRead(store, "Lives", context) == eng::PreferenceValue(2));
    EXPECT_TRUE(FirstStartRead(store, "mapY", context) == eng::PreferenceValue(-40.25f));
    EXPECT_TRUE(FirstStartRead(store, "UndoCount", context) == eng::PreferenceValue(1));
}

TEST(PreferenceKeys, KeysAreFoundByTheirExactSpellingOnly) {
    struct Case {
        std::string_view key;
        std::string_view entry; // empty: not a key of the game
    } cases[] = {
        {"Level", "Level"},
        {"level", "level"},
        {"LEVEL", ""},
        {"isSoundOn", "isSoundOn"},
        {"IsSoundOn", ""},
        {"IsVibrationOn", "IsVibrationOn"},
        {"isVibrationOn", ""},
        {"Theme0", "Theme"},
        {"Theme12", "Theme"},
        {"Theme", ""},
        {"Theme01", ""},
        {"Theme-1", ""},
        {"Theme1a", ""},
        {"theme0", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const PreferenceKey* found = FindPreferenceKey(c.key);
        EXPECT_EQ(found ? found->key : std::string_view(), c.entry) << '"' << c.key << '"';
    }
    std::set<std::string_view> keys;
    for (const auto& entry : kPreferenceKeys)
        EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
}

TEST(PlayerPrefsManager, NamesTheProgressAndGemKeys) {
    EXPECT_EQ(PlayerPrefsManager::Level, "Level");
    EXPECT_EQ(PlayerPrefsManager::Currency, "Currency");
    ASSERT_NE(FindPreferenceKey(PlayerPrefsManager::Level), nullptr);
    ASSERT_NE(FindPreferenceKey(PlayerPrefsManager::Currency), nullptr);

    eng::PreferenceStore store(std::make_unique<eng::MemoryPreferenceBackend>());
    eng::PlayerPrefs::Use(&store);
    eng::PlayerPrefs::SetInt(PlayerPrefsManager::Level,
                             eng::PlayerPrefs::GetInt(PlayerPrefsManager::Level, 1) + 1);
    EXPECT_EQ(store.GetInt("Level"), 2);
    EXPECT_FALSE(store.HasKey("level"));
    eng::PlayerPrefs::Use(nullptr);
}

// Values no play can produce, as a hand-edited, damaged or hostile store may hold them.
TEST(PreferenceKeys, StoredValuesNoPlayCanProduceAreBroughtIntoRange) {
    using Fix = std::optional<eng::PreferenceValue>; // what the read gives instead; nullopt: missing
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* key;
        eng::PreferenceValue stored;
        bool fixed;
        Fix replacement;
    } cases[] = {
        {"Level", INT32_MIN, true, 1},
        {"Level", 0, true, 1},
        {"Level", 1, false, {}},
        {"Level", INT32_MAX, true, kMostCount},
        {"levelnumber", -5, true, 1},
        {"Currency", INT32_MAX, true, kMostCount},
        {"Currency", -1, true, 0},
        {"Currency", kMostCount, false, {}},
        {"Session", INT32_MAX, true, kMostCount},
        {"InterstitialAdCount", INT32_MIN, true, 0},
        {"UndoCount", -3, true, 0},
        {"Theme4", 7, true, 1},
        {"BestStars12", 4, true, 3},
        {"BestStars12", 3, false, {}},
        {"isSoundOn", 2, true, 1},
        {"mapY", inf, true, {}},
        {"mapY", std::numeric_limits<float>::quiet_NaN(), true, {}},
        {"mapY", -12.5f, false, {}},
        {"NextLifeTime", std::string("-1"), true, {}},
        {"NextLifeTime", std::string("9223372036854775807"), true, {}},
        {"NextLifeTime", std::string("638000000000000000"), false, {}},
        {"Level", std::string("7"), false, {}}, // another type: the read gives its default anyway
        {"someone else's key", INT32_MIN, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto fix = CheckStoredValue(c.key, c.stored);
        ASSERT_EQ(fix.has_value(), c.fixed);
        if (fix) EXPECT_TRUE(fix->replacement == c.replacement);
    }
}

TEST(PreferenceKeys, AReadOfAValueOutOfRangeFixesItWithOneErrorLine) {
    eng::PreferenceStore store(std::make_unique<eng::MemoryPreferenceBackend>());
    store.SetInt("Session", INT32_MAX);
    store.SetInt("Level", INT32_MIN);
    store.SetFloat("mapY", std::numeric_limits<float>::infinity());
    eng::PlayerPrefs::Use(&store);
    InstallPreferenceChecks();
    eng::LogRecorder rec;
    // The boot scene's step (a plain + 1) no longer overflows, however large the stored count.
    eng::PlayerPrefs::SetInt("Session", eng::PlayerPrefs::GetInt("Session") + 1);
    EXPECT_EQ(store.GetInt("Session"), kMostCount + 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Level", 1), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Level", 1), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetFloat("mapY", 3.0f), 3.0f);
    EXPECT_FALSE(store.HasKey("mapY"));
    EXPECT_EQ(rec.lines().size(), 3u);
    EXPECT_TRUE(rec.Contains(
        "Preference \"Session\" held 2147483647, which no play can produce; it now reads 1000000000"));
    EXPECT_TRUE(
        rec.Contains("Preference \"Level\" held -2147483648, which no play can produce; it now reads 1"));
    EXPECT_TRUE(
        rec.Contains("Preference \"mapY\" held inf, which no play can produce; it now reads as missing"));
    EXPECT_EQ(SaturatingAdd(INT32_MAX, 10), INT32_MAX);
    EXPECT_EQ(SaturatingAdd(INT32_MIN, -10), INT32_MIN);
    eng::PlayerPrefs::SetValueCheck({});
    eng::PlayerPrefs::Use(nullptr);
}

// The game writes its keys as literals where it uses them; each must be a key of the table, so
// a misspelt key ("Currencey", "isSoundon") is caught here rather than by a player losing gems.
TEST(PreferenceKeys, EveryKeyTheGameNamesIsInTheTable) {
    namespace fs = std::filesystem;
    const fs::path src = fs::path(RINGLET_SOURCE_DIR) / "src";
    std::error_code ec;
    if (!fs::is_directory(src, ec)) GTEST_SKIP() << "the sources are not reachable from this test";
    // PlayerPrefs::GetInt("Level", ...), PlayerPrefs::SetString("NextLifeTime", ...), and the
    // level controller's Stored("levelnumber") / Raise("level"); a key made up at run time
    // ("Theme" + index) is not a whole literal and is not looked at.
    const std::regex use(
        R"re((PlayerPrefs::(GetInt|SetInt|GetFloat|SetFloat|GetString|SetString|HasKey|DeleteKey)|\bStored|\bRaise)\("([^"]*)"\s*[,)])re");
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        if (path.find("/platform/") != std::string::npos || path.find("/host/") != std::string::npos)
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string code = text.str();
        for (std::sregex_iterator it(code.begin(), code.end(), use), end; it != end; ++it) {
            ++seen;
            EXPECT_NE(FindPreferenceKey((*it)[3].str()), nullptr)
                << entry.path().filename().string() << ": \"" << (*it)[3].str()
                << "\" is not a key of the table";
        }
    }
    EXPECT_GT(seen, 20) << "the game's uses of the store were not found";
}
