// Lives and gems on the manual wall clock: loss, regeneration (open and closed app), clock set
// back, refills, offers paid by rewarded videos, the message box and the single instance.
#include "LivesWorld.h"

using test::kSecond;
using test::LivesTest;

namespace {
// Counting this log text is how the tests see that a video was asked for; the markup tags are part
// of the text, so a change to the logged line must be made here too.
const char* kShowCall = "<b><color=green>QEV >> Rewarded:ShowCall</color></b>";
const std::string kClick = lifesystem_view::kClickClip;
const std::string kLife = lifesystem_view::kLifeClip;
} // namespace

TEST_F(LivesTest, FirstStartWithAnEmptyStoreIsFullWithNoCountdownAndNoGems) {
    LifeSystem& ls = run->Open();
    EXPECT_EQ(ls.currentLives, 5);
    EXPECT_EQ(ls.lifeText->text, "5");
    EXPECT_EQ(run->timer(), "FULL");
    EXPECT_FALSE(ls.regenerating());
    EXPECT_EQ(ls.gemsText->text, "0");
    EXPECT_EQ(run->store.GetInt("Lives", -1), 5);
    EXPECT_FALSE(run->store.HasKey("NextLifeTime"));
    EXPECT_TRUE(ls.messageFree());
    EXPECT_TRUE(ls.Holder->activeSelf());
    EXPECT_FALSE(ls.GetMoreLifePanel->activeSelf());
    EXPECT_FALSE(ls.GetMoreGemsPanel->activeSelf());
    EXPECT_FALSE(ls.messageBox->activeSelf());
}

TEST_F(LivesTest, LosingLivesStartsOneCountdownThatASecondLossLeavesAlone) {
    LifeSystem& ls = run->Open();
    ls.LoseLife();
    EXPECT_EQ(ls.currentLives, 4);
    EXPECT_EQ(ls.lifeText->text, "4");
    EXPECT_EQ(run->store.GetInt("Lives", -1), 4);
    // The manual clock has not moved since the loss, so DueIn gives the very tick the loss should
    // have stored: now plus the 1800 s period.
    const std::string due = run->DueIn(1800);
    EXPECT_EQ(run->storedDue(), due);
    EXPECT_TRUE(ls.regenerating());

    clock.Advance(0.5);
    run->world.Frame();
    EXPECT_EQ(run->timer(), "29:59");

    // 600.5 s have now gone of the first period, leaving 1199.5 s, shown as 19:59. Had the second
    // loss begun a new period, the timer would read 30:00 and the stored due time would differ.
    clock.Advance(600);
    ls.LoseLife();
    run->world.Frame();
    EXPECT_EQ(ls.currentLives, 3);
    EXPECT_EQ(run->storedDue(), due);
    EXPECT_EQ(run->timer(), "19:59");
}

TEST_F(LivesTest, LoseLifeWithNoLivesLeftOnlyLogs) {
    LifeSystem& ls = run->Open();
    for (int i = 0; i < 5; ++i)
        ls.LoseLife();
    ASSERT_EQ(ls.currentLives, 0);
    const std::string due = run->storedDue();
    eng::LogRecorder log;
    ls.LoseLife();
    EXPECT_EQ(log.Count("No lives left!"), 1);
    EXPECT_EQ(ls.currentLives, 0);
    EXPECT_EQ(run->store.GetInt("Lives", -1), 0);
    EXPECT_EQ(run->storedDue(), due);
    EXPECT_TRUE(ls.regenerating()); // the countdown runs on at 0 lives
}

