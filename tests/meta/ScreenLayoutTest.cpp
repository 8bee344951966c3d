// The lives-and-gems UI and the menu on phone screens of several shapes: every control on the
// screen and inside its parent, and no two buttons of one parent that show at once on top of each
// other (pictures layered on purpose — a glow behind an icon, a bar over its track — and the
// alternative looks of one place, of which one shows at a time, may overlap).
#include "ScreenLayout.h"
#include "LivesWorld.h"
#include "scenes/MenuScene.h"

using test::CheckTree;

using LayoutTest = test::LivesTest;

TEST_F(LayoutTest, TheLivesUiAndTheMenuFitPhoneScreensOfEveryShape) {
    run->world.engine.SetBuildScenes({{"Boot", nullptr}, MainMenuScene()});
    run->world.engine.LoadScene(1);
    run->world.Frame();
    for (eng::Vec2 screen :
         {eng::Vec2{1080, 1920}, eng::Vec2{1170, 2532}, eng::Vec2{720, 1280}, eng::Vec2{1536, 2048}})
        for (const char* root : {"LifeSystem", "MainMenu"}) {
            eng::GameObject* o = run->world.engine.Find(root);
            ASSERT_NE(o, nullptr) << root;
            CheckTree(o, screen);
        }
}
