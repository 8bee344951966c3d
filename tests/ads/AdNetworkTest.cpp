// The Google network's formats (app-open ad, small and MREC banners), the consent flow and the
// settings behind the stand-ins and the game.
#include <cstdlib>
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "ads/AdSettings.h"
#include "ads/GDPRScript.h"
#include "platform/UiKit.h"

namespace {

using eng::ads::FullScreen;
using test::AdsWorld;

struct Started : AdsWorld {
    Started() {
        Open(1);
        Run(1.0);
    }
};

} // namespace

// No scene is opened, and the object is made inactive before AdManager is added, so the
// component's own start-up does not run ahead of the show call.
TEST(AppOpen, ShowBeforeTheStartUpWasAskedForLogsNothing) {
    AdsWorld w;
    eng::GameObject* go = w.engine().CreateObject("AdManager");
    go->SetActive(false);
    auto* a = go->AddComponent<AdManager>();
    eng::LogRecorder log;
    a->ShowAppOpenAd();
    EXPECT_TRUE(log.lines().empty());
}

TEST(AppOpen, TheForegroundShowsTheAdWithinFourHoursUnlessAnotherAdHoldsItBack) {
    struct Case {
        const char* name;
        double hoursLater;
        bool canShow;
        bool shows;
    };
    // The clock cases pin the edge of the four hours: 3.99 h is 14364 s and still shows, while
    // exactly 4 h, 14400 s, already counts as expired. The last case is fresh enough to show, so
    // only the cleared CanShowAppOpen can hold it back.
    const Case cases[] = {{"soon after the load", 0.5, true, true},
                          {"just before 4 h", 3.99, true, true},
                          {"at 4 h", 4.0, true, false},
                          {"a day later", 24, true, false},
                          {"held back by another ad", 0.5, false, false}};
    for (const Case& c : cases) {
        Started w;
        ASSERT_TRUE(w.ads()->hasAppOpenAd()) << c.name;
        w.ads()->CanShowAppOpen = c.canShow;
        // Moves the wall clock alone, with no frames run, so hours pass without any load or timer
        // advancing.
        w.clock.Advance(c.hoursLater * 3600);
        eng::LogRecorder log;
        // A frame runs after each change of the pause state, so background and foreground arrive
        // as two separate events, each logged once.
        w.engine().SetApplicationPaused(true);
        w.Frame();
        w.engine().SetApplicationPaused(false);
        w.Frame();
        EXPECT_EQ(log.Count(AdsWorld::Ad("QEV >> Admob:AppOpen:StateChangedTo:Background")), 1) << c.name;
        EXPECT_EQ(log.Count(AdsWorld::Ad("QEV >> Admob:AppOpen:StateChangedTo:Foreground")), 1) << c.name;
        EXPECT_EQ(w.Showing() == FullScreen::AppOpen, c.shows) << c.name;
        // Holds in every case, shown or not: an expired or held-back ad does not start a new
        // request on the return to the foreground.
        EXPECT_FALSE(log.Contains(AdsWorld::Ad("QEV >> Admob:AppOpen:LoadRequest")))
            << c.name; // nothing replaces it
    }
}

