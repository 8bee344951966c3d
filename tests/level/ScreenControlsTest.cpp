// The level's screen controls: the stored sound and vibration switches, pause, the restart and
// home panels that cost a life, and the win panel's two buttons.
#include <gtest/gtest.h>

#include "LevelWorld.h"

using test::LevelText;
using test::LevelWorld;

namespace {

// The tests work the level's buttons by object name through LevelWorld's Press, which finds active
// objects only, so a panel must be opened before the buttons on it. Results are read from three
// places: the live SoundManager, LevelManager and LifeSystem, the engine's time scale and audio
// state, and the stored values. Tests that stay in one level use Load; those whose buttons lead to
// another scene install a build of eight first, where 1 is the menu and 4 the level being played.
const std::string kLevel = LevelText({"Red Red Green Green", "Green Green Red Red", ""}, 2);

// The switches show their state by the name of their picture, so comparing sprites checks what the
// player sees.
std::string SpriteOf(eng::Button* b) {
    return b->gameObject()->GetComponent<eng::Image>()->sprite;
}

} // namespace

TEST(Switches, StartOnWithAnEmptyStoreAndAreStoredAndSavedOnEachPress) {
    LevelWorld w;
    w.Load(kLevel);
    SoundManager* sm = w.hud();
    EXPECT_TRUE(sm->soundOn());
    EXPECT_TRUE(sm->isVibrationOn);
    EXPECT_EQ(SpriteOf(sm->soundButton), sm->soundOnSprite);
    // The vibration switch uses the same pair of pictures as the sound switch, hence the sound
    // sprite here.
    EXPECT_EQ(SpriteOf(sm->vibrationButton), sm->soundOnSprite);

    w.Press("Pause");
    w.Press("Sound");
    EXPECT_FALSE(sm->soundOn());
    EXPECT_TRUE(w.engine.audioPaused());
    // Stored falls back to 1, so reading 0 proves that the press wrote the key.
    EXPECT_EQ(LevelWorld::Stored("isSoundOn"), 0);
    EXPECT_EQ(SpriteOf(sm->soundButton), sm->soundOffSprite);
    EXPECT_FALSE(w.prefs.HasUnsavedChanges()) << "switches save the store";
    w.Press("Sound");
    EXPECT_TRUE(sm->soundOn());
    EXPECT_FALSE(w.engine.audioPaused());
    EXPECT_EQ(LevelWorld::Stored("isSoundOn"), 1);

    w.Press("Vibration");
    EXPECT_FALSE(sm->isVibrationOn);
    EXPECT_EQ(LevelWorld::Stored("IsVibrationOn"), 0);
    EXPECT_EQ(SpriteOf(sm->vibrationButton), sm->soundOffSprite);
    EXPECT_FALSE(w.prefs.HasUnsavedChanges());
    // No pulse anywhere in the game from now on.
    const size_t pulses = w.haptics.pulses().size();
    // Resuming comes first because poles ignore taps during a pause. The pulse count was taken
    // before it, so the resume button's own pulse is covered as well.
    w.Press("Resume");
    w.Tap(0);
    w.Tap(2);
    w.Run(1.0);
    w.Press("Undo");
    w.Run(1.5);
    EXPECT_EQ(w.haptics.pulses().size(), pulses);
    // Both green rings flew to pole 2 and came back. The full pole shows that the move and its
    // undo really ran, and so that the silence above means something.
    EXPECT_EQ(w.Colours(0), (std::vector<std::string>{"Red", "Red", "Green", "Green"}));
}

TEST(Switches, AStoredOffSoundShowsTheOffLookAndKeepsTheAudioPaused) {
    LevelWorld w;
    // Stored before the load, because the scene start is what reads the switches.
    w.Store("isSoundOn", 0);
    w.Store("IsVibrationOn", 0);
    w.Load(kLevel);
    SoundManager* sm = w.hud();
    EXPECT_FALSE(sm->soundOn());
    EXPECT_FALSE(sm->isVibrationOn);
    EXPECT_EQ(SpriteOf(sm->soundButton), sm->soundOffSprite);
    EXPECT_EQ(SpriteOf(sm->vibrationButton), sm->soundOffSprite);
    EXPECT_TRUE(w.engine.audioPaused());
    w.Press("Pause");
    w.Press("Sound"); // on again, and the pause is cleared
    EXPECT_TRUE(sm->soundOn());
    EXPECT_FALSE(w.engine.audioPaused());
    EXPECT_EQ(SpriteOf(sm->soundButton), sm->soundOnSprite);
}

TEST(Pause, StopsFlightsAndTapsUntilTheGameResumes) {
    LevelWorld w;
    w.Load(kLevel);
    w.Tap(0);
    w.Tap(2);
    // Short enough that the rings are still in the air when the pause comes.
    w.Run(0.2);
    // Pole 2 already lists the ring while it is still flying towards it, so the ring can be picked
    // up from there.
    eng::GameObject* flying = w.Pole(2)->Rings.front();
    w.Press("Pause");
    EXPECT_EQ(w.engine.timeScale(), 0.0f);
    EXPECT_TRUE(w.lm()->isPaused);
    EXPECT_TRUE(w.hud()->pausePanel->activeSelf());
    EXPECT_FALSE(w.hud()->ButtonsPanel->activeSelf());
    // Read after the press, which itself runs two frames; a position taken before it could differ
    // from the one where the ring stopped.
    const eng::Vec3 at = flying->position();
    w.Run(2.0);
    // An exact comparison: two seconds of frames at time scale 0 must not move the ring at all.
    EXPECT_EQ(flying->position(), at);
    EXPECT_TRUE(w.Pole(2)->receving);
    // Taps on poles are ignored while the flag is set (the board's side of it has its own tests).
    w.Press("Resume");
    EXPECT_EQ(w.engine.timeScale(), 1.0f);
    EXPECT_FALSE(w.lm()->isPaused);
    EXPECT_TRUE(w.hud()->ButtonsPanel->activeSelf());
    EXPECT_FALSE(w.hud()->pausePanel->activeSelf());
    w.Run(1.0);
    EXPECT_FALSE(w.Pole(2)->receving);
    EXPECT_EQ(w.Colours(2), (std::vector<std::string>{"Green", "Green"}));
    // Pause and resume: a click and a 10 ms pulse each.
    EXPECT_EQ(w.Plays("clickSound"), 2);
}

