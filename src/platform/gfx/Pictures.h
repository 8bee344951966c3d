// The pictures, drawn by code into one atlas. The engine paints its own (particle sprites, a
// switch, the close and check glyphs); a game registers the rest by name with a painter before
// the renderer starts. The renderer paints a picture the first time a frame shows it.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/gfx/DrawList.h"

namespace eng::gfx {

class FontAtlas;
namespace paint {
class Canvas;
}

// Where a picture sits in the atlas follows from its id:
//  - ids kFirstCell..kCellEnd-1: 128-pixel square cells, eight a row, in the top half;
//  - ids kFirstBanner..kBannerEnd-1: 512 x 192 ribbons, two a row, under the cells;
//  - ids kFirstMark..kMarkEnd-1: 64-pixel square cells, sixteen a row, along the bottom.
constexpr PictureId kFirstCell = 1, kCellEnd = 33;
constexpr PictureId kFirstBanner = 64, kBannerEnd = 68;
constexpr PictureId kFirstMark = 96, kMarkEnd = 128;

// The engine's own pictures, in cells a game leaves free.
enum Picture : PictureId {
    kPicClose = 15,    // a white cross
    kPicCheck = 20,    // a white tick
    kPicSparkle = 23,  // particle: four-point twinkle
    kPicSoftDot,       // particle and shadow: soft round blob
    kPicConfetti,      // particle: a little paper strip
    kPicStarSoft,      // particle: star with a glow
    kPicFogPuff,       // particle: lumpy soft cloud
    kPicSwitchOn = 29, // a switch: a green track, the knob on the right
    kPicSwitchOff,     // a grey track, the knob on the left
};

// Paints one picture on a canvas the size of its place (the cell spans -1..1 in y, y up; a
// ribbon is as much wider as it is wide). The font is there for pictures with words.
using PicturePainter = std::function<void(paint::Canvas&, const FontAtlas&)>;

// Adds a picture under `name` at `id` (see the ranges above), or paints it anew if that id
// already holds that name. Refuses, with an error line, an id outside the ranges, an id taken
// by another name, a name taken by another id, and a picture without name or painter. Call it
// before any atlas is built.
bool RegisterPicture(PictureId id, std::string_view name, PicturePainter paint);

// Text names ("Sparkle", "Close", and whatever a game registered); kNoPicture for an unknown name.
PictureId FindPicture(std::string_view name);
std::string_view PictureName(PictureId id);
// Every id that has a picture, in increasing order.
std::vector<PictureId> KnownPictures();

struct PictureRegion {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float aspect = 1; // width / height
};

// One picture painted on its own: its place in the atlas, in pixels, and its bytes there (RGBA,
// premultiplied alpha, top row first).
struct PictureTile {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

class PictureAtlas {
  public:
    static constexpr int kSize = 1024;
    static constexpr int kCell = 128;

    // Paints one known picture alone (pictures with words need the font); an empty tile for any
    // other id. The same pixels as its place in a built atlas.
    static PictureTile Paint(PictureId id, const FontAtlas& font);
    // Paints every known picture into one atlas kept here (tools and tests look at it whole).
    void Build(const FontAtlas& font);
    bool built() const { return !pixels_.empty(); }
    const std::vector<uint8_t>& pixels() const { return pixels_; } // RGBA, premultiplied alpha
    // The place of a known picture; an empty region for any other id.
    PictureRegion Region(PictureId id) const;
    static bool IsBanner(PictureId id) { return id >= kFirstBanner && id < kBannerEnd; }
    static bool IsMark(PictureId id) { return id >= kFirstMark && id < kMarkEnd; }

  private:
    std::vector<uint8_t> pixels_;
};

} // namespace eng::gfx