TEST(AppOpen, ClosingTheAdLoadsANewOneWhoseHoursStartAtItsOwnLoad) {
    Started w;
    const eng::DateTime firstExpiry = w.ads()->appOpenAdExpireTime();
    // One hour later the first ad is still valid, and the gap is large enough to tell the second
    // ad's expiry from the first's.
    w.clock.Advance(3600);
    eng::LogRecorder log;
    w.ads()->ShowAppOpenAd();
    ASSERT_EQ(w.Showing(), FullScreen::AppOpen);
    w.Frame();
    EXPECT_TRUE(log.Contains(AdsWorld::Ad("QEV >> Admob:AppOpen:ContentOpened")));
    EXPECT_TRUE(log.Contains(AdsWorld::Ad("QEV >> Admob:AppOpen:RecordedImpression")));
    w.Run(1.1);
    ASSERT_TRUE(w.Press("AdCloseButton"));
    // Closing triggers the next request, and 0.6 s outlasts its 0.5 s load, so the replacement is
    // ready for the checks below.
    w.Run(0.6);
    EXPECT_TRUE(log.Contains(AdsWorld::Ad("QEV >> Admob:AppOpen:FullScreenContentClosed")));
    EXPECT_EQ(log.Count(AdsWorld::Ad("QEV >> Admob:AppOpen:LoadRequest")), 1);
    ASSERT_TRUE(w.ads()->hasAppOpenAd());
    // The replacement loads 3600 s of wall time after the first, so its expiry must move by about
    // as much. The comparison leaves one second of slack; an expiry carried over from the first ad
    // would fail it.
    EXPECT_GT(w.ads()->appOpenAdExpireTime(), firstExpiry.AddSeconds(3599));
    // The used ad cannot show again: a second show finds the new one.
    w.ads()->ShowAppOpenAd();
    EXPECT_EQ(w.Showing(), FullScreen::AppOpen);
}

TEST(Banners, TheSmallBannerLoadsHiddenAndShowsOnRequestOnce) {
    Started w;
    ASSERT_TRUE(w.ads()->hasSmallBanner());
    // The argument picks the view: false asks about the small banner, true about the MREC.
    EXPECT_FALSE(w.standIn->bannerShowing(false)); // loaded hidden
    eng::LogRecorder log;
    w.ads()->ShowSmallBanner();
    EXPECT_TRUE(w.ads()->isShowingBanner);
    EXPECT_TRUE(w.standIn->bannerShowing(false));
    EXPECT_TRUE(log.Contains(AdsWorld::Ad("QEV >> Admob:SmallBanner:Shown")));
    w.Frame();
    EXPECT_TRUE(log.Contains(AdsWorld::Ad("QEV >> Admob:SmallBanner:RecordedImpression")));
    // Press fails if another control covers the point, so this also proves that the strip is
    // reachable and not just present.
    ASSERT_TRUE(w.Press("BannerAd")); // a tap on the strip at the bottom
    w.Frame();
    EXPECT_TRUE(log.Contains(AdsWorld::Ad("QEV >> Admob:SmallBanner:Clicked")));
    // Emptied so that the next check sees only what the repeated show writes.
    log.Clear();
    w.ads()->ShowSmallBanner(); // already showing: not a line
    EXPECT_TRUE(log.lines().empty());
    w.Open(2); // it stays on screen across scenes
    EXPECT_TRUE(w.standIn->bannerShowing(false));
    w.ads()->HideSmallBanner();
    EXPECT_FALSE(w.standIn->bannerShowing(false));
    EXPECT_FALSE(w.ads()->isShowingBanner);
}

TEST(Banners, ControlsInTheSafeAreaStandAboveTheSmallBannersStripWhileItShows) {
    Started w;
    eng::Engine& e = w.engine();
    // A control at the bottom of the screen, placed as the level's bottom row is.
    eng::kit::Kit kit(e, eng::kit::PlainStyle());
    eng::GameObject* canvas = kit.MakeCanvas("Controls");
    eng::GameObject* safe = kit.SafeFill(canvas, "ButtonsPanel");
    eng::GameObject* button = kit.Rect(safe, "Button", eng::kit::At({0.5f, 1.0f}, {0, -90}, {300, 180}));
    // Screen y grows downwards, so y + h is the control's lowest edge. It is computed anew on each
    // call because the layout changes with the banner.
    auto bottom = [&] {
        const eng::Rect r = button->GetComponent<eng::UIRect>()->ScreenRect(e.screenSize);
        return r.y + r.h;
    };
    w.Frame();
    const float before = bottom();
    w.ads()->ShowSmallBanner();
    // The inset and the layout are read only after a frame has run with the banner up.
    w.Frame();
    const float strip = e.overlayInsets.bottom;
    ASSERT_GT(strip, 0);
    // Guards the test itself: a control that never reached into the strip would pass the next
    // check without having moved.
    EXPECT_GT(before, e.screenSize.y - strip); // it would stand under the strip
    // Half a pixel is allowed for rounding in the layout.
    EXPECT_LE(bottom(), e.screenSize.y - strip + 0.5f);
    w.ads()->HideSmallBanner();
    w.Frame();
    EXPECT_EQ(e.overlayInsets.bottom, 0);
    EXPECT_FLOAT_EQ(bottom(), before);
}

