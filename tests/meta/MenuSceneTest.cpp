// The main menu: the play button's interstitial request, level choice and no-life panel, what the
// menu keeps when it is visited again, the shop and track buttons with the open-reward count, the
// level buttons, and the boot scene's hand-over with "Session" and the app-open request.
#include "scenes/MenuScene.h"
#include "LivesWorld.h"
#include "meta/LevelButton.h"
#include "meta/LevelSelectionManager.h"
#include "meta/StartScreen.h"
#include "save/PlayerPrefsManager.h"

namespace {

// The first test compares this with a whole log line by equality, so the markup, spacing and
// spelling must match the logged text to the letter.
const char* kNotAvailable = "<b><color=green>QEV >> Max:Interstial Not Available</color></b>";

// A build of `scenes` scenes: boot, the menu, then level scenes that note their loads.
struct MenuTest : test::LivesTest {
    // Holds build indices in the order of loading, not level numbers: the scene named "Level1"
    // sits at index 2, so playing it adds a 2.
    std::vector<int> levelsLoaded;

    // `scenes` counts the boot scene and the menu too, so 30 gives level scenes at indices 2 to
    // 29, named "Level1" to "Level28". Call it before OpenMenu, which loads by index, and again
    // after a restart, because the list belongs to the current run's engine.
    void UseBuild(int scenes) {
        std::vector<eng::SceneInfo> list{{"Boot", nullptr}, MainMenuScene()};
        for (int i = 2; i < scenes; ++i)
            list.push_back(
                {"Level" + std::to_string(i - 1), [this, i](eng::Engine&) { levelsLoaded.push_back(i); }});
        // Replaces the two scenes that the LivesRun constructor registered, so index 1 now means
        // the menu.
        run->world.engine.SetBuildScenes(std::move(list));
    }
    // The frame runs the starts, so the stored level, lives and due time that a test relies on
    // must be written before this call.
    void OpenMenu() {
        run->world.engine.LoadScene(1);
        run->world.Frame();
    }
    // Tap runs a frame after the click, so the effects of the press can be checked as soon as this
    // returns. It needs the menu to be open, since it fails on a null or inactive button.
    void PressPlay() { run->Tap(run->world.engine.Find("PlayButton")); }
};

} // namespace

// A level's scene sits one index above its number, because boot and the menu take indices 0 and 1
// and levels count from 1. Stored level 12 therefore loads index 13.
TEST_F(MenuTest, PlayAsksForAnInterstitialThenLoadsTheStoredLevel) {
    UseBuild(30);
    run->store.SetInt(PlayerPrefsManager::Level, 12);
    OpenMenu();
    // Created after the menu has opened, so that the first recorded line comes from the press and
    // not from the start.
    eng::LogRecorder log;
    PressPlay();
    ASSERT_GE(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, kNotAvailable);
    EXPECT_TRUE(log.Contains("Loading Level ; 13"));
    EXPECT_EQ(levelsLoaded, std::vector<int>{13});
    EXPECT_EQ(run->world.engine.activeScene().buildIndex, 13);
    EXPECT_EQ(run->audio.played, std::vector<std::string>{lifesystem_view::kClickClip});
}

// With no level stored the menu must act as if level 1 were, which is index 2.
TEST_F(MenuTest, AFreshStorePlaysTheFirstLevel) {
    UseBuild(8);
    OpenMenu();
    PressPlay();
    EXPECT_EQ(levelsLoaded, std::vector<int>{2});
}

