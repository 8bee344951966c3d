// The app's description as the hosts run it: what starts, the command line's part in it, and a
// relaunch that installs the same app again with the same ad settings.
#include <gtest/gtest.h>

#include "host/app/AppDesc.h"
#include "host/app/HostOptions.h"
#include "host/headless/HeadlessHost.h"
#include "platform/ads/StandInAds.h"

using namespace ringlet::app;

namespace {

// The game's description, with its opened things noted instead of opened.
struct Fixture {
    AppDesc app = RingletApp();
    std::string opened;
    Fixture() {
        // Both hooks capture this Fixture's address, so a Fixture must stay where it was built: a
        // copy's hooks would still write to the first one's string.
        app.openLevelFile = [this](eng::Engine&, const std::string& path) {
            opened = "file " + path;
            // A non-empty return is the reason for refusing the file. The path is noted even then,
            // so a caller must look at the reason before it looks at what was opened.
            return std::string(path == "bad.json" ? "the level file bad.json was refused" : "");
        };
        app.openShippedLevel = [this](eng::Engine&, int n) { opened = "level " + std::to_string(n); };
    }
};

} // namespace

TEST(AppDesc, OpensWhatItsStartSaysAndRefusesWhatCannotStart) {
    struct Case {
        AppStart start;
        const char* opened; // or the reason it was refused
    };
    auto scene = [](int n) {
        AppStart s;
        s.scene = n;
        return s;
    };
    auto file = [](const char* path) {
        AppStart s;
        s.level = path;
        return s;
    };
    auto shipped = [](int n) {
        AppStart s;
        s.shippedLevel = n;
        return s;
    };
    // The last of these gets both a scene and a level file, two starts at once, which must be
    // refused.
    AppStart daily, pastDaily, two = scene(1);
    daily.dailyDate = eng::DateTime{2026, 5, 1, 0, 0, 0}; // after the host clock's 2026-01-01
    pastDaily.dailyDate = eng::DateTime{2025, 12, 31, 0, 0, 0};
    two.level = "a.json";
    const Case cases[] = {
        {AppStart(), "scene 0"},
        {scene(1), "scene 1"},
        {scene(999), "no scene 999 in the build"},
        {file("a.json"), "file a.json"},
        {file("bad.json"), "the level file bad.json was refused"},
        {shipped(3), "level 3"},
        {shipped(9999), "no level 9999 in the build"},
        {daily, "The daily puzzle of 2026-05-01 opens on that day (today is 2026-01-01)"},
        {pastDaily, "scene 2"}, // the daily puzzle stands where a level file does
        {two, "give one"},
    };
    for (const Case& c : cases) {
        // Declared before the host, because the install hook below holds a reference to it; locals
        // are destroyed in reverse order, so the host goes first.
        Fixture f;
        f.app.start = c.start;
        ringlet::headless::HeadlessOptions o;
        o.print = [](std::string_view) {};
        o.installScenes = [&f](eng::Engine& e) { InstallApp(e, f.app); };
        ringlet::headless::HeadlessHost host(std::move(o));
        const std::string why = OpenStart(host.engine(), f.app);
        // Neither a hook nor a refusal spoke, so the start was a scene. One frame is run before
        // the active scene's build index is read as the result.
        if (f.opened.empty() && why.empty()) {
            host.Frame();
            f.opened = "scene " + std::to_string(host.engine().activeScene().buildIndex);
        }
        // The refusal wins over the note. For bad.json the hook has left "file bad.json" behind,
        // yet the case expects the reason.
        const std::string said = why.empty() ? f.opened : why;
        EXPECT_NE(said.find(c.opened), std::string::npos) << c.opened << ": " << said;
    }
}

TEST(AppDesc, TheCommandLineSetsTheStartAndTheAdSettingsWhichOutliveARelaunch) {
    Fixture f;
    HostOptions o;
    std::string error;
    ASSERT_TRUE(ParseHostOptions(kHeadless, {"--level", "a.json", "--ad", "rewarded.watch=5"}, o, error));
    ASSERT_TRUE(ApplyHostOptions(o, f.app, error)) << error;
    EXPECT_EQ(f.app.start.level, "a.json");

    ringlet::headless::HeadlessOptions ho;
    ho.print = [](std::string_view) {};
    ho.installScenes = [&f](eng::Engine& e) { InstallApp(e, f.app); };
    ringlet::headless::HeadlessHost host(std::move(ho));
    for (int launch = 0; launch < 2; ++launch) {
        eng::ads::StandInAds* ads = eng::ads::FindStandInAds(host.engine());
        ASSERT_NE(ads, nullptr) << "launch " << launch;
        EXPECT_FLOAT_EQ(ads->settings->rewardedWatch, 5) << "launch " << launch;
        EXPECT_EQ(host.engine().targetFrameRate, f.app.frameRate);
        host.Relaunch();
    }

    // Without stand-in clients a setting has nowhere to go.
    f.app.adSettings = nullptr;
    // The same parsed options as before, still holding rewarded.watch=5, are now refused because
    // only the description has changed.
    EXPECT_FALSE(ApplyHostOptions(o, f.app, error));
    EXPECT_NE(error.find("no stand-in ad clients"), std::string::npos) << error;
}
