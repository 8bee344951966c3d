// The home-screen icon of the installed web game: three rings on a pole over the menu's violet,
// painted by the pictures' painter at any size (the build writes it as PNGs for the manifest).
#pragma once
#include <cstdint>
#include <vector>

namespace eng::gfx::paint {
class Canvas;
}

namespace looks {

// The icon's colours, which the page's manifest and theme-color repeat (web/manifest.webmanifest).
inline constexpr unsigned kIconTop = 0x5B2F9E;    // the background at the top
inline constexpr unsigned kIconBottom = 0x2A1258; // and at the bottom: the page's theme colour

// Fills the whole canvas (a square, -1..1 both ways): no transparent corners, and everything
// but the background inside the middle circle of radius 0.8, so a launcher may crop it to any
// shape ("maskable").
void PaintAppIcon(eng::gfx::paint::Canvas& c);

// The icon `size` pixels square as straight-alpha RGBA bytes, rows top first.
std::vector<std::uint8_t> AppIconPixels(int size);

} // namespace looks