// Stored level 29 would need index 30, but a build of 30 scenes ends at index 29, so the menu has
// to draw a level instead. The accepted indices are 6 to 28, that is levels 5 to 27.
TEST_F(MenuTest, PastTheLastLevelSceneEveryPlayPicksARandomLevelFromFiveOn) {
    UseBuild(30);
    run->store.SetInt(PlayerPrefsManager::Level, 29);
    // The draw is random, so one press could land in range by luck; twenty make a wrong bound
    // likely to show. The menu is opened anew each time because a press leaves it for a level
    // scene.
    for (int press = 0; press < 20; ++press) {
        OpenMenu();
        eng::LogRecorder log;
        PressPlay();
        EXPECT_TRUE(log.Contains("TRYING NEW LEVEL28"));
        ASSERT_EQ(levelsLoaded.size(), size_t(press + 1));
        EXPECT_GE(levelsLoaded.back(), 1 + 5);
        EXPECT_LE(levelsLoaded.back(), 1 + 27);
        // The default of -1 keeps a missing key from passing as a stored value.
        EXPECT_EQ(run->store.GetInt(PlayerPrefsManager::Level, -1), 29); // not stored
    }
}

TEST_F(MenuTest, WithNoLifeLeftPlayOpensTheLivesPanelAndLoadsNothing) {
    UseBuild(30);
    run->store.SetInt("Lives", 0);
    run->store.SetString("NextLifeTime", run->DueIn(600)); // a missing due time would be due now
    OpenMenu();
    eng::LogRecorder log;
    PressPlay();
    // The interstitial is requested even though no level follows, so the request must come before
    // or apart from the check for lives.
    EXPECT_EQ(log.Count(kNotAvailable), 1);
    EXPECT_TRUE(levelsLoaded.empty());
    EXPECT_EQ(run->world.engine.activeScene().name, "MainMenu");
    EXPECT_TRUE(LifeSystem::instance->GetMoreLifePanel->activeSelf());
}

// The menu's builder runs twice here while the LifeSystem and the AdManager outlive the scene
// change. The second build must reuse them, and the menu must switch the lives display back on
// after a level has hidden it.
TEST_F(MenuTest, VisitingTheMenuAgainKeepsOneLifeSystemAndOneCoordinatorAndShowsTheDisplay) {
    UseBuild(30);
    OpenMenu();
    LifeSystem* kept = LifeSystem::instance;
    AdManager* coordinator = AdManager::instance;
    PressPlay();
    kept->Holder->SetActive(false); // as a level does when it starts
    run->world.Frame();
    OpenMenu();
    run->world.Frame();
    EXPECT_EQ(LifeSystem::instance, kept);
    EXPECT_EQ(AdManager::instance, coordinator);
    // The instance pointers alone would not reveal a second object left in the scene, so the
    // objects are counted as well.
    EXPECT_EQ(run->world.engine.FindObjectsOfType<LifeSystem>().size(), 1u);
    EXPECT_EQ(run->world.engine.FindObjectsOfType<AdManager>().size(), 1u);
    EXPECT_TRUE(kept->Holder->activeSelf());
    EXPECT_EQ(kept->currentLives, 5);
}

namespace {

// A reward track as the menu sees it: its items, the claimed ones and its video-reward event.
struct FakeTrack {
    // The open count is items minus claimed: 4 - 1 = 3 at first, and 2 after one reward by video.
    int items = 4, claimed = 1, opened = 0;
    std::vector<std::function<void()>> handlers;
    // The claim is counted before the handlers run, so a handler that recounts sees the new total.
    void RewardByVideo() {
        ++claimed;
        for (auto& h : handlers)
            if (h) h();
    }
    // The functions keep a pointer to this fake, so it must stay alive and in place for as long as
    // the menu may call them.
    RewardTrackLink Link() {
        RewardTrackLink link;
        link.itemCount = [this] { return items; };
        link.totalRewardsClaimed = [this] { return claimed; };
        link.OpenDailyRewards = [this] { ++opened; };
        link.subscribe = [this](std::function<void()> h) {
            handlers.push_back(std::move(h));
            const size_t at = handlers.size() - 1;
            // Empties the slot instead of erasing it, so the positions held by other subscribers
            // stay valid and a test can see that the handler was taken off.
            return std::function<void()>([this, at] { handlers[at] = nullptr; });
        };
        return link;
    }
};

struct TrackTest : MenuTest {
    FakeTrack track;
    // The link is put in after the menu is built but before its first frame, so the menu's start
    // already works with the fake. "Level1" is an empty scene that gives the test somewhere to go
    // when it leaves the menu.
    void UseTrack() {
        std::vector<eng::SceneInfo> list{{"Boot", nullptr},
                                         {kMainMenuSceneName,
                                          [this](eng::Engine& e) {
                                              BuildMainMenuScene(e);
                                              e.FindObjectOfType<LevelSelectionManager>()->dailyRewardSystem =
                                                  track.Link();
                                          }},
                                         {"Level1", nullptr}};
        run->world.engine.SetBuildScenes(std::move(list));
    }
    std::string badge() {
        return run->world.engine.FindObjectOfType<LevelSelectionManager>()->DailyRewardItemsText->text;
    }
};

} // namespace

