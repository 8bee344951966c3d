// Every key of the preference store in one place: type, default on read, meaning.
//
// Game code writes its keys as literals where it reads and writes them; this table is for
// maintainers, for tests, and for tools that must know a key's type (scripted runs, state
// dumps). Keys are case-sensitive: "Level" and "level" are two keys, and so are "isSoundOn"
// and "IsVibrationOn" with their different capitals.
#pragma once
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PlayerPrefs.h"
#include "platform/Prefs.h"

enum class PreferenceType { Int, Float, Text };

// Where a read's default comes from when it is not a fixed value.
enum class DefaultFrom {
    Fixed,     // the value in the table
    MaxLives,  // LifeSystem's maxLives
    NowTicks,  // the decimal text of the wall clock's current tick count: missing reads as due now
    MapHeight, // the level map's own height when read
};

struct PreferenceKey {
    std::string_view key;
    PreferenceType type = PreferenceType::Int;
    DefaultFrom from = DefaultFrom::Fixed;
    std::int32_t intDefault = 0;
    float floatDefault = 0.0f;
    std::string_view textDefault;
    // The key is a stem followed by an index in decimal without leading zeros ("Theme0").
    bool indexed = false;
    // Integers: the values play can produce. A stored value outside is brought into range
    // when read, with an error line (CheckStoredValue).
    std::int32_t least = INT32_MIN;
    std::int32_t most = INT32_MAX;

    constexpr PreferenceKey In(std::int32_t low, std::int32_t high) const {
        PreferenceKey entry = *this;
        entry.least = low;
        entry.most = high;
        return entry;
    }
};

// More than any player can collect or count in play: the top of every counter's range, far
// enough below the integer limit that no step of the game can overflow from it.
inline constexpr std::int32_t kMostCount = 1'000'000'000;

constexpr PreferenceKey MakeKey(std::string_view key, PreferenceType type, DefaultFrom from) {
    PreferenceKey entry;
    entry.key = key;
    entry.type = type;
    entry.from = from;
    return entry;
}
constexpr PreferenceKey IntKey(std::string_view key, std::int32_t def) {
    PreferenceKey entry = MakeKey(key, PreferenceType::Int, DefaultFrom::Fixed);
    entry.intDefault = def;
    return entry;
}
constexpr PreferenceKey IntKey(std::string_view key, DefaultFrom from) {
    return MakeKey(key, PreferenceType::Int, from);
}
constexpr PreferenceKey IndexedIntKey(std::string_view stem, std::int32_t def) {
    PreferenceKey entry = IntKey(stem, def);
    entry.indexed = true;
    return entry;
}
constexpr PreferenceKey FloatKey(std::string_view key, DefaultFrom from) {
    return MakeKey(key, PreferenceType::Float, from);
}
constexpr PreferenceKey TextKey(std::string_view key, std::string_view def) {
    PreferenceKey entry = MakeKey(key, PreferenceType::Text, DefaultFrom::Fixed);
    entry.textDefault = def;
    return entry;
}
constexpr PreferenceKey TextKey(std::string_view key, DefaultFrom from) {
    return MakeKey(key, PreferenceType::Text, from);
}

