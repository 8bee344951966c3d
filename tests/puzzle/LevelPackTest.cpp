// Tests of the packed level set: every level read back from the bytes is the level ParseLevel
// gives for its file, field for field, but the grade, which the packed copy leaves out; a bad
// level in a pack is refused with the error its file would get.
#include "scenes/LevelPack.h"
#include "scenes/ShippedLevels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

std::span<const unsigned char> ShippedLevelsPacked();
std::span<const unsigned char> FixtureLevelsPacked();

namespace {

// The level its file holds, without its grade.
LevelDefinition Parsed(std::string_view text, std::string_view where) {
    LevelParseResult parsed = ParseLevel(text, where);
    EXPECT_TRUE(parsed.ok()) << parsed.error.message();
    if (!parsed.ok()) return {};
    parsed.level->grade.reset();
    return *parsed.level;
}

LevelDefinition Unpacked(const LevelPack& pack, int index) {
    LevelParseResult level = pack.Level(index);
    EXPECT_TRUE(level.ok()) << level.error.message();
    return level.ok() ? *level.level : LevelDefinition{};
}

std::vector<unsigned char> Pack(const std::vector<LevelDefinition>& levels) {
    std::string why;
    auto bytes = PackLevels(levels, why);
    EXPECT_TRUE(bytes) << why;
    return bytes ? *bytes : std::vector<unsigned char>{};
}

// A small valid level: two colours on two poles, an empty pole, a solution of three moves.
LevelDefinition Small(std::string name) {
    const char* text = R"({"name": "", "NumberOfColor": 2, "NumberOfChildInPole": 2,
        "poles": [{"capacity": 2, "rings": ["Red", "Blue"]}, {"capacity": 2, "rings": ["Blue", "Red"]},
                  {"capacity": 2, "rings": []}],
        "par": 3, "solution": [[0, 2], [1, 0], [1, 2]]})";
    LevelDefinition level = Parsed(text, "small");
    level.name = std::move(name);
    return level;
}

TEST(LevelPackTest, EveryShippedLevelReadsBackAsItsFile) {
    const auto files = ShippedLevels();
    const LevelPack pack(ShippedLevelsPacked());
    ASSERT_EQ(pack.size(), static_cast<int>(files.size()));
    for (int i = 0; i < pack.size(); ++i) {
        const EmbeddedLevel& file = files[static_cast<size_t>(i)];
        EXPECT_EQ(LevelPack::FileName(i), file.fileName);
        EXPECT_EQ(Unpacked(pack, i), Parsed(file.text, file.fileName)) << file.fileName;
    }
}

TEST(LevelPackTest, CoversHiddenRingsAndTheSixteenthPoleReadBack) {
    const LevelPack pack(FixtureLevelsPacked());
    ASSERT_EQ(pack.size(), 1);
    std::ifstream in(RINGLET_SOURCE_DIR "/tests/data/pack/level-001.json");
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(file.empty());
    const LevelDefinition level = Unpacked(pack, 0);
    EXPECT_EQ(level, Parsed(file, "file"));
    ASSERT_EQ(level.poles.size(), 16u);
    EXPECT_TRUE(level.poles[1].rings[2].coverGiven);
    EXPECT_EQ(level.poles[1].rings[2].cover, ColourEnum::SkyBlue);
    EXPECT_FALSE(level.poles[0].rings[0].coverGiven);
    EXPECT_EQ(level.solution.back(), (LevelMove{15, 14}));
}

TEST(LevelPackTest, ACutPackLosesItsLastLevelAndReadsNothingBeyond) {
    const std::vector<LevelDefinition> levels = {Small("Level 1"), Small("Its own name")};
    const std::vector<unsigned char> whole = Pack(levels);
    // Every cut: only levels read in full are there, the first ones, as they were packed (the
    // vector's own size bounds each read, which the sanitisers watch).
    int before = 0;
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        const std::vector<unsigned char> bytes(whole.begin(), whole.begin() + static_cast<long>(cut));
        const LevelPack pack(bytes);
        ASSERT_EQ(pack.size() == 2, cut == whole.size()) << "cut at " << cut;
        EXPECT_GE(pack.size(), before) << "cut at " << cut;
        before = pack.size();
        for (int i = 0; i < pack.size(); ++i)
            EXPECT_EQ(Unpacked(pack, i), levels[static_cast<size_t>(i)]) << "cut at " << cut;
        EXPECT_FALSE(pack.Level(pack.size()).ok());
    }
}