// The first frame and 1.98 s stop just short of the two-second mark, and 0.04 s more passes it.
// The count and the banner call must both fall within that gap.
TEST_F(TrackTest, TheOpenRewardCountShowsTwoSecondsAfterTheStartAndAfterEachRewardByVideo) {
    UseTrack();
    AdManager::_isInitialized = false; // the banner's show call is then logged
    OpenMenu();
    eng::LogRecorder log;
    run->world.Run(1.98);
    EXPECT_EQ(badge(), "0");
    EXPECT_FALSE(log.Contains("<b><color=green>QEV >> Admob:SmallBanner:ShowCall</color></b>"));
    run->world.Run(0.04);
    EXPECT_EQ(badge(), "3");
    EXPECT_TRUE(log.Contains("<b><color=green>QEV >> Admob:SmallBanner:ShowCall</color></b>"));
    // No frame runs between the reward and the check, so the handler itself must update the text.
    track.RewardByVideo();
    EXPECT_EQ(badge(), "2");
    // The track opens from its button; leaving the menu takes the handler off the event.
    run->Tap(run->world.engine.Find("TrackButton"));
    EXPECT_EQ(track.opened, 1);
    run->world.engine.LoadScene(2);
    run->world.Frame();
    ASSERT_EQ(track.handlers.size(), 1u);
    EXPECT_EQ(track.handlers[0], nullptr);
    // The flag is static and outlasts the test, so it is cleared for those that follow.
    AdManager::_isInitialized.reset();
}

TEST_F(MenuTest, TheMenuCountsTheTracksOpenItemsAndOpensItsShopInPlaceOfTheMenu) {
    UseBuild(8);
    OpenMenu();
    run->world.Run(2.1);
    EXPECT_EQ(run->world.engine.FindObjectOfType<LevelSelectionManager>()->DailyRewardItemsText->text, "4");
    run->Tap(run->world.engine.Find("ShopButton"));
    EXPECT_EQ(run->world.engine.Find("MenuPanel"), nullptr);
    EXPECT_NE(run->world.engine.Find("ShopPanel"), nullptr);
    EXPECT_EQ(run->audio.played, (std::vector<std::string>{lifesystem_view::kClickClip}));
}

TEST_F(MenuTest, TheShopOpensInPlaceOfTheMenuAndClosesBackToIt) {
    // The scene builder writes this local through a reference, which holds because the scene is
    // built during OpenMenu, inside this test.
    eng::GameObject* shop = nullptr;
    std::vector<eng::SceneInfo> list{{"Boot", nullptr},
                                     {kMainMenuSceneName, [&shop](eng::Engine& e) {
                                          BuildMainMenuScene(e);
                                          shop = e.CreateObject("ShopPanel");
                                          shop->SetActive(false);
                                          e.FindObjectOfType<LevelSelectionManager>()->ShopPanel = shop;
                                      }}};
    run->world.engine.SetBuildScenes(std::move(list));
    OpenMenu();
    auto* menu = run->world.engine.FindObjectOfType<LevelSelectionManager>();
    menu->OpenShop();
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_FALSE(menu->MenuPanel->activeSelf());
    menu->CloseShop();
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_TRUE(menu->MenuPanel->activeSelf());
}

