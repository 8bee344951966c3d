// The game's font: DejaVu Sans for body text and the rounded Comfortaa Bold for titles, buttons
// and counters, both baked at build time into one distance-field atlas.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace eng::gfx {

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // atlas texture coordinates
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // quad corners from the pen, bake pixels, y down
    float advance = 0;                    // bake pixels
    bool present = false;
};

struct GlyphQuad {
    float x0, y0, x1, y1; // pixels
    float u0, v0, u1, v1;
};

class FontAtlas {
  public:
    static constexpr float kBakeSize = 28; // line height the glyphs are baked at
    static constexpr int kSpread = 4;      // distance field reach, bake pixels
    static constexpr int kOnEdge = 160;    // the value on the outline
    static constexpr char kFirst = 32, kLast = 126;

    // Reads the baked atlas. False only when the atlas in the build does not match this code.
    bool Build();
    bool built() const { return built_; }

    int width() const { return width_; }
    int height() const { return height_; }
    std::span<const uint8_t> pixels() const { return pixels_; } // one byte per texel

    // `bold` is the display face. A character the face lacks is drawn as its "?".
    const Glyph& Find(char c, bool bold) const;
    // Whether the face has a glyph for every character of `text`.
    bool Covers(std::string_view text, bool bold) const;
    // Width in pixels of `text` drawn with line height `size`.
    float Measure(std::string_view text, float size, bool bold) const;
    // Distance from the top of a line to its baseline, and the height of capitals.
    float Ascent(float size) const { return ascent_ * size / kBakeSize; }
    float CapHeight(float size) const { return capHeight_ * size / kBakeSize; }
    // Quads for `text` with its pen starting at (x, baseline).
    void Layout(std::string_view text, float size, bool bold, float x, float baseline,
                std::vector<GlyphQuad>& out) const;
    // How many texels one pixel of outline is in the field's units (for the shaders).
    static constexpr float FieldPerPixel(float size) {
        return kOnEdge / float(kSpread) / 255.0f * kBakeSize / size;
    }

  private:
    float Kern(int face, char a, char b) const;

    bool built_ = false;
    int width_ = 0, height_ = 0;
    std::span<const uint8_t> pixels_;
    Glyph glyphs_[2][kLast - kFirst + 1];
    std::vector<float> kern_[2]; // (kLast-kFirst+1)^2 per face, bake pixels
    float ascent_ = 0, capHeight_ = 0;
};

} // namespace eng::gfx