// A press with a life left takes one. Restart then reloads scene 4 if any remain and goes to the
// menu, scene 1, if that was the last: 3 lives leave 2 and scene 4, 1 leaves 0 and scene 1. Home
// goes to the menu. With 0 lives the press changes neither scene nor count, and the panel stays
// open.
TEST(LifePanels, RestartAndHomeCostALifeAndTheLastLifeLeadsToTheMenu) {
    struct Case {
        const char* name;
        bool home;
        int lives;
        int scene; // where the press leads
        int livesLeft;
        bool panelStaysOpen;
    };
    for (Case c :
         {Case{"restart", false, 3, 4, 2, false}, Case{"restart on the last life", false, 1, 1, 0, false},
          Case{"restart without a life", false, 0, 4, 0, true}, Case{"home", true, 3, 1, 2, false},
          Case{"home without a life", true, 0, 4, 0, true}}) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        w.InstallBuild(8, kLevel);
        w.Store("Level", 3);
        w.Store("levelnumber", 3);
        w.Open(4);
        // Set on the live object once the scene is open, so that each case starts from its own
        // count.
        w.lives()->currentLives = c.lives;
        if (c.home) {
            w.Press("Pause");
            w.Press("Home");
            w.Press("HomeAndLoseLife");
            // Time runs again after the home press even when it is refused for want of a life.
            EXPECT_EQ(w.engine.timeScale(), 1.0f);
        } else {
            w.Press("Restart");
            w.Press("ConfirmRestart");
        }
        // One more frame, since the objects of a newly loaded scene start in the frame after the
        // load.
        w.Frame();
        EXPECT_EQ(w.Scene(), c.scene);
        EXPECT_EQ(w.lives()->currentLives, c.livesLeft);
        EXPECT_EQ(LevelWorld::Stored("Level"), 3);
        EXPECT_EQ(LevelWorld::Stored("levelnumber"), 3);
        if (c.panelStaysOpen) {
            // Object returns active objects only, so a result means that the panel is still
            // showing.
            EXPECT_TRUE(w.Object(c.home ? "HomePanel" : "RestartPanel"));
        }
        // Each leaving asks for an interstitial first.
        EXPECT_GE(w.log.Count("<b><color=green>QEV >> Max:Interstial Not Available</color></b>"), 1);
    }
}

TEST(LifePanels, ClosingAPanelCostsNothing) {
    LevelWorld w;
    w.Load(kLevel);
    w.Press("Restart");
    EXPECT_TRUE(w.hud()->RestartPanel->activeSelf());
    w.Press("CloseRestart");
    EXPECT_FALSE(w.hud()->RestartPanel->activeSelf());
    w.Press("Pause");
    w.Press("Home");
    EXPECT_TRUE(w.hud()->HomePanel->activeSelf());
    w.Press("CloseHome");
    EXPECT_FALSE(w.hud()->HomePanel->activeSelf());
    // Five is the count this world starts with, so opening and closing both panels took nothing.
    EXPECT_EQ(w.lives()->currentLives, 5);
}

TEST(WinPanel, NextAddsTenGemsAndTheDoubleTwentyAfterItsVideoBothBeforeTheNextLevel) {
    struct Case {
        const char* name;
        bool doubled, granted;
        int gems, scene;
    };
    for (Case c : {Case{"next", false, false, 10, 5}, Case{"double, video watched", true, true, 20, 5},
                   Case{"double, video not watched", true, false, 0, 4}}) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        w.InstallBuild(8, kLevel);
        // The win panel's road loads the scene after this counter, so 4 leads to scene 5, which
        // the build of eight contains.
        w.Store("Level", 4); // as the win left it
        w.Open(4);
        // The panel is switched on by hand instead of playing the level to its win.
        w.hud()->WinPanel->SetActive(true);
        w.Press(c.doubled ? "DoubleReward" : "NextLevel");
        if (c.doubled) {
            // The press on the double only starts the video; the scene must not change before the
            // outcome arrives.
            EXPECT_EQ(w.Scene(), 4);
            if (c.granted)
                w.GrantReward();
            else
                w.WithholdReward();
            w.Frame();
        }
        // The doubled reward is 20 in total, not 20 on top of the plain 10. A video that was not
        // watched pays nothing, not even the 10.
        EXPECT_EQ(LevelWorld::Stored("Currency", 0), c.gems);
        EXPECT_EQ(w.Scene(), c.scene);
        // The key is missing at first and reads as 1, so moving on gives 2 and staying leaves 1.
        EXPECT_EQ(LevelWorld::Stored("levelnumber"), c.scene == 5 ? 2 : 1);
        if (c.scene == 4) {
            EXPECT_TRUE(w.hud()->WinPanel->activeSelf());
        }
    }
}
