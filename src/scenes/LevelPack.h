// The shipped levels as the shipped web build embeds them: packed bytes (EmbedLevels.cmake),
// written back as level text once, when the set is first asked for.
#pragma once
#include "scenes/ShippedLevels.h"

#include <span>
#include <string>
#include <vector>

class LevelPack {
  public:
    explicit LevelPack(std::span<const unsigned char> bytes);
    std::span<const EmbeddedLevel> levels() const { return views_; }

  private:
    std::vector<std::string> names_; // the file names, then the texts, two per level
    std::vector<EmbeddedLevel> views_;
};
