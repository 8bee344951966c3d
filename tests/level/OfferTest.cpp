// Limited-time offers: drawn on a lift from level number 4, two of a power-up for a video,
// the 5 s window, at most two rewarded offers a scene.
#include <gtest/gtest.h>

#include "../board/BoardWorld.h"
#include "ads/AdManager.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/UI.h"

using test::BoardWorld;
using test::LevelText;

namespace {

// Each test loads the same three-pole board with a chosen level number and stock, then reseeds the
// global random stream so that the next tap on pole 0 makes a known draw. The order is load,
// reseed, tap: a seed set earlier could be used up before the lift. SeedFor finds the seed, and
// Press and Shown act on the offer's picture that the lift opens. Taking an offer has two steps,
// the press and then the reward event, which the tests fire by hand. Stock is read back from
// PlayerPrefs, the open offer from SoundManager and LevelManager.
const std::string kLevel = LevelText({"Red Red Green Green", "Green Green Red Red", ""}, 2);

// The outcome wanted from one lift. NewPole outranks Undo, because the second number counts only
// when the first one misses.
enum class Draw { NewPole, Undo, None };

// A seed whose first draws open the given offer (both power-ups below 5 in stock).
uint64_t SeedFor(Draw want) {
    // Seeds are tried upwards from 1 and the first match wins, so a given outcome gets the same
    // seed on every run. The loop has no other exit than a match.
    for (uint64_t seed = 1;; ++seed) {
        eng::RandomSource r(seed);
        float r1 = r.Value(), r2 = r.Value();
        // The limit is inclusive. Draws of 0.15 and 0.10 count as NewPole although both are low
        // enough, 0.50 and 0.10 as Undo, 0.50 and 0.60 as None. The order must stay the same as in
        // the game's own draw, or the seeds stand for the wrong offers.
        Draw got = r1 <= 0.2f ? Draw::NewPole : r2 <= 0.2f ? Draw::Undo : Draw::None;
        if (got == want) return seed;
    }
}

// Clicks the middle of the component's screen rectangle. The finger goes down in one frame and up
// in the next, so the engine's input sees both states.
void Press(BoardWorld& w, eng::Component* c) {
    eng::Rect r = c->gameObject()->GetComponent<eng::UIRect>()->ScreenRect(w.engine.screenSize);
    eng::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    w.engine.PointerDown(at);
    w.Frame();
    w.engine.PointerUp(at);
    w.Frame();
}

bool Shown(eng::Image* offer) {
    return offer->gameObject()->activeSelf();
}

} // namespace

