// The background themes of the shop: their names, looks and the pictures painted from them.
//
// Every theme is a full backdrop painted by code: gradients, soft shapes and light. The band
// where the board stands (from 30 % to 80 % of the height) stays a mid tone that keeps every
// ring colour apart from it (tests/meta/ThemesTest.cpp measures it).
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/PaintedPicture.h"

namespace themes {

struct ThemeInfo {
    std::string_view name;
    eng::Color accent; // the theme's button frame and marks in the shop
};

int Count();
const ThemeInfo& Info(int index);

// Rows painted at a time: a band's float canvas is all the painting needs beside the bytes (at
// 540 wide, half a megabyte).
inline constexpr int kBandRows = 64;

// Paints theme `index` into `rgba` (width x height x 4, top row first, premultiplied, opaque),
// `bandRows` rows at a time (the same pixels however many).
void Paint(int index, std::vector<std::uint8_t>& rgba, int width, int height, int bandRows = kBandRows);

// The backdrop of a scene (portrait 9:16) and the small preview of a shop button, one shared
// picture each per theme for the whole run, so a theme is painted once whatever the scenes.
eng::PaintedPictureRef Backdrop(int index);
eng::PaintedPictureRef Preview(int index);

inline constexpr int kBackdropWidth = 540, kBackdropHeight = 960;
inline constexpr int kPreviewWidth = 135, kPreviewHeight = 240;
// The band of the backdrop behind the board, as fractions of its height.
inline constexpr float kBoardBandTop = 0.30f, kBoardBandBottom = 0.80f;

} // namespace themes
