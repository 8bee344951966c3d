// Tests of the level file format: every kind of bad file is refused with its field and
// reason, and a good file survives a write and parse round trip.
#include "puzzle/LevelFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A small valid level: three colours, four poles, one blocker, hidden rings.
const char* kGood = R"({
  "name": "Round trip",
  "NumberOfColor": 3,
  "hiidenRings": true,
  "poles": [
    {"capacity": 4, "rings": ["Red", "Green", "Blue", "Red"]},
    {"capacity": 4, "rings": ["Green", "Blue", {"colour": "Red", "cover": "Gold"}, "Green"]},
    {"capacity": 4, "rings": ["Blue", "Red", "Green", "Blue"]},
    {"capacity": 5, "rings": []}
  ],
  "blockers": [{"FirstPole": 0, "SecondPole": 2, "index": 1}],
  "extraPoleSlots": 3,
  "par": 2,
  "solution": [[0, 3], [1, 3]],
  "grade": {"difficulty": "easy", "statesExplored": 12, "trapMoves": 1, "seed": 7}
})";

// Swaps the first match of `from` and leaves later ones alone, so `from` must be long enough to
// name one place: `"capacity": 4, "rings": ["Blue"` picks the third pole, where `"capacity": 4`
// alone would pick the first.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // Without this check a mistyped `from` would return the text unchanged, and a case would go on
    // to test the good level instead of the broken one.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Checks one parsed level against the text of kGood, including values the text leaves out
// (NumberOfChildInPole, Training, the cover of a plain ring) and a ring written as an object
// instead of a colour name.
TEST(LevelFileTest, GoodFileParsesWithDefaultsAndCovers) {
    const LevelParseResult result = ParseLevel(kGood, "good.json");
    ASSERT_TRUE(result.ok()) << result.error.message();
    const LevelDefinition& level = *result.level;
    EXPECT_EQ(level.name, "Round trip");
    EXPECT_EQ(level.NumberOfColor, 3);
    EXPECT_EQ(level.NumberOfChildInPole, 4); // default
    EXPECT_TRUE(level.hiidenRings);
    EXPECT_FALSE(level.Training);
    // The size must hold before the lines below index poles 1 and 3, so this stops the test
    // instead of going on.
    ASSERT_EQ(level.poles.size(), 4u);
    EXPECT_EQ(level.poles[3].capacity, 5);
    EXPECT_EQ(level.poles[1].rings[2].colour, ColourEnum::Red);
    EXPECT_EQ(level.poles[1].rings[2].cover, ColourEnum::Gold);
    EXPECT_EQ(level.poles[0].rings[0].cover, ColourEnum::Silver); // the default cover: the last unused colour
    // Rings are listed bottom first, so in a pole of four rings index 2 lies under the top ring
    // and starts hidden, while index 3 is the top one.
    EXPECT_TRUE(level.StartsHidden(0, 2));
    EXPECT_FALSE(level.StartsHidden(0, 3)); // the top ring shows
    ASSERT_EQ(level.blockers.size(), 1u);
    EXPECT_EQ(level.blockers[0].SecondPole, 2);
    EXPECT_EQ(level.extraPoleSlots, 3);
    EXPECT_EQ(level.par, 2);
    EXPECT_EQ(level.solution, (std::vector<LevelMove>{{0, 3}, {1, 3}}));
    // The grade is optional in a level, so it must be there before it is dereferenced on the next
    // line.
    ASSERT_TRUE(level.grade);
    EXPECT_EQ(level.grade->trapMoves, 1);
}

// Parses, writes and parses again, then compares both the written texts and the fields. The two
// checks catch different mistakes: equal texts show that writing is stable, but a field the writer
// drops would be gone from both texts, and only the comparison with the first level finds it.
TEST(LevelFileTest, WriteThenParseGivesTheSameLevel) {
    const LevelParseResult first = ParseLevel(kGood, "good.json");
    ASSERT_TRUE(first.ok());
    const std::string written = WriteLevel(*first.level);
    const LevelParseResult second = ParseLevel(written, "written.json");
    ASSERT_TRUE(second.ok()) << second.error.message() << "\n" << written;
    EXPECT_EQ(WriteLevel(*second.level), written);
    const LevelDefinition& a = *first.level;
    const LevelDefinition& b = *second.level;
    EXPECT_EQ(a.name, b.name);
    // The loops index b by the sizes of a, so a difference in size has to end the test before an
    // element is read out of range.
    ASSERT_EQ(a.poles.size(), b.poles.size());
    for (size_t p = 0; p < a.poles.size(); ++p) {
        EXPECT_EQ(a.poles[p].capacity, b.poles[p].capacity);
        ASSERT_EQ(a.poles[p].rings.size(), b.poles[p].rings.size());
        for (size_t r = 0; r < a.poles[p].rings.size(); ++r) {
            EXPECT_EQ(a.poles[p].rings[r].colour, b.poles[p].rings[r].colour);
            // Covers both kinds of cover: Gold, which the text gives for one ring, and Silver,
            // which the parser fills in for the others.
            EXPECT_EQ(a.poles[p].rings[r].cover, b.poles[p].rings[r].cover);
        }
    }
    EXPECT_EQ(a.solution, b.solution);
    EXPECT_EQ(a.extraPoleSlots, b.extraPoleSlots);
    EXPECT_EQ(a.grade->seed, b.grade->seed);
}

