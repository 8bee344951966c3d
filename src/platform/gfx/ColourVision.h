// How colours look with each kind of full colour blindness, and how far apart two colours
// look: the checks a palette of colours that must stay apart is chosen by.
#pragma once
#include <array>

#include "platform/Math.h"

namespace eng::gfx {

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
