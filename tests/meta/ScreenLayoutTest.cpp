// The lives-and-gems UI and the menu on phone screens of several shapes: every control on the
// screen and inside its parent, and no two buttons of one parent that show at once on top of each
// other (pictures layered on purpose — a glow behind an icon, a bar over its track — and the
// alternative looks of one place, of which one shows at a time, may overlap).
#include "LivesWorld.h"
#include "scenes/MenuScene.h"

namespace {

bool FillsParent(const eng::UIRect& r) {
    return r.anchorMin.x == 0 && r.anchorMin.y == 0 && r.anchorMax.x == 1 && r.anchorMax.y == 1;
}
bool Inside(const eng::Rect& in, const eng::Rect& out) {
    const float slack = 0.5f;
    return in.x >= out.x - slack && in.y >= out.y - slack && in.x + in.w <= out.x + out.w + slack &&
           in.y + in.h <= out.y + out.h + slack;
}
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Checks one object's children, then theirs, inactive ones included (panels open later).
void CheckTree(eng::GameObject* o, eng::Vec2 screen) {
    const eng::Rect whole{0, 0, screen.x, screen.y};
    std::vector<std::pair<eng::GameObject*, eng::Rect>> placed;
    for (eng::GameObject* c : o->children()) {
        CheckTree(c, screen);
        auto* r = c->GetComponent<eng::UIRect>();
        if (!r) continue;
        const eng::Rect rect = r->ScreenRect(screen);
        EXPECT_TRUE(Inside(rect, whole))
            << c->name << " leaves a " << screen.x << "x" << screen.y << " screen";
        if (auto* pr = o->GetComponent<eng::UIRect>()) {
            EXPECT_TRUE(Inside(rect, pr->ScreenRect(screen))) << c->name << " leaves " << o->name;
        }
        if (!FillsParent(*r) && c->activeSelf() && c->GetComponent<eng::Button>())
            placed.push_back({c, rect});
    }
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t k = i + 1; k < placed.size(); ++k)
            EXPECT_FALSE(Overlap(placed[i].second, placed[k].second))
                << placed[i].first->name << " and " << placed[k].first->name << " in " << o->name << " on "
                << screen.x << "x" << screen.y;
}

} // namespace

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
