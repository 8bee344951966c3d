// The game's pictures: the screen controls' glyphs, what the player earns and spends, the lock
// badge, the praise banners and the ring marks, painted by code like the engine's own.
#include "looks/GamePictures.h"

#include <array>
#include <cassert>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "platform/gfx/Font.h"
#include "platform/gfx/PictureCanvas.h"
#include "platform/gfx/Pictures.h"

namespace looks {

using eng::Color;
using eng::kPi;
using eng::Lerp;
using eng::gfx::FontAtlas;
using eng::gfx::GlyphQuad;
using eng::gfx::PictureId;
using namespace eng::gfx::paint;

namespace {

// Heart with its tip at `c`, `s` tall.
float Heart(P2 p, P2 c, float s) {
    // Moves the tip to the origin and divides by the size, so the constants below describe one
    // unit heart. The lobes top out at 0.75 + 0.354, about 1.1 times `s` above the tip.
    P2 q = (p - c) * (1 / s);
    // The heart is symmetric, so folding the left half onto the right leaves one side to measure.
    q.x = std::abs(q.x);
    float d;
    // The line x + y = 1 parts the round lobe from the straight side. Beyond it the distance is to
    // a circle that passes through the notch at (0, 1) and meets the side at (0.5, 0.5).
    if (q.y + q.x > 1)
        d = Len(q - P2{0.25f, 0.75f}) - std::sqrt(2.0f) / 4;
    else {
        P2 a = q - P2{0, 1};
        // (m, m) is the nearest point on the diagonal side, held at the tip for points below it.
        // For q = (0, 0.5), m is 0.25 and that point is 0.354 away, nearer than the notch at 0.5,
        // so the result is -0.354: inside.
        float m = 0.5f * std::max(q.x + q.y, 0.0f);
        P2 b = q - P2{m, m};
        d = std::sqrt(std::min(Dot(a, a), Dot(b, b))) * (q.x - q.y > 0 ? 1.0f : -1.0f);
    }
    // Back to the caller's units, so that growing the heart by a constant means the same as for
    // the other shapes.
    return d * s;
}

float SpeakerShape(P2 p) {
    // Both sound glyphs share this speaker, which keeps to the left and leaves the right half free
    // for the waves or the cross. The box reaches x = -0.36 and the cone starts at -0.42, so they
    // join without a gap.
    float body = Box(p, {-0.5f, 0}, {0.14f, 0.2f}, 0.04f);
    float cone =
        Polygon<4>(p, {P2{-0.42f, 0.2f}, P2{-0.1f, 0.5f}, P2{-0.1f, -0.5f}, P2{-0.42f, -0.2f}}) - 0.03f;
    return Union(body, cone);
}

float PhoneShape(P2 p) {
    // Cutting the screen out leaves a frame 0.1 wide at the sides, 0.13 at the top and 0.17 at the
    // bottom, because the screen sits 0.02 above the centre.
    float outer = Box(p, {0, 0}, {0.3f, 0.55f}, 0.1f);
    float screen = Box(p, {0, 0.02f}, {0.2f, 0.4f}, 0.03f);
    return Cut(outer, screen);
}

// The white glyphs of the screen controls: undo, extra pole, pause, restart, home, play, next,
// sound, vibration, lock, settings.
bool PaintControlGlyph(Canvas& c, PictureId id) {
    using std::abs;
    // The result says whether the id was one of these glyphs; on false nothing has been painted
    // and PaintGamePicture tries the next painter.
    switch (id) {
    case kPicUndo:
        WhiteIcon(c, [](P2 p) {
            // The arc ends at angle pi, at (0.08 - 0.46, -0.12) = (-0.38, -0.12). The arrowhead is
            // centred on that x and points down, so moving the arc means moving the head.
            float arc = Arc(p, {0.08f, -0.12f}, 0.46f, 0.12f, -0.7f, kPi);
            float head = Tri(p, {-0.76f, -0.02f}, {-0.0f, -0.02f}, {-0.38f, -0.5f}, 0.04f);
            return Union(arc, head);
        });
        break;
    case kPicExtraPole:
        WhiteIcon(c, [](P2 p) {
            float pole = Box(p, {-0.22f, -0.05f}, {0.09f, 0.62f}, 0.09f);
            float base = Box(p, {-0.22f, -0.66f}, {0.5f, 0.1f}, 0.08f);
            float ring = Box(p, {-0.22f, -0.38f}, {0.36f, 0.12f}, 0.12f);
            // The plus starts at x = 0.5 - 0.3 = 0.2, clear of the ring, whose right edge is at
            // -0.22 + 0.36 = 0.14.
            float plusA = Box(p, {0.5f, 0.42f}, {0.3f, 0.09f}, 0.06f);
            float plusB = Box(p, {0.5f, 0.42f}, {0.09f, 0.3f}, 0.06f);
            return Union(Union(pole, base), Union(ring, Union(plusA, plusB)));
        });
        break;
    case kPicPause:
        WhiteIcon(c, [](P2 p) {
            return Union(Box(p, {-0.26f, 0}, {0.14f, 0.55f}, 0.08f),
                         Box(p, {0.26f, 0}, {0.14f, 0.55f}, 0.08f));
        });
        break;
    case kPicRestart:
        WhiteIcon(c, [](P2 p) {
            // The arc sweeps 1.6 pi, or 288 degrees, which leaves a 72 degree gap for the
            // arrowhead.
            float arc = Arc(p, {0, -0.04f}, 0.5f, 0.12f, 1.9f, 1.9f + 1.6f * kPi);
            // The point where the arc starts, about (-0.16, 0.43). It repeats the arc's centre,
            // radius and start angle, so change them together or the head comes off the line.
            P2 tip{0.5f * std::cos(1.9f), -0.04f + 0.5f * std::sin(1.9f)};
            float head =
                Tri(p, tip + P2{-0.05f, 0.3f}, tip + P2{-0.05f, -0.3f}, tip + P2{-0.42f, 0.0f}, 0.03f);
            return Union(arc, head);
        });
        break;
    case kPicHome:
        WhiteIcon(c, [](P2 p) {
            float roof = Tri(p, {-0.78f, 0.06f}, {0.78f, 0.06f}, {0, 0.7f}, 0.05f);
            float body = Box(p, {0, -0.32f}, {0.5f, 0.4f}, 0.06f);
            // The door reaches down to -0.75, past the wall's foot at -0.72, so the cut is open at
            // the bottom instead of leaving a sill.
            float door = Box(p, {0, -0.45f}, {0.14f, 0.3f}, 0.05f);
            return Cut(Union(roof, body), door);
        });
        break;
    case kPicPlay:
        // The triangle runs from -0.36 to 0.6 so that its centre of mass, at x = -0.04, sits near
        // the middle of the cell.
        WhiteIcon(c, [](P2 p) { return Tri(p, {-0.36f, 0.55f}, {-0.36f, -0.55f}, {0.6f, 0}, 0.1f); });
        break;
    case kPicNext:
        WhiteIcon(c, [](P2 p) {
            float a = Tri(p, {-0.66f, 0.45f}, {-0.66f, -0.45f}, {0.04f, 0}, 0.07f);
            // The same triangle moved right by 0.58; the first one's tip at 0.04 runs into this
            // one's back at -0.08, which joins the two arrows.
            float b = Tri(p, {-0.08f, 0.45f}, {-0.08f, -0.45f}, {0.62f, 0}, 0.07f);
            return Union(Union(a, b), Box(p, {0.68f, 0}, {0.08f, 0.48f}, 0.06f));
        });
        break;
    case kPicSoundOn:
        WhiteIcon(c, [](P2 p) {
            // Two arcs round one centre, each opening 0.8 radians, about 46 degrees, above and
            // below the axis.
            float waves = Union(Arc(p, {-0.12f, 0}, 0.32f, 0.075f, -0.8f, 0.8f),
                                Arc(p, {-0.12f, 0}, 0.6f, 0.075f, -0.8f, 0.8f));
            return Union(SpeakerShape(p), waves);
        });
        break;
    case kPicSoundOff:
        WhiteIcon(c, [](P2 p) {
            float x = Union(Segment(p, {0.18f, 0.24f}, {0.66f, -0.24f}, 0.08f),
                            Segment(p, {0.18f, -0.24f}, {0.66f, 0.24f}, 0.08f));
            return Union(SpeakerShape(p), x);
        });
        break;
    case kPicVibrationOn:
        WhiteIcon(c, [](P2 p) {
            // A zigzag of three strokes that swings out by 0.12 and back; `s` is the side it
            // swings to. For x = 0.62 and s = 1 it runs between 0.62 and 0.74, and the other call
            // mirrors it.
            auto wiggle = [&](float x, float s) {
                return Union(Segment(p, {x, 0.3f}, {x + 0.12f * s, 0.1f}, 0.06f),
                             Union(Segment(p, {x + 0.12f * s, 0.1f}, {x, -0.1f}, 0.06f),
                                   Segment(p, {x, -0.1f}, {x + 0.12f * s, -0.3f}, 0.06f)));
            };
            return Union(PhoneShape(p), Union(wiggle(-0.62f, -1), wiggle(0.62f, 1)));
        });
        break;
    case kPicVibrationOff:
        WhiteIcon(c, [](P2 p) {
            float slash = Segment(p, {-0.6f, -0.62f}, {0.6f, 0.62f}, 0.08f);
            // The slash's own line, but 0.18 thick on each side against 0.08. Cut from the phone
            // first, it leaves 0.1 of clear space along both sides of the slash; cutting after the
            // union would erase the slash too.
            float gap = Segment(p, {-0.6f, -0.62f}, {0.6f, 0.62f}, 0.18f);
            return Union(Cut(PhoneShape(p), gap), slash);
        });
        break;
    case kPicLock:
        WhiteIcon(c, [](P2 p) {
            float body = Box(p, {0, -0.26f}, {0.52f, 0.4f}, 0.1f);
            float shackle = Arc(p, {0, 0.16f}, 0.32f, 0.09f, 0, kPi);
            // The legs stand at the shackle's radius, 0.32, with its half thickness, 0.09, so they
            // carry its ends straight down into the body, whose top is at 0.14.
            float legs =
                Union(Box(p, {-0.32f, 0.1f}, {0.09f, 0.1f}, 0), Box(p, {0.32f, 0.1f}, {0.09f, 0.1f}, 0));
            float hole = Circle(p, {0, -0.22f}, 0.1f);
            return Cut(Union(body, Union(shackle, legs)), hole);
        });
        break;
    case kPicSettings:
        WhiteIcon(c, [](P2 p) {
            float d = Circle(p, {0, 0}, 0.5f);
            // The point is turned instead of the tooth, so one box at the top gives eight teeth 45
            // degrees apart. It starts at 0.42, inside the disc of radius 0.5, so no tooth comes
            // loose.
            for (int i = 0; i < 8; ++i)
                d = Union(d, Box(Rot(p, static_cast<float>(i) * kPi / 4), {0, 0.58f}, {0.13f, 0.16f}, 0.05f));
            return Cut(d, Circle(p, {0, 0}, 0.22f));
        });
        break;
    default:
        return false;
    }
    return true;
}

// The pictures of what the player earns and spends: gem, heart, video, star, coin, gift, badge.
bool PaintRewardPicture(Canvas& c, PictureId id) {
    using std::abs;
    // The pictures are built from back to front: shadow, dark or white rim, gradient face, then
    // details. Later fills cover earlier ones, so the order of the calls matters. The result works
    // as in PaintControlGlyph.
    switch (id) {
    case kPicGem: {
        std::array<P2, 5> outline{P2{-0.5f, 0.45f}, P2{0.5f, 0.45f}, P2{0.82f, 0.08f}, P2{0, -0.78f},
                                  P2{-0.82f, 0.08f}};
        // Shifting the point by (-0.03, 0.07) moves the shape the opposite way, right and down.
        // The other shadows here use the same trick.
        c.Fill([&](P2 p) { return Polygon<5>(p + P2{-0.03f, 0.07f}, outline) - 0.04f; }, kShadow, 4);
        // Distances are negative inside, so subtracting 0.05 grows the outline by that much; the
        // face painted over it leaves only a rim.
        c.Fill([&](P2 p) { return Polygon<5>(p, outline) - 0.05f; }, Rgb(0x0E5FA8));
        c.FillG([&](P2 p) { return Polygon<5>(p, outline); }, Rgb(0x7FE6FF), Rgb(0x1C8FE0));
        c.Fill(
            [](P2 p) {
                // The facets share the inner corners (-0.3, 0.1) and (0.3, 0.1) and reuse corners
                // of the outline, so a moved corner must move in each of them or gaps open. The
                // left side has no facet and shows the gradient.
                return Polygon<4>(p, {P2{-0.5f, 0.45f}, P2{0.5f, 0.45f}, P2{0.3f, 0.1f}, P2{-0.3f, 0.1f}});
            },
            Rgb(0xC8F6FF));
        c.Fill(
            [](P2 p) {
                return Polygon<3>(p, {P2{-0.3f, 0.1f}, P2{0.3f, 0.1f}, P2{0, -0.78f}});
            },
            Rgb(0x43C3FF));
        c.Fill(
            [](P2 p) {
                return Polygon<3>(p, {P2{0.3f, 0.1f}, P2{0.82f, 0.08f}, P2{0, -0.78f}});
            },
            Rgb(0x1677C9));
        c.Fill([](P2 p) { return Circle(p, {-0.28f, 0.3f}, 0.07f); }, Color{1, 1, 1, 0.9f});
        break;
    }
    case kPicHeart:
        c.Fill([](P2 p) { return Heart(p + P2{-0.03f, 0.07f}, {0, -0.72f}, 1.3f) - 0.02f; }, kShadow, 4);
        c.Fill([](P2 p) { return Heart(p, {0, -0.72f}, 1.3f); }, Rgb(0xA3122A));
        // A smaller heart with its tip raised by 0.06, which keeps the dark rim about even: 0.06
        // at the tip and 0.05 at the top of the lobes.
        c.FillG([](P2 p) { return Heart(p, {0, -0.66f}, 1.2f); }, Rgb(0xFF6B7F), Rgb(0xE0203C));
        c.Fill(
            [](P2 p) {
                // The centre is subtracted before the turn, so the highlight tilts in place
                // instead of swinging round the middle of the cell.
                return Box(Rot(p - P2{-0.38f, 0.32f}, 0.7f), {0, 0}, {0.16f, 0.08f}, 0.08f);
            },
            Color{1, 1, 1, 0.75f});
        break;
    case kPicVideo:
        c.Fill([](P2 p) { return Box(p + P2{-0.03f, 0.06f}, {0, 0}, {0.8f, 0.58f}, 0.24f); }, kShadow, 4);
        c.Fill([](P2 p) { return Box(p, {0, 0}, {0.82f, 0.6f}, 0.26f); }, kWhite);
        // 0.12 smaller than the white box both ways, which leaves a white frame of that width.
        c.FillG([](P2 p) { return Box(p, {0, 0}, {0.7f, 0.48f}, 0.18f); }, Rgb(0xFFB23E), Rgb(0xF26A1B));
        c.Fill([](P2 p) { return Tri(p, {-0.2f, 0.3f}, {-0.2f, -0.3f}, {0.34f, 0}, 0.06f); }, kWhite);
        break;
    case kPicStar:
        c.Fill(
            [](P2 p) {
                return Star(p + P2{-0.03f, 0.07f}, {0, -0.04f}, 5, 0.9f, 0.42f) - 0.06f;
            },
            kShadow, 4);
        c.Fill([](P2 p) { return Star(p, {0, -0.04f}, 5, 0.88f, 0.42f) - 0.07f; }, Rgb(0xC9780A));
        c.FillG(
            [](P2 p) {
                return Star(p, {0, -0.04f}, 5, 0.8f, 0.38f) - 0.04f;
            },
            Rgb(0xFFF07A), Rgb(0xFFB915));
        c.Fill(
            [](P2 p) {
                return Box(Rot(p - P2{-0.16f, 0.3f}, 0.9f), {0, 0}, {0.14f, 0.06f}, 0.06f);
            },
            Color{1, 1, 1, 0.8f});
        break;
    case kPicCoin:
        c.Fill([](P2 p) { return Circle(p + P2{-0.03f, 0.07f}, {0, 0}, 0.82f); }, kShadow, 4);
        c.Fill([](P2 p) { return Circle(p, {0, 0}, 0.82f); }, Rgb(0xC67A06));
        // Raising the face by 0.04 makes the rim uneven, 0.02 at the top and 0.1 at the bottom, so
        // the coin seems to have thickness.
        c.FillG([](P2 p) { return Circle(p, {0, 0.04f}, 0.76f); }, Rgb(0xFFE873), Rgb(0xFFB10F));
        // The absolute distance to a circle, less 0.04, gives a ring: here from radius 0.52 to
        // 0.6.
        c.Fill([](P2 p) { return abs(Circle(p, {0, 0}, 0.56f)) - 0.04f; }, Rgb(0xE0950B));
        c.Fill([](P2 p) { return Star(p, {0, -0.02f}, 5, 0.36f, 0.16f) - 0.02f; }, Rgb(0xE0950B));
        c.Fill([](P2 p) { return Arc(p, {0, 0}, 0.66f, 0.035f, 1.9f, 2.9f); }, Color{1, 1, 1, 0.8f});
        break;
    case kPicGift:
        c.Fill([](P2 p) { return Box(p + P2{-0.03f, 0.07f}, {0, -0.2f}, {0.72f, 0.6f}, 0.1f); }, kShadow, 4);
        c.FillG(
            [](P2 p) {
                return Box(p, {0, -0.32f}, {0.62f, 0.46f}, 0.08f);
            },
            Rgb(0xFF5A7A), Rgb(0xD8254A));
        c.FillG([](P2 p) { return Box(p, {0, 0.14f}, {0.74f, 0.16f}, 0.07f); }, Rgb(0xFF7A94), Rgb(0xE8355A));
        // Painted after the box and the lid, so one strip crosses both. It runs from -0.8 to 0.4,
        // and its top end reaches up between the loops of the bow.
        c.Fill([](P2 p) { return Box(p, {0, -0.2f}, {0.12f, 0.6f}, 0.02f); }, Rgb(0xFFD43B));
        c.Fill(
            [](P2 p) {
                return Union(Circle(p, {-0.24f, 0.46f}, 0.2f), Circle(p, {0.24f, 0.46f}, 0.2f));
            },
            Rgb(0xFFD43B));
        c.Fill(
            [](P2 p) {
                // Darker discs in the middle of the loops pass for holes; nothing is cut out.
                return Union(Circle(p, {-0.24f, 0.46f}, 0.08f), Circle(p, {0.24f, 0.46f}, 0.08f));
            },
            Rgb(0xE8A80E));
        break;
    case kPicBadge:
        c.Fill([](P2 p) { return Circle(p + P2{-0.02f, 0.05f}, {0, 0}, 0.9f); }, kShadow, 4);
        c.Fill([](P2 p) { return Circle(p, {0, 0}, 0.9f); }, kWhite);
        c.FillG([](P2 p) { return Circle(p, {0, 0}, 0.76f); }, Rgb(0xFF5A5A), Rgb(0xE01E3C));
        break;
    default:
        return false;
    }
    return true;
}

// The lock badge that stands in the world.
void PaintLockBadge(Canvas& c) {
    {
        // Built like the control glyph's lock but smaller, to fit the gold disc, and with a slot
        // under the round keyhole. Its legs must likewise keep to the shackle's radius and
        // thickness.
        auto lock = [](P2 p) {
            float body = Box(p, {0, -0.2f}, {0.36f, 0.28f}, 0.07f);
            float shackle = Arc(p, {0, 0.1f}, 0.22f, 0.07f, 0, kPi);
            float legs =
                Union(Box(p, {-0.22f, 0.04f}, {0.07f, 0.08f}, 0), Box(p, {0.22f, 0.04f}, {0.07f, 0.08f}, 0));
            float hole = Union(Circle(p, {0, -0.15f}, 0.07f), Box(p, {0, -0.27f}, {0.03f, 0.1f}, 0.02f));
            return Cut(Union(body, Union(shackle, legs)), hole);
        };
        c.Fill([](P2 p) { return Circle(p, {0.02f, -0.05f}, 0.9f); }, kShadow, 4);
        c.Fill([](P2 p) { return Circle(p, {0, 0}, 0.9f); }, Rgb(0x6B3E0E));
        c.FillG([](P2 p) { return Circle(p, {0, 0}, 0.8f); }, Rgb(0xFFE07A), Rgb(0xF0A21C));
        c.Fill(lock, Rgb(0x4A2A0C));
    }
}

// ---- banners: a ribbon with a word, drawn with the font's distance field ----

struct BannerStyle {
    const char* word;
    // Colours as 0xRRGGBB: the band's gradient from top to bottom, and the dark one shared by the
    // tails, the band's rim and the word's outline.
    unsigned top, bottom, dark;
};

// Paints the ribbon and stars as distance shapes in cell units, then the word pixel by pixel. For
// the word, coordinates are pixels with y running down, while the shapes have y running up.
void PaintBanner(Canvas& c, const FontAtlas& font, const BannerStyle& s) {
    // The height spans -1..1, so a canvas four times as wide as high spans -4..4. The ribbon is
    // measured inward from this edge and keeps its ends' shape at other widths; the band needs
    // more than 0.5.
    const float hx = static_cast<float>(c.w()) / static_cast<float>(c.h()); // half width in units
    // Tails behind the band, folded down.
    auto tail = [&](float side) {
        // Captures by copy because the returned function outlives `side`, which is a parameter.
        return [=](P2 p) {
            // A side of -1 mirrors x, so the right tail's corners also serve the left one. The
            // corner at hx - 0.4 makes the notch in its end.
            P2 q{p.x * side, p.y};
            return Polygon<5>(q, {P2{hx - 0.95f, 0.16f}, P2{hx - 0.14f, 0.16f}, P2{hx - 0.4f, -0.22f},
                                  P2{hx - 0.14f, -0.6f}, P2{hx - 0.95f, -0.6f}}) -
                   0.02f;
        };
    };
    c.Fill([&](P2 p) { return Union(tail(1)(p + P2{0, 0.05f}), tail(-1)(p + P2{0, 0.05f})); }, kShadow, 5);
    c.Fill(tail(1), Rgb(s.dark));
    c.Fill(tail(-1), Rgb(s.dark));
    auto band = [&](P2 p) {
        // A gently arched band: its centre line bows up in the middle.
        P2 q{p.x, p.y - 0.08f * (1 - (p.x / hx) * (p.x / hx))};
        return Box(q, {0, 0.02f}, {hx - 0.5f, 0.52f}, 0.12f);
    };
    c.Fill([&](P2 p) { return band(p + P2{0, 0.07f}) - 0.02f; }, kShadow, 6);
    c.Fill([&](P2 p) { return band(p) - 0.04f; }, Rgb(s.dark));
    c.FillG(band, Rgb(s.top), Rgb(s.bottom));
    c.Fill(
        [&](P2 p) {
            return Cut(band(p + P2{0, -0.05f}) + 0.06f, Box(p, {0, 0.9f}, {hx, 0.55f}, 0));
        },
        Color{1, 1, 1, 0.25f});
    // Little stars over the band.
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x = -0.55, 0 and 0.55, the middle one higher and larger.
        float x = (static_cast<float>(i) - 1) * 0.55f, y = i == 1 ? 0.74f : 0.66f, r = i == 1 ? 0.19f : 0.15f;
        c.Fill([=](P2 p) { return Star(p, {x, y}, 5, r, r * 0.45f) - 0.02f; }, Rgb(0xB06A00));
        c.FillG([=](P2 p) { return Star(p, {x, y}, 5, r * 0.88f, r * 0.4f); }, Rgb(0xFFF07A), Rgb(0xFFB915));
    }
    // The word: fitted to the band, white with a dark outline and a drop shadow.
    std::string_view word = s.word;
    const float maxW = static_cast<float>(c.w()) * 0.62f, maxH = static_cast<float>(c.h()) * 0.5f;
    float size = maxH;
    float w = font.Measure(word, size, true);
    // Assumes that the width grows in step with the size: a word twice too wide is set at half the
    // size. `w` is updated as well, since the centring below uses it.
    if (w > maxW) size *= maxW / w, w = maxW;
    std::vector<GlyphQuad> quads;
    // Half the capitals' height below the middle puts the capitals in the middle; the last term
    // lowers them by one percent of the height.
    float baseline =
        static_cast<float>(c.h()) * 0.5f + font.CapHeight(size) * 0.5f + static_cast<float>(c.h()) * 0.01f;
    font.Layout(word, size, true, (static_cast<float>(c.w()) - w) * 0.5f, baseline, quads);
    // One distance value per canvas pixel, higher further inside a letter. Zero stands for far
    // outside, so pixels no glyph touches stay empty.
    std::vector<float> field(static_cast<size_t>(c.w() * c.h()), 0);
    const auto& tex = font.pixels();
    auto sample = [&](float u, float v) {
        // Texel centres lie at half positions, hence the -0.5 before blending the four nearest
        // texels.
        float fx = u * static_cast<float>(font.width()) - 0.5f,
              fy = v * static_cast<float>(font.height()) - 0.5f;
        // Stopping at width - 2 keeps x0 + 1 inside the atlas, which must therefore be at least
        // two texels each way. The clamped weights below then hold the edge value instead of
        // running past it.
        int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, font.width() - 2);
        int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, font.height() - 2);
        float tx = std::clamp(fx - static_cast<float>(x0), 0.0f, 1.0f),
              ty = std::clamp(fy - static_cast<float>(y0), 0.0f, 1.0f);
        auto at = [&](int x, int y) {
            return static_cast<float>(tex[static_cast<size_t>(y * font.width() + x)]);
        };
        return (at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx) * (1 - ty) +
               (at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx) * ty;
    };
    for (const GlyphQuad& q : quads)
        for (int y = std::max(0, static_cast<int>(q.y0)); y < std::min(c.h(), static_cast<int>(q.y1) + 1);
             ++y)
            for (int x = std::max(0, static_cast<int>(q.x0)); x < std::min(c.w(), static_cast<int>(q.x1) + 1);
                 ++x) {
                // Maps the pixel's centre, not its corner, into the glyph's rectangle in the
                // atlas.
                float u = q.u0 + (static_cast<float>(x) + 0.5f - q.x0) / (q.x1 - q.x0) * (q.u1 - q.u0);
                float v = q.v0 + (static_cast<float>(y) + 0.5f - q.y0) / (q.y1 - q.y0) * (q.v1 - q.v0);
                float& f = field[static_cast<size_t>(y * c.w() + x)];
                // Neighbouring quads can overlap, so the larger value wins; plain assignment would
                // let one letter's empty margin wipe out part of the next.
                f = std::max(f, sample(u, v));
            }
    // Field value to signed pixels (negative inside) at this size.
    const float pxPerValue =
        FontAtlas::kSpread / static_cast<float>(FontAtlas::kOnEdge) * size / FontAtlas::kBakeSize;
    auto textSdf = [&](int x, int y) {
        // The shadow pass asks for rows above the canvas, so the position is clamped before it
        // becomes an index.
        x = std::clamp(x, 0, c.w() - 1);
        y = std::clamp(y, 0, c.h() - 1);
        return (static_cast<float>(FontAtlas::kOnEdge) - field[static_cast<size_t>(y * c.w() + x)]) *
               pxPerValue;
    };
    // Both follow the fitted size: at 100 pixels the outline is 9 wide and the shadow falls 6
    // lower.
    const float outline = size * 0.09f;
    const int shadowDy = static_cast<int>(size * 0.06f);
    Color dark = Rgb(s.dark);
    // The shadow gets a pass of its own over the whole canvas, so no letter's shadow lands on a
    // letter already painted.
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) {
            float sh = textSdf(x, y - shadowDy) - outline;
            // Coverage fades over two pixels: full at -1, half at 0, none at 1. The test skips
            // just the pixels that would get nothing.
            if (sh < 1) c.Over(x, y, Color{0, 0, 0, 0.3f}, std::clamp(0.5f - sh / 2, 0.0f, 1.0f));
        }
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) {
            float d = textSdf(x, y);
            // A sharper edge than the shadow's, one pixel wide, from full at -0.5 to none at 0.5.
            // The white face goes over it next, so the outline shows only outside the letters.
            if (d - outline < 1) c.Over(x, y, dark, std::clamp(0.5f - (d - outline), 0.0f, 1.0f));
            if (d < 1) {
                // Runs from 0 at the top of the capitals to 1 at the baseline, tinting white to
                // pale yellow; the clamp holds the end colours above and below.
                float t = std::clamp((static_cast<float>(y) - (baseline - font.CapHeight(size))) /
                                         font.CapHeight(size),
                                     0.0f, 1.0f);
                c.Over(x, y, Lerp(Color{1, 1, 1, 1}, Rgb(0xFFF3B0), t), std::clamp(0.5f - d, 0.0f, 1.0f));
            }
        }
}

