// The hourly reward track: start-up from the store, the free claim and its cooldown, the items
// claimed by video, the reward panel on real time, the hour running out, the clock set back.
#include <gtest/gtest.h>

#include "DailyRewardWorld.h"
#include "ScreenLayout.h"

namespace {

using test::TrackShopTest;

// Reads the whole track as one list, in item order, so a test compares all the items at once. It
// takes what each item shows, not the claim counter, which catches a display that has fallen out
// of step with the stored count.
std::vector<std::string> Looks(const DailyRewardSystem& track) {
    std::vector<std::string> out;
    for (const DailyRewardItem* item : track.dailyRewardItems)
        out.push_back(item->look());
    return out;
}

const std::vector<std::string> kAllLocked{"locked", "locked", "locked", "locked"};

// Fractions of a second are dropped, never rounded up: 3547.5 is 59 minutes (3540 s) and 7.5 s,
// which reads 7S. The -3 case pins the floor at zero, so a countdown that overshoots does not show
// a negative time.
TEST(DailyRewardText, HoursMinutesSecondsWithoutLeadingZeros) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{3600, "1H:0M:0S"}, {3599.99f, "0H:59M:59S"}, {3547.5f, "0H:59M:7S"}, {1800, "0H:30M:0S"},
                 {61, "0H:1M:1S"},   {0.4f, "0H:0M:0S"},       {-3, "0H:0M:0S"}};
    for (const auto& c : cases)
        EXPECT_EQ(DailyRewardSystem::TimerText(c.seconds), c.text) << c.seconds;
}

