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
}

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
            b.bits = stbtt_GetCodepointSDF(&info[f], scale, kFirst + i, kSpread, kOnEdge, pixelDistScale, &b.w,
                                           &b.h, &b.xoff, &b.yoff);
        }

    // Shelf packing, one texel of gap so bilinear sampling never bleeds.
    width_ = 1024;
    int x = 1, y = 1, shelf = 0;
    struct Place { int x, y; };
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
    while (height_ < y + shelf + 1) height_ *= 2; // power of two: mipmaps and wrap work in WebGL 1
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info[0], &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale;
    int cx0, cy0, cx1, cy1;
    stbtt_GetCodepointBox(&info[0], 'H', &cx0, &cy0, &cx1, &cy1);
    capHeight_ = static_cast<float>(cy1) * scale;

    for (int f = 0; f < 2; ++f) {
        kern_[f].assign(static_cast<size_t>(kCount * kCount), 0);
        for (int i = 0; i < kCount; ++i) {
            const Baked& b = baked[f][i];
            Glyph& g = glyphs_[f][i];
            int adv = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&info[f], kFirst + i, &adv, &lsb);
            g.advance = static_cast<float>(adv) * scale;
            g.present = stbtt_FindGlyphIndex(&info[f], kFirst + i) != 0;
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
                    static_cast<float>(stbtt_GetCodepointKernAdvance(&info[f], kFirst + i, kFirst + j)) * scale;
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
            out.push_back({pen + g.x0 * s, baseline + g.y0 * s, pen + g.x1 * s, baseline + g.y1 * s, g.u0, g.v0, g.u1,
                           g.v1});
        pen += g.advance * s;
        if (i + 1 < text.size()) pen += Kern(bold ? 1 : 0, text[i], text[i + 1]) * s;
    }
}

} // namespace eng::gfx