TEST(Banners, ShowBeforeTheStartUpClearsTheFlagAndAnOfflineStartLeavesNoView) {
    AdsWorld w;
    // Set before the scene opens, so the start-up finds no network and the banner is never
    // requested.
    w.engine().reachability = eng::NetworkReachability::NotReachable;
    w.Open(1);
    w.Run(1.0);
    ASSERT_FALSE(w.ads()->hasSmallBanner());
    eng::LogRecorder log;
    w.engine().reachability = eng::NetworkReachability::ReachableViaLocalAreaNetwork;
    // With no view to show, the call logs NotAvailable and requests one. The flag stays false
    // because the new view loads hidden, so the caller has to ask again.
    w.ads()->ShowSmallBanner();
    EXPECT_TRUE(log.Contains(AdsWorld::Ad("QEV >> Admob:SmallBanner:NotAvailable")));
    EXPECT_TRUE(w.ads()->hasSmallBanner()); // asked for, hidden
    EXPECT_FALSE(w.ads()->isShowingBanner);
    w.Run(1.0);
    EXPECT_FALSE(w.standIn->bannerShowing(false));
    w.ads()->ShowSmallBanner(); // the second call shows it
    EXPECT_TRUE(w.standIn->bannerShowing(false));

    // Puts the start-up state back to unset while the banner is up and its flag is true; the show
    // call must then clear the flag.
    AdManager::_isInitialized.reset();
    w.ads()->ShowSmallBanner();
    EXPECT_FALSE(w.ads()->isShowingBanner);
    // The member is static and outlives this world, so it is set back rather than left unset for
    // whatever runs next.
    AdManager::_isInitialized = true;
}

TEST(Banners, EachRequestAttachesTheHandlersAgainAndDestroyLeavesTheFlag) {
    Started w;
    eng::LogRecorder log;
    // The start-up made the first request, so the view now carries two sets of handlers and this
    // one load is reported twice.
    w.ads()->RequestSmallBanner(); // a second request on the same view
    w.Run(1.1);
    // "...Width : 1080.75 Height : 137.5 {ResponseId: ...}" once per request made on the view.
    const std::string loadedLine = AdsWorld::Ad(
        "QEV >> Admob:SmallBanner:Loaded:WithResponse:  Width : 1080.75 Height : 137.5 {ResponseId: ");
    // Cuts off the 12 characters of closing tags that Ad() appends. What is left ends just before
    // the response id, so a line matches whatever its id is.
    const std::string prefix = loadedLine.substr(0, loadedLine.size() - std::string("</color></b>").size());
    int loaded = 0;
    for (auto& l : log.lines())
        if (l.text.rfind(prefix, 0) == 0) ++loaded;
    EXPECT_EQ(loaded, 2); // handlers of two requests

    w.ads()->ShowSmallBanner();
    w.ads()->DestroyAd();
    EXPECT_FALSE(w.standIn->bannerShowing(false));
    EXPECT_TRUE(w.ads()->isShowingBanner); // left unchanged
    log.Clear();
    w.ads()->ShowSmallBanner(); // the flag still says showing: nothing
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(w.standIn->bannerShowing(false));
}

