// The board's looks as draw-list materials.
#include "looks/BoardLooks.h"

#include <string>

#include "looks/GamePictures.h"
#include "looks/RingPalette.h"
#include "platform/gfx/Meshes.h"
#include "platform/gfx/Pictures.h"

namespace looks {

using namespace eng;
using namespace eng::gfx;

namespace {
// Builds materials from fixed colours or from RingPalette, with this range check keeping an
// unknown colour value from indexing past the table. LiftedRingMaterial starts from RingMaterial,
// so a palette change reaches both.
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

void AddRingMark(DrawList& d, Vec3 centre, float ringScale, int colour, bool hidden) {
    // A hidden ring gets its question mark even for an unknown colour, because the palette is not
    // read for it.
    if (!hidden && !Known(colour)) return;
    Billboard b;
    b.position = TorusFront(centre, ringScale, d.camera.eye);
    // The size follows the ring: at a scale of 2 the mark is 0.72 wide.
    b.size = kRingMarkSize * ringScale;
    b.picture =
        hidden ? PictureId{kPicMarkQuestion} : FindPicture(RingPalette[static_cast<size_t>(colour)].mark);
    d.billboards.push_back(b);
}

} // namespace looks