// Indexed by id - kPicBannerGreat, so the rows must stay in the order of the banner ids, with one
// row for each.
constexpr BannerStyle kBanners[] = {
    {"Great!", 0x7BE35A, 0x2FA83A, 0x1B6B2A},
    {"Awesome!", 0x6FB8FF, 0x3560E8, 0x22368F},
    {"Amazing!", 0xFF8FC0, 0xE83C8C, 0x8E1E57},
    {"Perfect!", 0xFFD45A, 0xF28C1B, 0x9A4A0B},
};

// The outline of a mark, in a cell spanning -1..1.
float MarkShape(PictureId id, P2 p) {
    // PaintMark evaluates this twice, once grown for the rim and once as it is, so each shape
    // should leave room for the rim within the cell.
    switch (id) {
    case kPicMarkDot:
        return Circle(p, {0, 0}, 0.5f);
    case kPicMarkSquare:
        return Box(p, {0, 0}, {0.5f, 0.5f}, 0.08f);
    case kPicMarkTriangle:
        return Tri(p, {0, 0.62f}, {-0.64f, -0.5f}, {0.64f, -0.5f}, 0.05f);
    case kPicMarkDiamond:
        return Polygon<4>(p, {P2{0, 0.72f}, P2{-0.5f, 0}, P2{0, -0.72f}, P2{0.5f, 0}}) - 0.03f;
    case kPicMarkStar:
        return Star(p, {0, -0.04f}, 5, 0.74f, 0.32f) - 0.03f;
    case kPicMarkHeart:
        return Heart(p, {0, -0.62f}, 1.15f);
    case kPicMarkPlus:
        return Union(Box(p, {0, 0}, {0.64f, 0.2f}, 0.06f), Box(p, {0, 0}, {0.2f, 0.64f}, 0.06f));
    case kPicMarkHoop:
        // A ring from radius 0.29 to 0.63.
        return std::abs(Circle(p, {0, 0}, 0.46f)) - 0.17f;
    case kPicMarkCross:
        return Union(Segment(p, {-0.46f, -0.46f}, {0.46f, 0.46f}, 0.18f),
                     Segment(p, {-0.46f, 0.46f}, {0.46f, -0.46f}, 0.18f));
    case kPicMarkMoon:
        // The bite is a smaller circle moved right and up, which leaves a crescent open to the
        // upper right.
        return Cut(Circle(p, {0, 0}, 0.62f), Circle(p, {0.34f, 0.2f}, 0.5f));
    case kPicMarkBolt:
        return Polygon<6>(p, {P2{0.12f, 0.78f}, P2{-0.5f, -0.08f}, P2{-0.04f, -0.08f}, P2{-0.16f, -0.78f},
                              P2{0.5f, 0.1f}, P2{0.04f, 0.1f}}) -
               0.03f;
    case kPicMarkDrop:
        // At the triangle's foot, y = -0.06, the circle is about 0.41 wide to each side against
        // the triangle's 0.4, so the outlines meet almost flush.
        return Union(Circle(p, {0, -0.22f}, 0.44f), Tri(p, {0, 0.8f}, {-0.4f, -0.06f}, {0.4f, -0.06f}));
    case kPicMarkQuestion: {
        // The hook starts at angle -pi/2, at (0, 0), exactly where the stem begins, and sweeps
        // round over the top to just past the left.
        const float hook = Arc(p, {0, 0.3f}, 0.3f, 0.12f, -kPi / 2, kPi * 1.05f);
        const float stem = Segment(p, {0, 0.0f}, {0, -0.18f}, 0.12f);
        return Union(Union(hook, stem), Circle(p, {0, -0.56f}, 0.14f));
    }
    default:
        // A positive distance everywhere means outside, so an unknown id paints nothing, even
        // after the rim's 0.17.
        return 1;
    }
}

