// The ring skins of the shop's second tab: a finish laid over the ring palette. A skin keeps
// every ring's colour and mark; it changes the sheen (mirror, satin, metal, inner light) and
// moves the colours a hair at most: the palette sits at the edge of what keeps twelve colours
// apart for colour-blind players, so a pastel or darkened palette would fold pairs together
// (tests/looks/RingSkinsTest.cpp holds every skin to the palette's own margins).
#pragma once
#include <array>
#include <string_view>

#include "looks/RingPalette.h"
#include "platform/Math.h"
#include "platform/PaintedPicture.h"

namespace looks {

struct RingSkin {
    std::string_view name;
    float gloss;       // 0 matte .. 1 mirror-like highlight
    bool satin;        // a soft sheen without the mirror highlight
    bool metal;        // mirrors the room in its own colour over a dark body
    float towardWhite; // each colour mixed this far toward white (pastel)
    float depth;       // each colour multiplied by this (a metal's deeper body)
    float glow;        // the colour added on top of the lighting (glass lit from within)
    eng::Color hidden; // the hidden ring's cover in this skin
};

// Skin 0 is the one every player owns from the first run: the palette as it stands.
inline constexpr std::array<RingSkin, 4> kRingSkins = {{
    {"Glossy", 0.8f, false, false, 0.0f, 1.0f, 0.0f, kHiddenRingColour},
    {"Matte", 0.15f, true, false, 0.02f, 1.0f, 0.0f, {0.42f, 0.34f, 0.38f, 1}},
    {"Metallic", 1.0f, false, true, 0.0f, 1.0f, 0.0f, {0.38f, 0.30f, 0.34f, 1}},
    {"Glass", 0.95f, false, false, 0.02f, 1.0f, 0.18f, kHiddenRingColour},
}};
inline constexpr int kRingSkinCount = int(kRingSkins.size());

// A skin index outside the table falls back to skin 0 (a stored choice from a later build).
constexpr const RingSkin& Skin(int skin) {
    return kRingSkins[skin >= 0 && skin < kRingSkinCount ? size_t(skin) : 0];
}

// Ring colour `colour` (a ColourEnum value) as skin `skin` draws it.
constexpr eng::Color SkinColour(int skin, int colour) {
    const RingSkin& s = Skin(skin);
    const eng::Color c = RingPalette[colour >= 0 && colour < kRingColourCount ? size_t(colour) : 0].color;
    auto f = [&](float v) { return (v + (1 - v) * s.towardWhite) * s.depth; };
    return {f(c.r), f(c.g), f(c.b), 1};
}

// A small picture of a stack of rings in skin `skin`, for its button in the shop: one shared
// picture a skin for the whole run.
eng::PaintedPictureRef SkinPreview(int skin);
inline constexpr int kSkinPreviewWidth = 135, kSkinPreviewHeight = 240;

} // namespace looks
