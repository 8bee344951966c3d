// The script language's words: splitting lines, numbers, clock jumps, state paths, value matching.
#include <gtest/gtest.h>

#include "host/runner/ScriptParser.h"

using namespace ringlet::script;
using nlohmann::json;

TEST(ScriptSplit, WordsQuotesCommentsAndLineNumbers) {
    // The comment line and the blank line yield no entry but still count, so the four entries
    // carry the numbers 3 to 6 of the text itself.
    SplitResult r = SplitScript("# a comment\n"
                                "\n"
                                "tap pole 2   # trailing comment\r\n"
                                "  expect-log \"upward true first click\"\n"
                                "echo \"say \\\"hi\\\"\\tnow\" \"# not a comment\" \"\"\n"
                                "pref set-string Name \"two  spaces\"");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[0].number, 3);
    // The stored source ends before the trailing comment, so neither the spaces in front of the #
    // nor the carriage return reaches a message that quotes the line.
    EXPECT_EQ(r.lines[0].source, "tap pole 2");
    ASSERT_EQ(r.lines[0].words.size(), 3u);
    EXPECT_EQ(r.lines[0].words[2].text, "2");
    // The quoted flag must survive splitting: WordAsValue later turns a bare 2 into a number but
    // keeps a quoted one as text.
    EXPECT_FALSE(r.lines[0].words[2].quoted);
    EXPECT_EQ(r.lines[1].number, 4);
    EXPECT_EQ(r.lines[1].words[1].text, "upward true first click");
    EXPECT_TRUE(r.lines[1].words[1].quoted);
    ASSERT_EQ(r.lines[2].words.size(), 4u);
    EXPECT_EQ(r.lines[2].words[1].text, "say \"hi\"\tnow");
    EXPECT_EQ(r.lines[2].words[2].text, "# not a comment");
    // An empty pair of quotes is a word of its own; dropping it would leave three words here and
    // shift the arguments of a command.
    EXPECT_EQ(r.lines[2].words[3].text, "");
    EXPECT_TRUE(r.lines[2].words[3].quoted);
    EXPECT_EQ(r.lines[3].number, 6);
    EXPECT_EQ(r.lines[3].words[3].text, "two  spaces");
}

TEST(ScriptSplit, MalformedQuotesNameTheirLine) {
    struct Case {
        const char* text;
        int line;
    } cases[] = {
        {"wait 1\nexpect-log \"never closed\nwait 2", 2},
        {"echo \"bad \\q escape\"", 1},
        {"wait 1\n\necho \"glued\"word", 3},
    };
    for (const auto& c : cases) {
        SplitResult r = SplitScript(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.errorLine, c.line) << c.text;
    }
}

TEST(ScriptNumbers, AsCWritesThem) {
    EXPECT_EQ(ParseInteger("42"), 42);
    EXPECT_EQ(ParseInteger("-7"), -7);
    EXPECT_EQ(ParseInteger("+3"), 3);
    EXPECT_EQ(ParseInteger("0x1F"), 31);
    // The whole word has to be the number, so leading spaces, trailing letters and a bare 0x are
    // refused. The row of nines does not fit in 64 bits and gives no value instead of a clipped
    // one.
    for (const char* bad : {"", "1.5", "12abc", "0x", "--1", "+-1", "99999999999999999999", " 1"})
        EXPECT_FALSE(ParseInteger(bad)) << bad;

    EXPECT_DOUBLE_EQ(*ParseNumber("0.5"), 0.5);
    EXPECT_DOUBLE_EQ(*ParseNumber("-.25"), -0.25);
    EXPECT_DOUBLE_EQ(*ParseNumber("2e3"), 2000);
    // A trailing f is accepted as on a C float literal, but it needs digits before it, as the lone
    // f below shows. Hex is for ParseInteger alone, and 1e999 is refused because it overflows a
    // double.
    EXPECT_DOUBLE_EQ(*ParseNumber("1.5f"), 1.5);
    EXPECT_DOUBLE_EQ(*ParseNumber("3"), 3);
    for (const char* bad : {"", "abc", "inf", "nan", "1e999", "0x10", "1.5.2", "f"})
        EXPECT_FALSE(ParseNumber(bad)) << bad;
}