TEST_F(LivesTest, CountdownShowsMinutesAndSecondsOfWhatIsLeftWithoutTheHours) {
    // Each row gives a period, the time left in it and the expected text. Seconds are cut, not
    // rounded (9.99 gives 00:09), and whole hours drop out: 3723 s is 1 h 2 min 3 s and shows
    // 02:03.
    struct Case {
        float regen;
        double left; // seconds until the next life
        const char* text;
    } cases[] = {
        {1800, 1799.5, "29:59"}, {1800, 29 * 60 + 5, "29:05"}, {1800, 65, "01:05"},   {1800, 9.99, "00:09"},
        {1800, 0.5, "00:00"},    {3900, 3723, "02:03"},        {3900, 3600, "00:00"}, {3900, 3599, "59:59"},
    };
    for (const Case& c : cases) {
        Fresh();
        LifeSystem& ls = run->Open();
        ls.lifeRegenTime = c.regen;
        ls.LoseLife();
        // Moves to the moment when c.left seconds remain: for 3900 and 3723 that is 177 s after
        // the loss. Since some time is left in each row, no life is credited below.
        clock.Advance(c.regen - c.left);
        run->world.Frame();
        EXPECT_EQ(run->timer(), c.text) << c.regen << " s period, " << c.left << " s left";
        EXPECT_EQ(ls.currentLives, 4);
    }
}

TEST_F(LivesTest, ALifeCreditedAtFourOfFiveFillsUpAndStopsTheCountdown) {
    LifeSystem& ls = run->Open();
    ls.LoseLife();
    clock.Advance(1799.9);
    run->world.Frame();
    EXPECT_EQ(ls.currentLives, 4);
    // The two steps add up to exactly 1800 s, so this pins the boundary: a due time equal to now
    // counts as reached.
    clock.Advance(0.1);
    run->world.Frame();
    EXPECT_EQ(ls.currentLives, 5);
    EXPECT_EQ(run->timer(), "FULL");
    EXPECT_FALSE(ls.regenerating());
    EXPECT_FALSE(run->store.HasKey("NextLifeTime"));
    EXPECT_EQ(run->store.GetInt("Lives", -1), 5);
}

TEST_F(LivesTest, WhileOpenEachPeriodBringsOneLifeAndStartsTheNextPeriod) {
    LifeSystem& ls = run->Open();
    for (int i = 0; i < 3; ++i)
        ls.LoseLife(); // 2 of 5, next life in 30 min
    clock.Advance(1800);
    run->world.Frame();
    EXPECT_EQ(ls.currentLives, 3);
    EXPECT_EQ(run->storedDue(), run->DueIn(1800));
    EXPECT_EQ(run->timer(), "30:00");
    clock.Advance(1800);
    run->world.Frame();
    EXPECT_EQ(ls.currentLives, 4);
}

// The first run loses three lives at noon (2 of 5, next life due at 12:30) and quits at once.
// However long the app stays closed, the time away is worth one life.
TEST_F(LivesTest, TimeWithTheAppClosedIsWorthOneLife) {
    // For 35 min closed, the life due at 12:30 is credited at the 12:35 start and the next period
    // runs from there to 13:05, not from 12:30. After 10 min nothing is due, so the stored 12:30
    // stands and 20:00 is left.
    struct Case {
        double closed; // seconds
        int lives;
        const char* timer;
        double nextDueFromNoon; // seconds
    } cases[] = {
        {10 * 60, 2, "20:00", 1800},
        {35 * 60, 3, "30:00", 35 * 60 + 1800},
        {2 * 3600, 3, "30:00", 2 * 3600 + 1800},
        {30 * 24 * 3600.0, 3, "30:00", 30 * 24 * 3600.0 + 1800},
    };
    for (const Case& c : cases) {
        // Restart moves the shared clock, so each case puts it back to noon before it builds its
        // run.
        clock.Set(eng::DateTime{2026, 3, 1, 12, 0, 0});
        const std::int64_t noon = clock.NowTicks();
        Fresh();
        LifeSystem& first = run->Open();
        for (int i = 0; i < 3; ++i)
            first.LoseLife();
        Restart(c.closed);
        LifeSystem& ls = run->Open();
        EXPECT_EQ(ls.currentLives, c.lives) << c.closed << " s closed";
        EXPECT_EQ(run->timer(), c.timer) << c.closed << " s closed";
        EXPECT_EQ(run->store.GetInt("Lives", -1), c.lives);
        EXPECT_EQ(run->storedDue(), std::to_string(noon + std::llround(c.nextDueFromNoon * kSecond)));
    }
}