TEST(Banners, TheMRECHasNoFlagAndACreationReplacesTheOldView) {
    Started w;
    eng::LogRecorder log;
    w.ads()->ShowMRECBanner(); // no view yet: asked for
    EXPECT_TRUE(log.Contains(AdsWorld::Ad("QEV >> Admob:MRECBanner:NotAvailable")));
    EXPECT_TRUE(log.Contains("QEV >> Admob:Request: MREC Banner"));
    w.Run(1.0);
    w.ads()->ShowMRECBanner();
    w.ads()->ShowMRECBanner(); // not refused
    // The first call found no view and logged NotAvailable, so only the two later calls count as
    // shown.
    EXPECT_EQ(log.Count(AdsWorld::Ad("QEV >> Admob:MRECBanner:Shown")), 2);
    EXPECT_TRUE(w.standIn->bannerShowing(true));
    w.ads()->CreateMRECBannerView();
    EXPECT_TRUE(log.Contains(AdsWorld::Ad("QEV >> Admob:MRECBanner:Destroyed")));
    w.Frame();
    int mrecViews = 0;
    // Destroyed objects may still be listed by the engine, so they are filtered out before
    // counting.
    for (auto* o : w.engine().objects())
        if (!o->destroyed() && o->name == "StandInMREC") ++mrecViews;
    EXPECT_EQ(mrecViews, 1);
}

TEST(Consent, TheFormShowsOnlyWhileConsentIsRequired) {
    struct Case {
        const char* name;
        bool eea, form, error;
        bool dialog;
        int errors;
    };
    // The columns are region, form available, update error, then the expected dialog and number of
    // error lines. The last row has both region and form, so only the failed update keeps the
    // dialog away.
    const Case cases[] = {{"not required", false, true, false, false, 0},
                          {"required", true, true, false, true, 0},
                          {"no form available", true, false, false, false, 0},
                          {"update error", true, true, true, false, 1}};
    for (const Case& c : cases) {
        AdsWorld w;
        w.settings->consentEEA = c.eea;
        w.settings->consentForm = c.form;
        w.settings->consentError = c.error;
        eng::LogRecorder log;
        w.Open(0);
        w.Run(1.0);
        EXPECT_EQ(w.standIn->consentDialogShowing(), c.dialog) << c.name;
        int errors = 0;
        for (auto& l : log.lines())
            errors += l.level == eng::LogLevel::Error;
        EXPECT_EQ(errors, c.errors) << c.name;
        EXPECT_TRUE(w.max()->isInitialized) << c.name; // ads start whatever the answer
        EXPECT_EQ(AdManager::_isInitialized, std::optional<bool>(true)) << c.name;
    }
}

TEST(Consent, DismissedWhileRequiredTheFormComesBackAndAnAnswerPersistsAcrossLaunches) {
    AdsWorld w;
    w.settings->consentEEA = true;
    w.Open(0);
    w.Run(1.0);
    ASSERT_TRUE(w.standIn->consentDialogShowing());
    ASSERT_TRUE(w.Press("ConsentDismissButton"));
    EXPECT_FALSE(w.standIn->consentDialogShowing());
    w.Open(1); // the flow goes on in the menu
    w.Run(0.5);
    ASSERT_TRUE(w.standIn->consentDialogShowing());
    ASSERT_TRUE(w.Press("ConsentAgreeButton"));
    w.Run(0.5);
    EXPECT_FALSE(w.standIn->consentDialogShowing()); // loaded again, not shown: obtained
    EXPECT_EQ(w.standIn->consent().GetConsentStatus(), eng::ads::ConsentStatus::Obtained);

    // Rebuilds the world on the same storage and replaces the standIn pointer. The region setting
    // is still EEA, so the missing dialog can only come from the stored answer.
    w.Launch();
    w.Open(0);
    w.Run(2.0);
    EXPECT_FALSE(w.standIn->consentDialogShowing());
    EXPECT_EQ(w.standIn->consent().GetConsentStatus(), eng::ads::ConsentStatus::Obtained);
}