// Nearly all cases break one thing in the good text, so the error can be traced to that change.
// Some changes cause two faults at once and thereby fix which one is reported: with
// `NumberOfColour` misspelt the right key is missing too, yet the unknown field is the one named.
TEST(LevelFileTest, BadFilesAreRefusedWithFieldAndReason) {
    struct Case {
        std::string text;
        // Compared in full: a path with indices from 0, such as `poles[2].rings[3]` for the top
        // ring of the third pole. It is empty when the text as a whole is at fault and no field
        // can be named.
        std::string field;
        // Searched for within the reason, so the wording around it is free to change.
        std::string reasonPart;
    };
    const std::string good = kGood;
    // The counts in the reasons follow from kGood. It has 12 rings, which fill 12 / 4 = 3 poles,
    // so NumberOfColor 2 is refused. Each colour has 4 rings; turning the top Red of pole 0 into
    // Blue leaves Red with 3. Giving pole 2 capacity 5 leaves two poles of capacity 4 for three
    // colours; that case also takes out the blocker on pole 2, so that the poles alone are at
    // fault.
    const std::vector<Case> cases = {
        {"{\"name\": ", "", "not valid JSON"},
        {"[1, 2]", "", "must be a JSON object"},
        {"", "", "not valid JSON"},
        {Replace(good, "\"name\": \"Round trip\",", ""), "name", "missing"},
        {Replace(good, "\"NumberOfColor\": 3", "\"NumberOfColor\": \"3\""), "NumberOfColor",
         "must be an integer"},
        {Replace(good, "\"NumberOfColor\": 3", "\"NumberOfColor\": 0"), "NumberOfColor", "must be from 1"},
        {Replace(good, "\"NumberOfColor\": 3", "\"NumberOfColour\": 3"), "NumberOfColour", "unknown field"},
        {Replace(good, "\"hiidenRings\": true", "\"hiidenRings\": 1"), "hiidenRings", "true or false"},
        {Replace(good, "\"Blue\", \"Red\", \"Green\", \"Blue\"", "\"Blue\", \"Red\", \"Green\", \"Grey\""),
         "poles[2].rings[3]", "unknown colour \"Grey\""},
        {Replace(good, "\"Blue\", \"Red\", \"Green\", \"Blue\"", "\"Blue\", \"Red\", \"Green\", 4"),
         "poles[2].rings[3]", "must be a colour name"},
        {Replace(good, "\"capacity\": 5, \"rings\": []", "\"capacity\": 1, \"rings\": [\"Red\", \"Red\"]"),
         "poles[3].rings[1]", "more rings than the capacity 1"},
        {Replace(good, "\"capacity\": 5, \"rings\": []", "\"rings\": []"), "poles[3].capacity", "missing"},
        {Replace(good, "\"capacity\": 5, \"rings\": []", "\"capacity\": 9, \"rings\": []"),
         "poles[3].capacity", "must be from 1 to 8"},
        {Replace(good, "\"capacity\": 5, \"rings\": []", "\"capacity\": 5, \"ring\": []"), "poles[3].ring",
         "unknown field"},
        {Replace(good, "\"cover\": \"Gold\"", "\"cover\": \"Blue\""), "poles[1].rings[2].cover",
         "is a ring colour of this level"},
        {Replace(good, "{\"colour\": \"Red\", \"cover\": \"Gold\"}", "{\"cover\": \"Gold\"}"),
         "poles[1].rings[2].colour", "missing"},
        {Replace(good, "\"SecondPole\": 2", "\"SecondPole\": 7"), "blockers[0].SecondPole", "no such pole"},
        {Replace(good, "\"SecondPole\": 2", "\"SecondPole\": 0"), "blockers[0].SecondPole",
         "two different poles"},
        {Replace(good, "\"index\": 1", "\"index\": 4"), "blockers[0].index", "line out of range"},
        {Replace(good, "\"SecondPole\": 2", "\"SecondPole\": 3"), "blockers[0].index", "line out of range"},
        {Replace(good, "\"blockers\": [",
                 "\"blockers\": [{\"FirstPole\": 1, \"SecondPole\": 2, \"index\": 0}, "),
         "blockers[1].SecondPole", "one blocker only"},
        {Replace(good, "\"Red\", \"Green\", \"Blue\", \"Red\"", "\"Red\", \"Green\", \"Blue\", \"Blue\""),
         "poles", "colour \"Red\" has 3 rings"},
        {Replace(good, "\"NumberOfColor\": 3", "\"NumberOfColor\": 2"), "NumberOfColor",
         "fill 3 complete poles, not 2"},
        {Replace(
             Replace(good, "\"capacity\": 4, \"rings\": [\"Blue\"", "\"capacity\": 5, \"rings\": [\"Blue\""),
             "\"blockers\": [{\"FirstPole\": 0, \"SecondPole\": 2, \"index\": 1}],", ""),
         "poles", "only 2 poles have capacity 4"},
        {Replace(good, "\"par\": 2", "\"par\": 3"), "par", "the solution has 2 moves"},
        {Replace(good, "\"par\": 2,", ""), "par", "missing"},
        {Replace(good, "[[0, 3], [1, 3]]", "[[0, 3], [1]]"), "solution[1]", "pair of pole indices"},
        {Replace(good, "[[0, 3], [1, 3]]", "[[0, 3], [1, 4]]"), "solution[1]", "no such pole"},
        {Replace(good, "[[0, 3], [1, 3]]", "[[0, 3], [1, 1]]"), "solution[1]", "two different poles"},
        {Replace(good, "\"hiidenRings\": true", "\"Training\": true"), "tutorialGuide", "missing"},
        {Replace(good, "\"par\": 2", "\"tutorialGuide\": [0, 3], \"par\": 2"), "tutorialGuide",
         "only the tutorial level"},
        {Replace(good, "\"trapMoves\": 1", "\"trapMoves\": -1"), "grade.trapMoves", "must be from 0"},
        {Replace(good, "\"extraPoleSlots\": 3", "\"extraPoleSlots\": 0"), "extraPoleSlots", "must be from 1"},
        {R"({"name": "x", "NumberOfColor": 1, "poles": 5})", "poles", "must be a list"},
        {R"({"name": "x", "NumberOfColor": 1, "poles": []})", "poles", "from 1 to 16 poles"},
        // A key written twice: the parser alone would keep the last one silently.
        {Replace(good, "\"NumberOfColor\": 3", "\"NumberOfColor\": 3, \"NumberOfColor\": 4"), "NumberOfColor",
         "written twice"},
        {Replace(good, "\"capacity\": 5, \"rings\": []", "\"capacity\": 5, \"rings\": [], \"capacity\": 6"),
         "poles[3].capacity", "written twice"},
        {Replace(good, "\"seed\": 7", "\"seed\": 7, \"seed\": 8"), "grade.seed", "written twice"},
        {Replace(good, "{\"colour\": \"Red\", \"cover\": \"Gold\"}",
                 "{\"colour\": \"Red\", \"colour\": \"Red\"}"),
         "poles[1].rings[2].colour", "written twice"},
        // The deviation grade comes whole, and cannot lose more deviations than it has.
        {Replace(good, "\"seed\": 7", "\"seed\": 7, \"deviations\": 9, \"losingDeviations\": 2"),
         "grade.forcedMoves", "missing (given with deviations)"},
        {Replace(good, "\"seed\": 7", "\"seed\": 7, \"losingDeviations\": 2"), "grade.losingDeviations",
         "given without deviations"},
        {Replace(good, "\"seed\": 7",
                 "\"seed\": 7, \"deviations\": 2, \"losingDeviations\": 3, \"forcedMoves\": 0, "
                 "\"statesSearched\": 5"),
         "grade.losingDeviations", "more than the deviations 2"},
        // A par may come without its moves, but an empty list of moves is a solution of 0 moves.
        {Replace(good, "[[0, 3], [1, 3]]", "[]"), "par", "the solution has 0 moves"},
        // The tutorial's guided move must start at a pole that has a ring to lift.
        {Replace(Replace(good, "\"hiidenRings\": true", "\"Training\": true"), "\"par\": 2",
                 "\"tutorialGuide\": [3, 0], \"par\": 2"),
         "tutorialGuide", "starts at pole 3, which is empty"},
    };
    for (const Case& c : cases) {
        const LevelParseResult result = ParseLevel(c.text, "bad.json");
        // A bad text that parses ends the whole test here, so the cases after it are not run; the
        // field and the text are printed to show which case it was.
        ASSERT_FALSE(result.ok()) << c.field << " / " << c.reasonPart << "\n" << c.text;
        EXPECT_EQ(result.error.file, "bad.json");
        // The field must match exactly, which also catches a text refused for a different reason
        // than the case intends.
        EXPECT_EQ(result.error.field, c.field) << result.error.message();
        EXPECT_NE(result.error.reason.find(c.reasonPart), std::string::npos) << result.error.message();
        EXPECT_NE(result.error.message().find("bad.json"), std::string::npos);
    }
}

