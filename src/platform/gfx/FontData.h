// The embedded ASCII subsets of DejaVu Sans and DejaVu Sans Bold (data/fonts, generated into the build).
#pragma once
#include <cstddef>

namespace eng::gfx {
extern const unsigned char kDejaVuSansAscii[];
extern const size_t kDejaVuSansAsciiSize;
extern const unsigned char kDejaVuSansBoldAscii[];
extern const size_t kDejaVuSansBoldAsciiSize;
} // namespace eng::gfx
