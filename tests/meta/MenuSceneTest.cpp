// The minimal main menu: the play button's interstitial request, level choice and no-life panel,
// and what the menu keeps when it is visited again.
#include "scenes/MenuScene.h"
#include "LivesWorld.h"
#include "meta/LevelSelectionManager.h"
#include "save/PlayerPrefsManager.h"

namespace {

const char* kNotAvailable = "<b><color=green>QEV >> Max:Interstial Not Available</color></b>";

// A build of `scenes` scenes: boot, the menu, then level scenes that note their loads.
struct MenuTest : test::LivesTest {
    std::vector<int> levelsLoaded;

    void UseBuild(int scenes) {
        std::vector<eng::SceneInfo> list{{"Boot", nullptr}, MainMenuScene()};
        for (int i = 2; i < scenes; ++i)
            list.push_back(
                {"Level" + std::to_string(i - 1), [this, i](eng::Engine&) { levelsLoaded.push_back(i); }});
        run->world.engine.SetBuildScenes(std::move(list));
    }
    void OpenMenu() {
        run->world.engine.LoadScene(1);
        run->world.Frame();
    }
    void PressPlay() { run->Tap(run->world.engine.Find("PlayButton")); }
};

} // namespace

TEST_F(MenuTest, PlayAsksForAnInterstitialThenLoadsTheStoredLevel) {
    UseBuild(30);
    run->store.SetInt(PlayerPrefsManager::Level, 12);
    OpenMenu();
    eng::LogRecorder log;
    PressPlay();
    ASSERT_GE(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, kNotAvailable);
    EXPECT_TRUE(log.Contains("Loading Level ; 13"));
    EXPECT_EQ(levelsLoaded, std::vector<int>{13});
    EXPECT_EQ(run->world.engine.activeScene().buildIndex, 13);
    EXPECT_EQ(run->audio.played, std::vector<std::string>{lifesystem_view::kClickClip});
}

TEST_F(MenuTest, AFreshStorePlaysTheFirstLevel) {
    UseBuild(8);
    OpenMenu();
    PressPlay();
    EXPECT_EQ(levelsLoaded, std::vector<int>{2});
}

TEST_F(MenuTest, PastTheLastLevelSceneEveryPlayPicksARandomLevelFromFiveOn) {
    UseBuild(30);
    run->store.SetInt(PlayerPrefsManager::Level, 29);
    for (int press = 0; press < 20; ++press) {
        OpenMenu();
        eng::LogRecorder log;
        PressPlay();
        EXPECT_TRUE(log.Contains("TRYING NEW LEVEL28"));
        ASSERT_EQ(levelsLoaded.size(), size_t(press + 1));
        EXPECT_GE(levelsLoaded.back(), 1 + 5);
        EXPECT_LE(levelsLoaded.back(), 1 + 27);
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
    EXPECT_EQ(log.Count(kNotAvailable), 1);
    EXPECT_TRUE(levelsLoaded.empty());
    EXPECT_EQ(run->world.engine.activeScene().name, "MainMenu");
    EXPECT_TRUE(LifeSystem::instance->GetMoreLifePanel->activeSelf());
}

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
    EXPECT_EQ(run->world.engine.FindObjectsOfType<LifeSystem>().size(), 1u);
    EXPECT_EQ(run->world.engine.FindObjectsOfType<AdManager>().size(), 1u);
    EXPECT_TRUE(kept->Holder->activeSelf());
    EXPECT_EQ(kept->currentLives, 5);
}
