// PlayerPrefsManager: the two preference keys the game reaches by name; every other key is a
// literal where it is used (see PreferenceKeys.h for the whole table).
#pragma once
#include <string_view>

class PlayerPrefsManager {
  public:
    // Constants, so they hold their text before any code can read them, whatever the order in
    // which the game's files start up.
    static constexpr std::string_view Level = "Level";
    static constexpr std::string_view Currency = "Currency";
};
