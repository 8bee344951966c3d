// The glyph atlas baked from the game's face at build time (tools/fontbake writes it).
#pragma once
#include <cstddef>
#include <cstdint>

namespace eng::gfx {

// Positions and sizes in atlas texels; offsets from the pen in bake pixels, y down; advances in
// 64ths of a bake pixel, kerning in 16ths.
struct BakedGlyph {
    uint8_t code; // ASCII
    uint16_t x, y;
    uint8_t w, h;
    int8_t xoff, yoff;
    int16_t advance;
};

struct BakedKern {
    uint8_t first, second;
    int8_t adjust;
};

struct BakedFont {
    float bakeSize; // the line height the glyphs were baked at
    int spread, onEdge;
    int width, height;
    float ascent, capHeight;     // bake pixels
    const unsigned char* texels; // width * height, one byte each
    const BakedGlyph* glyphs;
    size_t glyphCount;
    const BakedKern* kerns;
    size_t kernCount;
};

extern const BakedFont kBakedFont;

} // namespace eng::gfx
