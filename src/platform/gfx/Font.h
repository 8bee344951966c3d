// The game's font: the rounded Comfortaa Bold, baked at build time into a distance-field atlas.
// Display text (titles, buttons, counters) is drawn a little heavier than body text from the
// same field, and takes a rim where it is light.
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

    // A character the atlas lacks is drawn as its "?". `bold` (display text) has the same
    // metrics: the renderer draws it heavier from the same field.
    const Glyph& Find(char c, bool bold) const;
    // Whether the atlas has a glyph for every character of `text`.
    bool Covers(std::string_view text) const;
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
    float Kern(char a, char b) const;

    bool built_ = false;
    int width_ = 0, height_ = 0;
    std::span<const uint8_t> pixels_;
    Glyph glyphs_[kLast - kFirst + 1];
    std::vector<float> kern_; // (kLast-kFirst+1)^2, bake pixels
    float ascent_ = 0, capHeight_ = 0;
};

} // namespace eng::gfx