// White with a dark rim, so the mark reads on a light and on a dark surface alike.
void PaintMark(Canvas& c, PictureId id) {
    // The rim goes first, 0.17 larger than the mark, so the white shape covers its middle.
    c.Fill([id](P2 p) { return MarkShape(id, p) - 0.17f; }, Color{0.06f, 0.05f, 0.12f, 0.72f}, 1.5f);
    c.Fill([id](P2 p) { return MarkShape(id, p); }, kWhite);
}

// Every game picture by name, in the atlas's order.
constexpr std::pair<PictureId, std::string_view> kNames[] = {
    {kPicUndo, "Undo"},
    {kPicExtraPole, "ExtraPole"},
    {kPicPause, "Pause"},
    {kPicRestart, "Restart"},
    {kPicHome, "Home"},
    {kPicPlay, "Play"},
    {kPicNext, "Next"},
    {kPicGem, "Gem"},
    {kPicHeart, "Heart"},
    {kPicVideo, "Video"},
    {kPicSoundOn, "SoundOn"},
    {kPicSoundOff, "SoundOff"},
    {kPicVibrationOn, "VibrationOn"},
    {kPicVibrationOff, "VibrationOff"},
    {kPicStar, "Star"},
    {kPicCoin, "Coin"},
    {kPicGift, "Gift"},
    {kPicBadge, "Badge"},
    {kPicLock, "Lock"},
    {kPicSettings, "Settings"},
    {kPicLockBadge, "LockBadge"},
    {kPicHand, "Hand"},
    {kPicBannerGreat, "BannerGreat"},
    {kPicBannerAwesome, "BannerAwesome"},
    {kPicBannerAmazing, "BannerAmazing"},
    {kPicBannerPerfect, "BannerPerfect"},
    {kPicMarkDot, "MarkDot"},
    {kPicMarkSquare, "MarkSquare"},
    {kPicMarkTriangle, "MarkTriangle"},
    {kPicMarkDiamond, "MarkDiamond"},
    {kPicMarkStar, "MarkStar"},
    {kPicMarkHeart, "MarkHeart"},
    {kPicMarkPlus, "MarkPlus"},
    {kPicMarkHoop, "MarkHoop"},
    {kPicMarkCross, "MarkCross"},
    {kPicMarkMoon, "MarkMoon"},
    {kPicMarkBolt, "MarkBolt"},
    {kPicMarkDrop, "MarkDrop"},
    {kPicMarkQuestion, "MarkQuestion"},
};

