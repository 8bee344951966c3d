// The game's pictures in the engine's picture atlas: the screen controls' glyphs, gem, heart,
// video mark and the other rewards, the lock badge, the praise banners and the ring marks. UI
// images and billboards ask for them by name ("Undo", "BannerGreat", "MarkStar").
#pragma once
#include "platform/gfx/Pictures.h"

namespace looks {

// Their ids, which also place them in the atlas (see Pictures.h); the cells between are the
// engine's own pictures.
enum GamePicture : eng::gfx::PictureId {
    kPicUndo = eng::gfx::kFirstCell,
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
    kPicStar = eng::gfx::kPicClose + 1,
    kPicCoin,
    kPicGift,
    kPicBadge,
    kPicLock = eng::gfx::kPicCheck + 1,
    kPicSettings,
    kPicLockBadge = eng::gfx::kPicFogPuff + 1,
    kPicHand = eng::gfx::kPicSwitchOff + 1,
    kPicBannerGreat = eng::gfx::kFirstBanner,
    kPicBannerAwesome,
    kPicBannerAmazing,
    kPicBannerPerfect,
    kPicBannerEnd,
    // Small marks to print on a surface: white shapes with a dark rim, distinct by outline
    // alone so they tell apart what colour cannot.
    kPicMarkDot = eng::gfx::kFirstMark,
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
static_assert(kPicVibrationOff + 1 == eng::gfx::kPicClose && kPicBadge + 1 == eng::gfx::kPicCheck &&
                  kPicSettings + 1 == eng::gfx::kPicSparkle && kPicLockBadge + 1 == eng::gfx::kPicSwitchOn,
              "the game's pictures fill the cells around the engine's");
static_assert(kPicBannerEnd <= eng::gfx::kBannerEnd && kPicMarkEnd <= eng::gfx::kMarkEnd &&
              kPicHand < eng::gfx::kCellEnd);

// Registers every game picture with the engine's atlas. Each host calls it once before its
// renderer starts (and before scenes look pictures up by name); calling it again changes nothing.
void RegisterGamePictures();

} // namespace looks
