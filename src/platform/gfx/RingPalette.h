// The twelve ring colours (index = the ring's colour value) and the colour-vision checks behind them.
#pragma once
#include <array>
#include <string_view>

#include "platform/Math.h"

namespace eng::gfx {

constexpr int kRingColourCount = 12;

struct RingColour {
    std::string_view name; // the colour value's name
    Color color;           // sRGB
    std::string_view mark; // the picture of the shape drawn on the ring for colour-blind players
};

// Red, Green, Blue, Yellow, Pink, black, Violet, SkyBlue, Gold, Purple, DarkGreen, Silver.
// Picked by searching lightness, chroma and hue (within each name's range) for the largest
// smallest distance between any two, seen with normal vision and simulated deuteranopia,
// protanopia and tritanopia, then pulling apart the pairs that read alike on a small ring
// (Yellow/Gold, Violet/Purple, SkyBlue/Silver, black/DarkGreen). `black` is a charcoal ring,
// not the cover of a hidden ring.
extern const std::array<RingColour, kRingColourCount> RingPalette;

// The cover of a hidden ring: a cool slate, soft-sheened, between the charcoal ring and the
// silver one and apart from both.
constexpr Color kHiddenRingColour{0.30f, 0.33f, 0.40f, 1};

enum class ColourVision { Normal, Deuteranopia, Protanopia, Tritanopia };
constexpr std::array<ColourVision, 4> kAllColourVisions = {
    ColourVision::Normal, ColourVision::Deuteranopia, ColourVision::Protanopia, ColourVision::Tritanopia};

// How a colour looks with full dichromacy (Machado, Oliveira and Fernandes 2009, severity 1,
// applied in linear light).
Color SimulateColourVision(Color srgb, ColourVision v);

struct OkLab {
    float L, a, b;
};
OkLab ToOkLab(Color srgb);
// Perceptual distance (OKLab, times 100: about 1 is just noticeable, 10 clearly apart).
float PerceptualDistance(Color a, Color b);

} // namespace eng::gfx
