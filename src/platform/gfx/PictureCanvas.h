// Painting by code: points, shapes given as signed distance functions (negative inside) and a
// premultiplied float canvas that fills them anti-aliased at any size. The picture atlas
// paints every picture on one of these, the engine's own and the ones a game registers.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/Math.h"

namespace eng::gfx::paint {

struct P2 {
    float x, y;
};
inline P2 operator+(P2 a, P2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline P2 operator-(P2 a, P2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline P2 operator*(P2 a, float s) {
    return {a.x * s, a.y * s};
}
inline float Dot(P2 a, P2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Len(P2 a) {
    return std::sqrt(Dot(a, a));
}
inline P2 Rot(P2 p, float a) {
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// ---- distance functions (units: the cell spans -1..1, y up) ----

inline float Circle(P2 p, P2 c, float r) {
    return Len(p - c) - r;
}
inline float Box(P2 p, P2 c, P2 half, float r) {
    P2 q{std::abs(p.x - c.x) - half.x + r, std::abs(p.y - c.y) - half.y + r};
    P2 o{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(o) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
inline float Segment(P2 p, P2 a, P2 b, float r) {
    P2 pa = p - a, ba = b - a;
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Len(pa - ba * h) - r;
}
// A closed polygon of `n` corners (one routine for every corner count, Pictures.cpp).
float PolygonOf(P2 p, const P2* v, size_t n);
template <size_t N> float Polygon(P2 p, const std::array<P2, N>& v) {
    return PolygonOf(p, v.data(), N);
}
inline float Tri(P2 p, P2 a, P2 b, P2 c, float round = 0) {
    return Polygon<3>(p, {a, b, c}) - round;
}
// An arc of a ring from angle a0 to a1 (radians, counter-clockwise), tube half-width w.
inline float Arc(P2 p, P2 c, float r, float w, float a0, float a1) {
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
inline float Star(P2 p, P2 c, int points, float outer, float inner, float rot = 0) {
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
    return PolygonOf(p, v.data(), static_cast<size_t>(n));
}

inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Cut(float a, float b) {
    return std::max(a, -b);
}

// A shape or an alpha (a function of the point) handed to the canvas without its own type, so
// one fill loop serves every shape: a loop of each shape's own, made for every picture's every
// layer, is most of a painter's code otherwise. It holds a reference: pass it on, never keep it.
class ShapeFn {
  public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, ShapeFn> && !std::is_function_v<F>) ShapeFn(const F& f)
        : object_(&f), call_([](const ShapeFn& s, P2 p) {
              return static_cast<float>((*static_cast<const F*>(s.object_))(p));
          }) {}
    ShapeFn(float (*f)(P2)) : function_(f), call_([](const ShapeFn& s, P2 p) { return s.function_(p); }) {}
    float operator()(P2 p) const { return call_(*this, p); }

  private:
    union {
        const void* object_;
        float (*function_)(P2);
    };
    float (*call_)(const ShapeFn&, P2);
};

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
    void Fill(ShapeFn sdf, Color c, float soft = 1) { FillG(sdf, c, c, soft); }
    // Vertical gradient from `top` (y = 1) to `bottom` (y = -1).
    void FillG(ShapeFn sdf, Color top, Color bottom, float soft = 1);
    // Paints with an alpha from a function (glows and puffs).
    void Glow(ShapeFn alpha, Color c);
    void Over(int x, int y, Color c, float cov) {
        Rgba& d = buf_[static_cast<size_t>(y * w_ + x)];
        float a = c.a * cov;
        d.r = c.r * a + d.r * (1 - a);
        d.g = c.g * a + d.g * (1 - a);
        d.b = c.b * a + d.b * (1 - a);
        d.a = a + d.a * (1 - a);
    }
    // Into rows of `atlasW` pixels, from (x0, y0).
    void CopyTo(std::vector<uint8_t>& atlas, int atlasW, int x0, int y0) const;

  private:
    int w_, h_;
    float halfX_ = 1, unit_ = 1;
    std::vector<Rgba> buf_;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kShadow{0.05f, 0.08f, 0.2f, 0.28f};
inline Color Rgb(unsigned v, float a = 1) {
    return {static_cast<float>((v >> 16) & 255) / 255.0f, static_cast<float>((v >> 8) & 255) / 255.0f,
            static_cast<float>(v & 255) / 255.0f, a};
}

// White glyph icons get a soft drop shadow so they read on any button colour.
inline void WhiteIcon(Canvas& c, ShapeFn sdf) {
    c.Fill([sdf](P2 p) { return sdf(p + P2{-0.03f, 0.06f}) - 0.02f; }, kShadow, 4);
    c.Fill(sdf, kWhite);
}

} // namespace eng::gfx::paint