TEST_F(LivesTest, QuittingStoresLivesAndTheDueTime) {
    LifeSystem& ls = run->Open();
    ls.LoseLife();
    const std::string due = run->storedDue();
    // Spoils both stored values behind the component's back, so that the right ones can come back
    // only if quitting writes them from memory.
    run->store.DeleteKey("NextLifeTime");
    run->store.SetInt("Lives", 1);
    run->Quit();
    EXPECT_EQ(run->store.GetInt("Lives", -1), 4);
    EXPECT_EQ(run->storedDue(), due);
    EXPECT_FALSE(run->store.HasUnsavedChanges()); // the quit saves them
}

TEST_F(LivesTest, ADeviceClockSetBackNeverMakesTheCountdownLongerThanOnePeriod) {
    LifeSystem& ls = run->Open();
    ls.LoseLife();
    // The due time is now three years and 30 min ahead. The next frame must cut it to one period
    // from the new time, or the player would wait years for a life.
    clock.Advance(-3 * 365 * 24 * 3600.0);
    run->world.Frame();
    EXPECT_EQ(run->timer(), "30:00");
    EXPECT_EQ(run->storedDue(), run->DueIn(1800));
    clock.Advance(1800);
    run->world.Frame();
    EXPECT_EQ(ls.currentLives, 5);

    // Set back while the app was closed: the stored due time is years ahead at the next start.
    ls.LoseLife();
    // Restart destroys the object behind ls, so the checks below go through run->ls().
    Restart(-5 * 365 * 24 * 3600.0);
    run->Open();
    EXPECT_EQ(run->ls().currentLives, 4);
    EXPECT_EQ(run->timer(), "30:00");
    EXPECT_EQ(run->storedDue(), run->DueIn(1800));
}

TEST_F(LivesTest, AStoredDueTimeThatIsNotATickCountCountsAsDueNow) {
    // Besides words and a lone sign, the list has a number followed by letters, one after a space
    // and one too large for a signed 64-bit integer. Each must give one life, 2 to 3, and a full
    // period from now.
    for (const char* bad : {"", "soon", "12abc", " 42", "99999999999999999999", "-"}) {
        Fresh();
        run->store.SetInt("Lives", 2);
        run->store.SetString("NextLifeTime", bad);
        LifeSystem& ls = run->Open();
        EXPECT_EQ(ls.currentLives, 3) << '"' << bad << '"';
        EXPECT_EQ(run->storedDue(), run->DueIn(1800)) << '"' << bad << '"';
    }
}

// The calendar ends in year 9999: a clock stopped there must not credit a life every frame.
TEST_F(LivesTest, AClockAtTheEndOfTheCalendarGivesNoFreeLives) {
    LifeSystem& ls = run->Open();
    // Two losses leave 3, so that after the one credited life the count is 4, still below the
    // maximum, and the countdown keeps running where a repeated credit would show.
    ls.LoseLife();
    ls.LoseLife();
    clock.SetTicks(eng::DateTime::MaxTicks);
    run->world.Frame(); // the due time has passed: one life, and the next due time is cut short
    EXPECT_EQ(ls.currentLives, 4);
    // The due time can't lie past the last tick, so it equals the stopped clock and the timer
    // reads 00:00. Here being due must not be enough for a credit, or the lives would fill up
    // within a frame or so.
    for (int i = 0; i < 240; ++i)
        run->world.Frame();
    EXPECT_EQ(ls.currentLives, 4);
    EXPECT_EQ(run->timer(), "00:00");
    ls.LoseLife();
    run->world.Frame();
    EXPECT_EQ(ls.currentLives, 3);
}