TEST(AdSettingsFile, TheShippedFileReadsCleanlyAndBadLinesAreNamed) {
    std::vector<std::string> problems;
    extern std::string_view ShippedAdSettingsText();
    AdSettings s = AdSettings::Parse(ShippedAdSettingsText(), problems);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FALSE(s.sdkKey.empty());
    EXPECT_FALSE(s.rewardedUnit.empty());
    EXPECT_EQ(s.testDeviceHashedId.size(), 32u);

    problems.clear();
    // One fault per line: a bad boolean, a missing equals sign, an unknown key and an identifier
    // that is too short. Parsing goes on after each, so all four are reported with their own line
    // numbers.
    AdSettings::Parse(
        "admob.isTest = maybe\nmax.rewardedUnit r1\nno.such = 1\nconsent.testDeviceHashedId = 12\n",
        problems);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0], "line 1: admob.isTest takes true or false");
    EXPECT_EQ(problems[1], "line 2: not \"key = value\"");
    EXPECT_EQ(problems[2], "line 3: unknown key no.such");
}

TEST(StandInSettings, EveryKeyIsCheckedAndTheSdkKeyIsNeverDescribed) {
    eng::ads::StandInSettings s;
    std::string error;
    const std::pair<const char*, bool> pairs[] = {{"rewarded.fill=0.5", true},
                                                  {"rewarded.fill=2", false},
                                                  {"mrec.latency=3", true},
                                                  {"banner.fail=2", true},
                                                  {"banner.fail=1.5", false},
                                                  {"appopen.reachable=false", true},
                                                  {"network.init=fail", true},
                                                  {"mediation.init=fail", false},
                                                  {"consent.region=eea", true},
                                                  {"consent.region=mars", false},
                                                  {"seed=42", true},
                                                  {"nonsense=1", false},
                                                  {"novalue", false}};
    // All pairs go into the same object, so the checks below also prove that a refused pair leaves
    // the earlier value: fill stays 0.5 after 2, fail stays 2 after 1.5, and the region stays EEA
    // after mars.
    for (auto [pair, ok] : pairs)
        EXPECT_EQ(s.SetPair(pair, error), ok) << pair << ": " << error;
    EXPECT_FLOAT_EQ(s.of(eng::ads::AdFormat::Rewarded).fill, 0.5f);
    EXPECT_EQ(s.of(eng::ads::AdFormat::Banner).fail, 2);
    EXPECT_FALSE(s.of(eng::ads::AdFormat::AppOpen).reachable);
    EXPECT_TRUE(s.consentEEA);

    s.sdkKey = "SECRET-KEY";
    for (const std::string& line : s.Describe())
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    AdsWorld w;
    w.Open(1);
    eng::JsonWriter dump;
    dump.BeginObject();
    scenes::DumpAds(w.engine(), dump);
    scenes::DumpAdSettings(w.engine(), dump);
    dump.EndObject();
    EXPECT_EQ(dump.text().find(ShippedAdSettings().sdkKey), std::string::npos);
}

// The settings read their numbers themselves: each reads as the C library's strtod reads it,
// and what strtod would not take whole is refused.
TEST(StandInSettings, NumbersReadAsTheCLibraryReadsThem) {
    // Accepted forms include leading spaces, a plus sign, and a bare point on either side. The
    // value 599.999999999999999999 rounds to 600 as a double, which is still in range, and -0
    // passes although -1 does not.
    const char* const texts[] = {"0.1",
                                 "0.5",
                                 ".25",
                                 "3.",
                                 "+2",
                                 "  7",
                                 "1e2",
                                 "1.5E-1",
                                 "600",
                                 "0.000001",
                                 "0.30000000000000004",
                                 "123.456",
                                 "599.999999999999999999",
                                 "1e-300",
                                 "00012.5000",
                                 "-0"};
    for (const char* text : texts) {
        eng::ads::StandInSettings s;
        std::string error;
        ASSERT_TRUE(s.SetPair(std::string("network.latency=") + text, error)) << text << ": " << error;
        const double expected = std::strtod(text, nullptr);
        // Compared exactly: the text must round to the same double as strtod gives before it is
        // narrowed to float.
        EXPECT_EQ(s.networkLatency, float(expected)) << text;
    }
    // Stricter than strtod, which would take 0x10, inf and nan whole. Trailing space is refused
    // though leading space is not; 601 and -1 are out of range, and 1e400 overflows.
    const char* const refused[] = {"",     ".",   "-",   "1e",  "1e+", "5 ", "1.2.3",
                                   "0x10", "inf", "nan", "1,5", "601", "-1", "1e400"};
    for (const char* text : refused) {
        eng::ads::StandInSettings s;
        std::string error;
        EXPECT_FALSE(s.SetPair(std::string("network.latency=") + text, error)) << text;
    }
}