TEST(LevelPackTest, ABadLevelIsRefusedAsItsFileIs) {
    // Each fault as a packed level and as its file text: the same field, the same reason.
    const std::vector<std::pair<const char*, std::function<void(LevelDefinition&)>>> faults = {
        {"a colour short of a pole", [](LevelDefinition& l) { l.poles[0].rings.pop_back(); }},
        {"more rings than the capacity",
         [](LevelDefinition& l) {
             l.poles[2].rings = {{}, {}, {}};
         }},
        {"NumberOfColor off", [](LevelDefinition& l) { l.NumberOfColor = 3; }},
        {"too few full-size poles",
         [](LevelDefinition& l) { l.poles[0].capacity = l.poles[1].capacity = 3; }},
        {"extraPoleSlots out of range", [](LevelDefinition& l) { l.extraPoleSlots = 9; }},
        {"a blocker on one pole",
         [](LevelDefinition& l) {
             l.blockers = {{1, 1, 0}};
         }},
        {"a blocker on a missing pole",
         [](LevelDefinition& l) {
             l.blockers = {{0, 5, 0}};
         }},
        {"a blocker line above the rings",
         [](LevelDefinition& l) {
             l.blockers = {{0, 1, 3}};
         }},
        {"a cover that is a ring colour",
         [](LevelDefinition& l) {
             l.poles[0].rings[0].cover = ColourEnum::Red, l.poles[0].rings[0].coverGiven = true;
         }},
        {"a guide outside the tutorial",
         [](LevelDefinition& l) {
             l.tutorialGuide = LevelMove{0, 2};
         }},
        {"the tutorial without a guide", [](LevelDefinition& l) { l.Training = true; }},
        {"a pole that starts complete",
         [](LevelDefinition& l) { std::swap(l.poles[0].rings[1], l.poles[1].rings[1]); }},
    };
    for (const auto& [what, fault] : faults) {
        LevelDefinition level = Small("Level 1");
        fault(level);
        level.par.reset(); // no solution: its moves would not fit every broken board
        level.solution.clear();
        const LevelParseResult fromFile = ParseLevel(WriteLevel(level), LevelPack::FileName(0));
        ASSERT_FALSE(fromFile.ok()) << what;
        const std::vector<unsigned char> bytes = Pack({level});
        const LevelPack pack(bytes);
        ASSERT_EQ(pack.size(), 1) << what;
        const LevelParseResult fromPack = pack.Level(0);
        ASSERT_FALSE(fromPack.ok()) << what;
        EXPECT_EQ(fromPack.error.message(), fromFile.error.message()) << what;
    }
}

TEST(LevelPackTest, PackingRefusesWhatTheBytesCannotHold) {
    const std::vector<std::pair<const char*, std::function<void(LevelDefinition&)>>> cases = {
        {"no move on the board",
         [](LevelDefinition& l) {
             l.solution[1] = {2, 0};
         }},
        {"a par past two bytes", [](LevelDefinition& l) { l.solution.clear(), l.par = 70000; }},
        {"a name past a byte", [](LevelDefinition& l) { l.name = std::string(256, 'x'); }},
    };
    for (const auto& [what, change] : cases) {
        std::vector<LevelDefinition> levels = {Small("Level 1")};
        change(levels[0]);
        std::string why;
        EXPECT_FALSE(PackLevels(levels, why)) << what;
        EXPECT_EQ(why.rfind("level-001.json: ", 0), 0u) << what << ": " << why;
    }
}

} // namespace