// The tutorial's pointing hand: a cartoon hand, its index finger pointing straight down with
// the tip at the foot of the cell, a sleeve cuff at the top.
float HandShape(P2 p) {
    float palm = Box(p, {0.22f, 0.18f}, {0.34f, 0.27f}, 0.2f);
    // The rounded end reaches -0.8 - 0.13 = -0.93, so the fingertip is at x = 0 near the cell's
    // lower edge. The rest of the hand leans to the right of it.
    float finger = Segment(p, {0.0f, 0.1f}, {0.0f, -0.8f}, 0.13f);
    float curled = Union(Union(Circle(p, {0.2f, -0.1f}, 0.13f), Circle(p, {0.38f, -0.08f}, 0.13f)),
                         Circle(p, {0.52f, 0.0f}, 0.12f));
    float thumb = Segment(p, {-0.1f, 0.3f}, {-0.3f, 0.06f}, 0.11f);
    return Union(Union(palm, finger), Union(curled, thumb));
}

void PaintHand(Canvas& c) {
    auto cuff = [](P2 p) { return Box(p, {0.24f, 0.62f}, {0.38f, 0.14f}, 0.07f); };
    const Color rim = Rgb(0x6B3A1E);
    c.Fill(
        [&](P2 p) {
            // Hand and cuff are joined before filling, so they cast a single shadow with no
            // doubled patch where they meet.
            return Union(HandShape(p + P2{-0.04f, 0.07f}), cuff(p + P2{-0.04f, 0.07f})) - 0.05f;
        },
        kShadow, 4);
    c.Fill([](P2 p) { return HandShape(p) - 0.06f; }, rim);
    c.FillG([](P2 p) { return HandShape(p); }, Rgb(0xFFE2C6), Rgb(0xF7B98C));
    // Where the curled fingers meet the palm, and the nail of the pointing one.
    c.Fill([](P2 p) { return Segment(p, {0.14f, 0.02f}, {0.54f, 0.1f}, 0.018f); }, rim);
    c.Fill([](P2 p) { return Box(p, {0.0f, -0.74f}, {0.06f, 0.07f}, 0.05f); }, Rgb(0xFFF4EA));
    // Painted after the hand to cover the wrist: the grown cuff reaches down to 0.42, below the
    // palm's top at 0.45.
    c.Fill([&](P2 p) { return cuff(p) - 0.06f; }, Rgb(0x2A2270));
    c.FillG(cuff, Rgb(0x8E7CFF), Rgb(0x5B45E0));
    c.Fill([](P2 p) { return Box(p, {0.08f, 0.66f}, {0.16f, 0.04f}, 0.04f); }, Color{1, 1, 1, 0.45f});
}

