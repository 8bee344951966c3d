// The board's looks as scene and draw-list materials, both read from the one table.
#include "looks/BoardLooks.h"

#include <string>

#include "looks/GamePictures.h"
#include "platform/Components.h"
#include "platform/gfx/Meshes.h"
#include "platform/gfx/Pictures.h"

namespace looks {

using namespace eng;
using namespace eng::gfx;

namespace {
// Callers test this before casting to size_t, where -1 would turn into a huge index into the
// palette.
bool Known(int colour) {
    return colour >= 0 && colour < kRingColourCount;
}

// Each call makes a new material, so MakeBoardMaterials can go on to set a ring's metal or mark
// without touching any other part.
std::shared_ptr<eng::Material> SceneMaterial(const std::string& name, Color c, float gloss, bool satin) {
    auto m = std::make_shared<eng::Material>();
    m->name = name;
    m->color = c;
    m->gloss = gloss;
    m->satin = satin;
    return m;
}

std::shared_ptr<eng::Material> ScenePart(BoardPart part) {
    const PartLook& l = LookOf(part);
    auto m = SceneMaterial(l.name, l.color, l.gloss, l.satin);
    m->glow = l.glow;
    return m;
}
} // namespace

const PartLook& LookOf(BoardPart part) {
    // The search goes by the part field, so the table's rows need not follow the enum's order.
    for (const PartLook& l : kBoardParts)
        if (l.part == part) return l;
    // A part without a row gets the first one, the base's, so the returned reference is valid for
    // any value.
    return kBoardParts[0];
}

BoardMaterials MakeBoardMaterials(int skin, float markSize) {
    const RingSkin& s = Skin(skin);
    BoardMaterials m;
    // The loop index is both the colour value and the slot in rings, so a ring's colour finds its
    // material directly.
    for (int c = 0; c < kRingColourCount; ++c) {
        const RingColour& pc = RingPalette[size_t(c)];
        auto ring = SceneMaterial("ring/" + std::string(s.name) + "/" + std::string(pc.name),
                                  SkinColour(skin, c), s.gloss, s.satin);
        ring->glow = s.glow;
        ring->metal = s.metal;
        ring->mark = std::string(pc.mark);
        ring->markSize = markSize;
        m.rings[size_t(c)] = ring;
    }
    // A covered ring keeps a soft sheen in a slate no ring colour has; its question mark is
    // its own object.
    m.hidden = SceneMaterial("ring/hidden", s.hidden, 0.35f, true);
    m.base = ScenePart(BoardPart::Base);
    m.rod = ScenePart(BoardPart::Rod);
    m.cap = ScenePart(BoardPart::Cap);
    m.shelf = ScenePart(BoardPart::Shelf);
    m.shelfFront = ScenePart(BoardPart::ShelfFront);
    m.shelfEdge = ScenePart(BoardPart::ShelfEdge);
    m.done = ScenePart(BoardPart::DoneLid);
    m.blocker = ScenePart(BoardPart::Blocker);
    m.refused = ScenePart(BoardPart::Refused);
    return m;
}

Material RingMaterial(int colour) {
    // The colour is checked before the skin is asked, and an unknown one still gets the skin's
    // gloss.
    return {Known(colour) ? SkinColour(0, colour) : Color{0.6f, 0.6f, 0.62f}, Skin(0).gloss};
}

Material LiftedRingMaterial(int colour) {
    Material m = RingMaterial(colour);
    m.emissive = 0.12f;
    return m;
}

Material HiddenRingMaterial() {
    // The gloss repeats the 0.35 of the scene's hidden material in MakeBoardMaterials; change both
    // to keep the two covers alike.
    return {Skin(0).hidden, 0.35f, 0, Look::Satin};
}

Material PartMaterial(BoardPart part) {
    const PartLook& l = LookOf(part);
    return {l.color, l.gloss, l.glow, l.satin ? Look::Satin : Look::Lit};
}

void AddRingMark(DrawList& d, Vec3 centre, float ringScale, int colour, bool hidden) {
    // A hidden ring skips the check because its question mark doesn't depend on the colour. An
    // unknown visible ring stays unmarked, though RingMaterial still gives it grey.
    if (!hidden && !Known(colour)) return;
    gfx::Billboard b;
    b.position = TorusFront(centre, ringScale, d.camera.eye);
    // The mark shrinks with its ring: at a scale of 0.5 it is 0.18 wide.
    b.size = kRingMarkSize * ringScale;
    b.picture =
        hidden ? PictureId{kPicMarkQuestion} : FindPicture(RingPalette[static_cast<size_t>(colour)].mark);
    d.billboards.push_back(b);
}

} // namespace looks