// Add hands back a token, and Remove takes that token, because two lambdas could not be compared.
// Only the first handler is removed between the two raises, so it ends at 1 and the other at 2.
TEST(DailyRewardEvent, RemovedHandlersAreNotCalled) {
    RewardRecievedEvent event;
    int a = 0, b = 0;
    const int ta = event.Add([&] { ++a; });
    event.Add([&] { ++b; });
    event.Raise();
    event.Remove(ta);
    event.Raise();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

// With no claim time in the store the items wait for the free claim: all four are locked, and the
// countdown is hidden behind the free button.
TEST_F(TrackShopTest, FirstStartOffersTheFreeClaimWithEveryItemLocked) {
    run->Open();
    DailyRewardSystem& t = *run->track;
    EXPECT_EQ(Looks(t), kAllLocked);
    EXPECT_FLOAT_EQ(t.Rewardedfill->fillAmount, 0);
    EXPECT_TRUE(t.rewardButton->gameObject()->activeSelf());
    EXPECT_TRUE(t.rewardButton->interactable);
    EXPECT_FALSE(t.timerObject->activeSelf());
    EXPECT_EQ(t.timeRemaining, 0);
    // Counts the items not yet claimed, not those that can be claimed now: it is 4 here although
    // every item is locked.
    EXPECT_EQ(t.GetRewardsAvailable(), 4);
    EXPECT_FALSE(t.Holder->activeSelf());
}

// The stored balance and the panel part ways on purpose here. The store goes from 40 to 45 in the
// click itself, while the panel opens on the old 40 and steps to 45 about two seconds later, so
// code that needs the balance must read the store and not the text.
TEST_F(TrackShopTest, FreeClaimCreditsAtOnceAndThePanelStepsOnRealTime) {
    run->store.SetInt("Currency", 40);
    run->Open();
    DailyRewardSystem& t = *run->track;
    t.OpenDailyRewards();
    // What the countdown shows at the moment of the claim, before the frame's own step.
    std::string atClaim;
    t.rewardButton->AddListener([&] { atClaim = t.timerText->text; });
    // Real time: a paused game does not hold the panel up.
    run->world.engine.SetTimeScale(0);
    run->Tap("FreeClaim");

    EXPECT_EQ(atClaim, "1H:0M:0S");
    EXPECT_EQ(run->Int("Currency", 0), 45);
    EXPECT_EQ(run->Text("LastClaimTime"), "03/01/2026 12:00:00");
    // Looks into the text that was written out, not into the store in memory, so a claim that is
    // only held in memory fails here.
    EXPECT_TRUE(storage->text && storage->text->find("LastClaimTime") != std::string::npos)
        << "the claim time is saved at once";
    EXPECT_TRUE(t.RewardRecieved->activeSelf());
    EXPECT_TRUE(t.Gems->activeSelf());
    EXPECT_EQ(t.GemsCount->text, "40");
    EXPECT_FALSE(t.rewardButton->gameObject()->activeSelf());
    EXPECT_TRUE(t.timerObject->activeSelf());
    EXPECT_EQ((std::vector<std::string>{"claimable", "locked", "locked", "locked"}), Looks(t));

    // A single frame at normal speed takes a little off the 3600 s, and since the text drops
    // fractions it falls straight to 59 minutes 59 seconds.
    run->world.engine.SetTimeScale(1);
    run->world.Frame();
    EXPECT_EQ(t.timerText->text, "0H:59M:59S");
    run->world.engine.SetTimeScale(0);
    // The runs of 1.9 and 0.2 s bracket the step at 2 s, and the next pair brackets the closing at
    // 4 s. The time scale is 0 again throughout, so a panel waiting on game time would never get
    // there.
    run->world.Run(1.9);
    EXPECT_EQ(t.GemsCount->text, "40");
    run->world.Run(0.2);
    EXPECT_EQ(t.GemsCount->text, "45");
    EXPECT_EQ(run->Int("Currency", 0), 45);
    EXPECT_EQ(LifeSystem::instance->gemsText->text, "45");
    run->world.Run(1.8);
    EXPECT_TRUE(t.RewardRecieved->activeSelf());
    run->world.Run(0.2);
    EXPECT_FALSE(t.RewardRecieved->activeSelf());
    EXPECT_FALSE(t.Gems->activeSelf());
}

TEST_F(TrackShopTest, ItemsByVideoGrantTheirRewardsInOrder) {
    run->Open();
    DailyRewardSystem& t = *run->track;
    t.OpenDailyRewards();
    run->Tap("FreeClaim");
    // Outlasts the four seconds of the panel, so the next reward starts with the panel closed.
    run->world.Run(4.1);
    int raised = 0;
    // Added after the free claim, so the count covers the videos alone: one for each item, 4 at
    // the end.
    t.VideoRewardRecieved.Add([&] { ++raised; });

    // Nothing stored for the extra pole: the panel shows 1, then 2, and 2 is stored then.
    run->Tap("ClaimItem0");
    EXPECT_EQ(t.totalRewardsClaimed, 0) << "nothing before the video is watched";
    AdManager::GrantRewardForTesting();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(t.NewPole->activeSelf());
    EXPECT_EQ(t.newPoleCount->text, "1");
    EXPECT_FALSE(run->store.HasKey("NewPole"));
    run->world.Run(2.05);
    EXPECT_EQ(t.newPoleCount->text, "2");
    EXPECT_EQ(run->Int("NewPole", -1), 2);
    run->world.Run(2.05);
    EXPECT_FALSE(t.RewardRecieved->activeSelf());

    struct Step {
        const char* button;
        const char* key;
        int before, after;
    } steps[] = {{"ClaimItem1", "Currency", 5, 15},
                 {"ClaimItem2", "UndoCount", 1, 2},
                 {"ClaimItem3", "Currency", 15, 35}};
    // The rows depend on their order. Currency starts at the 5 of the free claim, item 1 adds 10
    // to make 15, and item 3 adds 20 to that to make 35. Each item also has to be claimed before
    // the next one opens.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        EXPECT_EQ(run->Int(s.key, 1), s.before);
        run->Tap(s.button);
        AdManager::GrantRewardForTesting();
        run->world.Run(4.1);
        EXPECT_EQ(run->Int(s.key, 1), s.after);
    }
    EXPECT_EQ(raised, 4);
    EXPECT_EQ(run->Int("TotalClaimed", 0), 4);
    EXPECT_EQ((std::vector<std::string>{"claimed", "claimed", "claimed", "claimed"}), Looks(t));
    EXPECT_FLOAT_EQ(t.Rewardedfill->fillAmount, 1);
    EXPECT_EQ(t.GetRewardsAvailable(), 0);
}