// With level 3 stored, buttons 1 and 2 are complete, 3 is current, and 4 and 5 are locked. A
// button's place in `levelButtons` decides its level, so they are added in order.
TEST_F(MenuTest, LevelButtonsShowTheProgressAndThePlayButtonItsLevel) {
    std::vector<LevelButton*> buttons;
    std::vector<eng::SceneInfo> list{
        {"Boot", nullptr}, {kMainMenuSceneName, [&buttons](eng::Engine& e) {
                                BuildMainMenuScene(e);
                                auto* menu = e.FindObjectOfType<LevelSelectionManager>();
                                for (int k = 1; k <= 5; ++k) {
                                    eng::GameObject* o = e.CreateObject("Level" + std::to_string(k));
                                    auto* b = o->AddComponent<LevelButton>();
                                    for (eng::Image** look : {&b->current, &b->locked, &b->starfill})
                                        *look = e.CreateObject("Look", o)->AddComponent<eng::Image>();
                                    menu->levelButtons.push_back(b);
                                    buttons.push_back(b);
                                }
                            }}};
    for (int i = 2; i < 30; ++i)
        list.push_back({"Level", nullptr});
    run->world.engine.SetBuildScenes(std::move(list));
    run->store.SetInt(PlayerPrefsManager::Level, 3);
    OpenMenu();
    // Joins the names of all looks that show, so two at once give a text such as "completecurrent"
    // and fail the comparison.
    auto shows = [](LevelButton* b) {
        return std::string(b->starfill->gameObject()->activeSelf() ? "complete" : "") +
               (b->current->gameObject()->activeSelf() ? "current" : "") +
               (b->locked->gameObject()->activeSelf() ? "locked" : "");
    };
    const std::vector<std::string> expected{"complete", "complete", "current", "locked", "locked"};
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(shows(buttons[i]), expected[i]) << i;
    eng::GameObject* label = run->world.engine.Find("PlayButton")->FindChild("Label");
    EXPECT_EQ(label->GetComponent<eng::Text>()->text, "LEVEL 3");
}

namespace {

// The boot scene's StartScreen with nothing else: 8 s, then the menu in the background.
struct BootTest : test::LivesTest {
    std::vector<eng::SceneInfo> Build() {
        return {{"Boot",
                 [](eng::Engine& e) {
                     if (!AdManager::instance) BuildAdManager(e);
                     e.CreateObject("Splash")->AddComponent<StartScreen>();
                 }},
                {kMainMenuSceneName, [](eng::Engine& e) { e.CreateObject("Menu"); }}};
    }
    // One launch: the boot scene until the menu has taken over.
    void Launch(eng::LogRecorder& log) {
        run->world.engine.SetBuildScenes(Build());
        run->world.engine.LoadScene(0);
        // Stops just before the 8 s wait ends; the further 0.2 s leaves time for the background
        // load to finish and the menu to take over.
        run->world.Run(7.99);
        EXPECT_EQ(run->store.GetInt("Session", 0), session) << "not before 8 s";
        run->world.Run(0.2);
        EXPECT_EQ(run->world.engine.activeScene().name, kMainMenuSceneName);
        ++session;
        EXPECT_EQ(run->store.GetInt("Session", -1), session);
        (void)log;
    }
    // Launches expected so far. It lives in the fixture, as the saved storage does, so both carry
    // over a Restart.
    int session = 0;
};

} // namespace

// The second launch shares the first one's storage and so finds "Session" at 1, which is what
// makes it ask for the ad. Launch registers the scenes itself because Restart creates a new
// engine.
TEST_F(BootTest, TheFirstLaunchAsksForNoAppOpenAdAndEveryLaterOneDoes) {
    const char* showCall = "<b><color=green>QEV >> Admob:AppOpen:ShowCall</color></b>";
    AdManager::_isInitialized = false; // a started network logs the show call
    {
        eng::LogRecorder log;
        Launch(log);
        EXPECT_FALSE(log.Contains(showCall));
    }
    Restart(60);
    AdManager::_isInitialized = false;
    {
        eng::LogRecorder log;
        Launch(log);
        EXPECT_EQ(log.Count(showCall), 1);
    }
    AdManager::_isInitialized.reset();
}