TEST_F(LivesTest, GemCountsSaturateInsteadOfOverflowing) {
    // Five below the limit, so adding 10 would pass it by five; the sum must stop at INT32_MAX
    // instead of wrapping to a negative count.
    run->store.SetInt("Currency", INT32_MAX - 5);
    LifeSystem& ls = run->Open();
    ls.Get10Gems();
    EXPECT_EQ(ls.GetCurrency(), INT32_MAX);
    // Written straight to the store, which the component reads again before it deducts; from five
    // above the minimum, taking 150 must stop at INT32_MIN.
    run->store.SetInt("Currency", INT32_MIN + 5);
    ls.DeductCurrency(150);
    EXPECT_EQ(ls.GetCurrency(), INT32_MIN);
}

TEST_F(LivesTest, ALifeForAVideoComesOnlyWhenTheCoordinatorRunsTheCallback) {
    LifeSystem& ls = run->Open();
    for (int i = 0; i < 3; ++i)
        ls.LoseLife();      // 2 of 5
    clock.Advance(20 * 60); // 10 minutes left
    ls.OpenLifePanel();
    ASSERT_TRUE(ls.GetMoreLifePanel->activeSelf());
    run->audio.played.clear();
    eng::LogRecorder log;

    ls.GetLifeReward();
    EXPECT_EQ(log.Count(kShowCall), 1);
    EXPECT_FALSE(ls.GetMoreLifePanel->activeSelf()); // closed at once, without waiting
    EXPECT_EQ(ls.currentLives, 2);
    EXPECT_EQ(run->audio.played, (std::vector<std::string>{kClick, kClick}));

    AdManager::WithholdRewardForTesting(); // closed before the end
    run->world.Run(2);
    EXPECT_EQ(ls.currentLives, 2);

    AdManager::GrantRewardForTesting(1, "life");
    EXPECT_TRUE(log.Contains("Rewarded user: 1 life"));
    EXPECT_EQ(ls.currentLives, 3);
    EXPECT_EQ(run->store.GetInt("Lives", -1), 3);
    EXPECT_EQ(run->storedDue(), run->DueIn(1800)); // a full period from now; the 20 min run is lost
    EXPECT_EQ(run->audio.played.back(), kLife);
}

TEST_F(LivesTest, AVideoRewardAtFourOfFiveFillsUp) {
    LifeSystem& ls = run->Open();
    ls.LoseLife();
    ls.GetLifeReward();
    AdManager::GrantRewardForTesting();
    EXPECT_EQ(ls.currentLives, 5);
    EXPECT_EQ(run->timer(), "FULL");
    EXPECT_FALSE(ls.regenerating());
    EXPECT_FALSE(run->store.HasKey("NextLifeTime"));
}

TEST_F(LivesTest, GemsForAVideoAreTenAndComeOnlyWithTheReward) {
    LifeSystem& ls = run->Open();
    ls.OpenGemsPanel();
    ls.GetGemsReward();
    EXPECT_FALSE(ls.GetMoreGemsPanel->activeSelf());
    EXPECT_EQ(ls.GetCurrency(), 0);
    AdManager::GrantRewardForTesting(10, "gems");
    EXPECT_EQ(ls.GetCurrency(), 10);
    EXPECT_EQ(ls.gemsText->text, "10");
    // The callback stays stored: every reward report grants again.
    AdManager::GrantRewardForTesting(10, "gems");
    EXPECT_EQ(ls.GetCurrency(), 20);
}

TEST_F(LivesTest, ALaterRequestReplacesThePendingRewardAndAClosedOneGrantsNothing) {
    LifeSystem& ls = run->Open();
    ls.LoseLife();
    ls.GetLifeReward();
    // AdManager holds a single pending callback. This request overwrites the first, so the grant
    // below pays 10 gems and leaves the lives at 4.
    ls.GetGemsReward(); // replaces the life
    AdManager::GrantRewardForTesting();
    EXPECT_EQ(ls.currentLives, 4);
    EXPECT_EQ(ls.GetCurrency(), 10);

    // Closing the loading drops the pending callback, so a reward reported afterwards finds
    // nothing to run and the gems stay at 10.
    AdManager::instance->CloseRewardedVideoLoading();
    AdManager::GrantRewardForTesting();
    EXPECT_EQ(ls.GetCurrency(), 10);
}

