// The shipped levels where the build embeds their files (every build but the shipped web build).
#include "scenes/ShippedLevels.h"

int ShippedLevelCount() {
    return static_cast<int>(ShippedLevels().size());
}

LevelParseResult ShippedLevel(int number) {
    const auto files = ShippedLevels();
    // Checked before the subtraction and the cast, as 0 would wrap to a huge index. With 40
    // levels, 40 reads files[39] and 41 is refused.
    if (number < 1 || number > static_cast<int>(files.size()))
        return {std::nullopt, {"level " + std::to_string(number), "", "no such level in the set"}};
    const EmbeddedLevel& file = files[static_cast<size_t>(number - 1)];
    return ParseLevel(file.text, file.fileName);
}

int ShippedLevelNumber(std::string_view fileName, std::string_view text) {
    const auto levels = ShippedLevels();
    // All texts are compared before any name, so a copy of level 3 saved under level 5's name
    // still gives 3.
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].text == text) return static_cast<int>(i) + 1;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].fileName == fileName) return static_cast<int>(i) + 1;
    return 0;
}