TEST(Offers, ALiftDrawsAnOfferFromLevelNumberFour) {
    struct Case {
        const char* name;
        int levelNumber;
        Draw draw;
        int newPoleStock, undoStock;
        bool newPoleOffer, undoOffer;
    };
    // The first two rows share seed and stock and differ only in level number, 3 against 4, which
    // pins the lower bound. The last two put the stock at 5, where a draw that would otherwise
    // open an offer opens none.
    const Case cases[] = {
        {"below level number 4", 3, Draw::NewPole, 1, 1, false, false},
        {"extra-pole draw", 4, Draw::NewPole, 1, 1, true, false},
        {"undo draw", 4, Draw::Undo, 1, 1, false, true},
        {"no draw", 4, Draw::None, 1, 1, false, false},
        {"extra-pole stock full: the second draw decides", 4, Draw::NewPole, 5, 1, false, false},
        {"undo stock full", 4, Draw::Undo, 1, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardWorld w;
        eng::PlayerPrefs::SetInt("levelnumber", c.levelNumber);
        eng::PlayerPrefs::SetInt("NewPole", c.newPoleStock);
        eng::PlayerPrefs::SetInt("UndoCount", c.undoStock);
        w.Load(kLevel);
        // Reseeding comes after the load and straight before the tap, so the lift reads the first
        // numbers of the seed, the ones SeedFor looked at.
        eng::Random::InitState(SeedFor(c.draw));
        w.Tap(0);
        SoundManager* sm = SoundManager::instance;
        EXPECT_EQ(Shown(sm->NewPoleRewarded), c.newPoleOffer);
        EXPECT_EQ(Shown(sm->UndoRewarded), c.undoOffer);
        EXPECT_EQ(LevelManager::instance->showingRewardedLimited, c.newPoleOffer || c.undoOffer);
        EXPECT_EQ(w.log.Contains("Function was called with 20% probability."), c.newPoleOffer || c.undoOffer);
    }
}

TEST(Offers, AnOfferFillsForFiveSecondsAndThenCloses) {
    BoardWorld w;
    eng::PlayerPrefs::SetInt("levelnumber", 4);
    w.Load(kLevel);
    eng::Random::InitState(SeedFor(Draw::Undo));
    w.Tap(0);
    eng::Image* offer = SoundManager::instance->UndoRewarded;
    ASSERT_TRUE(Shown(offer));
    w.Run(2.5);
    // 2.5 s of the 5 s window gives a fill of 0.5.
    EXPECT_NEAR(offer->fillAmount, 0.5f, 0.01f);
    // No second offer while one is open.
    w.Tap(0);
    // The lifted ring goes down with the first of these taps and up again with the second, so a
    // new lift happens while the offer is still open.
    w.Tap(0);
    EXPECT_FALSE(Shown(SoundManager::instance->NewPoleRewarded));
    // 2.5 s and 2.6 s make 5.1 s, just past the window.
    w.Run(2.6);
    EXPECT_FALSE(Shown(offer));
    EXPECT_FALSE(LevelManager::instance->showingRewardedLimited);
}

TEST(Offers, TakingAnOfferGrantsTwoOnlyWhenTheVideoRewards) {
    for (bool newPole : {true, false}) {
        SCOPED_TRACE(newPole ? "extra pole" : "undo");
        BoardWorld w;
        eng::PlayerPrefs::SetInt("levelnumber", 4);
        eng::PlayerPrefs::SetInt(newPole ? "NewPole" : "UndoCount", 0);
        w.Load(kLevel);
        SoundManager* sm = SoundManager::instance;
        eng::Component* button =
            newPole ? static_cast<eng::Component*>(sm->newPoleButton) : sm->ReverseButton;
        EXPECT_TRUE(button->gameObject()->child(1)->activeSelf()); // the video mark at stock 0
        eng::Random::InitState(SeedFor(newPole ? Draw::NewPole : Draw::Undo));
        w.Tap(0);
        eng::Image* offer = newPole ? sm->NewPoleRewarded : sm->UndoRewarded;
        ASSERT_TRUE(Shown(offer));
        bool litBefore = sm->ReverseActive;
        // Counted before the press, so that the click of the press and the one of the reward show
        // up as differences.
        int clicks = w.Plays("clickSound");
        Press(w, offer);
        EXPECT_EQ(w.Plays("clickSound") - clicks, newPole ? 1 : 0);
        EXPECT_TRUE(Shown(offer)); // nothing until the video rewards
        // The fallback of 1 differs from the expected 0, so a missing key cannot pass for an
        // untouched stock.
        EXPECT_EQ(eng::PlayerPrefs::GetInt(newPole ? "NewPole" : "UndoCount", 1), 0);
        // The event is fired directly, with no frame in between, so all that follows must already
        // hold when the call returns.
        AdManager::GrantRewardForTesting();
        EXPECT_FALSE(Shown(offer));
        EXPECT_FALSE(LevelManager::instance->showingRewardedLimited);
        EXPECT_EQ(eng::PlayerPrefs::GetInt(newPole ? "NewPole" : "UndoCount", 1), 2);
        EXPECT_EQ(w.Plays("clickSound") - clicks, newPole ? 2 : 0);
        EXPECT_TRUE(button->gameObject()->child(0)->activeSelf());
        EXPECT_FALSE(button->gameObject()->child(1)->activeSelf());
        EXPECT_EQ((newPole ? sm->NewPoleCount : sm->ReverseCount)->text, "2");
        EXPECT_EQ(sm->ReverseActive, litBefore); // an undo reward does not light the undo button
    }
}

TEST(Offers, AfterTwoRewardedOffersNoMoreOpenInTheScene) {
    BoardWorld w;
    eng::PlayerPrefs::SetInt("levelnumber", 4);
    w.Load(kLevel);
    // Rounds 0 and 1 open an offer and take its reward; round 2 uses the same seed and must open
    // none.
    for (int k = 0; k < 3; ++k) {
        eng::Random::InitState(SeedFor(Draw::Undo));
        w.Tap(0);
        bool shown = Shown(SoundManager::instance->UndoRewarded);
        EXPECT_EQ(shown, k < 2) << "offer " << k;
        if (shown) {
            SoundManager::instance->Get_Undo_Rewarded();
            AdManager::GrantRewardForTesting();
        }
        w.Tap(0); // put the ring back
        // Gives the ring time to settle, so that the first tap of the next round is a lift again.
        w.Run(0.5);
    }
    // Nothing was stored at the start, which counts as a stock of 1; two rewards of two bring it
    // to 5.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("UndoCount", 1), 1 + 4);
}

// A reward closes its offer early; the closed offer's fill must not close the next one before
// that one's own 5 s are up.
TEST(Offers, AnOfferOpenedAfterARewardRunsItsOwnFiveSeconds) {
    BoardWorld w;
    eng::PlayerPrefs::SetInt("levelnumber", 4);
    w.Load(kLevel);
    SoundManager* sm = SoundManager::instance;
    eng::Random::InitState(SeedFor(Draw::Undo));
    w.Tap(0);
    ASSERT_TRUE(Shown(sm->UndoRewarded));
    w.Run(1.0);
    sm->Get_Undo_Rewarded();
    AdManager::GrantRewardForTesting();
    EXPECT_FALSE(Shown(sm->UndoRewarded));
    w.Tap(0); // the ring back down
    w.Run(0.5);
    eng::Random::InitState(SeedFor(Draw::Undo));
    w.Tap(0);
    ASSERT_TRUE(Shown(sm->UndoRewarded));
    // The second offer opens about 1.5 s after the first, so this wait ends near 5.5 s on the
    // first one's clock but only 4 s on its own.
    w.Run(4.0); // past the first offer's 5 s
    EXPECT_TRUE(Shown(sm->UndoRewarded));
    EXPECT_NEAR(sm->UndoRewarded->fillAmount, 4.0f / 5.0f, 0.02f);
    // Now 5.1 s on the second offer's own clock, so it has to be closed.
    w.Run(1.1);
    EXPECT_FALSE(Shown(sm->UndoRewarded));
}