// The 2.5 s run goes past the 2 s mark at which a granted extra pole would be stored, so a reward
// that was merely delayed would show up here too.
TEST_F(TrackShopTest, AVideoClosedEarlyAdvancesNothing) {
    run->Open();
    run->track->OpenDailyRewards();
    run->Tap("FreeClaim");
    run->world.Run(4.1);
    run->Tap("ClaimItem0");
    AdManager::WithholdRewardForTesting();
    run->world.Run(2.5);
    EXPECT_EQ(run->track->totalRewardsClaimed, 0);
    EXPECT_FALSE(run->track->RewardRecieved->activeSelf());
    EXPECT_FALSE(run->store.HasKey("NewPole"));
    EXPECT_EQ(Looks(*run->track)[0], "claimable");
}

// The clock moves only through Restart, so the seconds spent on panels do not count: 3600 - 1800
// leaves 1800 s. Two claims out of four give a fill of 0.5 and make the third item the claimable
// one.
TEST_F(TrackShopTest, RelaunchHalfAnHourAfterTheClaimKeepsTheHourAndTheItems) {
    run->Open();
    run->track->OpenDailyRewards();
    run->Tap("FreeClaim");
    for (const char* item : {"ClaimItem0", "ClaimItem1"}) {
        run->world.Run(4.1);
        run->Tap(item);
        AdManager::GrantRewardForTesting();
    }
    run->world.Run(4.1);
    Restart(1800); // the test's clock stands still while frames run
    run->Open();
    DailyRewardSystem& t = *run->track;
    EXPECT_NEAR(t.timeRemaining, 1800, 0.1); // less the first frame
    EXPECT_EQ(t.timerText->text, "0H:29M:59S");
    EXPECT_FALSE(t.rewardButton->gameObject()->activeSelf());
    EXPECT_EQ((std::vector<std::string>{"claimed", "claimed", "claimable", "locked"}), Looks(t));
    EXPECT_FLOAT_EQ(t.Rewardedfill->fillAmount, 0.5f);
    EXPECT_EQ(t.GetRewardsAvailable(), 2);
}

// The clock stands at 12:00:00, so the claim is 3601 s old, one second past the hour. Unlike a
// first start, an expired claim leaves the first item claimable beside the free button.
TEST_F(TrackShopTest, RelaunchAfterTheHourResetsAndOpensTheFirstItem) {
    run->store.SetString("LastClaimTime", "03/01/2026 10:59:59");
    run->store.SetInt("TotalClaimed", 3);
    run->Open();
    DailyRewardSystem& t = *run->track;
    // The fallback of -1 tells a stored 0 from a missing key: the reset has to be written, not
    // just held in the track.
    EXPECT_EQ(run->Int("TotalClaimed", -1), 0);
    EXPECT_EQ(t.totalRewardsClaimed, 0);
    EXPECT_EQ((std::vector<std::string>{"claimable", "locked", "locked", "locked"}), Looks(t));
    EXPECT_TRUE(t.rewardButton->gameObject()->activeSelf());
    EXPECT_FALSE(t.timerObject->activeSelf());
}

