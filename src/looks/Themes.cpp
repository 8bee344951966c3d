// The themes' backdrops, painted by code: gradients, glows, soft discs, rolling ground, rays and
// star fields. Positions are fractions of the picture (x of its width, y of its height); sizes are
// fractions of its width, so every size of picture shows the same. A picture is painted a band of
// rows at a time on a small float canvas, each band running the theme's whole recipe clipped to
// its rows, so the float canvas never holds more than one band.
#include "looks/Themes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

using eng::Color;

namespace themes {
namespace {

constexpr Color Hex(unsigned v) {
    return {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f, float(v & 255) / 255.0f, 1};
}

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// A small deterministic random stream, so a theme looks the same on every run and toolchain.
class Scatter {
  public:
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_ & 0xFFFFFF) / float(0x1000000);
    }

  private:
    std::uint32_t state_;
};

// A skyline of rolling hills: a level less one or two waves, the first of them folded up into
// bumps where `bumps` is set. A few numbers per hill line instead of a painter of its own.
struct Skyline {
    float level;
    float height, frequency, phase;
    float height2 = 0, frequency2 = 0;
    bool bumps = false;

    float At(float x) const {
        const float wave = std::sin(x * frequency + phase);
        return level - height * (bumps ? std::fabs(wave) : wave) - height2 * std::sin(x * frequency2);
    }
};

// The rows [row0, row1) of a width x height picture.
class Canvas {
  public:
    Canvas(int width, int height, int row0, int row1)
        : w_(width), h_(height), row0_(row0), row1_(row1), px_(size_t(width) * size_t(row1 - row0)) {}

    // Top to bottom through the stops (position, colour), positions rising.
    void Gradient(std::initializer_list<std::pair<float, Color>> stops) {
        for (int y = row0_; y < row1_; ++y) {
            const float t = (float(y) + 0.5f) / float(h_);
            Color c = stops.begin()->second;
            for (auto a = stops.begin(), b = a + 1; b != stops.end(); ++a, ++b)
                if (t >= a->first && t <= b->first)
                    c = Mix(a->second, b->second, Smooth(a->first, b->first, t));
            if (t > (stops.end() - 1)->first) c = (stops.end() - 1)->second;
            for (int x = 0; x < w_; ++x)
                px_[Index(x, y)] = c;
        }
    }

    // Light added around a point, fading to nothing at `radius`.
    void Glow(float cx, float cy, float radius, Color c, float strength) {
        Each(cx, cy, radius, [&](Color& p, float d) {
            const float k = 1 - d / radius;
            const float a = strength * k * k;
            p = {p.r + c.r * a, p.g + c.g * a, p.b + c.b * a, 1};
        });
    }

    // A round patch of colour with a soft rim (`soft` wide), laid over at `alpha`.
    void Disc(float cx, float cy, float radius, Color c, float alpha, float soft) {
        Each(cx, cy, radius + soft, [&](Color& p, float d) {
            const float a = alpha * (1 - Smooth(radius - soft, radius + soft, d));
            p = Mix(p, c, a);
        });
    }

    // Ground below a skyline: `top` gives its top edge (fraction of the height) at each x; it is
    // coloured from `upper` at its edge to `lower` at the bottom, with a soft edge.
    void Ground(const Skyline& top, Color upper, Color lower, float alpha, float soft = 0.004f) {
        for (int x = 0; x < w_; ++x) {
            const float fx = (float(x) + 0.5f) / float(w_);
            const float edge = top.At(fx);
            for (int y = std::max(row0_, int((edge - soft * 2) * float(h_))); y < row1_; ++y) {
                const float fy = (float(y) + 0.5f) / float(h_);
                const float inside = Smooth(edge - soft, edge + soft, fy);
                if (inside <= 0) continue;
                const float depth = std::clamp((fy - edge) / std::max(0.001f, 1 - edge), 0.0f, 1.0f);
                Color& p = px_[Index(x, y)];
                p = Mix(p, Mix(upper, lower, depth), alpha * inside);
            }
        }
    }

    // Shafts of light fanning down from a point above.
    void Rays(float cx, float cy, int count, float spread, Color c, float strength, Scatter& rnd) {
        std::vector<std::pair<float, float>> rays; // angle, width
        for (int i = 0; i < count; ++i)
            rays.emplace_back((float(i) + 0.5f) / float(count) * spread - spread * 0.5f +
                                  (rnd.Next() - 0.5f) * 0.08f,
                              0.02f + rnd.Next() * 0.03f);
        const float aspect = float(h_) / float(w_);
        for (int y = row0_; y < row1_; ++y)
            for (int x = 0; x < w_; ++x) {
                const float dx = (float(x) + 0.5f) / float(w_) - cx;
                const float dy = ((float(y) + 0.5f) / float(h_) - cy) * aspect;
                if (dy <= 0) continue;
                const float angle = std::atan2(dx, dy);
                const float fade = std::exp(-dy * 1.1f);
                float a = 0;
                for (auto [ra, rw] : rays)
                    a += 1 - Smooth(0, rw, std::fabs(angle - ra));
                a *= strength * fade;
                Color& p = px_[Index(x, y)];
                p = {p.r + c.r * a, p.g + c.g * a, p.b + c.b * a, 1};
            }
    }

