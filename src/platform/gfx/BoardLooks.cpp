// The board's looks: ring, hidden ring, pole, base and blocker materials, and the marks on rings.
#include "platform/gfx/BoardLooks.h"

#include <string>

#include "platform/gfx/RingPalette.h"

namespace eng::gfx {

namespace {
bool Known(int colour) { return colour >= 0 && colour < kRingColourCount; }
} // namespace

Material RingMaterial(int colour) {
    return {Known(colour) ? RingPalette[static_cast<size_t>(colour)].color : Color{0.6f, 0.6f, 0.62f}, 0.75f};
}

Material LiftedRingMaterial(int colour) {
    Material m = RingMaterial(colour);
    m.emissive = 0.12f;
    return m;
}

Material HiddenRingMaterial() { return {kHiddenRingColour, 0, 0, Look::Hidden}; }
Material PoleMaterial() { return {{0.98f, 0.95f, 0.9f}, 0.7f}; }
Material BaseMaterial() { return {{0.90f, 0.62f, 0.38f}, 0.3f}; }
Material BlockerMaterial() { return {{0.96f, 0.3f, 0.28f}, 0.6f}; }
Material BlockerCapMaterial() { return {{0.98f, 0.82f, 0.25f}, 0.8f}; }

void AddRingMark(DrawList& d, Vec3 centre, float ringScale, int colour, bool hidden) {
    if (!hidden && !Known(colour)) return;
    Vec3 toCam = Normalize(d.camera.eye - centre);
    Vec3 side = Normalize(Vec3{toCam.x, 0, toCam.z});
    // The built-in ring: major radius 0.5, tube radius 0.16.
    Vec3 front = centre + side * (0.5f * ringScale) + toCam * (0.16f * ringScale + 0.02f);
    Text3D t;
    t.model = Mat4::Translate(front);
    t.billboard = true;
    if (hidden) {
        t.text = "?";
        t.height = 0.2f * ringScale;
        t.color = {1, 1, 1, 1};
    } else {
        const RingColour& rc = RingPalette[static_cast<size_t>(colour)];
        t.text = std::string(1, rc.mark);
        t.height = 0.12f * ringScale;
        // Dark ink on light rings, light ink on dark ones.
        t.color = ToOkLab(rc.color).L > 0.72f ? Color{0.1f, 0.1f, 0.2f, 0.7f} : Color{1, 1, 1, 0.85f};
    }
    d.texts3d.push_back(std::move(t));
}

} // namespace eng::gfx