TEST_F(LivesTest, FullLivesCostExactlyOneHundredGems) {
    LifeSystem& ls = run->Open();
    for (int i = 0; i < 4; ++i)
        ls.LoseLife();
    ls.AddCurrency(100);
    ls.OpenLifePanel();
    run->audio.played.clear();
    ls.GetFullLife();
    EXPECT_EQ(ls.GetCurrency(), 0);
    EXPECT_EQ(ls.gemsText->text, "0");
    EXPECT_EQ(ls.currentLives, 5);
    EXPECT_EQ(run->timer(), "FULL");
    EXPECT_FALSE(ls.regenerating());
    EXPECT_FALSE(run->store.HasKey("NextLifeTime"));
    EXPECT_FALSE(ls.GetMoreLifePanel->activeSelf());
    EXPECT_EQ(run->audio.played, (std::vector<std::string>{kClick, kLife, kClick}));
}

TEST_F(LivesTest, FullLivesWithTooFewGemsTakeNothingAndOfferGemsInstead) {
    LifeSystem& ls = run->Open();
    ls.LoseLife();
    // One gem short of the price of 100, the largest count that must still be refused.
    ls.AddCurrency(99);
    ls.OpenLifePanel();
    const std::string due = run->storedDue();
    ls.GetFullLife();
    EXPECT_EQ(ls.GetCurrency(), 99);
    EXPECT_EQ(ls.currentLives, 4);
    EXPECT_EQ(run->storedDue(), due);
    EXPECT_FALSE(ls.GetMoreLifePanel->activeSelf());
    EXPECT_TRUE(ls.GetMoreGemsPanel->activeSelf());
}

TEST_F(LivesTest, GemsAreTheStoredCountAndSpendingHasNoFloorOfItsOwn) {
    run->store.SetInt("Currency", 40);
    LifeSystem& ls = run->Open();
    EXPECT_EQ(ls.gemsText->text, "40");
    ls.AddCurrency(20);
    EXPECT_EQ(run->store.GetInt("Currency", -1), 60);
    ls.DeductCurrency(150); // callers check first; the count itself is not clamped
    EXPECT_EQ(ls.GetCurrency(), -90);
    EXPECT_EQ(ls.gemsText->text, "-90");
}

TEST_F(LivesTest, TheLivesPanelOpensOnlyBelowTheMaximum) {
    LifeSystem& ls = run->Open();
    ls.OpenLifePanel();
    EXPECT_FALSE(ls.GetMoreLifePanel->activeSelf());
    EXPECT_TRUE(ls.messageBox->activeSelf());
    EXPECT_EQ(ls.messageText->text, "Life is  Full");

    ls.LoseLife();
    // Opened first to prove that the lives panel replaces the gems panel, so the two don't show
    // together.
    ls.OpenGemsPanel();
    ls.OpenLifePanel();
    EXPECT_TRUE(ls.GetMoreLifePanel->activeSelf());
    EXPECT_FALSE(ls.GetMoreGemsPanel->activeSelf());
    ls.ClosePanels();
    EXPECT_FALSE(ls.GetMoreLifePanel->activeSelf());
    EXPECT_FALSE(ls.GetMoreGemsPanel->activeSelf());
}

