// The desktop window's command line: what it takes, and what it refuses with a reason.
#include <gtest/gtest.h>

#include "host/desktop/DesktopOptions.h"

using ringlet::desktop::DesktopOptions;
using ringlet::desktop::ParseDesktopOptions;

namespace {

// Returns the options from a command line that should be accepted. A refusal fails the test with
// the parser's own reason, but does not stop it: the caller still gets o as the parser left it.
DesktopOptions Parse(std::vector<std::string> args) {
    DesktopOptions o;
    std::string error;
    EXPECT_TRUE(ParseDesktopOptions(args, o, error)) << error;
    return o;
}

TEST(DesktopOptions, TakesEveryOption) {
    DesktopOptions o = Parse({"--level", "data/levels/level-003.json", "--fixed-step", "--screenshot-at",
                              "2:a.png", "--screenshot-at", "0.5:/tmp/x:y.png", "--quit-after", "2.1",
                              "--size", "1280x720", "--seed", "7", "--fast", "--safe-area", "47,0,34,12"});
    EXPECT_EQ(o.level, "data/levels/level-003.json");
    EXPECT_FALSE(o.scene);
    EXPECT_TRUE(o.fixedStep);
    EXPECT_TRUE(o.fast);
    ASSERT_EQ(o.shots.size(), 2u);
    EXPECT_DOUBLE_EQ(o.shots[0].time, 2);
    EXPECT_EQ(o.shots[0].path, "a.png");
    // Only the first colon parts the time from the file.
    EXPECT_DOUBLE_EQ(o.shots[1].time, 0.5);
    EXPECT_EQ(o.shots[1].path, "/tmp/x:y.png");
    EXPECT_DOUBLE_EQ(*o.quitAfter, 2.1);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.seed, 7u);
    // The four insets are copied into a vector so that one comparison covers them all, in the
    // order they were typed.
    EXPECT_EQ(std::vector<int>(o.safeArea, o.safeArea + 4), (std::vector<int>{47, 0, 34, 12}));

    // An empty command line is accepted and shows the defaults: a 540 by 960 window, no insets,
    // and neither a scene nor a level chosen.
    DesktopOptions d = Parse({});
    EXPECT_FALSE(d.scene);
    EXPECT_FALSE(d.level);
    EXPECT_EQ(d.width, 540);
    EXPECT_EQ(d.height, 960);
    EXPECT_FALSE(d.fixedStep);
    EXPECT_EQ(std::vector<int>(d.safeArea, d.safeArea + 4), (std::vector<int>{0, 0, 0, 0}));

    EXPECT_EQ(Parse({"--scene", "3"}).scene, 3);
    // --prefs is taken here because --script comes with it; on its own it is refused, as the table
    // below checks.
    EXPECT_EQ(Parse({"--script", "s.script", "--prefs", "p.txt"}).prefsFile, "p.txt");
}

TEST(DesktopOptions, RefusesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        // Only a fragment of the message, looked up with find, so the wording around it can change
        // without breaking the row.
        const char* reason;
    };
    // Near misses matter most here: 10x10 has the right form and is still refused, and a safe area
    // needs exactly four numbers, none of them negative or empty.
    const Case cases[] = {
        {{"--scene"}, "--scene needs a value"},
        {{"--scene", "-1"}, "--scene takes a scene index"},
        {{"--scene", "1", "--level", "a.json"}, "give one"},
        {{"--screenshot-at", "shot.png"}, "TIME:FILE"},
        {{"--screenshot-at", "2:"}, "TIME:FILE"},
        {{"--screenshot-at", "-1:a.png"}, "TIME:FILE"},
        {{"--quit-after", "soon"}, "--quit-after takes"},
        {{"--size", "540"}, "--size takes"},
        {{"--size", "10x10"}, "--size takes"},
        {{"--safe-area", "47,0,34"}, "--safe-area takes"},
        {{"--safe-area", "47,0,34,0,5"}, "--safe-area takes"},
        {{"--safe-area", "47,-1,34,0"}, "--safe-area takes"},
        {{"--safe-area", "47,,34,0"}, "--safe-area takes"},
        {{"--prefs", "p.txt"}, "--prefs is for scripts"},
        {{"--bogus", "1"}, "unknown option --bogus"},
        {{"level.json"}, "unknown argument level.json"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so a reason left by the row before cannot satisfy this one.
        DesktopOptions o;
        std::string error;
        EXPECT_FALSE(ParseDesktopOptions(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

} // namespace

TEST(DesktopOptions, AdSettingsAreKeptInOrderAndABadOneIsRefusedWithItsReason) {
    DesktopOptions o = Parse({"--ad", "consent.region=eea", "--ad", "rewarded.watch=5"});
    EXPECT_EQ(o.adSettings, (std::vector<std::string>{"consent.region=eea", "rewarded.watch=5"}));
    DesktopOptions bad;
    std::string error;
    EXPECT_FALSE(ParseDesktopOptions({"--ad", "rewarded.fill=3"}, bad, error));
    // The whole message is compared here: it names the setting, the range it takes and the value
    // given, 3 being above 1.
    EXPECT_EQ(error, "ad setting rewarded.fill takes a fill rate from 0 to 1, not \"3\"");
    // With no equals sign there is no value to read, so this is refused too.
    EXPECT_FALSE(ParseDesktopOptions({"--ad", "rewarded"}, bad, error));
}
