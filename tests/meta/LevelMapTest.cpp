// The level map at the menu's start: numbering and looks from the stored level, the reward
// object, the token's journey and train, the map's shift and "mapY", drag scrolling, and the
// top of the map past its numbered part.
#include <cmath>
#include <set>

#include "MapWorld.h"
#include "meta/CameraScroller.h"
#include "meta/PlatformsController.h"
#include "platform/gfx/Pictures.h"
#include "platform/render/SceneDrawer.h"
#include "save/PlayerPrefsManager.h"
#include "scenes/MenuMap.h"

namespace {

using test::MenuWorld;

eng::Vec3 AnchorOf(Platform* p) {
    return p->BlastObjectTransform()->position();
}

void ExpectNear(eng::Vec3 a, eng::Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct MapTest : MenuWorld {
    void SetUp() override { UseBuild(2 + menu_map::kPlatformCount); } // boot, menu, the shipped levels
    void Level(int L) { run->store.SetInt(PlayerPrefsManager::Level, L); }
};

} // namespace

TEST_F(MapTest, AFirstVisitTicksPlatformOneAndSendsTheTokenToPlatformTwo) {
    eng::LogRecorder log;
    OpenMenu();
    EXPECT_EQ(ticks(), 1);
    EXPECT_TRUE(platform(1)->checkMark->activeSelf());
    EXPECT_FALSE(platform(1)->questionMark->activeSelf());
    EXPECT_EQ(platform(1)->platformMeshRenderer->material, map().completed);
    EXPECT_EQ(platform(2)->platformMeshRenderer->material, map().upcoming);
    EXPECT_FALSE(platform(2)->questionMark->activeSelf());
    EXPECT_FALSE(platform(2)->checkMark->activeSelf());
    EXPECT_EQ(map().platforms.size(), size_t(menu_map::kPlatformCount));
    EXPECT_EQ(platform(7)->_LevelIdx(), "7");
    EXPECT_TRUE(log.Contains("Y Value is0"));
    EXPECT_TRUE(log.Contains(map().blastObjects[0].name));
    // The token stands on platform 1 and lands on platform 2 when the journey is over.
    ExpectNear(token()->position(), AnchorOf(platform(1)));
    run->world.Run(1.25);
    ExpectNear(token()->position(), AnchorOf(platform(2)));
    // Below height 2 the map stays where it is and nothing is stored.
    run->world.Run(1.5);
    EXPECT_FALSE(run->store.HasKey("mapY"));
}

// A passed platform's tick is the round green badge with the white tick over it, as drawn: a
// plain quad with a tick material came out as a flat grey square.
TEST_F(MapTest, APassedPlatformShowsTheRoundGreenTickBadge) {
    Level(3);
    OpenMenu();
    eng::render::SceneDrawer drawer;
    eng::gfx::DrawList list;
    drawer.Build(engine(), list);
    ASSERT_NE(eng::Camera::main, nullptr);
    const eng::Camera& cam = *eng::Camera::main;
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const eng::Vec3 at = cam.WorldToScreenPoint(platform(k)->checkMark->position(), engine().screenSize);
        const eng::gfx::UiItem* disc = nullptr;
        const eng::gfx::UiItem* tick = nullptr;
        for (const eng::gfx::UiItem& u : list.ui) {
            const float cx = u.rect.x + u.rect.w / 2, cy = u.rect.y + u.rect.h / 2;
            if (std::fabs(cx - at.x) > 2 || std::fabs(cy - at.y) > 2) continue;
            if (u.picture == eng::gfx::kNoPicture && u.cornerRadius * 2 >= u.rect.w - 0.5f) disc = &u;
            if (u.picture == eng::gfx::kPicCheck) tick = &u;
        }
        ASSERT_NE(disc, nullptr);
        ASSERT_NE(tick, nullptr);
        EXPECT_GT(disc->rect.w, 12.0f);
        EXPECT_GT(disc->color.g, disc->color.r + 0.3f); // green
        EXPECT_GT(disc->color.g, disc->color.b + 0.3f);
        // No quad of the passed platform's marks is drawn as a mesh any more.
        for (const eng::gfx::MeshDraw& m : list.meshes)
            EXPECT_GT(eng::Distance(m.model.Translation(), platform(k)->checkMark->position()), 0.01f);
    }
    // A level ahead shows no tick.
    EXPECT_FALSE(platform(4)->checkMark->activeSelf());
}