TEST_F(LivesTest, TheMessageBoxStaysOneAndAHalfRealSecondsEvenWhilePausedAndDropsASecondMessage) {
    LifeSystem& ls = run->Open();
    // At time scale 0 game time stands still, so the box can close below only if its wait counts
    // real time.
    run->world.engine.SetTimeScale(0);
    ls.ShowMessage("No Data in Stack");
    // Dropped, not queued: while the box shows, messageFree is false and the first text stays. A
    // caller whose message must be seen has to wait for the box to close.
    ls.ShowMessage("No Data Found in Stack");
    EXPECT_TRUE(ls.messageBox->activeSelf());
    EXPECT_EQ(ls.messageText->text, "No Data in Stack");
    // 1.45 s and then 0.1 s more straddle the 1.5 s limit with a margin of several frames on both
    // sides.
    run->world.Run(1.45);
    EXPECT_TRUE(ls.messageBox->activeSelf());
    EXPECT_FALSE(ls.messageFree());
    run->world.Run(0.1);
    EXPECT_FALSE(ls.messageBox->activeSelf());
    EXPECT_TRUE(ls.messageFree());
    ls.ShowMessage("No Data Found in Stack");
    EXPECT_EQ(ls.messageText->text, "No Data Found in Stack");
    EXPECT_TRUE(ls.messageBox->activeSelf());
}

TEST_F(LivesTest, ThePanelsAndTheMessageBoxWorkThroughTheirScreenButtons) {
    LifeSystem& ls = run->Open();
    ls.LoseLife();
    ls.AddCurrency(100);
    eng::LogRecorder log;
    run->Tap(ls.Holder->FindChild("Lives"));
    EXPECT_TRUE(ls.GetMoreLifePanel->activeSelf());
    run->Tap(ls.GetMoreLifePanel->FindChild("LifeForVideo"));
    EXPECT_EQ(log.Count(kShowCall), 1);
    EXPECT_FALSE(ls.GetMoreLifePanel->activeSelf());

    // The requested video has paid nothing yet, so the lives are still 4 and the panel opens
    // again.
    run->Tap(ls.Holder->FindChild("Lives"));
    run->Tap(ls.GetMoreLifePanel->FindChild("FullLivesForGems"));
    EXPECT_EQ(ls.currentLives, 5);
    EXPECT_EQ(ls.GetCurrency(), 0);

    run->Tap(ls.Holder->FindChild("Gems"));
    EXPECT_TRUE(ls.GetMoreGemsPanel->activeSelf());
    run->Tap(ls.GetMoreGemsPanel->FindChild("Close"));
    EXPECT_FALSE(ls.GetMoreGemsPanel->activeSelf());

    run->Tap(ls.Holder->FindChild("Lives")); // full: the message box instead of the panel
    EXPECT_TRUE(ls.messageBox->activeSelf());
    run->Tap(ls.messageBox); // the box takes no presses: what is under it gets them
    EXPECT_TRUE(ls.messageBox->activeSelf());
    run->world.Run(1.6);
    EXPECT_FALSE(ls.messageBox->activeSelf());
    EXPECT_TRUE(ls.messageFree());
}

TEST_F(LivesTest, TheFirstLifeSystemIsKeptAcrossLoadsAndALaterCopyRemovesItselfUnstarted) {
    LifeSystem& kept = run->Open();
    // Two losses leave 3, a count that differs from the 5 written to the store below, so the kept
    // object's own state can be told from a fresh read.
    kept.LoseLife();
    kept.LoseLife();
    run->world.engine.LoadScene(1);
    run->world.Frame();
    EXPECT_EQ(LifeSystem::instance, &kept);
    EXPECT_NE(run->world.engine.Find("LifeSystem"), nullptr);

    run->store.SetInt("Lives", 5); // a copy that started would read this
    // Builds the first scene again, with a second LifeSystem in it. The copy has to go without
    // touching instance, the kept lives or the store, where the 5 must survive.
    run->world.engine.LoadScene(0);
    run->world.Frame();
    run->world.Frame();
    EXPECT_EQ(LifeSystem::instance, &kept);
    EXPECT_EQ(run->world.engine.FindObjectsOfType<LifeSystem>().size(), 1u);
    EXPECT_EQ(kept.currentLives, 3);
    EXPECT_EQ(run->store.GetInt("Lives", -1), 5);
}