// The deviation grade round-trips; a grade written before it existed still parses; a par may
// stand without its solution.
TEST(LevelFileTest, DeviationGradeRoundTripsAndOlderGradesStillParse) {
    // All four deviation fields go in together, since a grade with some of them is refused. They
    // are added after the seed, the last key of the grade, and the replaced text keeps the JSON
    // valid.
    const std::string graded =
        Replace(kGood, "\"seed\": 7",
                "\"seed\": 7, \"deviations\": 40, \"losingDeviations\": 6, \"forcedMoves\": 2, "
                "\"statesSearched\": 1234");
    const LevelParseResult parsed = ParseLevel(graded, "graded.json");
    ASSERT_TRUE(parsed.ok()) << parsed.error.message();
    const LevelGrade& grade = *parsed.level->grade;
    // The text has no such key: the flag tells whether the deviation fields were given, and the
    // older grade below leaves it false.
    EXPECT_TRUE(grade.deviationGraded);
    EXPECT_EQ(grade.deviations, 40);
    EXPECT_EQ(grade.losingDeviations, 6);
    EXPECT_EQ(grade.forcedMoves, 2);
    EXPECT_EQ(grade.statesSearched, 1234);
    // 6 losing deviations out of 40 give 6 / 40 = 0.15.
    EXPECT_DOUBLE_EQ(grade.LosingShare(), 0.15);
    const LevelParseResult again = ParseLevel(WriteLevel(*parsed.level), "again.json");
    ASSERT_TRUE(again.ok()) << again.error.message();
    EXPECT_TRUE(again.level->grade->deviationGraded);
    EXPECT_EQ(again.level->grade->losingDeviations, 6);
    EXPECT_EQ(again.level->grade->statesSearched, 1234);
    EXPECT_EQ(WriteLevel(*again.level), WriteLevel(*parsed.level));

    const LevelParseResult older = ParseLevel(kGood, "older.json");
    ASSERT_TRUE(older.ok());
    EXPECT_FALSE(older.level->grade->deviationGraded);
    // The writer must leave the fields out for a grade that was never measured this way; writing
    // zeros would make the file read back as a level graded with no deviations.
    EXPECT_EQ(WriteLevel(*older.level).find("deviations"), std::string::npos);

    const LevelParseResult parAlone =
        ParseLevel(Replace(kGood, "\"solution\": [[0, 3], [1, 3]],", ""), "par.json");
    // Taking the key out altogether is accepted, unlike an empty list, which counts as a solution
    // of 0 moves and contradicts par 2.
    ASSERT_TRUE(parAlone.ok()) << parAlone.error.message();
    EXPECT_EQ(parAlone.level->par, 2);
    EXPECT_TRUE(parAlone.level->solution.empty());
}

