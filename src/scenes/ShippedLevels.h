// The shipped levels: the files of data/levels/, embedded into the program at build time.
#pragma once
#include "puzzle/LevelFile.h"

#include <span>
#include <string_view>

// The web build has no files, so every host reads the set from here, in level order: entry 0
// is level 1, the scene at index 2.
struct EmbeddedLevel {
    std::string_view fileName;
    std::string_view text;
};
std::span<const EmbeddedLevel> ShippedLevels();
