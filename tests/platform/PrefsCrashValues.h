// The value sets the crash-test child saves: every key depends on one counter, so a torn
// saving (keys from two different saves) is told apart from a whole one.
#pragma once
#include <string>

#include "platform/Prefs.h"

namespace prefs_crash {

inline eng::PreferenceMap ValuesFor(int counter) {
    eng::PreferenceMap values;
    values["counter"] = counter;
    values["half"] = static_cast<float>(counter) * 0.5f;
    // Enough text that a save takes a while and a kill can land inside the write.
    for (int i = 0; i < 48; ++i)
        values["key " + std::to_string(i)] =
            std::to_string(counter) + "/" + std::to_string(i) + std::string(160, 'x');
    return values;
}

inline void Apply(eng::PreferenceStore& store, const eng::PreferenceMap& values) {
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            store.SetInt(key, *i);
        else if (const auto* f = std::get_if<float>(&value))
            store.SetFloat(key, *f);
        else
            store.SetString(key, std::get<std::string>(value));
    }
}

} // namespace prefs_crash