// Years move by the calendar, not by 365 days: ten years back from 03/15/2026 crosses two leap
// days, and a fixed length would end on 03/17/2016. February 29 falls back to the 28th when the
// target year has none. Jumps past either end stop at the first or last second the date type can
// show, and 1500 ms shows as one second because the text has no fractions.
TEST(ScriptClockJump, UnitsAndCalendarYears) {
    using eng::DateTime;
    struct Case {
        const char* from;
        const char* jump;
        const char* to;
    } cases[] = {
        {"01/01/2026 12:00:00", "+2h", "01/01/2026 14:00:00"},
        {"01/01/2026 12:00:00", "-3d", "12/29/2025 12:00:00"},
        {"01/01/2026 12:00:00", "90s", "01/01/2026 12:01:30"},
        {"01/01/2026 12:00:00", "+30m", "01/01/2026 12:30:00"},
        {"01/01/2026 12:00:00", "+1500ms", "01/01/2026 12:00:01"},
        {"01/01/2026 12:00:00", "+1.5h", "01/01/2026 13:30:00"},
        {"02/29/2024 10:00:00", "+1y", "02/28/2025 10:00:00"},
        {"02/29/2024 10:00:00", "+4y", "02/29/2028 10:00:00"},
        {"03/15/2026 08:00:00", "-10y", "03/15/2016 08:00:00"},
        {"06/01/9990 00:00:00", "+100y", "12/31/9999 23:59:59"},
        {"06/01/0005 00:00:00", "-10y", "01/01/0001 00:00:00"},
    };
    for (const auto& c : cases) {
        auto jump = ParseClockJump(c.jump);
        ASSERT_TRUE(jump) << c.jump;
        EXPECT_EQ(ApplyClockJump(*DateTime::Parse(c.from), *jump).ToString(), c.to)
            << c.from << " " << c.jump;
    }
    // A unit is required and has to end the word, and a year count must be whole, although hours
    // may be fractional.
    for (const char* bad : {"", "2", "h", "+2w", "+1.5y", "2hh", "+x h"})
        EXPECT_FALSE(ParseClockJump(bad)) << bad;
}

TEST(ScriptStatePath, PointersIntoTheDump) {
    json doc = json::parse(R"({"board":{"poles":[{"Rings":["Red","Blue"]},{"Rings":[]}]},"a/b":1,"m~n":2})");
    std::string error;
    EXPECT_EQ(*ResolvePointer(doc, "/board/poles/0/Rings/1", error), "Blue");
    // In a JSON pointer ~1 stands for a slash and ~0 for a tilde, so the keys a/b and m~n can be
    // reached without being split.
    EXPECT_EQ(*ResolvePointer(doc, "/a~1b", error), 1);
    EXPECT_EQ(*ResolvePointer(doc, "/m~0n", error), 2);
    // The empty path yields the address of the document itself, which shows that results point
    // into the dump; they are valid only as long as the dump lives.
    EXPECT_EQ(ResolvePointer(doc, "", error), &doc);

    struct Bad {
        const char* path;
        const char* says;
    } bad[] = {
        {"board", "starts with /"},
        {"/nothing", "no \"nothing\" in the state"},
        {"/board/poles/2", "past the end of /board/poles (size 2)"},
        {"/board/poles/01", "not an index"},
        {"/board/poles/x", "not an index"},
        {"/a~1b/c", "not an object or array"},
        {"/m~2n", "~0 or ~1"},
    };
    for (const auto& b : bad) {
        // Cleared for each case, so that the message of the case before cannot satisfy the search
        // below.
        error.clear();
        EXPECT_EQ(ResolvePointer(doc, b.path, error), nullptr) << b.path;
        EXPECT_NE(error.find(b.says), std::string::npos) << b.path << ": " << error;
    }
}

TEST(ScriptValues, WordsAndMatching) {
    // A bare word becomes the JSON value it spells, and text if it spells none; quotes force text.
    EXPECT_EQ(WordAsValue({"3", false}), json(3));
    EXPECT_EQ(WordAsValue({"3", true}), json("3"));
    EXPECT_EQ(WordAsValue({"0.5f", false}), json(0.5));
    EXPECT_EQ(WordAsValue({"true", false}), json(true));
    EXPECT_EQ(WordAsValue({"[1,2]", false}), json::parse("[1,2]"));
    EXPECT_EQ(WordAsValue({"MainMenu", false}), json("MainMenu"));

    // A float field of the game against the script's decimal.
    EXPECT_TRUE(JsonMatches(json(double(0.1f)), json(0.1)));
    // Numbers match by value with a small tolerance, whether stored as integer or float: 0.1f
    // widened to double is about 0.1000000015 and still matches 0.1, while 0.11 does not.
    EXPECT_TRUE(JsonMatches(json(2), json(2.0)));
    EXPECT_FALSE(JsonMatches(json(0.1), json(0.11)));
    EXPECT_FALSE(JsonMatches(json("3"), json(3)));
    EXPECT_TRUE(JsonMatches(json::parse(R"({"a":[1,0.30000001]})"), json::parse(R"({"a":[1,0.3]})")));
    // Containers must agree in full: an extra key or element in the actual value is a mismatch,
    // not ignored.
    EXPECT_FALSE(JsonMatches(json::parse(R"({"a":1,"b":2})"), json::parse(R"({"a":1})")));
    EXPECT_FALSE(JsonMatches(json::parse("[1,2]"), json::parse("[1]")));
}