void PaintGamePicture(Canvas& c, const FontAtlas& font, PictureId id) {
    // The banners and the marks are each taken as an unbroken range of ids, the end excluded. An
    // id placed inside a range by mistake would read the banner table or be painted as a mark.
    if (id >= kPicBannerGreat && id < kPicBannerEnd) {
        PaintBanner(c, font, kBanners[id - kPicBannerGreat]);
    } else if (id >= kPicMarkDot && id < kPicMarkEnd) {
        PaintMark(c, id);
    } else if (id == kPicLockBadge) {
        PaintLockBadge(c);
    } else if (id == kPicHand) {
        PaintHand(c);
    } else {
        // The second painter runs only if the first returns false. An id neither knows leaves the
        // canvas as it was.
        PaintControlGlyph(c, id) || PaintRewardPicture(c, id);
    }
}

} // namespace

void RegisterGamePictures() {
    for (const auto& [id, name] : kNames) {
        // The call stands outside the assert, because a build with NDEBUG drops the assert's
        // expression and would register nothing. The painter keeps its own copy of the id, so it
        // doesn't depend on the loop variable.
        const bool placed = eng::gfx::RegisterPicture(
            id, name, [id = id](Canvas& c, const FontAtlas& font) { PaintGamePicture(c, font, id); });
        // The ids and names are this file's own: a refusal is a slip made here.
        assert(placed);
        (void)placed;
    }
}

} // namespace looks
