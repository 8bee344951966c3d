// Look-ups over the preference key table.
#include "PreferenceKeys.h"

const PreferenceKey* FindPreferenceKey(std::string_view key) {
    for (const auto& entry : kPreferenceKeys) {
        if (!entry.indexed) {
            if (key == entry.key) return &entry;
            continue;
        }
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
