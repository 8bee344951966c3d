// The game's pictures, drawn by code into one atlas at start: icons, particle sprites, banners.
//
// Every picture is a stack of filled shapes given as signed distance functions (negative
// inside), so edges come out anti-aliased at any cell size without image files.
#include "platform/gfx/Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/gfx/Font.h"

namespace eng::gfx {

namespace {

struct P2 {
    float x, y;
};
P2 operator+(P2 a, P2 b) {
    return {a.x + b.x, a.y + b.y};
}
P2 operator-(P2 a, P2 b) {
    return {a.x - b.x, a.y - b.y};
}
P2 operator*(P2 a, float s) {
    return {a.x * s, a.y * s};
}
float Dot(P2 a, P2 b) {
    return a.x * b.x + a.y * b.y;
}
float Len(P2 a) {
    return std::sqrt(Dot(a, a));
}
P2 Rot(P2 p, float a) {
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// ---- distance functions (units: the cell spans -1..1, y up) ----

float Circle(P2 p, P2 c, float r) {
    return Len(p - c) - r;
}
float Box(P2 p, P2 c, P2 half, float r) {
    P2 q{std::abs(p.x - c.x) - half.x + r, std::abs(p.y - c.y) - half.y + r};
    P2 o{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(o) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float Segment(P2 p, P2 a, P2 b, float r) {
    P2 pa = p - a, ba = b - a;
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Len(pa - ba * h) - r;
}
template <size_t N> float Polygon(P2 p, const std::array<P2, N>& v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        P2 e = v[j] - v[i], w = p - v[i];
        P2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
float Tri(P2 p, P2 a, P2 b, P2 c, float round = 0) {
    return Polygon<3>(p, {a, b, c}) - round;
}
// An arc of a ring from angle a0 to a1 (radians, counter-clockwise), tube half-width w.
float Arc(P2 p, P2 c, float r, float w, float a0, float a1) {
    P2 q = p - c;
    float a = std::atan2(q.y, q.x);
    auto wrap = [](float x) {
        while (x < 0)
            x += 2 * kPi;
        while (x >= 2 * kPi)
            x -= 2 * kPi;
        return x;
    };
    if (wrap(a - a0) <= wrap(a1 - a0)) return std::abs(Len(q) - r) - w;
    P2 e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    return std::min(Len(p - e0), Len(p - e1)) - w;
}
float Star(P2 p, P2 c, int points, float outer, float inner, float rot = 0) {
    // Asked once per pixel with the same star: its corners are worked out only when it changes.
    static std::array<P2, 16> v{};
    static float key[6] = {0, 0, -1, 0, 0, 0};
    const float now[6] = {c.x, c.y, static_cast<float>(points), outer, inner, rot};
    int n = std::min(points, 8) * 2;
    if (!std::equal(now, now + 6, key)) {
        std::copy(now, now + 6, key);
        for (int i = 0; i < n; ++i) {
            float a = rot + kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(points);
            float r = i % 2 ? inner : outer;
            v[static_cast<size_t>(i)] = {c.x + r * std::cos(a), c.y + r * std::sin(a)};
        }
    }
    if (n == 16) return Polygon<16>(p, v);
    if (n == 10) {
        std::array<P2, 10> v10;
        std::copy_n(v.begin(), 10, v10.begin());
        return Polygon<10>(p, v10);
    }
    std::array<P2, 8> v8;
    std::copy_n(v.begin(), 8, v8.begin());
    return Polygon<8>(p, v8);
}
// Heart with its tip at `c`, `s` tall.
float Heart(P2 p, P2 c, float s) {
    P2 q = (p - c) * (1 / s);
    q.x = std::abs(q.x);
    float d;
    if (q.y + q.x > 1)
        d = Len(q - P2{0.25f, 0.75f}) - std::sqrt(2.0f) / 4;
    else {
        P2 a = q - P2{0, 1};
        float m = 0.5f * std::max(q.x + q.y, 0.0f);
        P2 b = q - P2{m, m};
        d = std::sqrt(std::min(Dot(a, a), Dot(b, b))) * (q.x - q.y > 0 ? 1.0f : -1.0f);
    }
    return d * s;
}
float Union(float a, float b) {
    return std::min(a, b);
}
float Cut(float a, float b) {
    return std::max(a, -b);
}

// ---- a premultiplied float canvas for one region of the atlas ----

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

class Canvas {
  public:
    Canvas(int w, int h, float unitsX) : w_(w), h_(h), buf_(static_cast<size_t>(w * h)) {
        halfX_ = unitsX;
        unit_ = 2.0f / static_cast<float>(h); // one pixel in units (y spans -1..1)
    }
    int w() const { return w_; }
    int h() const { return h_; }
    float unit() const { return unit_; }
    P2 At(int x, int y) const {
        return {(static_cast<float>(x) + 0.5f) * unit_ - halfX_, 1 - (static_cast<float>(y) + 0.5f) * unit_};
    }
    // Paints `c` (straight alpha) where the shape is, `soft` widening the edge in pixels.
    template <class F> void Fill(F&& sdf, Color c, float soft = 1) { FillG(sdf, c, c, soft); }
    // Vertical gradient from `top` (y = 1) to `bottom` (y = -1).
    template <class F> void FillG(F&& sdf, Color top, Color bottom, float soft = 1) {
        // Blocks of pixels far outside the shape are skipped and blocks deep inside are filled
        // without asking the shape again: one distance at the block's centre tells both (the
        // shapes here never overstate a distance by more than half).
        constexpr int B = 8;
        const float reach = B * 0.75f * 1.5f + soft;
        for (int by = 0; by < h_; by += B)
            for (int bx = 0; bx < w_; bx += B) {
                P2 centre{(static_cast<float>(bx) + B * 0.5f) * unit_ - halfX_,
                          1 - (static_cast<float>(by) + B * 0.5f) * unit_};
                float dc = sdf(centre) / unit_;
                if (dc > reach) continue;
                const bool inside = dc < -reach;
                for (int y = by; y < std::min(by + B, h_); ++y)
                    for (int x = bx; x < std::min(bx + B, w_); ++x) {
                        P2 p = At(x, y);
                        float cov = inside ? 1.0f : std::clamp(0.5f - sdf(p) / unit_ / soft, 0.0f, 1.0f);
                        if (cov <= 0) continue;
                        float t = std::clamp(0.5f - p.y * 0.5f, 0.0f, 1.0f);
                        Over(x, y, Lerp(top, bottom, t), cov);
                    }
            }
    }
    // Paints with an alpha from a function (glows and puffs).
    template <class F> void Glow(F&& alpha, Color c) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float a = std::clamp(alpha(At(x, y)), 0.0f, 1.0f);
                if (a > 0) Over(x, y, c, a);
            }
    }
    void Over(int x, int y, Color c, float cov) {
        Rgba& d = buf_[static_cast<size_t>(y * w_ + x)];
        float a = c.a * cov;
        d.r = c.r * a + d.r * (1 - a);
        d.g = c.g * a + d.g * (1 - a);
        d.b = c.b * a + d.b * (1 - a);
        d.a = a + d.a * (1 - a);
    }
    void CopyTo(std::vector<uint8_t>& atlas, int atlasW, int x0, int y0) const {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Rgba& s = buf_[static_cast<size_t>(y * w_ + x)];
                uint8_t* o = &atlas[(static_cast<size_t>(y0 + y) * static_cast<size_t>(atlasW) +
                                     static_cast<size_t>(x0 + x)) *
                                    4];
                auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
                o[0] = b(s.r);
                o[1] = b(s.g);
                o[2] = b(s.b);
                o[3] = b(s.a);
            }
    }

  private:
    int w_, h_;
    float halfX_ = 1, unit_ = 1;
    std::vector<Rgba> buf_;
};

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShadow{0.05f, 0.08f, 0.2f, 0.28f};
Color Rgb(unsigned v, float a = 1) {
    return {static_cast<float>((v >> 16) & 255) / 255.0f, static_cast<float>((v >> 8) & 255) / 255.0f,
            static_cast<float>(v & 255) / 255.0f, a};
}

// White glyph icons get a soft drop shadow so they read on any button colour.
template <class F> void WhiteIcon(Canvas& c, F&& sdf) {
    c.Fill([&](P2 p) { return sdf(p + P2{-0.03f, 0.06f}) - 0.02f; }, kShadow, 4);
    c.Fill(sdf, kWhite);
}

float SpeakerShape(P2 p) {
    float body = Box(p, {-0.5f, 0}, {0.14f, 0.2f}, 0.04f);
    float cone =
        Polygon<4>(p, {P2{-0.42f, 0.2f}, P2{-0.1f, 0.5f}, P2{-0.1f, -0.5f}, P2{-0.42f, -0.2f}}) - 0.03f;
    return Union(body, cone);
}

float PhoneShape(P2 p) {
    float outer = Box(p, {0, 0}, {0.3f, 0.55f}, 0.1f);
    float screen = Box(p, {0, 0.02f}, {0.2f, 0.4f}, 0.03f);
    return Cut(outer, screen);
}

// The white glyphs of the screen controls: undo, extra pole, pause, restart, home, play, next,
// sound, vibration, close, check, lock, settings.
bool PaintControlGlyph(Canvas& c, PictureId id) {
    using std::abs;
    switch (id) {
    case kPicUndo:
        WhiteIcon(c, [](P2 p) {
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
            float arc = Arc(p, {0, -0.04f}, 0.5f, 0.12f, 1.9f, 1.9f + 1.6f * kPi);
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
            float door = Box(p, {0, -0.45f}, {0.14f, 0.3f}, 0.05f);
            return Cut(Union(roof, body), door);
        });
        break;
    case kPicPlay:
        WhiteIcon(c, [](P2 p) { return Tri(p, {-0.36f, 0.55f}, {-0.36f, -0.55f}, {0.6f, 0}, 0.1f); });
        break;
    case kPicNext:
        WhiteIcon(c, [](P2 p) {
            float a = Tri(p, {-0.66f, 0.45f}, {-0.66f, -0.45f}, {0.04f, 0}, 0.07f);
            float b = Tri(p, {-0.08f, 0.45f}, {-0.08f, -0.45f}, {0.62f, 0}, 0.07f);
            return Union(Union(a, b), Box(p, {0.68f, 0}, {0.08f, 0.48f}, 0.06f));
        });
        break;
    case kPicSoundOn:
        WhiteIcon(c, [](P2 p) {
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
            float gap = Segment(p, {-0.6f, -0.62f}, {0.6f, 0.62f}, 0.18f);
            return Union(Cut(PhoneShape(p), gap), slash);
        });
        break;
    case kPicClose:
        WhiteIcon(c, [](P2 p) {
            return Union(Segment(p, {-0.45f, -0.45f}, {0.45f, 0.45f}, 0.13f),
                         Segment(p, {-0.45f, 0.45f}, {0.45f, -0.45f}, 0.13f));
        });
        break;
    case kPicCheck:
        WhiteIcon(c, [](P2 p) {
            return Union(Segment(p, {-0.5f, 0.0f}, {-0.14f, -0.38f}, 0.13f),
                         Segment(p, {-0.14f, -0.38f}, {0.55f, 0.42f}, 0.13f));
        });
        break;
    case kPicLock:
        WhiteIcon(c, [](P2 p) {
            float body = Box(p, {0, -0.26f}, {0.52f, 0.4f}, 0.1f);
            float shackle = Arc(p, {0, 0.16f}, 0.32f, 0.09f, 0, kPi);
            float legs =
                Union(Box(p, {-0.32f, 0.1f}, {0.09f, 0.1f}, 0), Box(p, {0.32f, 0.1f}, {0.09f, 0.1f}, 0));
            float hole = Circle(p, {0, -0.22f}, 0.1f);
            return Cut(Union(body, Union(shackle, legs)), hole);
        });
        break;
    case kPicSettings:
        WhiteIcon(c, [](P2 p) {
            float d = Circle(p, {0, 0}, 0.5f);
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
    switch (id) {
    case kPicGem: {
        std::array<P2, 5> outline{P2{-0.5f, 0.45f}, P2{0.5f, 0.45f}, P2{0.82f, 0.08f}, P2{0, -0.78f},
                                  P2{-0.82f, 0.08f}};
        c.Fill([&](P2 p) { return Polygon<5>(p + P2{-0.03f, 0.07f}, outline) - 0.04f; }, kShadow, 4);
        c.Fill([&](P2 p) { return Polygon<5>(p, outline) - 0.05f; }, Rgb(0x0E5FA8));
        c.FillG([&](P2 p) { return Polygon<5>(p, outline); }, Rgb(0x7FE6FF), Rgb(0x1C8FE0));
        c.Fill(
            [](P2 p) {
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
        c.FillG([](P2 p) { return Heart(p, {0, -0.66f}, 1.2f); }, Rgb(0xFF6B7F), Rgb(0xE0203C));
        c.Fill(
            [](P2 p) {
                return Box(Rot(p - P2{-0.38f, 0.32f}, 0.7f), {0, 0}, {0.16f, 0.08f}, 0.08f);
            },
            Color{1, 1, 1, 0.75f});
        break;
    case kPicVideo:
        c.Fill([](P2 p) { return Box(p + P2{-0.03f, 0.06f}, {0, 0}, {0.8f, 0.58f}, 0.24f); }, kShadow, 4);
        c.Fill([](P2 p) { return Box(p, {0, 0}, {0.82f, 0.6f}, 0.26f); }, kWhite);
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
        c.FillG([](P2 p) { return Circle(p, {0, 0.04f}, 0.76f); }, Rgb(0xFFE873), Rgb(0xFFB10F));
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
        c.Fill([](P2 p) { return Box(p, {0, -0.2f}, {0.12f, 0.6f}, 0.02f); }, Rgb(0xFFD43B));
        c.Fill(
            [](P2 p) {
                return Union(Circle(p, {-0.24f, 0.46f}, 0.2f), Circle(p, {0.24f, 0.46f}, 0.2f));
            },
            Rgb(0xFFD43B));
        c.Fill(
            [](P2 p) {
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

// The particle sprites: twinkle, soft dot, confetti strip, glowing star, fog puff.
bool PaintParticle(Canvas& c, PictureId id) {
    using std::abs;
    switch (id) {
    case kPicSparkle:
        c.Glow([](P2 p) { return 0.55f * std::exp(-Dot(p, p) * 9); }, kWhite);
        c.Fill([](P2 p) { return Star(p, {0, 0}, 4, 0.95f, 0.16f, 0); }, kWhite, 3);
        break;
    case kPicSoftDot:
        c.Glow(
            [](P2 p) {
                float r2 = Dot(p, p);
                return r2 < 1 ? (1 - r2) * (1 - r2) : 0.0f;
            },
            kWhite);
        break;
    case kPicConfetti:
        c.Fill([](P2 p) { return Box(p, {0, 0}, {0.36f, 0.8f}, 0.1f); }, kWhite);
        c.Fill([](P2 p) { return Box(p, {-0.12f, 0}, {0.1f, 0.7f}, 0.08f); }, Color{1, 1, 1, 0.35f});
        break;
    case kPicStarSoft:
        c.Glow([](P2 p) { return 0.5f * std::exp(-Dot(p, p) * 4); }, kWhite);
        c.Fill([](P2 p) { return Star(p, {0, -0.04f}, 5, 0.7f, 0.32f) - 0.04f; }, kWhite, 2);
        break;
    case kPicFogPuff:
        c.Glow(
            [](P2 p) {
                const P2 lumps[5] = {{0, 0}, {-0.4f, -0.1f}, {0.38f, -0.06f}, {-0.12f, 0.3f}, {0.2f, 0.26f}};
                const float sizes[5] = {0.55f, 0.36f, 0.38f, 0.36f, 0.32f};
                float a = 0;
                for (int i = 0; i < 5; ++i) {
                    P2 q = p - lumps[i];
                    a += 0.55f * std::exp(-Dot(q, q) / (sizes[i] * sizes[i]) * 2.2f);
                }
                return std::min(a, 0.9f) * std::clamp((1.0f - Len(p)) * 4, 0.0f, 1.0f);
            },
            kWhite);
        break;
    default:
        return false;
    }
    return true;
}

// The lock badge that stands in the world, and the two looks of a switch.
bool PaintBadgeOrSwitch(Canvas& c, PictureId id) {
    using std::abs;
    switch (id) {
    case kPicLockBadge: {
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
        break;
    }
    case kPicSwitchOn:
    case kPicSwitchOff: {
        const bool on = id == kPicSwitchOn;
        auto track = [](P2 p) { return Box(p, {0, 0}, {0.86f, 0.46f}, 0.46f); };
        const P2 knob{on ? 0.4f : -0.4f, 0};
        c.Fill([&](P2 p) { return track(p + P2{0, 0.05f}); }, kShadow, 3);
        c.FillG(track, on ? Rgb(0x5EE08A) : Rgb(0xC9C4D8), on ? Rgb(0x23A85A) : Rgb(0x9D97B0));
        c.Fill([&](P2 p) { return Circle(p + P2{0, 0.05f}, knob, 0.38f); }, kShadow, 3);
        c.FillG([&](P2 p) { return Circle(p, knob, 0.37f); }, kWhite, Rgb(0xE6E2F0));
        break;
    }
    default:
        return false;
    }
    return true;
}

void PaintIcon(Canvas& c, PictureId id) {
    PaintControlGlyph(c, id) || PaintRewardPicture(c, id) || PaintParticle(c, id) ||
        PaintBadgeOrSwitch(c, id);
}

// ---- banners: a ribbon with a word, drawn with the font's distance field ----

struct BannerStyle {
    const char* word;
    unsigned top, bottom, dark;
};

void PaintBanner(Canvas& c, const FontAtlas& font, const BannerStyle& s) {
    const float hx = static_cast<float>(c.w()) / static_cast<float>(c.h()); // half width in units
    // Tails behind the band, folded down.
    auto tail = [&](float side) {
        return [=](P2 p) {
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
        float x = (static_cast<float>(i) - 1) * 0.55f, y = i == 1 ? 0.74f : 0.66f, r = i == 1 ? 0.19f : 0.15f;
        c.Fill([=](P2 p) { return Star(p, {x, y}, 5, r, r * 0.45f) - 0.02f; }, Rgb(0xB06A00));
        c.FillG([=](P2 p) { return Star(p, {x, y}, 5, r * 0.88f, r * 0.4f); }, Rgb(0xFFF07A), Rgb(0xFFB915));
    }
    // The word: fitted to the band, white with a dark outline and a drop shadow.
    std::string_view word = s.word;
    const float maxW = static_cast<float>(c.w()) * 0.62f, maxH = static_cast<float>(c.h()) * 0.5f;
    float size = maxH;
    float w = font.Measure(word, size, true);
    if (w > maxW) size *= maxW / w, w = maxW;
    std::vector<GlyphQuad> quads;
    float baseline =
        static_cast<float>(c.h()) * 0.5f + font.CapHeight(size) * 0.5f + static_cast<float>(c.h()) * 0.01f;
    font.Layout(word, size, true, (static_cast<float>(c.w()) - w) * 0.5f, baseline, quads);
    std::vector<float> field(static_cast<size_t>(c.w() * c.h()), 0);
    const auto& tex = font.pixels();
    auto sample = [&](float u, float v) {
        float fx = u * static_cast<float>(font.width()) - 0.5f,
              fy = v * static_cast<float>(font.height()) - 0.5f;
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
                float u = q.u0 + (static_cast<float>(x) + 0.5f - q.x0) / (q.x1 - q.x0) * (q.u1 - q.u0);
                float v = q.v0 + (static_cast<float>(y) + 0.5f - q.y0) / (q.y1 - q.y0) * (q.v1 - q.v0);
                float& f = field[static_cast<size_t>(y * c.w() + x)];
                f = std::max(f, sample(u, v));
            }
    // Field value to signed pixels (negative inside) at this size.
    const float pxPerValue =
        FontAtlas::kSpread / static_cast<float>(FontAtlas::kOnEdge) * size / FontAtlas::kBakeSize;
    auto textSdf = [&](int x, int y) {
        x = std::clamp(x, 0, c.w() - 1);
        y = std::clamp(y, 0, c.h() - 1);
        return (static_cast<float>(FontAtlas::kOnEdge) - field[static_cast<size_t>(y * c.w() + x)]) *
               pxPerValue;
    };
    const float outline = size * 0.09f;
    const int shadowDy = static_cast<int>(size * 0.06f);
    Color dark = Rgb(s.dark);
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) {
            float sh = textSdf(x, y - shadowDy) - outline;
            if (sh < 1) c.Over(x, y, Color{0, 0, 0, 0.3f}, std::clamp(0.5f - sh / 2, 0.0f, 1.0f));
        }
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) {
            float d = textSdf(x, y);
            if (d - outline < 1) c.Over(x, y, dark, std::clamp(0.5f - (d - outline), 0.0f, 1.0f));
            if (d < 1) {
                float t = std::clamp((static_cast<float>(y) - (baseline - font.CapHeight(size))) /
                                         font.CapHeight(size),
                                     0.0f, 1.0f);
                c.Over(x, y, Lerp(Color{1, 1, 1, 1}, Rgb(0xFFF3B0), t), std::clamp(0.5f - d, 0.0f, 1.0f));
            }
        }
}

constexpr BannerStyle kBanners[] = {
    {"Great!", 0x7BE35A, 0x2FA83A, 0x1B6B2A},
    {"Awesome!", 0x6FB8FF, 0x3560E8, 0x22368F},
    {"Amazing!", 0xFF8FC0, 0xE83C8C, 0x8E1E57},
    {"Perfect!", 0xFFD45A, 0xF28C1B, 0x9A4A0B},
};

constexpr std::string_view kIconNames[] = {
    "",        "Undo",     "ExtraPole", "Pause",   "Restart",   "Home",        "Play",         "Next",
    "Gem",     "Heart",    "Video",     "SoundOn", "SoundOff",  "VibrationOn", "VibrationOff", "Close",
    "Star",    "Coin",     "Gift",      "Badge",   "Check",     "Lock",        "Settings",     "Sparkle",
    "SoftDot", "Confetti", "StarSoft",  "FogPuff", "LockBadge", "SwitchOn",    "SwitchOff",
};
static_assert(std::size(kIconNames) == kPicIconCount);
constexpr std::string_view kBannerNames[] = {"BannerGreat", "BannerAwesome", "BannerAmazing",
                                             "BannerPerfect"};
static_assert(std::size(kBannerNames) == kPicEnd - kPicBannerGreat);

constexpr int kBannerW = 512, kBannerH = 192, kBannerTop = 512;

constexpr std::string_view kMarkNames[] = {
    "MarkDot",  "MarkSquare", "MarkTriangle", "MarkDiamond", "MarkStar", "MarkHeart",   "MarkPlus",
    "MarkHoop", "MarkCross",  "MarkMoon",     "MarkBolt",    "MarkDrop", "MarkQuestion"};
static_assert(std::size(kMarkNames) == kPicMarkEnd - kPicMarkDot);
// Marks are 64-pixel cells in the strip under the banners.
constexpr int kMarkCell = 64, kMarkTop = kBannerTop + 2 * kBannerH, kMarksPerRow = 1024 / kMarkCell;

// The outline of a mark, in a cell spanning -1..1.
float MarkShape(PictureId id, P2 p) {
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
        return std::abs(Circle(p, {0, 0}, 0.46f)) - 0.17f;
    case kPicMarkCross:
        return Union(Segment(p, {-0.46f, -0.46f}, {0.46f, 0.46f}, 0.18f),
                     Segment(p, {-0.46f, 0.46f}, {0.46f, -0.46f}, 0.18f));
    case kPicMarkMoon:
        return Cut(Circle(p, {0, 0}, 0.62f), Circle(p, {0.34f, 0.2f}, 0.5f));
    case kPicMarkBolt:
        return Polygon<6>(p, {P2{0.12f, 0.78f}, P2{-0.5f, -0.08f}, P2{-0.04f, -0.08f}, P2{-0.16f, -0.78f},
                              P2{0.5f, 0.1f}, P2{0.04f, 0.1f}}) -
               0.03f;
    case kPicMarkDrop:
        return Union(Circle(p, {0, -0.22f}, 0.44f), Tri(p, {0, 0.8f}, {-0.4f, -0.06f}, {0.4f, -0.06f}));
    case kPicMarkQuestion: {
        const float hook = Arc(p, {0, 0.3f}, 0.3f, 0.12f, -kPi / 2, kPi * 1.05f);
        const float stem = Segment(p, {0, 0.0f}, {0, -0.18f}, 0.12f);
        return Union(Union(hook, stem), Circle(p, {0, -0.56f}, 0.14f));
    }
    default:
        return 1;
    }
}

// White with a dark rim, so the mark reads on a light and on a dark surface alike.
void PaintMark(Canvas& c, PictureId id) {
    c.Fill([id](P2 p) { return MarkShape(id, p) - 0.17f; }, Color{0.06f, 0.05f, 0.12f, 0.72f}, 1.5f);
    c.Fill([id](P2 p) { return MarkShape(id, p); }, kWhite);
}

} // namespace

PictureId FindPicture(std::string_view name) {
    // Asked for every drawn mark and picture each frame: one hash look-up, not a walk of every
    // name. The first picture of a name wins, as in the order of the tables.
    static const std::unordered_map<std::string_view, PictureId> byName = [] {
        std::unordered_map<std::string_view, PictureId> m;
        for (PictureId i = 1; i < kPicIconCount; ++i)
            m.emplace(kIconNames[i], i);
        for (PictureId i = kPicBannerGreat; i < kPicEnd; ++i)
            m.emplace(kBannerNames[i - kPicBannerGreat], i);
        for (PictureId i = kPicMarkDot; i < kPicMarkEnd; ++i)
            m.emplace(kMarkNames[i - kPicMarkDot], i);
        return m;
    }();
    const auto it = byName.find(name);
    return it == byName.end() ? kNoPicture : it->second;
}

std::string_view PictureName(PictureId id) {
    if (id > 0 && id < kPicIconCount) return kIconNames[id];
    if (PictureAtlas::IsBanner(id)) return kBannerNames[id - kPicBannerGreat];
    if (PictureAtlas::IsMark(id)) return kMarkNames[id - kPicMarkDot];
    return {};
}

PictureRegion PictureAtlas::Region(PictureId id) const {
    const float s = static_cast<float>(kSize);
    if (id > 0 && id < kPicIconCount) {
        int i = id - 1, x = (i % 8) * kCell, y = (i / 8) * kCell;
        return {static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(x + kCell) / s,
                static_cast<float>(y + kCell) / s, 1};
    }
    if (IsBanner(id)) {
        int i = id - kPicBannerGreat, x = (i % 2) * kBannerW, y = kBannerTop + (i / 2) * kBannerH;
        return {static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(x + kBannerW) / s,
                static_cast<float>(y + kBannerH) / s, static_cast<float>(kBannerW) / kBannerH};
    }
    if (IsMark(id)) {
        int i = id - kPicMarkDot, x = (i % kMarksPerRow) * kMarkCell,
            y = kMarkTop + (i / kMarksPerRow) * kMarkCell;
        return {static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(x + kMarkCell) / s,
                static_cast<float>(y + kMarkCell) / s, 1};
    }
    return {};
}

void PictureAtlas::Build(const FontAtlas& font) {
    pixels_.assign(static_cast<size_t>(kSize) * kSize * 4, 0);
    for (PictureId id = 1; id < kPicIconCount; ++id) {
        Canvas c(kCell, kCell, 1);
        PaintIcon(c, id);
        int i = id - 1;
        c.CopyTo(pixels_, kSize, (i % 8) * kCell, (i / 8) * kCell);
    }
    for (int i = 0; i < kPicEnd - kPicBannerGreat; ++i) {
        Canvas c(kBannerW, kBannerH, static_cast<float>(kBannerW) / kBannerH);
        PaintBanner(c, font, kBanners[i]);
        c.CopyTo(pixels_, kSize, (i % 2) * kBannerW, kBannerTop + (i / 2) * kBannerH);
    }
    for (PictureId id = kPicMarkDot; id < kPicMarkEnd; ++id) {
        Canvas c(kMarkCell, kMarkCell, 1);
        PaintMark(c, id);
        int i = id - kPicMarkDot;
        c.CopyTo(pixels_, kSize, (i % kMarksPerRow) * kMarkCell, kMarkTop + (i / kMarksPerRow) * kMarkCell);
    }
}

} // namespace eng::gfx