// clang-format off
inline constexpr PreferenceKey kPreferenceKeys[] = {
    IntKey("Level", 1).In(1, kMostCount),         // progress: 1 fresh, +1 per win; the map, play button and next level follow it
    IntKey("levelnumber", 1).In(1, kMostCount),   // level number shown in play ("Level " + n); thresholds of banners, interstitials, offers
    IntKey("level", 1).In(1, kMostCount),         // levels passed by the next-scene and skip buttons: next index or a random one
    IntKey("Currency", 0).In(0, kMostCount),      // gems owned
    IntKey("Lives", DefaultFrom::MaxLives).In(0, kMostCount), // lives left; written on every lives refresh and at quit
    TextKey("NextLifeTime", DefaultFrom::NowTicks), // next life due: decimal 64-bit ticks of 100 ns since 0001-01-01, local; deleted at full lives
    TextKey("LastClaimTime", ""),                 // last free claim of the hourly track, DateTime text form; empty: the track starts afresh
    IntKey("TotalClaimed", 0).In(0, kMostCount),  // hourly track items claimed in the current hour
    IntKey("UndoCount", 1).In(0, kMostCount),     // undo power-ups in stock
    IntKey("NewPole", 1).In(0, kMostCount),       // extra-pole power-ups in stock
    IntKey("HintCount", 2).In(0, kMostCount),     // hint power-ups in stock; one used per move shown, one more per rewarded video
    FloatKey("mapY", DefaultFrom::MapHeight),     // level map height, so the map opens where it was left
    IntKey("MapPage", 0).In(0, kMostCount),       // page of the level map that "mapY" was stored on (absent: the first)
    IntKey("SelectedTheme", 0).In(0, kMostCount), // chosen background theme
    IndexedIntKey("Theme", 0).In(0, 1),           // "Theme<n>": 1 when theme n is unlocked; "Theme0" set to 1 on the first run
    IntKey("NewUser", 0).In(0, 1),                // 1 once the first-run theme set-up is done
    IntKey("isSoundOn", 1).In(0, 1),              // 1: sound on
    IntKey("IsVibrationOn", 1).In(0, 1),          // 1: haptic pulses on
    IntKey("Session", 0).In(0, kMostCount),       // boot loads of the menu begun; above 0 from the second launch on
    IntKey("InterstitialAdCount", 0).In(0, kMostCount), // interstitials started by the ad coordinator
    IntKey("RewardedAdCount", 0).In(0, kMostCount), // rewarded requests that found no video loaded and asked for one
    IntKey("iADWatched", 0).In(0, 1),             // set to 1 by an ad operation no game code calls; read without a default
    IntKey("HiddenRingsCardShown", 0).In(0, 1),   // 1 once the card saying what hidden rings are has shown
    IntKey("BlockerCardShown", 0).In(0, 1),       // 1 once the card saying what a blocker is has shown
    IntKey("SelectedSkin", 0).In(0, kMostCount),  // chosen ring skin; a level's rings wear it from its next start
    IndexedIntKey("Skin", 0).In(0, 1),            // "Skin<n>": 1 when ring skin n is unlocked; "Skin0" set to 1 when the shop first starts
    IntKey("DailyStreak", 0).In(0, kMostCount),   // days in a row whose own daily puzzle was solved, as of "DailyLastDay"
    IntKey("DailyLastDay", 0).In(0, kMostCount),  // the last day whose own daily puzzle was solved: days since 0001-01-01 (0: none)
    IndexedIntKey("DailyBest", 0).In(0, kMostCount), // "DailyBest<n>": fewest moves that won the daily puzzle of day n (days since 0001-01-01); 0 unsolved, its gem reward not yet given
    IndexedIntKey("BestStars", 0).In(0, 3),       // "BestStars<n>": the most stars shipped level n was won with against its par; 0 not yet
};
// clang-format on

// The values that the defaults depending on other systems take at the moment of the read.
struct DefaultContext {
    std::int32_t maxLives = 5;
    std::int64_t nowTicks = 0;
    float mapHeight = 0.0f;
};

// The table's entry for a key ("Theme7" finds "Theme"), or nullptr for a key the game never uses.
const PreferenceKey* FindPreferenceKey(std::string_view key);

// The default a read of this entry passes.
eng::PreferenceValue DefaultOf(const PreferenceKey& entry, const DefaultContext& context);

// What the game reads for `key` (entry's key, or stem plus index) with the table's default.
eng::PreferenceValue ReadWithDefault(const eng::PreferenceStore& store, const PreferenceKey& entry,
                                     std::string_view key, const DefaultContext& context);

// A stored value no play can produce, and what it is read as instead: an integer outside its
// key's range goes to the nearer end; a float that is not finite and a "NextLifeTime" that is
// not a tick count within the calendar read as missing.
// Values of another type than the key's, and keys the game never uses, are left alone.
std::optional<eng::PlayerPrefs::ValueFix> CheckStoredValue(std::string_view key,
                                                           const eng::PreferenceValue& stored);

// Puts CheckStoredValue in force for every read through PlayerPrefs.
void InstallPreferenceChecks();

// A time kept as the decimal text of its tick count ("NextLifeTime"): the whole text must be a
// signed 64-bit decimal; anything else is no time at all.
bool ParseTicks(std::string_view text, std::int64_t& ticks);

// a + b, held at the integer limits instead of overflowing.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t(a) + std::int64_t(b);
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : std::int32_t(sum);
}