// The level keeps the other counting rules, with 4 Red rings filling 4 / 4 = 1 pole for its one
// colour, so the refusal can come only from pole 0 being complete at the start.
TEST(LevelFileTest, PoleThatStartsCompleteIsRefused) {
    const char* text = R"({"name": "x", "NumberOfColor": 1,
        "poles": [{"capacity": 4, "rings": ["Red", "Red", "Red", "Red"]}, {"capacity": 4, "rings": []}]})";
    const LevelParseResult plain = ParseLevel(text, "complete.json");
    ASSERT_FALSE(plain.ok());
    EXPECT_EQ(plain.error.field, "poles[0]");
    // In a hidden-ring level the same pole shows its cover colours: it is not complete.
    const std::string hidden =
        Replace(text, "\"NumberOfColor\": 1,", "\"NumberOfColor\": 1, \"hiidenRings\": true,");
    EXPECT_TRUE(ParseLevel(hidden, "hidden.json").ok());
}

// Builds a level that uses all the colours there are, valid as a plain level and refused once its
// rings are hidden, because no colour is left over to serve as a cover.
TEST(LevelFileTest, HiddenLevelNeedsAFreeCoverColour) {
    std::string rings;
    std::string poles;
    for (int c = 0; c < kColourCount; ++c) {
        const std::string name(ColourName(static_cast<ColourEnum>(c)));
        // Each pole takes three rings of its own colour and one of the next, and the last pole
        // wraps round to colour 0. That gives each colour 3 + 1 = 4 rings, and no pole starts
        // complete.
        const std::string other(ColourName(static_cast<ColourEnum>((c + 1) % kColourCount)));
        poles += "{\"capacity\": 4, \"rings\": [\"" + name + "\", \"" + name + "\", \"" + name + "\", \"" +
                 other + "\"]}, ";
    }
    // The empty pole comes last without a comma, closing the list that the loop leaves ending in
    // one. It is the 13th pole, within the limit of 16.
    poles += "{\"capacity\": 4, \"rings\": []}";
    // The 12 is written out while the loop runs to kColourCount, so a change in the number of
    // colours has to be made here and in the replacement below as well.
    const std::string text = "{\"name\": \"x\", \"NumberOfColor\": 12, \"poles\": [" + poles + "]}";
    // Parsing the plain text first proves that the level is sound apart from the hidden rings, so
    // the failure below has one cause.
    ASSERT_TRUE(ParseLevel(text, "twelve.json").ok()) << ParseLevel(text, "twelve.json").error.message();
    const std::string hidden =
        Replace(text, "\"NumberOfColor\": 12,", "\"NumberOfColor\": 12, \"hiidenRings\": true,");
    const LevelParseResult result = ParseLevel(hidden, "twelve-hidden.json");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error.field, "hiidenRings");
}

