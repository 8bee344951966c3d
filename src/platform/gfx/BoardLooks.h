// The board's looks: ring, hidden ring, pole, base and blocker materials, and the marks on rings.
#pragma once
#include "platform/gfx/DrawList.h"

namespace eng::gfx {

// A ring of colour value `colour` (RingPalette); an unknown value gets a neutral grey.
Material RingMaterial(int colour);
// A ring held above its pole: the same colour with a faint glow.
Material LiftedRingMaterial(int colour);
// A covered ring: flat matte black (its "?" comes from AddRingMark).
Material HiddenRingMaterial();
Material PoleMaterial();
Material BaseMaterial();
Material BlockerMaterial();
Material BlockerCapMaterial();

// Adds the mark of a ring of the built-in ring mesh scaled by `ringScale` and centred at
// `centre`: the "?" of a hidden ring, or the colour's symbol, floating just off the side of
// the tube that faces the camera (d.camera.eye must be set first).
void AddRingMark(DrawList& d, Vec3 centre, float ringScale, int colour, bool hidden);

} // namespace eng::gfx