TEST(AdEvents, HandlersRunInOrderAsOftenAsAttachedAndOnlyThoseAttachedBeforeTheEvent) {
    eng::ads::Event<std::string, eng::ads::MediationError> event;
    std::vector<std::string> calls;
    auto note = [&calls](const char* who) {
        return [&calls, who](std::string unit, eng::ads::MediationError e) {
            calls.push_back(std::string(who) + " " + unit + " " + std::to_string(e.code) + " " + e.message);
        };
    };
    event += note("a");
    event += std::function<void(std::string, eng::ads::MediationError)>(); // empty: counted, never called
    event += note("b");
    event += [&](std::string, eng::ads::MediationError) {
        calls.push_back("c");
        event += note("late"); // attached during the event: runs from the next one
    };
    event += note("a");
    event.Invoke("u1", {204, "No fill."});
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a u1 204 No fill.", "b u1 204 No fill.", "c", "a u1 204 No fill."}));
    // Five handlers were attached before the event, the empty one included, and one more during
    // it.
    EXPECT_EQ(event.count(), 6u);
    calls.clear();
    event.Invoke("u2", {-23, "x"});
    // The calls are a, b, c, a and the first late. This pass attaches another late, which again
    // has to wait for the next event.
    EXPECT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls.back(), "late u2 -23 x");
    event.Clear();
    event.Invoke("u3", {});
    EXPECT_EQ(calls.size(), 5u);
}

TEST(AdEvents, AnAppStateListenerRemovedByAnEarlierOneIsNotCalled) {
    AdsWorld w;
    eng::ads::AdNetworkClient& n = w.standIn->network();
    std::vector<std::string> calls;
    // Captured by reference because the second listener's id is known only after the first has
    // been registered.
    int second = 0;
    const int first = n.AddAppStateListener([&](eng::ads::AppState s) {
        calls.push_back(std::string("1 ") + eng::ads::ToString(s));
        n.RemoveAppStateListener(second);
    });
    second = n.AddAppStateListener([&](eng::ads::AppState) { calls.push_back("2"); });
    n.AddAppStateListener(
        [&](eng::ads::AppState s) { calls.push_back(std::string("3 ") + eng::ads::ToString(s)); });
    // Listener 1 removes listener 2 in the middle of the round: 2 must be skipped, and 3 must
    // still be reached.
    n.RaiseAppState(eng::ads::AppState::Background);
    n.RemoveAppStateListener(first);
    n.RaiseAppState(eng::ads::AppState::Foreground);
    EXPECT_EQ(calls, (std::vector<std::string>{"1 Background", "3 Background", "3 Foreground"}));
}

TEST(AdSettingsFile, TheBuildReadsTheShippedFileAsTheGameReadsIt) {
    std::vector<std::string> problems;
    const AdSettings parsed = AdSettings::Parse(ShippedAdSettingsText(), problems);
    const AdSettings& built = ShippedAdSettings();
    EXPECT_EQ(built.isTest, parsed.isTest);
    // Pointers to the text members let one loop compare them all. A text setting added to
    // AdSettings is covered only once it is listed here.
    std::string AdSettings::*const texts[] = {
        &AdSettings::appOpenUnit, &AdSettings::smallBannerUnit,  &AdSettings::mrecBannerUnit,
        &AdSettings::sdkKey,      &AdSettings::interstitialUnit, &AdSettings::rewardedUnit,
        &AdSettings::bannerUnit,  &AdSettings::maxAppOpenUnit,   &AdSettings::testDeviceHashedId};
    for (auto text : texts)
        EXPECT_EQ(built.*text, parsed.*text);
}
