// The shipped levels: the files of data/levels/, embedded into the program at build time.
#pragma once
#include "puzzle/LevelFile.h"

#include <span>
#include <string_view>

// Every build, in level order: level 1 is the scene at index 2. The shipped web build holds the
// set packed (scenes/LevelPack.h) and unpacks a level when it is asked for; the other builds
// embed the files and parse one when it is asked for. Either way the level is checked as its
// file is, and a level that fails says why.
int ShippedLevelCount();
LevelParseResult ShippedLevel(int number); // 1: the first level

// The shipped level a level file is a copy of: the same text, or else the same file name. 0 for
// none. (The shipped web build opens no files; it knows the names alone.)
int ShippedLevelNumber(std::string_view fileName, std::string_view text);

// The files themselves, in every build but the shipped web build (the tools, tests and
// benchmarks read them).
struct EmbeddedLevel {
    std::string_view fileName;
    std::string_view text;
};
std::span<const EmbeddedLevel> ShippedLevels();
