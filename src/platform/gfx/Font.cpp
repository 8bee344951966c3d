// The game's font: ASCII DejaVu Sans (regular and bold) baked into one distance-field atlas.
#include "platform/gfx/Font.h"

#include <algorithm>
#include <cmath>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "platform/gfx/FontData.h"

namespace eng::gfx {

namespace {
constexpr int kCount = FontAtlas::kLast - FontAtlas::kFirst + 1;
constexpr float kFar = 1e20f;

// Squared distance to the nearest zero along one row or column (Felzenszwalb and Huttenlocher's
// lower envelope of parabolas): `grid` holds squared distances, read and written in place.
void DistanceTransform1D(float* grid, int offset, int stride, int length, float* f, int* v, float* z) {
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    f[0] = grid[offset];
    for (int q = 1, k = 0; q < length; ++q) {
        f[q] = grid[offset + q * stride];
        const float q2 = float(q) * float(q);
        float s = 0;
        // Drop the parabolas the new one hides; k may run out below the first.
        do {
            const int r = v[k];
            s = (f[q] - f[r] + q2 - float(r) * float(r)) / float(q - r) / 2;
        } while (s <= z[k] && --k > -1);
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kFar;
    }
    for (int q = 0, k = 0; q < length; ++q) {
        while (z[k + 1] < float(q))
            ++k;
        const int r = v[k];
        const float qr = float(q - r);
        grid[offset + q * stride] = f[r] + qr * qr;
    }
}

void DistanceTransform2D(std::vector<float>& grid, int w, int h, std::vector<float>& f, std::vector<int>& v,
                         std::vector<float>& z) {
    for (int x = 0; x < w; ++x)
        DistanceTransform1D(grid.data(), x, w, h, f.data(), v.data(), z.data());
    for (int y = 0; y < h; ++y)
        DistanceTransform1D(grid.data(), y * w, 1, w, f.data(), v.data(), z.data());
}

// One glyph's signed distance field: the outline rasterised with antialiasing at kOversample
// times the bake size, the exact distance to it from outside and from inside (the coverage of an
// edge texel places the outline within it), averaged down to the bake size. Laid out as
// stb_truetype's own distance fields are: `spread` texels of margin, the value `onEdge` on the
// outline, higher inside, `perPixel` per texel of distance.
constexpr int kOversample = 2;

unsigned char* GlyphField(const stbtt_fontinfo& info, float scale, int codepoint, int spread, int onEdge,
                          float perPixel, int& w, int& h, int& xoff, int& yoff) {
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetCodepointBitmapBox(&info, codepoint, scale, scale, &ix0, &iy0, &ix1, &iy1);
    if (ix0 == ix1 || iy0 == iy1) return nullptr;
    w = ix1 - ix0 + 2 * spread;
    h = iy1 - iy0 + 2 * spread;
    xoff = ix0 - spread;
    yoff = iy0 - spread;

    // The fine grid covers the same box: fine texel X lies in coarse texel X / kOversample.
    constexpr int S = kOversample;
    const int W = w * S, H = h * S;
    int fx0 = 0, fy0 = 0, fx1 = 0, fy1 = 0;
    stbtt_GetCodepointBitmapBox(&info, codepoint, scale * S, scale * S, &fx0, &fy0, &fx1, &fy1);
    const int ox = fx0 - xoff * S, oy = fy0 - yoff * S;
    const size_t n = static_cast<size_t>(W * H);
    std::vector<unsigned char> cover(n, 0);
    if (ox >= 0 && oy >= 0 && ox + (fx1 - fx0) <= W && oy + (fy1 - fy0) <= H)
        stbtt_MakeCodepointBitmap(&info, cover.data() + oy * W + ox, fx1 - fx0, fy1 - fy0, W, scale * S,
                                  scale * S, codepoint);

    std::vector<float> outer(n, kFar), inner(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const float a = cover[i] / 255.0f;
        if (a <= 0) continue;
        if (a >= 1) {
            outer[i] = 0;
            inner[i] = kFar;
        } else {
            const float d = 0.5f - a;
            outer[i] = d > 0 ? d * d : 0;
            inner[i] = d < 0 ? d * d : 0;
        }
    }
    const int longest = std::max(W, H);
    std::vector<float> f(static_cast<size_t>(longest)), z(static_cast<size_t>(longest) + 1);
    std::vector<int> v(static_cast<size_t>(longest));
    DistanceTransform2D(outer, W, H, f, v, z);
    DistanceTransform2D(inner, W, H, f, v, z);

    auto* bits = static_cast<unsigned char*>(STBTT_malloc(static_cast<size_t>(w * h), nullptr));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float outside = 0; // fine texels
            for (int dy = 0; dy < S; ++dy)
                for (int dx = 0; dx < S; ++dx) {
                    const size_t i = static_cast<size_t>((y * S + dy) * W + x * S + dx);
                    outside += std::sqrt(outer[i]) - std::sqrt(inner[i]);
                }
            outside /= float(S * S * S); // averaged, in coarse texels
            const float value = float(onEdge) - outside * perPixel;
            bits[y * w + x] = static_cast<unsigned char>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
        }
    return bits;
}
} // namespace

