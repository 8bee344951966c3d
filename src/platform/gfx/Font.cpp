// The game's font: the atlas tools/fontbake baked into the build, read into glyph and kerning
// tables; nothing is rasterised when the game starts.
#include "platform/gfx/Font.h"

#include "platform/gfx/FontData.h"

namespace eng::gfx {

namespace {
// Copies the baked metrics into tables that the lookups then index directly: glyphs_ by character
// code minus kFirst, and kern_ as a square of 95 by 95 entries, one row for each first character.
// Build has to succeed before text is measured or laid out; until then Find hands back a blank
// glyph with no advance. Measure and Layout walk the text in the same way, so a width from one
// fits the quads of the other.
constexpr int kCount = FontAtlas::kLast - FontAtlas::kFirst + 1;
} // namespace

bool FontAtlas::Build() {
    if (built_) return true;
    const BakedFont& baked = kBakedFont;
    // The renderer's shaders and the pictures' painter read the field with these constants.
    if (baked.bakeSize != kBakeSize || baked.spread != kSpread || baked.onEdge != kOnEdge) return false;
    width_ = baked.width;
    height_ = baked.height;
    // A view of the baked texels, not a copy.
    pixels_ = {baked.texels, static_cast<size_t>(width_) * static_cast<size_t>(height_)};
    ascent_ = baked.ascent;
    capHeight_ = baked.capHeight;
    for (Glyph& g : glyphs_)
        g = Glyph{};
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    for (size_t i = 0; i < baked.glyphCount; ++i) {
        const BakedGlyph& b = baked.glyphs[i];
        if (b.code < kFirst || b.code > kLast) return false;
        Glyph& g = glyphs_[b.code - kFirst];
        g.present = true;
        g.advance = static_cast<float>(b.advance) / 64;
        // A blank such as a space keeps its advance but no corners, which is how Layout knows to
        // draw nothing for it.
        if (b.w == 0) continue;
        g.x0 = b.xoff;
        g.y0 = b.yoff;
        g.x1 = static_cast<float>(b.xoff + b.w);
        g.y1 = static_cast<float>(b.yoff + b.h);
        g.u0 = b.x / w;
        g.v0 = b.y / h;
        g.u1 = static_cast<float>(b.x + b.w) / w;
        g.v1 = static_cast<float>(b.y + b.h) / h;
    }
    // The stand-in for a missing character must itself be there.
    if (!glyphs_['?' - kFirst].present) return false;
    kern_.assign(static_cast<size_t>(kCount * kCount), 0);
    for (size_t i = 0; i < baked.kernCount; ++i) {
        const BakedKern& k = baked.kerns[i];
        if (k.first < kFirst || k.first > kLast || k.second < kFirst || k.second > kLast) continue;
        // For 'A' then 'V' the index is 33 * 95 + 54 = 3189; an adjust of -16 becomes -1 bake
        // pixel.
        kern_[static_cast<size_t>((k.first - kFirst) * kCount + (k.second - kFirst))] =
            static_cast<float>(k.adjust) / 16;
    }
    built_ = true;
    return true;
}

const Glyph& FontAtlas::Find(char c, bool) const {
    // Bytes outside ASCII fail this range test whether char is signed or not, so a two-byte UTF-8
    // letter comes out as two "?".
    if (c < kFirst || c > kLast || !glyphs_[c - kFirst].present) c = '?';
    return glyphs_[c - kFirst];
}

bool FontAtlas::Covers(std::string_view text) const {
    for (char c : text)
        if (c < kFirst || c > kLast || !glyphs_[c - kFirst].present) return false;
    return true;
}

float FontAtlas::Kern(char a, char b) const {
    if (a < kFirst || a > kLast || b < kFirst || b > kLast || kern_.empty()) return 0;
    return kern_[static_cast<size_t>((a - kFirst) * kCount + (b - kFirst))];
}

float FontAtlas::Measure(std::string_view text, float size, bool bold) const {
    float w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        w += Find(text[i], bold).advance;
        if (i + 1 < text.size()) w += Kern(text[i], text[i + 1]);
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
        // The same kerning as in Measure: without it, centred and right-aligned text would drift.
        if (i + 1 < text.size()) pen += Kern(text[i], text[i + 1]) * s;
    }
}

} // namespace eng::gfx
