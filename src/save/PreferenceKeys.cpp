// Look-ups over the preference key table.
#include "PreferenceKeys.h"

#include <charconv>
#include <cmath>

#include "platform/WallClock.h"

// Finds the table row for a preference key and, from that row, works out the default a read passes
// and the repair an impossible stored value gets. The look-up scans the table in order and
// compares whole keys, except for indexed rows, which match a stem plus a decimal index.
// ReadWithDefault is handed its row by the caller, while CheckStoredValue looks the row up itself
// and takes effect only once InstallPreferenceChecks has registered it.
const PreferenceKey* FindPreferenceKey(std::string_view key) {
    for (const auto& entry : kPreferenceKeys) {
        if (!entry.indexed) {
            if (key == entry.key) return &entry;
            continue;
        }
        // A bare stem such as "Theme" fails the length test, so it is an unknown key. The test
        // also keeps the index non-empty, without which the digit loop below would accept it.
        if (key.size() <= entry.key.size() || key.substr(0, entry.key.size()) != entry.key) continue;
        const std::string_view index = key.substr(entry.key.size());
        if (index.size() > 1 && index[0] == '0') continue; // "Theme01" is not written by the game
        bool digits = true;
        for (char c : index)
            digits = digits && c >= '0' && c <= '9';
        if (digits) return &entry;
    }
    return nullptr;
}

eng::PreferenceValue DefaultOf(const PreferenceKey& entry, const DefaultContext& context) {
    // Each computed default must have the C++ type of its row's declared type, because
    // ReadWithDefault unpacks it with std::get, which throws on a mismatch.
    switch (entry.from) {
    case DefaultFrom::MaxLives:
        return context.maxLives;
    case DefaultFrom::NowTicks:
        return std::to_string(context.nowTicks);
    case DefaultFrom::MapHeight:
        return context.mapHeight;
    case DefaultFrom::Fixed:
        break;
    }
    switch (entry.type) {
    case PreferenceType::Int:
        return entry.intDefault;
    case PreferenceType::Float:
        return entry.floatDefault;
    case PreferenceType::Text:
        break;
    }
    return std::string(entry.textDefault);
}

eng::PreferenceValue ReadWithDefault(const eng::PreferenceStore& store, const PreferenceKey& entry,
                                     std::string_view key, const DefaultContext& context) {
    const eng::PreferenceValue def = DefaultOf(entry, context);
    switch (entry.type) {
    case PreferenceType::Int:
        return store.GetInt(key, std::get<std::int32_t>(def));
    case PreferenceType::Float:
        return store.GetFloat(key, std::get<float>(def));
    case PreferenceType::Text:
        break;
    }
    return store.GetString(key, std::get<std::string>(def));
}

std::optional<eng::PlayerPrefs::ValueFix> CheckStoredValue(std::string_view key,
                                                           const eng::PreferenceValue& stored) {
    const PreferenceKey* entry = FindPreferenceKey(key);
    if (!entry) return std::nullopt;
    using Fix = eng::PlayerPrefs::ValueFix;
    if (const auto* i = std::get_if<std::int32_t>(&stored)) {
        if (entry->type != PreferenceType::Int) return std::nullopt;
        // With the range 0 to 1 of "Theme3", a stored 7 is read as 1 and a stored -2 as 0.
        if (*i < entry->least) return Fix{entry->least};
        if (*i > entry->most) return Fix{entry->most};
        return std::nullopt;
    }
    if (const auto* f = std::get_if<float>(&stored)) {
        if (entry->type != PreferenceType::Float || std::isfinite(*f)) return std::nullopt;
        return Fix{};
    }
    if (entry->type != PreferenceType::Text) return std::nullopt;
    const std::string& text = std::get<std::string>(stored);
    if (entry->from == DefaultFrom::NowTicks) {
        std::int64_t ticks = 0;
        const bool sound =
            ParseTicks(text, ticks) && ticks >= eng::DateTime::MinTicks && ticks <= eng::DateTime::MaxTicks;
        return sound ? std::nullopt : std::optional<Fix>(Fix{});
    }
    return std::nullopt;
}

bool ParseTicks(std::string_view text, std::int64_t& ticks) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars stops at the first character that doesn't fit, so "12x" leaves end short of last
    // and is refused, though ticks already holds 12. Use ticks only when the result is true.
    auto [end, error] = std::from_chars(first, last, ticks);
    return error == std::errc() && end == last && !text.empty();
}

void InstallPreferenceChecks() {
    eng::PlayerPrefs::SetValueCheck(CheckStoredValue);
}
