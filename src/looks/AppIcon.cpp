// The home-screen icon, drawn with the shapes and colours the game's own pictures use.
#include "looks/AppIcon.h"

#include <algorithm>

#include "looks/RingPalette.h"
#include "platform/gfx/PictureCanvas.h"

namespace looks {

using eng::Color;
using namespace eng::gfx::paint;

namespace {

// The board's own colour of a ring (its default skin).
Color BoardColour(ColourEnum c) {
    return RingPalette[static_cast<size_t>(c)].color;
}

Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

Color Tint(Color c, float f) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

// An ellipse's distance, understated away from its axes (safe for the canvas's block skipping).
float Ellipse(P2 p, P2 c, P2 r) {
    const P2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
    return (Len(q) - 1) * std::min(r.x, r.y);
}

// A disc seen from a little above: its top face at `y`, its side `depth` below.
float Disc(P2 p, float y, P2 r, float depth) {
    const float side = Box(p, {0, y - depth / 2}, {r.x, depth / 2}, 0);
    return Union(Union(Ellipse(p, {0, y}, r), Ellipse(p, {0, y - depth}, r)), side);
}

// A shadow's soft edge, the same share of the icon at every size.
float ShadowEdge(const Canvas& c) {
    return std::max(1.0f, 0.012f / c.unit());
}

constexpr P2 kRing{0.44f, 0.17f};  // a ring's top face
constexpr P2 kHole{0.17f, 0.062f}; // and the hole in it
constexpr float kRingDepth = 0.1f;
constexpr float kBase = -0.42f; // the stand's top face
constexpr P2 kStand{0.52f, 0.15f};
constexpr float kRings[] = {-0.26f, 0.0f, 0.26f}; // the rings' top faces, bottom first
constexpr unsigned kPoleColour = 0xC9CCD6;

float Pole(P2 p) {
    return Box(p, {0, 0.12f}, {0.055f, 0.48f}, 0.02f);
}

// A ring as the board draws it, seen from a little above: its side in shade, its lit top, and
// the pole going down through its hole.
void PaintRing(Canvas& c, float y, Color colour) {
    c.Fill(
        [y](P2 p) {
            return Disc(p + P2{0, 0.04f}, y, kRing, kRingDepth) - 0.01f;
        },
        kShadow, ShadowEdge(c));
    c.Fill([y](P2 p) { return Disc(p, y, kRing, kRingDepth); }, Shade(colour, 0.72f));
    c.Fill([y](P2 p) { return Ellipse(p, {0, y}, kRing); }, colour);
    c.Fill(
        [y](P2 p) {
            return Cut(Ellipse(p, {0, y + 0.01f}, {0.38f, 0.14f}),
                       Ellipse(p, {0, y - 0.01f}, {0.36f, 0.12f}));
        },
        Tint(colour, 0.45f), 2);
    c.Fill([y](P2 p) { return Ellipse(p, {0, y}, kHole); }, Shade(colour, 0.4f));
    c.Fill(
        [y](P2 p) {
            return std::max(Pole(p), Ellipse(p, {0, y}, kHole));
        },
        Shade(Rgb(kPoleColour), 0.75f));
}

} // namespace

void PaintAppIcon(Canvas& c) {
    // The menu's violet: a plain top-to-bottom blend keeps the PNG small (a round glow costs it
    // several times the bytes).
    c.FillG([](P2 p) { return Box(p, {0, 0}, {2, 2}, 0); }, Rgb(kIconTop), Rgb(kIconBottom), 1);

    // The pole's stand and the pole.
    c.Fill([](P2 p) { return Disc(p + P2{0, 0.03f}, kBase, kStand, 0.07f) - 0.01f; }, kShadow, ShadowEdge(c));
    c.Fill([](P2 p) { return Disc(p, kBase, kStand, 0.07f); }, Rgb(0x5E4BC4));
    c.Fill([](P2 p) { return Ellipse(p, {0, kBase}, kStand); }, Rgb(0x8A74F0));
    c.Fill(Pole, Rgb(kPoleColour));

    // Three rings, one colour each, in the board's own colours.
    PaintRing(c, kRings[0], BoardColour(ColourEnum::Pink));
    PaintRing(c, kRings[1], BoardColour(ColourEnum::Yellow));
    PaintRing(c, kRings[2], BoardColour(ColourEnum::SkyBlue));

    // The pole out of the top ring, lit from the left, and its golden knob.
    c.Fill([](P2 p) { return Cut(Pole(p), Box(p, {0, kRings[2] - 0.5f}, {1, 0.5f}, 0)); }, Rgb(kPoleColour));
    c.Fill([](P2 p) { return Box(p, {-0.02f, 0.44f}, {0.013f, 0.14f}, 0.013f); }, Color{1, 1, 1, 0.55f}, 2);
    c.Fill([](P2 p) { return Circle(p, {0, 0.6f}, 0.075f); }, Rgb(0xE8B923));
    c.Fill([](P2 p) { return Circle(p, {-0.022f, 0.622f}, 0.025f); }, Color{1, 1, 1, 0.6f}, 2);
}

std::vector<std::uint8_t> AppIconPixels(int size) {
    Canvas c(size, size, 1);
    PaintAppIcon(c);
    std::vector<std::uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    c.CopyTo(rgba, size, 0, 0);
    // The canvas is premultiplied; a PNG wants straight alpha (the icon is opaque, so this only
    // guards against a shape that ever leaves a pixel clear).
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 0 || a == 255) continue;
        for (size_t k = 0; k < 3; ++k)
            rgba[i + k] = static_cast<std::uint8_t>(std::min(255u, (rgba[i + k] * 255u + a / 2) / a));
    }
    return rgba;
}

} // namespace looks
