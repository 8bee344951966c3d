// The board's looks, from one table: the materials of the rings (by skin), the hidden cover,
// the pole's rod, cap and base, the shelf and the blocker. The level scene builds its scene
// materials from it; the draw-list materials below read the same rows, for drawing a board
// straight into a draw list without a scene.
#pragma once
#include <array>
#include <memory>

#include "looks/RingPalette.h"
#include "looks/RingSkins.h"
#include "platform/gfx/DrawList.h"

namespace eng {
struct Material; // the scene's material (platform/Components.h)
}

namespace looks {

using eng::Vec3;
using eng::gfx::DrawList;
using eng::gfx::Material;

// The parts of the board other than the rings.
// The shelf is wood: a light top, a darker front and a pale edge where the two meet. A pole
// that is complete wears a golden lid that glows for the rest of the level.
enum class BoardPart { Base, Rod, Cap, Shelf, ShelfFront, ShelfEdge, Blocker, BlockerCap, Refused, DoneLid };

struct PartLook {
    BoardPart part;
    const char* name; // the scene material's name
    eng::Color color;
    float gloss;
    bool satin;
    float glow = 0; // the colour added on top of the lighting
};

inline constexpr std::array<PartLook, 10> kBoardParts = {{
    {BoardPart::Base, "pole/base", {0.45f, 0.38f, 0.78f, 1}, 0.55f, false},
    {BoardPart::Rod, "pole/rod", {0.93f, 0.93f, 0.98f, 1}, 0.85f, false},
    {BoardPart::Cap, "pole/cap", {0.98f, 0.82f, 0.3f, 1}, 0.8f, false},
    {BoardPart::Shelf, "shelf", {0.80f, 0.57f, 0.36f, 1}, 0.3f, true},
    {BoardPart::ShelfFront, "shelf/front", {0.50f, 0.31f, 0.19f, 1}, 0.25f, true},
    {BoardPart::ShelfEdge, "shelf/edge", {0.96f, 0.78f, 0.55f, 1}, 0.45f, true},
    {BoardPart::Blocker, "blocker", {0.93f, 0.27f, 0.27f, 1}, 0.7f, false},
    {BoardPart::BlockerCap, "blocker/cap", {0.98f, 0.82f, 0.25f, 1}, 0.8f, false},
    {BoardPart::Refused, "pole/refused", {0.96f, 0.26f, 0.3f, 1}, 0.6f, false},
    {BoardPart::DoneLid, "pole/done", {1.0f, 0.78f, 0.22f, 1}, 0.95f, false, 0.22f},
}};
const PartLook& LookOf(BoardPart part);

// ---- scene materials (the level scene) ----------------------------------------------------

struct BoardMaterials {
    std::array<std::shared_ptr<eng::Material>, kRingColourCount> rings; // by ColourEnum value
    std::shared_ptr<eng::Material> hidden;                              // a covered ring
    std::shared_ptr<eng::Material> base, rod, cap, shelf, shelfFront, shelfEdge, blocker, refused, done;
};
// The board in skin `skin`; every ring carries its colour's mark, `markSize` wide.
BoardMaterials MakeBoardMaterials(int skin, float markSize);

// ---- draw-list materials ---------------------------------------------------------------

// A ring of colour value `colour` in skin 0; an unknown value gets a neutral grey.
Material RingMaterial(int colour);
// A ring held above its pole: the same colour with a faint glow.
Material LiftedRingMaterial(int colour);
// A covered ring: the skin's satin cover (its "?" comes from AddRingMark).
Material HiddenRingMaterial();
Material PartMaterial(BoardPart part);

// Adds the mark of a ring of the built-in ring mesh scaled by `ringScale` and centred at
// `centre`: the question mark of a hidden ring, or the colour's shape, standing just off the
// side of the tube that faces the camera (d.camera.eye must be set first).
void AddRingMark(DrawList& d, Vec3 centre, float ringScale, int colour, bool hidden);

// How wide a ring's mark is drawn: a little over the tube's thickness.
constexpr float kRingMarkSize = 0.36f;

} // namespace looks