TEST_F(MapTest, StoredLevelThreeTicksThreeInOneFrameAndPutsItsRewardOnPlatformFour) {
    Level(3);
    OpenMenu();
    EXPECT_EQ(ticks(), 3); // all in the menu's first frame
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(platform(k)->platformMeshRenderer->material, map().completed) << k;
        EXPECT_TRUE(platform(k)->checkMark->activeSelf()) << k;
    }
    EXPECT_EQ(platform(4)->platformMeshRenderer->material, map().upcoming);
    for (int k = 5; k <= 8; ++k) {
        Platform* p = platform(k);
        EXPECT_NE(p->platformMeshRenderer->material, map().completed) << k;
        EXPECT_NE(p->platformMeshRenderer->material, map().upcoming) << k;
        EXPECT_TRUE(p->questionMark->activeSelf()) << k;
        EXPECT_FALSE(p->checkMark->activeSelf()) << k;
    }
    eng::GameObject* reward = map().currentBlastObject;
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->name, map().blastObjects[2].name);
    EXPECT_EQ(reward->parent(), platform(4)->BlastObjectTransform());
    EXPECT_EQ(token()->parent(), reward);
    // The current platform's plate swells after 1 s, to 1.2 in 0.5 s.
    eng::GameObject* plate = platform(4)->plateTransform;
    run->world.Run(0.99);
    EXPECT_FLOAT_EQ(plate->localScale.x, 1);
    run->world.Run(0.55);
    EXPECT_NEAR(plate->localScale.y, 1.2f, 1e-4f);
    EXPECT_FLOAT_EQ(platform(3)->plateTransform->localScale.x, 1);
}

TEST_F(MapTest, TheMapShiftsOneDownAfterTheJumpAndStoresItsHeight) {
    // Stored where the current platform (11) lands at height 4: above 2, not above 7.
    const float mapY = 4 - menu_map::PlatformPosition(11).y;
    Level(10);
    run->store.SetFloat("mapY", mapY);
    OpenMenu();
    eng::GameObject* root = map().gameObject();
    EXPECT_FLOAT_EQ(root->position().y, mapY);
    run->world.Run(1.19);
    EXPECT_FLOAT_EQ(root->position().y, mapY);
    EXPECT_FLOAT_EQ(run->store.GetFloat("mapY", 0), mapY);
    run->world.Run(1.1);
    EXPECT_NEAR(root->position().y, mapY - 1, 1e-4f);
    EXPECT_NEAR(run->store.GetFloat("mapY", 0), mapY - 1, 1e-4f);
    // The token moved down with the map: it stands on its platform.
    ExpectNear(token()->position(), AnchorOf(platform(11)));
}

TEST_F(MapTest, ATokenAboveSevenAfterTheJumpLowersTheMapByFiveNotSix) {
    const float mapY = 7.5f - menu_map::PlatformPosition(6).y; // platform 6 lands at 7.5
    Level(5);
    run->store.SetFloat("mapY", mapY);
    OpenMenu();
    run->world.Run(1.21);
    ASSERT_GT(token()->position().y, 7);
    run->world.Run(1.1);
    EXPECT_NEAR(map().gameObject()->position().y, mapY - 5, 1e-4f);
    EXPECT_NEAR(run->store.GetFloat("mapY", 0), mapY - 5, 1e-4f);
}

TEST_F(MapTest, ADragScrollsTheCameraUpWithinItsRangeAndItSpringsBack) {
    OpenMenu();
    eng::GameObject* cam = engine().FindObjectOfType<CameraScroller>()->gameObject();
    const float start = cam->position().y;
    auto frame60 = [this] { engine().Frame(1.0 / 60); };
    const eng::Vec2 at{540, 900};
    engine().PointerDown(at);
    frame60();
    engine().PointerMove(at + eng::Vec2{0, 100}); // 100 pixels down the screen in one frame
    frame60();
    EXPECT_NEAR(cam->position().y - start, 100 * 0.5f / 60, 1e-4f);
    // Dragging up, or holding still, changes nothing.
    engine().PointerMove(at + eng::Vec2{0, 40});
    frame60();
    frame60();
    EXPECT_NEAR(cam->position().y - start, 100 * 0.5f / 60, 1e-4f);
    // However far the finger goes, the camera stops 5 above its start.
    for (int i = 0; i < 30; ++i) {
        engine().PointerMove(at + eng::Vec2{0, 200.0f + 100 * float(i)});
        frame60();
    }
    EXPECT_NEAR(cam->position().y - start, 5, 1e-4f);
    engine().PointerUp(at);
    frame60();
    frame60(); // no touch: the spring back starts
    for (int i = 0; i < 28; ++i)
        frame60();
    EXPECT_GT(cam->position().y - start, 0.001f);
    for (int i = 0; i < 3; ++i)
        frame60();
    EXPECT_FLOAT_EQ(cam->position().y, start);
}