    // Points of light over a band of the height, brighter and fewer the bigger.
    void Stars(int count, float y0, float y1, Color c, Scatter& rnd) {
        for (int i = 0; i < count; ++i) {
            const float x = rnd.Next(), y = y0 + (y1 - y0) * rnd.Next() * rnd.Next();
            const float r = 0.0016f + rnd.Next() * rnd.Next() * 0.0045f;
            const float fade = 1 - (y - y0) / std::max(0.001f, y1 - y0);
            Disc(x, y, r, c, 0.5f + 0.5f * fade, r * 0.8f);
            if (r > 0.004f) Glow(x, y, r * 6, c, 0.25f * fade);
        }
    }

    // The corners a little darker, drawing the eye to the middle.
    void Vignette(float strength) {
        for (int y = row0_; y < row1_; ++y)
            for (int x = 0; x < w_; ++x) {
                const float dx = (float(x) + 0.5f) / float(w_) - 0.5f,
                            dy = (float(y) + 0.5f) / float(h_) - 0.5f;
                const float k = 1 - strength * Smooth(0.25f, 0.75f, std::sqrt(dx * dx + dy * dy) * 1.2f);
                Color& p = px_[Index(x, y)];
                p = {p.r * k, p.g * k, p.b * k, 1};
            }
    }

    // Into the band's rows of the whole picture's bytes.
    void ToBytes(std::vector<std::uint8_t>& rgba) const {
        std::uint8_t* out = rgba.data() + size_t(row0_) * size_t(w_) * 4;
        for (size_t i = 0; i < px_.size(); ++i) {
            const Color& c = px_[i];
            out[i * 4 + 0] = Byte(c.r);
            out[i * 4 + 1] = Byte(c.g);
            out[i * 4 + 2] = Byte(c.b);
            out[i * 4 + 3] = 255;
        }
    }

  private:
    size_t Index(int x, int y) const { return size_t(y - row0_) * size_t(w_) + size_t(x); }
    static std::uint8_t Byte(float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

    // Calls f(pixel, distance) for the pixels within `radius` of (cx, cy); distances in widths.
    template <class F> void Each(float cx, float cy, float radius, F&& f) {
        const float aspect = float(h_) / float(w_);
        const int x0 = std::max(0, int((cx - radius) * float(w_)) - 1);
        const int x1 = std::min(w_ - 1, int((cx + radius) * float(w_)) + 1);
        const int y0 = std::max(row0_, int((cy - radius / aspect) * float(h_)) - 1);
        const int y1 = std::min(row1_ - 1, int((cy + radius / aspect) * float(h_)) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float dx = (float(x) + 0.5f) / float(w_) - cx;
                const float dy = ((float(y) + 0.5f) / float(h_) - cy) * aspect;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d < radius) f(px_[Index(x, y)], d);
            }
    }

    int w_, h_, row0_, row1_;
    std::vector<Color> px_;
};

// A cloud: a row of overlapping soft discs.
void Cloud(Canvas& c, float x, float y, float size, float alpha) {
    const Color white = Hex(0xFFFFFF);
    c.Disc(x, y, size * 0.55f, white, alpha, size * 0.12f);
    c.Disc(x - size * 0.55f, y + size * 0.12f, size * 0.38f, white, alpha, size * 0.12f);
    c.Disc(x + size * 0.6f, y + size * 0.1f, size * 0.42f, white, alpha, size * 0.12f);
    c.Disc(x + size * 0.15f, y + size * 0.2f, size * 0.45f, white, alpha, size * 0.12f);
}

// Daydream: a morning sky over lilac haze, a warm sun and drifting clouds.
void PaintDaydream(Canvas& c) {
    c.Gradient({{0.0f, Hex(0x4F8ED8)},
                {0.14f, Hex(0x86B8EC)},
                {0.30f, Hex(0xC9BCEA)},
                {0.58f, Hex(0xE3C3E0)},
                {1.0f, Hex(0xF6D8C8)}});
    c.Glow(0.82f, 0.08f, 0.5f, Hex(0xFFF1C8), 0.4f);
    c.Disc(0.82f, 0.08f, 0.07f, Hex(0xFFF8E6), 0.9f, 0.02f);
    Cloud(c, 0.20f, 0.15f, 0.15f, 0.45f);
    Cloud(c, 0.70f, 0.22f, 0.12f, 0.40f);
    Cloud(c, 0.40f, 0.28f, 0.09f, 0.28f);
    c.Ground({0.86f, 0.025f, 5.1f, 0.6f}, Hex(0xE9B9D2), Hex(0xD9A7C6), 0.7f, 0.006f);
    c.Ground({0.92f, 0.02f, 7.3f, 2.0f}, Hex(0xDDA0C0), Hex(0xC98CB2), 0.8f, 0.006f);
    c.Vignette(0.10f);
}

