// The level packer the build runs: reads the level files (every check of a level file), packs
// them (scenes/LevelPack.h) and writes a C++ source holding the bytes.
//
//   levelpack OUTPUT FUNCTION FILE...   the files in level order, named level-001.json onwards
//
// The source defines `std::span<const unsigned char> FUNCTION()`. Any refused file stops the
// build.
#include "scenes/LevelPack.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

int Refuse(const std::string& why) {
    std::fprintf(stderr, "levelpack: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Refuse("usage: levelpack OUTPUT FUNCTION FILE...");
    const std::string output = argv[1], function = argv[2];
    std::vector<LevelDefinition> levels;
    for (int i = 3; i < argc; ++i) {
        const std::string path = argv[i];
        const int index = i - 3;
        // The pack keeps no file names: the set's order gives them.
        if (std::filesystem::path(path).filename().string() != LevelPack::FileName(index))
            return Refuse(path + ": the packed set needs this file to be " + LevelPack::FileName(index));
        LevelParseResult parsed = LoadLevelFile(path);
        if (!parsed.ok()) return Refuse(parsed.error.message());
        parsed.level->grade.reset();
        levels.push_back(std::move(*parsed.level));
    }
    std::string why;
    const std::optional<std::vector<unsigned char>> bytes = PackLevels(levels, why);
    if (!bytes) return Refuse("the packed copy cannot hold " + why);

    std::string text = "// Generated from the level files by tools/levelpack; do not edit.\n"
                       "#include <span>\n\nnamespace {\nconstexpr unsigned char kPack[] = {";
    for (size_t i = 0; i < bytes->size(); ++i) {
        text += i % 32 ? "" : "\n";
        text += std::to_string((*bytes)[i]);
        text += ',';
    }
    text += "\n};\n} // namespace\n\nstd::span<const unsigned char> " + function + "() { return kPack; }\n";

    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) return Refuse(output + ": cannot be written");
    std::printf("levelpack: %d levels in %zu bytes\n", static_cast<int>(levels.size()), bytes->size());
    return 0;
}
