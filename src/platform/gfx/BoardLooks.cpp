// The board's looks: ring, hidden ring, pole, base and blocker materials, and the marks on rings.
#include "platform/gfx/BoardLooks.h"

#include <string>

#include "platform/gfx/Pictures.h"
#include "platform/gfx/RingPalette.h"

namespace eng::gfx {

namespace {
// Turns a ring's colour value into what the draw list needs: a material, and a billboard mark
// placed on the ring. The range check here comes before each palette lookup, so a bad value cannot
// index past the table.
bool Known(int colour) {
    return colour >= 0 && colour < kRingColourCount;
}
} // namespace

Material RingMaterial(int colour) {
    return {Known(colour) ? RingPalette[static_cast<size_t>(colour)].color : Color{0.6f, 0.6f, 0.62f}, 0.75f};
}

Material LiftedRingMaterial(int colour) {
    Material m = RingMaterial(colour);
    m.emissive = 0.12f;
    return m;
}

Material HiddenRingMaterial() {
    return {kHiddenRingColour, 0.35f, 0, Look::Satin};
}
Material PoleMaterial() {
    return {{0.98f, 0.95f, 0.9f}, 0.7f};
}
Material BaseMaterial() {
    return {{0.90f, 0.62f, 0.38f}, 0.3f};
}
Material BlockerMaterial() {
    return {{0.96f, 0.3f, 0.28f}, 0.6f};
}
Material BlockerCapMaterial() {
    return {{0.98f, 0.82f, 0.25f}, 0.8f};
}

Vec3 RingFront(Vec3 centre, float ringScale, Vec3 eye) {
    Vec3 toCam = Normalize(eye - centre);
    // The horizontal direction finds the tube's centre line; the full direction then leaves the
    // tube's surface. With scale 1 that is 0.5 sideways, then 0.18 towards the eye.
    Vec3 side = Normalize(Vec3{toCam.x, 0, toCam.z});
    // The built-in ring: major radius 0.5, tube radius 0.16.
    return centre + side * (0.5f * ringScale) + toCam * (0.16f * ringScale + 0.02f);
}

void AddRingMark(DrawList& d, Vec3 centre, float ringScale, int colour, bool hidden) {
    // A hidden ring passes whatever its colour, since its mark is not looked up in the palette.
    if (!hidden && !Known(colour)) return;
    Billboard b;
    b.position = RingFront(centre, ringScale, d.camera.eye);
    b.size = kRingMarkSize * ringScale;
    b.picture =
        hidden ? PictureId{kPicMarkQuestion} : FindPicture(RingPalette[static_cast<size_t>(colour)].mark);
    d.billboards.push_back(b);
}

} // namespace eng::gfx
