// The shipped levels in the shipped web build: the packed set (tools/levelpack), unpacked a
// level at a time.
#include "scenes/LevelPack.h"
#include "scenes/ShippedLevels.h"

// The generated source the level packer writes.
std::span<const unsigned char> PackedShippedLevels();

namespace {

const LevelPack& Pack() {
    static const LevelPack pack(PackedShippedLevels());
    return pack;
}

} // namespace

int ShippedLevelCount() {
    return Pack().size();
}

LevelParseResult ShippedLevel(int number) {
    return Pack().Level(number - 1);
}

int ShippedLevelNumber(std::string_view fileName, std::string_view) {
    for (int i = 0; i < Pack().size(); ++i)
        if (LevelPack::FileName(i) == fileName) return i + 1;
    return 0;
}
