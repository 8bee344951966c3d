// The ring colours' looks, one for each value of ColourEnum (in its order): the colour and the
// drawn shape that tells it apart without colour, and the cover of a hidden ring.
#pragma once
#include <array>
#include <string_view>

#include "platform/Math.h"
#include "platform/gfx/ColourVision.h"
#include "puzzle/ColourEnum.h"

namespace looks {

constexpr int kRingColourCount = kColourCount;

struct RingColour {
    std::string_view name; // the colour value's name
    eng::Color color;      // sRGB
    std::string_view mark; // the picture of the shape drawn on the ring for colour-blind players
};

namespace detail {
constexpr eng::Color Hex(unsigned v) {
    return {static_cast<float>((v >> 16) & 255) / 255.0f, static_cast<float>((v >> 8) & 255) / 255.0f,
            static_cast<float>(v & 255) / 255.0f, 1};
}
} // namespace detail

// Red, Green, Blue, Yellow, Pink, black, Violet, SkyBlue, Gold, Purple, DarkGreen, Silver.
// Picked by searching lightness, chroma and hue (within each name's range) for the largest
// smallest distance between any two, seen with normal vision and simulated deuteranopia,
// protanopia and tritanopia, then pulling apart the pairs that read alike on a small ring
// (Yellow/Gold, Violet/Purple, SkyBlue/Silver, black/DarkGreen). `black` is a charcoal ring,
// not the cover of a hidden ring.
inline constexpr std::array<RingColour, kRingColourCount> RingPalette = {{
    {"Red", detail::Hex(0xBC452E), "MarkDot"},
    {"Green", detail::Hex(0x4CDC73), "MarkPlus"},
    {"Blue", detail::Hex(0x1F23D2), "MarkSquare"},
    {"Yellow", detail::Hex(0xEEEF0A), "MarkStar"},
    {"Pink", detail::Hex(0xF6668F), "MarkHeart"},
    {"black", detail::Hex(0x1E1410), "MarkCross"},
    {"Violet", detail::Hex(0x8560F2), "MarkTriangle"},
    {"SkyBlue", detail::Hex(0x62A2D8), "MarkDrop"},
    {"Gold", detail::Hex(0xBD8A00), "MarkDiamond"},
    {"Purple", detail::Hex(0x5C0560), "MarkMoon"},
    {"DarkGreen", detail::Hex(0x0E4A16), "MarkBolt"},
    {"Silver", detail::Hex(0xBBD7DA), "MarkHoop"},
}};

// Entry k is the look of ColourEnum value k: the names agree, checked as the game is built.
constexpr bool PaletteFollowsColourEnum() {
    for (int i = 0; i < kColourCount; ++i)
        if (RingPalette[static_cast<size_t>(i)].name != ColourName(static_cast<ColourEnum>(i))) return false;
    return true;
}
static_assert(PaletteFollowsColourEnum(), "the ring palette must follow ColourEnum's order");

// How far apart (OKLab distance x 100) every two ring colours stay, seen with each colour
// vision: normal vision with a wide margin; dichromats lose a whole axis, so the palette leans
// on lightness there. Every ring skin is held to the same margins.
struct VisionMargin {
    eng::gfx::ColourVision vision;
    float minimum;
};
inline constexpr VisionMargin kVisionMargins[] = {{eng::gfx::ColourVision::Normal, 14},
                                                  {eng::gfx::ColourVision::Deuteranopia, 9},
                                                  {eng::gfx::ColourVision::Protanopia, 9},
                                                  {eng::gfx::ColourVision::Tritanopia, 9}};

// The cover of a hidden ring: a warm stone grey, soft-sheened, between the charcoal ring and the
// silver one and apart from both, and from the board band of every theme (a slate cover went
// under in the aurora's blue-green night).
constexpr eng::Color kHiddenRingColour{0.46f, 0.42f, 0.42f, 1};

} // namespace looks