bool FontAtlas::Build() {
    if (built_) return true;
    const unsigned char* data[2] = {kDejaVuSansAscii, kDejaVuSansBoldAscii};
    stbtt_fontinfo info[2];
    for (int f = 0; f < 2; ++f)
        if (!stbtt_InitFont(&info[f], data[f], stbtt_GetFontOffsetForIndex(data[f], 0))) return false;

    struct Baked {
        unsigned char* bits = nullptr;
        int w = 0, h = 0, xoff = 0, yoff = 0;
    };
    Baked baked[2][kCount];
    // Both faces share one scale so a size means the same line height in either.
    const float scale = stbtt_ScaleForPixelHeight(&info[0], kBakeSize);
    const float pixelDistScale = static_cast<float>(kOnEdge) / kSpread;
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < kCount; ++i) {
            Baked& b = baked[f][i];
            b.bits = GlyphField(info[f], scale, kFirst + i, kSpread, kOnEdge, pixelDistScale, b.w, b.h,
                                b.xoff, b.yoff);
        }

    // Shelf packing, one texel of gap so bilinear sampling never bleeds.
    width_ = 1024;
    int x = 1, y = 1, shelf = 0;
    struct Place {
        int x, y;
    };
    Place place[2][kCount];
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < kCount; ++i) {
            const Baked& b = baked[f][i];
            if (x + b.w + 1 > width_) {
                x = 1;
                y += shelf + 1;
                shelf = 0;
            }
            place[f][i] = {x, y};
            x += b.w + 1;
            shelf = std::max(shelf, b.h);
        }
    height_ = 1;
    while (height_ < y + shelf + 1)
        height_ *= 2; // power of two: mipmaps and wrap work in WebGL 1
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info[0], &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale;
    int cx0, cy0, cx1, cy1;
    stbtt_GetCodepointBox(&info[0], 'H', &cx0, &cy0, &cx1, &cy1);
    capHeight_ = static_cast<float>(cy1) * scale;

    for (int f = 0; f < 2; ++f) {
        int index[kCount];
        for (int i = 0; i < kCount; ++i)
            index[i] = stbtt_FindGlyphIndex(&info[f], kFirst + i);
        kern_[f].assign(static_cast<size_t>(kCount * kCount), 0);
        for (int i = 0; i < kCount; ++i) {
            const Baked& b = baked[f][i];
            Glyph& g = glyphs_[f][i];
            int adv = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&info[f], kFirst + i, &adv, &lsb);
            g.advance = static_cast<float>(adv) * scale;
            g.present = index[i] != 0;
            if (b.bits) {
                const Place p = place[f][i];
                for (int row = 0; row < b.h; ++row)
                    std::copy_n(b.bits + row * b.w, b.w,
                                pixels_.begin() + static_cast<long>((p.y + row) * width_ + p.x));
                g.x0 = static_cast<float>(b.xoff);
                g.y0 = static_cast<float>(b.yoff);
                g.x1 = static_cast<float>(b.xoff + b.w);
                g.y1 = static_cast<float>(b.yoff + b.h);
                g.u0 = static_cast<float>(p.x) / static_cast<float>(width_);
                g.v0 = static_cast<float>(p.y) / static_cast<float>(height_);
                g.u1 = static_cast<float>(p.x + b.w) / static_cast<float>(width_);
                g.v1 = static_cast<float>(p.y + b.h) / static_cast<float>(height_);
                stbtt_FreeSDF(b.bits, nullptr);
            }
            for (int j = 0; j < kCount; ++j)
                kern_[f][static_cast<size_t>(i * kCount + j)] =
                    static_cast<float>(stbtt_GetGlyphKernAdvance(&info[f], index[i], index[j])) * scale;
        }
    }
    built_ = true;
    return true;
}

const Glyph& FontAtlas::Find(char c, bool bold) const {
    if (c < kFirst || c > kLast) c = '?';
    return glyphs_[bold ? 1 : 0][c - kFirst];
}

float FontAtlas::Kern(int face, char a, char b) const {
    if (a < kFirst || a > kLast || b < kFirst || b > kLast || kern_[face].empty()) return 0;
    return kern_[face][static_cast<size_t>((a - kFirst) * kCount + (b - kFirst))];
}

float FontAtlas::Measure(std::string_view text, float size, bool bold) const {
    float w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        w += Find(text[i], bold).advance;
        if (i + 1 < text.size()) w += Kern(bold ? 1 : 0, text[i], text[i + 1]);
    }
    return w * size / kBakeSize;
}

void FontAtlas::Layout(std::string_view text, float size, bool bold, float x, float baseline,
                       std::vector<GlyphQuad>& out) const {
    const float s = size / kBakeSize;
    float pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = Find(text[i], bold);
        if (g.x1 > g.x0)
            out.push_back({pen + g.x0 * s, baseline + g.y0 * s, pen + g.x1 * s, baseline + g.y1 * s, g.u0,
                           g.v0, g.u1, g.v1});
        pen += g.advance * s;
        if (i + 1 < text.size()) pen += Kern(bold ? 1 : 0, text[i], text[i + 1]) * s;
    }
}

} // namespace eng::gfx