// Huge texts are refused by their size before any parsing, with the file, the size and the limit.
TEST(LevelFileTest, OversizedTextsAndFilesAreRefusedBeforeParsing) {
    // The brackets, and the quotes in the next text, add two bytes to a filling that is exactly at
    // the limit: 1048576 + 2 = 1048578. One text is a huge number and the other a huge string.
    const std::string numbers = "[" + std::string(kMaxLevelFileBytes, '1') + "]";
    const std::string text = "\"" + std::string(kMaxLevelFileBytes, 'x') + "\"";
    for (const std::string* big : {&numbers, &text}) {
        const LevelParseResult result = ParseLevel(*big, "big.json");
        ASSERT_FALSE(result.ok());
        // The whole message is compared: a text that had reached the JSON parser would be refused
        // with another reason or not at all.
        EXPECT_EQ(result.error.message(), "big.json: is " + std::to_string(big->size()) +
                                              " bytes; a level file may have at most 1048576");
    }
    const std::string file = ::testing::TempDir() + "ringlet-big-level.json";
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        // Writing to a null stream is undefined, so the test must stop if the file could not be
        // opened.
        ASSERT_NE(out, nullptr);
        std::fwrite(numbers.data(), 1, numbers.size(), out);
        // Closing flushes the buffered bytes; the file has its full size on disk only after this,
        // and the loader is called next.
        std::fclose(out);
    }
    EXPECT_EQ(LoadLevelFile(file).error.message(),
              file + ": is 1048578 bytes; a level file may have at most 1048576");
    // The file is removed only after the loader has read its size, and the checks above do not end
    // the test, so it is removed even if they fail.
    std::remove(file.c_str());
    // A folder gets a reason of its own instead of a general read error.
    EXPECT_EQ(LoadLevelFile(::testing::TempDir()).error.reason, "is a folder, not a level file");
#ifndef __EMSCRIPTEN__
    // This device gives zeros without end and has no useful size, so the size limit alone could
    // not refuse it; the kind of file has to be checked before reading.
    EXPECT_EQ(LoadLevelFile("/dev/zero").error.reason, "is not a plain file");
#endif
}

// The loader reports a missing file through the same result as a bad text, with the path as the
// file of the error, so callers need one check for both.
TEST(LevelFileTest, MissingFileIsAnErrorNotACrash) {
    const LevelParseResult result = LoadLevelFile("/nonexistent/level.json");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error.file, "/nonexistent/level.json");
    EXPECT_NE(result.error.reason.find("cannot be read"), std::string::npos);
}

} // namespace