// Sunset: violet dusk over an orange glow, a low sun behind layered hills.
void PaintSunset(Canvas& c) {
    c.Gradient({{0.0f, Hex(0x46367A)},
                {0.28f, Hex(0xB46C9E)},
                {0.52f, Hex(0xF0966E)},
                {0.72f, Hex(0xF8C58A)},
                {1.0f, Hex(0xF3B27E)}});
    Scatter rnd(7);
    c.Stars(40, 0.0f, 0.22f, Hex(0xFFF4E8), rnd);
    c.Glow(0.5f, 0.66f, 0.9f, Hex(0xFFD9A0), 0.45f);
    c.Disc(0.5f, 0.66f, 0.15f, Hex(0xFFEBB8), 0.95f, 0.01f);
    c.Ground({0.74f, 0.05f, 3.2f, 0.4f, 0.02f, 9.0f}, Hex(0xC98AA6), Hex(0xB07A9E), 1.0f);
    c.Ground({0.82f, 0.04f, 4.4f, 2.2f}, Hex(0x9C6A9A), Hex(0x7E5690), 0.95f);
    c.Ground({0.90f, 0.03f, 6.0f, 1.0f}, Hex(0x704C86), Hex(0x5A3C74), 1.0f);
    c.Vignette(0.18f);
}

// Aurora: a starry polar night lit by green and violet curtains of light.
void PaintAurora(Canvas& c) {
    c.Gradient({{0.0f, Hex(0x0F1B3D)},
                {0.25f, Hex(0x2A2F6A)},
                {0.50f, Hex(0x3E8A80)},
                {0.72f, Hex(0x6A5FA8)},
                {1.0f, Hex(0x1D2552)}});
    Scatter rnd(11);
    c.Stars(140, 0.0f, 0.45f, Hex(0xF2F6FF), rnd);
    // The curtains: glows strung along two waving lines.
    for (int i = 0; i <= 40; ++i) {
        const float t = float(i) / 40.0f;
        c.Glow(t, 0.22f + 0.05f * std::sin(t * 6.3f), 0.15f, Hex(0x62F09A), 0.15f);
        c.Glow(t, 0.31f + 0.04f * std::sin(t * 4.7f + 1.3f), 0.12f, Hex(0xE070C8), 0.11f);
    }
    c.Ground({0.88f, 0.03f, 4.0f, 0.0f, 0.02f, 11.0f, true}, Hex(0x2C3770), Hex(0x151C42), 1.0f);
    c.Vignette(0.22f);
}

// Lagoon: sunlit shallow water, shafts of light, rising bubbles and a sandy floor.
void PaintLagoon(Canvas& c) {
    c.Gradient({{0.0f, Hex(0x3FA6BC)},
                {0.14f, Hex(0x72C8D0)},
                {0.30f, Hex(0x6FD0C0)},
                {0.60f, Hex(0x2FA39A)},
                {1.0f, Hex(0x1D7084)}});
    Scatter rnd(23);
    c.Rays(0.35f, -0.15f, 7, 1.1f, Hex(0xE8FFF6), 0.22f, rnd);
    for (int i = 0; i < 26; ++i) {
        const float x = rnd.Next(), y = 0.1f + rnd.Next() * 0.8f, r = 0.006f + rnd.Next() * 0.018f;
        c.Disc(x, y, r, Hex(0xE6FFFA), 0.22f, r * 0.35f);
        c.Disc(x - r * 0.35f, y - r * 0.35f / 1.78f, r * 0.3f, Hex(0xFFFFFF), 0.5f, r * 0.2f);
    }
    c.Ground({0.89f, 0.018f, 6.0f, 0.5f}, Hex(0xF2E2B0), Hex(0xD9BF86), 0.95f);
    c.Vignette(0.15f);
}

