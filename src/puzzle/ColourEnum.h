// Ring colours and their names, as level files and logs spell them.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The colour every rule compares. Values take part only in equality tests; what a ring looks
// like comes from its material.
enum class ColourEnum : int32_t {
    Red = 0,
    Green,
    Blue,
    Yellow,
    Pink,
    black,
    Violet,
    SkyBlue,
    Gold,
    Purple,
    DarkGreen,
    Silver
};

inline constexpr int kColourCount = 12;

inline constexpr std::array<std::string_view, kColourCount> kColourNames = {
    "Red",    "Green",   "Blue", "Yellow", "Pink",      "black",
    "Violet", "SkyBlue", "Gold", "Purple", "DarkGreen", "Silver"};

// An out-of-range value has no name: the empty text.
constexpr std::string_view ColourName(ColourEnum colour) {
    const auto value = static_cast<int32_t>(colour);
    return value >= 0 && value < kColourCount ? kColourNames[static_cast<size_t>(value)] : std::string_view{};
}

// Names are case-sensitive ("black" is lower case in the game's enumeration).
constexpr std::optional<ColourEnum> ParseColour(std::string_view name) {
    for (int i = 0; i < kColourCount; ++i)
        if (kColourNames[static_cast<size_t>(i)] == name) return static_cast<ColourEnum>(i);
    return std::nullopt;
}