TEST_F(MapTest, AtLevelFiftyTheFirstPageGoesOnWithTheTokenJumpingOntoPlatformFiftyOne) {
    Level(50);
    eng::LogRecorder log;
    OpenMenu();
    EXPECT_EQ(map().mapPage(), 0);
    EXPECT_EQ(map().platforms.size(), size_t(menu_map::kPlatformCount));
    EXPECT_EQ(ticks(), 50);
    EXPECT_EQ(platform(51)->platformMeshRenderer->material, map().upcoming);
    EXPECT_EQ(platform(51)->_LevelIdx(), "51");
    EXPECT_EQ(map().currentBlastObject->name, map().blastObjects[49].name);
    ExpectNear(token()->position(), AnchorOf(platform(50)));
    run->world.Run(1.3f);
    ExpectNear(token()->position(), AnchorOf(platform(51)));
    PressPlay();
    EXPECT_EQ(levelsLoaded, std::vector<int>{51});
}

TEST_F(MapTest, PastTheFirstPageTheMapShowsThePageOfTheCurrentPlatformUpToTheLastLevels) {
    UseBuild(2 + 130); // 130 levels: the last level's current platform is 131
    Level(130);
    eng::LogRecorder log;
    OpenMenu();
    // Pages overlap by one: the third page starts on 119, and holds platforms up to 131 only.
    EXPECT_EQ(map().mapPage(), 2);
    EXPECT_EQ(platform(1)->_LevelIdx(), "119");
    EXPECT_EQ(platform(12)->_LevelIdx(), "130");
    EXPECT_EQ(platform(13)->_LevelIdx(), "131");
    EXPECT_EQ(map().platforms.size(), size_t(13));
    EXPECT_FALSE(map().allPlatforms[1]->childPlatforms[3]->gameObject()->activeSelf()); // platform 14
    EXPECT_EQ(ticks(), 12);
    EXPECT_TRUE(platform(12)->checkMark->activeSelf());
    EXPECT_EQ(platform(13)->platformMeshRenderer->material, map().upcoming);
    EXPECT_EQ(map().currentBlastObject->name,
              map().blastObjects[size_t(129) % map().blastObjects.size()].name);
    EXPECT_TRUE(map().summit->activeSelf());
    ExpectNear(token()->position(), AnchorOf(platform(12)));
    run->world.Run(1.3f);
    ExpectNear(token()->position(), AnchorOf(platform(13)));
    PressPlay();
    EXPECT_EQ(levelsLoaded, std::vector<int>{131});
}

TEST_F(MapTest, AMapWithFewerRewardObjectsThanLevelsStartsAgainFromTheFirst) {
    afterBuild = [](eng::Engine& e) {
        auto* m = e.FindObjectOfType<LevelMapController>();
        m->blastObjects.resize(4);
    };
    Level(6); // entry 5 of four: the second
    eng::LogRecorder log;
    OpenMenu();
    EXPECT_EQ(map().currentBlastObject->name, map().blastObjects[1].name);
}

TEST_F(MapTest, LoadNextLevelLoadsTheCurrentLevelAndPulsesOnlyWithVibrationOn) {
    struct Pulses : eng::HapticsDevice {
        std::vector<int> given;
        void Vibrate(int ms) override { given.push_back(ms); }
    } haptics;
    engine().SetHaptics(&haptics);
    Level(4);
    OpenMenu();
    map().LoadNextLevel();
    run->world.Frame();
    EXPECT_EQ(levelsLoaded, std::vector<int>{5});
    EXPECT_EQ(haptics.given, std::vector<int>{10});
    run->store.SetInt("IsVibrationOn", 0);
    OpenMenu();
    map().LoadNextLevel();
    run->world.Frame();
    EXPECT_EQ(haptics.given, std::vector<int>{10});
    engine().SetHaptics(nullptr);
}

TEST(MapRewards, EveryShippedLevelHasARewardObjectOfItsOwnThatStandsOnItsFirstChild) {
    test::TestWorld world;
    const std::vector<BlastObjectTemplate> rewards = menu_map::RewardObjects();
    ASSERT_GE(rewards.size(), size_t(menu_map::kRewardCount));
    std::set<std::string> names;
    for (const BlastObjectTemplate& t : rewards) {
        EXPECT_TRUE(names.insert(t.name).second) << t.name << " twice";
        eng::GameObject* copy = t.build(world.engine);
        ASSERT_NE(copy, nullptr) << t.name;
        EXPECT_EQ(copy->name, t.name);
        ASSERT_NE(copy->child(0), nullptr) << t.name;
        std::vector<eng::MeshRenderer*> parts;
        copy->GetComponentsInChildren(parts, true);
        EXPECT_GE(parts.size(), 2u) << t.name;
    }
    // The map holds one for each of its platforms but the last, so every numbered level has one.
    EXPECT_GE(rewards.size(), size_t(menu_map::kPlatformCount - 1));
}