// The claim is 3598 s old at the start. When the hour ends while the menu is open, the first item
// is locked as well, whereas a relaunch after the hour opens it.
TEST_F(TrackShopTest, TheHourRunningOutInTheMenuLocksEveryItem) {
    run->store.SetString("LastClaimTime", "03/01/2026 11:00:02"); // 2 s left
    run->store.SetInt("TotalClaimed", 1);
    run->Open();
    DailyRewardSystem& t = *run->track;
    EXPECT_EQ((std::vector<std::string>{"claimed", "claimable", "locked", "locked"}), Looks(t));
    run->world.Run(1.9);
    EXPECT_TRUE(t.timerObject->activeSelf());
    run->world.Run(0.2);
    EXPECT_EQ(t.timeRemaining, 0);
    EXPECT_FALSE(t.timerObject->activeSelf());
    EXPECT_TRUE(t.rewardButton->gameObject()->activeSelf());
    EXPECT_TRUE(t.rewardButton->interactable);
    EXPECT_EQ(Looks(t), kAllLocked);
    EXPECT_EQ(run->Int("TotalClaimed", -1), 0);
    EXPECT_FLOAT_EQ(t.Rewardedfill->fillAmount, 0);
}

// The stored claim now lies a day ahead, so plain subtraction would give 3600 + 86400 = 90000 s of
// waiting. The remainder is capped at 3600.
TEST_F(TrackShopTest, AClockSetBackNeverMakesTheCooldownLongerThanAnHour) {
    run->Open();
    run->track->OpenDailyRewards();
    run->Tap("FreeClaim");
    Restart(-86400); // a day back
    run->Open();
    EXPECT_NEAR(run->track->timeRemaining, 3600, 0.1); // less the first frame
    EXPECT_LE(run->track->timeRemaining, 3600);
    EXPECT_EQ(run->track->timerText->text, "0H:59M:59S");
    // The claim is taken as made now, so the hour counts from here on the next start too.
    EXPECT_EQ(run->Text("LastClaimTime"), clock.Now().ToString());
    // This tells a rewritten claim time from a mere cap: 1200 s later the rewritten one leaves
    // 2400 s, while the old one would still lie ahead and give the full 3600 again.
    Restart(1200);
    run->Open();
    EXPECT_NEAR(run->track->timeRemaining, 2400, 0.1);
}

// The three strings fail in different ways: no date at all, a date in another layout, and the
// right layout with numbers out of range. Each leads to the state of a first start, and the stored
// count of 2 goes back to 0.
TEST_F(TrackShopTest, UnreadableClaimTimeCountsAsNoClaim) {
    for (const char* stored : {"garbage", "2026-03-01T12:00:00", "13/45/2026 25:00:00"}) {
        SCOPED_TRACE(stored);
        run->store.SetString("LastClaimTime", stored);
        run->store.SetInt("TotalClaimed", 2);
        run->Open();
        DailyRewardSystem& t = *run->track;
        EXPECT_EQ(Looks(t), kAllLocked);
        EXPECT_TRUE(t.rewardButton->gameObject()->activeSelf());
        EXPECT_EQ(run->Int("TotalClaimed", -1), 0);
        EXPECT_NE(
            std::find(run->log.begin(), run->log.end(), "LastClaimTime unreadable, the track starts afresh"),
            run->log.end());
        // A new run with the clock unmoved, so that the next string is in the store before the
        // track starts and reads it.
        Restart(0);
    }
}

} // namespace

namespace {

using test::CheckTree;

// Both panels are opened first, so the layout is checked as the player sees it. The screens range
// from 3:4 to a tall phone of more than twice its width, and each canvas is checked on each of
// them.
TEST_F(TrackShopTest, ThePanelsFitPhoneScreensOfEveryShape) {
    run->Open();
    run->track->OpenDailyRewards();
    run->shop.panel->SetActive(true);
    for (eng::Vec2 screen :
         {eng::Vec2{1080, 1920}, eng::Vec2{1170, 2532}, eng::Vec2{720, 1280}, eng::Vec2{1536, 2048}})
        for (const char* root : {"TrackCanvas", "ShopCanvas"}) {
            eng::GameObject* o = run->Find(root);
            ASSERT_NE(o, nullptr) << root;
            CheckTree(o, screen);
        }
}

} // namespace
