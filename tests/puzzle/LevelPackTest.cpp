// Tests of the packed level set: every level read back from the bytes is the level its file
// holds, field for field, but the grade, which the packed copy leaves out.
#include "scenes/LevelPack.h"
#include "scenes/ShippedLevels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

std::span<const EmbeddedLevel> ShippedLevelsPacked();
std::span<const EmbeddedLevel> FixtureLevelsPacked();

namespace {

// The level as the files are written, without its grade: equal texts, equal levels.
std::string Written(std::string_view text, std::string_view where) {
    LevelParseResult parsed = ParseLevel(text, where);
    EXPECT_TRUE(parsed.ok()) << parsed.error.message();
    if (!parsed.ok()) return {};
    parsed.level->grade.reset();
    return WriteLevel(*parsed.level);
}

TEST(LevelPackTest, EveryShippedLevelReadsBackAsItsFile) {
    const auto files = ShippedLevels();
    const auto packed = ShippedLevelsPacked();
    ASSERT_EQ(packed.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(packed[i].fileName, files[i].fileName);
        EXPECT_EQ(Written(packed[i].text, packed[i].fileName), Written(files[i].text, files[i].fileName))
            << files[i].fileName;
    }
}

TEST(LevelPackTest, CoversHiddenRingsAndTheSixteenthPoleReadBack) {
    const auto packed = FixtureLevelsPacked();
    ASSERT_EQ(packed.size(), 1u);
    std::ifstream in(RINGLET_SOURCE_DIR "/tests/data/pack/level-001.json");
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(file.empty());
    const std::string written = Written(packed[0].text, "packed");
    EXPECT_EQ(written, Written(file, "file"));
    EXPECT_NE(written.find("\"cover\": \"SkyBlue\""), std::string::npos) << written;
    EXPECT_NE(written.find("[15, 14]"), std::string::npos) << written;
}

TEST(LevelPackTest, ACutPackLosesItsLastLevelAndReadsNothingBeyond) {
    // One colour ("Red"), two levels; the second is cut in the middle of its poles.
    const unsigned char bytes[] = {1, 3, 'R', 'e', 'd', 0, 2,
                                   // level 1: file "a", name "L", 1 colour, 1 per pole, no flags
                                   1, 'a', 1, 'L', 1, 1, 0, 1, 1, 1, 1, 0, 0,
                                   // level 2, cut
                                   1, 'b', 1, 'M', 1, 1, 0, 1, 2, 1};
    const LevelPack pack(bytes);
    ASSERT_EQ(pack.levels().size(), 1u);
    EXPECT_EQ(pack.levels()[0].fileName, "a");
    EXPECT_EQ(pack.levels()[0].text, "{\"name\":\"L\",\"NumberOfColor\":1,\"NumberOfChildInPole\":1,"
                                     "\"hiidenRings\":false,\"Training\":false,\"extraPoleSlots\":1,"
                                     "\"poles\":[{\"capacity\":1,\"rings\":[\"Red\"]}]}");
}

} // namespace
