// The board's looks as draw-list materials (the renderer's demo board and benchmarks draw with
// them): ring, hidden ring, pole, base and blocker materials, and the marks on rings.
#pragma once
#include "platform/gfx/DrawList.h"

namespace looks {

using eng::Vec3;
using eng::gfx::DrawList;
using eng::gfx::Material;

// A ring of colour value `colour` (RingPalette); an unknown value gets a neutral grey.
Material RingMaterial(int colour);
// A ring held above its pole: the same colour with a faint glow.
Material LiftedRingMaterial(int colour);
// A covered ring: a slate satin cover (its "?" comes from AddRingMark).
Material HiddenRingMaterial();
Material PoleMaterial();
Material BaseMaterial();
Material BlockerMaterial();
Material BlockerCapMaterial();

// Adds the mark of a ring of the built-in ring mesh scaled by `ringScale` and centred at
// `centre`: the question mark of a hidden ring, or the colour's shape, standing just off the
// side of the tube that faces the camera (d.camera.eye must be set first).
void AddRingMark(DrawList& d, Vec3 centre, float ringScale, int colour, bool hidden);

// How wide a ring's mark is drawn: a little over the tube's thickness.
constexpr float kRingMarkSize = 0.36f;

} // namespace looks
