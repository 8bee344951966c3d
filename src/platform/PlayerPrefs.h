// PlayerPrefs: the game's static way to the preference store the host has put in use.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Prefs.h"

namespace eng {

// Game code reads and writes its saved values here. The host (or a test) owns the store and
// calls Use() before the first scene starts and Use(nullptr) before the store goes away.
// With no store in use, reads give their defaults and writes are dropped with an error line.
class PlayerPrefs {
  public:
    static void Use(PreferenceStore* store);
    static PreferenceStore* Current();

    // What a read finds in place of a stored value that no play can produce: a value in range,
    // or nothing, for which the key is deleted and the read gives its default.
    struct ValueFix {
        std::optional<PreferenceValue> replacement;
    };
    // Asked about every stored value a read finds; nothing when the value is fine. A fixed value
    // is written back to the store (so one error line tells of it, once) and read as fixed.
    using ValueCheck =
        std::function<std::optional<ValueFix>(std::string_view key, const PreferenceValue& stored)>;
    static void SetValueCheck(ValueCheck check);

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetInt(std::string_view key, std::int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

} // namespace eng