// Meadow: a pale spring sky over rolling green hills, warm motes of light in the air.
void PaintMeadow(Canvas& c) {
    c.Gradient({{0.0f, Hex(0x5FA6DA)},
                {0.13f, Hex(0x9CCFEA)},
                {0.28f, Hex(0xE6F2CC)},
                {0.60f, Hex(0xD6E4A2)},
                {1.0f, Hex(0xB9D58A)}});
    c.Glow(0.08f, 0.02f, 0.45f, Hex(0xFFF6D0), 0.25f);
    c.Ground({0.63f, 0.04f, 3.0f, 1.0f}, Hex(0xB5D68A), Hex(0xA3CB7A), 0.8f, 0.008f);
    c.Ground({0.73f, 0.035f, 4.2f, 3.0f}, Hex(0x9AC978), Hex(0x86BC66), 0.9f, 0.006f);
    c.Ground({0.86f, 0.03f, 5.5f, 0.2f}, Hex(0x72AE5C), Hex(0x5E9E52), 1.0f);
    Scatter rnd(5);
    for (int i = 0; i < 22; ++i)
        c.Glow(rnd.Next(), 0.05f + rnd.Next() * 0.55f, 0.02f + rnd.Next() * 0.04f, Hex(0xFFF3C0), 0.35f);
    for (int i = 0; i < 60; ++i) {
        const float x = rnd.Next(), y = 0.9f + rnd.Next() * 0.09f;
        c.Disc(x, y, 0.006f, i % 3 ? Hex(0xFFFFFF) : Hex(0xFFC2DC), 0.85f, 0.002f);
    }
    c.Vignette(0.10f);
}

// Candy: pastel pink and lilac with polka dots and soft bubbles of light.
void PaintCandy(Canvas& c) {
    c.Gradient({{0.0f, Hex(0xC472B0)},
                {0.18f, Hex(0xE8B2D8)},
                {0.45f, Hex(0xD9C4F0)},
                {0.75f, Hex(0xDCC6EE)},
                {1.0f, Hex(0xF4D0DE)}});
    for (int row = 0; row < 22; ++row)
        for (int col = 0; col < 9; ++col) {
            const float x = (float(col) + (row % 2 ? 0.5f : 0.0f)) / 8.0f, y = float(row) / 21.0f;
            c.Disc(x, y, 0.018f, Hex(0xFFFFFF), 0.22f, 0.004f);
        }
    Scatter rnd(31);
    const std::array<Color, 3> tints{Hex(0xFFB3D6), Hex(0xC9B6FF), Hex(0xB3F0FF)};
    for (int i = 0; i < 9; ++i)
        c.Glow(rnd.Next(), rnd.Next(), 0.15f + rnd.Next() * 0.15f, tints[size_t(i) % tints.size()], 0.12f);
    c.Vignette(0.08f);
}

struct Theme {
    ThemeInfo info;
    void (*paint)(Canvas&);
};

// In the shop catalogue's order of themes, under the catalogue's names.
constexpr std::array<Theme, 6> kThemes = {{
    {{"Daydream", Hex(0x7DB6EE)}, PaintDaydream},
    {{"Sunset", Hex(0xF0966E)}, PaintSunset},
    {{"Aurora", Hex(0x3FB89A)}, PaintAurora},
    {{"Lagoon", Hex(0x2FA39A)}, PaintLagoon},
    {{"Meadow", Hex(0x72AE5C)}, PaintMeadow},
    {{"Candy", Hex(0xE58CC0)}, PaintCandy},
}};

size_t Clamped(int index) {
    return size_t(std::clamp(index, 0, int(kThemes.size()) - 1));
}

eng::PaintedPictureRef MakePicture(int index, int width, int height) {
    auto p = std::make_shared<eng::PaintedPicture>();
    p->width = width;
    p->height = height;
    p->paint = [index](std::vector<std::uint8_t>& rgba, int w, int h) { Paint(index, rgba, w, h); };
    return p;
}

} // namespace

int Count() {
    return int(kThemes.size());
}

const ThemeInfo& Info(int index) {
    return kThemes[Clamped(index)].info;
}

void Paint(int index, std::vector<std::uint8_t>& rgba, int width, int height, int bandRows) {
    width = std::max(1, width), height = std::max(1, height), bandRows = std::max(1, bandRows);
    rgba.resize(size_t(width) * size_t(height) * 4);
    for (int row = 0; row < height; row += bandRows) {
        Canvas band(width, height, row, std::min(height, row + bandRows));
        kThemes[Clamped(index)].paint(band);
        band.ToBytes(rgba);
    }
}

// Made once and shared: the pictures carry no game state, only how to paint a theme.
eng::PaintedPictureRef Backdrop(int index) {
    static const auto pictures = [] {
        std::vector<eng::PaintedPictureRef> all;
        for (int i = 0; i < Count(); ++i)
            all.push_back(MakePicture(i, kBackdropWidth, kBackdropHeight));
        return all;
    }();
    return pictures[Clamped(index)];
}

eng::PaintedPictureRef Preview(int index) {
    static const auto pictures = [] {
        std::vector<eng::PaintedPictureRef> all;
        for (int i = 0; i < Count(); ++i)
            all.push_back(MakePicture(i, kPreviewWidth, kPreviewHeight));
        return all;
    }();
    return pictures[Clamped(index)];
}

} // namespace themes
