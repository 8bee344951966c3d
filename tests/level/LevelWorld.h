// A level scene in a test world with its screen controls: presses on buttons through the
// engine's input, reward outcomes delivered on the frame loop, and build lists of any size.
#pragma once
#include <string>
#include <vector>

#include "../board/BoardWorld.h"
#include "ads/AdManager.h"
#include "meta/LifeSystem.h"
#include "platform/PlayerPrefs.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "scenes/MenuScene.h"

namespace test {

class LevelWorld : public BoardWorld {
  public:
    // A build of `count` scenes: 0 an empty boot scene, 1 the menu, every later one a level
    // scene of `levelJson`.
    void InstallBuild(int count, const std::string& levelJson) {
        LevelParseResult parsed = ParseLevel(levelJson, "test.json");
        ASSERT_TRUE(parsed.ok()) << parsed.error.message();
        auto level = std::make_shared<LevelDefinition>(*parsed.level);
        std::vector<eng::SceneInfo> list;
        list.push_back({"Boot", [](eng::Engine&) {}});
        list.push_back(MainMenuScene());
        for (int i = 2; i < count; ++i)
            list.push_back({"Level " + std::to_string(i - 1),
                            [level](eng::Engine& e) { scenes::BuildLevelScene(e, *level); }});
        engine.SetBuildScenes(std::move(list));
    }
    // Loads a scene of the build list; its objects start in the frame that follows.
    void Open(int index) {
        engine.LoadScene(index);
        Frame();
    }
    int Scene() const { return engine.activeScene().buildIndex; }

    // The active object of that name.
    eng::GameObject* Object(const std::string& name) {
        for (auto* o : engine.objects())
            if (!o->destroyed() && o->activeInHierarchy() && o->name == name) return o;
        return nullptr;
    }
    // A finger on the button in one frame and off it in the next, where its click comes.
    void Press(const std::string& name) {
        eng::GameObject* o = Object(name);
        ASSERT_TRUE(o && o->GetComponent<eng::Button>()) << "no button " << name;
        eng::Rect r = o->GetComponent<eng::UIRect>()->ScreenRect(engine.screenSize);
        eng::Vec2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        ASSERT_EQ(engine.ButtonAt(at), o->GetComponent<eng::Button>()) << name << " is covered";
        engine.PointerDown(at);
        Frame();
        engine.PointerUp(at);
        Frame();
    }
    // The mediation service's reward events arrive on the frame loop, inside a frame.
    void GrantReward() {
        Deliver([] { AdManager::GrantRewardForTesting(); });
    }
    void WithholdReward() {
        Deliver([] { AdManager::WithholdRewardForTesting(); });
    }

    static int Stored(std::string_view key, int defaultValue = 1) {
        return eng::PlayerPrefs::GetInt(key, defaultValue);
    }
    static void Store(std::string_view key, int value) { eng::PlayerPrefs::SetInt(key, value); }

    SoundManager* hud() { return SoundManager::instance; }
    LevelManager* lm() { return LevelManager::instance; }
    LifeSystem* lives() { return LifeSystem::instance; }
    // The message box's line, or "" when none shows.
    std::string Message() {
        LifeSystem* ls = LifeSystem::instance;
        return ls && ls->messageBox && ls->messageBox->activeSelf() && ls->messageText ? ls->messageText->text
                                                                                       : "";
    }
    static bool BadgeShown(eng::Component* button) { return button->gameObject()->child(0)->activeSelf(); }
    static bool VideoShown(eng::Component* button) { return button->gameObject()->child(1)->activeSelf(); }
    bool TapsOn(int pole) { return Pole(pole)->PoleCollider->enabled(); }
    std::vector<int> PulsesMs() const {
        std::vector<int> ms;
        for (auto& p : haptics.pulses())
            ms.push_back(p.milliseconds);
        return ms;
    }

  private:
    void Deliver(std::function<void()> event) {
        eng::Tween::DelayedCall(0, std::move(event), true);
        Frame();
    }
};

} // namespace test
