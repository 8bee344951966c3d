// The shop's catalogue: every item the shop sells, one row each, read by both of its tabs.
// An item is a background theme or a ring skin; the first of each kind is owned from the first
// run, the others unlock by a rewarded video or at random for gems. Each kind keeps its owned
// items under "<stem><index>" (1 when owned) and its chosen one under one key.
#pragma once
#include <string>
#include <string_view>

namespace shop {

enum class Kind { Theme, Skin };

struct Item {
    Kind kind;
    std::string_view name; // shown on its button
};

// Themes in their index order (their pictures: looks/Themes), then skins in theirs (their
// finishes: looks/RingSkins).
inline constexpr Item kCatalogue[] = {
    {Kind::Theme, "Daydream"}, {Kind::Theme, "Sunset"}, {Kind::Theme, "Aurora"}, {Kind::Theme, "Lagoon"},
    {Kind::Theme, "Meadow"},   {Kind::Theme, "Candy"},  {Kind::Skin, "Glossy"},  {Kind::Skin, "Matte"},
    {Kind::Skin, "Metallic"},  {Kind::Skin, "Glass"},
};

// What the store keeps of one kind.
struct Shelf {
    Kind kind;
    std::string_view ownedStem; // "Theme" + index: 1 when owned
    std::string_view chosenKey; // the chosen item's index
    // Set to 1 once the first-run set-up has run; without one, the set-up runs while the
    // first item is not stored as owned.
    std::string_view firstRunKey;
};
inline constexpr Shelf kShelves[] = {
    {Kind::Theme, "Theme", "SelectedTheme", "NewUser"},
    {Kind::Skin, "Skin", "SelectedSkin", ""},
};

// The price of the random unlock, the same for every kind.
inline constexpr int kRandomUnlockPrice = 150;

constexpr const Shelf& ShelfOf(Kind kind) {
    return kShelves[kind == Kind::Theme ? 0 : 1];
}
constexpr int Count(Kind kind) {
    int n = 0;
    for (const Item& i : kCatalogue)
        n += i.kind == kind ? 1 : 0;
    return n;
}
// Item `index` of `kind` (index within its kind); the first one when out of range.
const Item& ItemOf(Kind kind, int index);
std::string OwnedKey(Kind kind, int index);
inline std::string ChosenKey(Kind kind) {
    return std::string(ShelfOf(kind).chosenKey);
}

} // namespace shop
