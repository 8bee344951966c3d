// The game's pictures, drawn by code into one atlas at start: icons, particle sprites, banners.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gfx/DrawList.h"

namespace eng::gfx {

class FontAtlas;

// Ids the scene names its pictures by (see PictureName for the text form).
enum Picture : PictureId {
    kPicUndo = 1,
    kPicExtraPole,
    kPicPause,
    kPicRestart,
    kPicHome,
    kPicPlay,
    kPicNext,
    kPicGem,
    kPicHeart,
    kPicVideo,
    kPicSoundOn,
    kPicSoundOff,
    kPicVibrationOn,
    kPicVibrationOff,
    kPicClose,
    kPicStar,
    kPicCoin,
    kPicGift,
    kPicBadge,
    kPicCheck,
    kPicLock,
    kPicSettings,
    kPicSparkle,   // particle: four-point twinkle
    kPicSoftDot,   // particle and shadow: soft round blob
    kPicConfetti,  // particle: a little paper strip
    kPicStarSoft,  // particle: star with a glow
    kPicFogPuff,   // particle: lumpy soft cloud
    kPicLockBadge, // a dark lock on a round gold badge, to stand in the world
    kPicSwitchOn,  // a switch: a green track, the knob on the right
    kPicSwitchOff, // a grey track, the knob on the left
    kPicIconCount,
    kPicBannerGreat = 64,
    kPicBannerAwesome,
    kPicBannerAmazing,
    kPicBannerPerfect,
    kPicEnd,
    // Small marks to print on a surface: white shapes with a dark rim, distinct by outline
    // alone so they tell apart what colour cannot.
    kPicMarkDot = 96,
    kPicMarkSquare,
    kPicMarkTriangle,
    kPicMarkDiamond,
    kPicMarkStar,
    kPicMarkHeart,
    kPicMarkPlus,
    kPicMarkHoop,
    kPicMarkCross,
    kPicMarkMoon,
    kPicMarkBolt,
    kPicMarkDrop,
    kPicMarkQuestion,
    kPicMarkEnd,
};

// Text names ("Undo", "ExtraPole", ... "BannerGreat"); kNoPicture for an unknown name.
PictureId FindPicture(std::string_view name);
std::string_view PictureName(PictureId id);

struct PictureRegion {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float aspect = 1; // width / height
};

class PictureAtlas {
  public:
    static constexpr int kSize = 1024;
    static constexpr int kCell = 128;

    // Paints every picture; the banners need the font for their words.
    void Build(const FontAtlas& font);
    bool built() const { return !pixels_.empty(); }
    const std::vector<uint8_t>& pixels() const { return pixels_; } // RGBA, premultiplied alpha
    PictureRegion Region(PictureId id) const;
    static bool IsBanner(PictureId id) { return id >= kPicBannerGreat && id < kPicEnd; }
    static bool IsMark(PictureId id) { return id >= kPicMarkDot && id < kPicMarkEnd; }

  private:
    std::vector<uint8_t> pixels_;
};

} // namespace eng::gfx
