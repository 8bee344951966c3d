// The shipped levels as the shipped web build embeds them: packed bytes, written when the game
// is built (tools/levelpack) and read back straight into levels, with no level text between.
#pragma once
#include "puzzle/LevelFile.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The bytes of a level set, in order (the layout: LevelPack.cpp). Nothing, and `why`, for a
// level the layout cannot hold. The levels are checked ones (CheckLevel, ParseLevel); the grade
// stays out, as only the tools and tests read it.
std::optional<std::vector<unsigned char>> PackLevels(std::span<const LevelDefinition> levels,
                                                     std::string& why);

class LevelPack {
  public:
    // Finds where each level starts; a cut pack loses its last levels and never reads beyond
    // its bytes, which must outlive the pack.
    explicit LevelPack(std::span<const unsigned char> bytes);
    int size() const { return static_cast<int>(starts_.size()); }

    // Level `index` (0: the first), checked as ParseLevel checks its file, whose name the
    // error carries; the level ParseLevel gives for that file, but the grade.
    LevelParseResult Level(int index) const;

    // The file a level of the set was packed from: "level-001.json" for index 0.
    static std::string FileName(int index);

    // The pack's four sections (LevelPack.cpp), and where a level starts in each.
    enum Section { kFields, kShapes, kRings, kMoves, kSections };
    using Cursor = std::array<size_t, kSections>; // rings count in half bytes

  private:
    std::array<std::span<const unsigned char>, kSections> sections_;
    std::vector<Cursor> starts_;
};
