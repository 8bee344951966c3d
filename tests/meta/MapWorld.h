// A test world for the menu scene: the lives world with the real menu scene in a build of
// `scenes` scenes (boot, the menu, then level scenes that note their loads) and the map's tick.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "LivesWorld.h"
#include "meta/LevelMapController.h"
#include "meta/LevelSelectionManager.h"
#include "meta/Platform.h"
#include "meta/PlayerRingController.h"
#include "scenes/MenuScene.h"

namespace test {

struct MenuWorld : LivesTest {
    std::vector<int> levelsLoaded;
    // Runs on the menu's objects right after the scene is built, before anything starts.
    std::function<void(eng::Engine&)> afterBuild;

    eng::Engine& engine() { return run->world.engine; }

    void UseBuild(int scenes) {
        engine().RegisterClip({"tickSound", 44100, {0}});
        std::vector<eng::SceneInfo> list{{"Boot", nullptr}, {kMainMenuSceneName, [this](eng::Engine& e) {
                                                                 BuildMainMenuScene(e);
                                                                 if (afterBuild) afterBuild(e);
                                                             }}};
        for (int i = 2; i < scenes; ++i)
            list.push_back(
                {"Level" + std::to_string(i - 1), [this, i](eng::Engine&) { levelsLoaded.push_back(i); }});
        engine().SetBuildScenes(std::move(list));
    }
    // Loads the menu and runs its first frame (every start).
    void OpenMenu() {
        engine().LoadScene(1);
        run->world.Frame();
    }
    void PressPlay() { run->Tap(engine().Find("PlayButton")); }

    LevelMapController& map() { return *engine().FindObjectOfType<LevelMapController>(); }
    LevelSelectionManager& menu() { return *engine().FindObjectOfType<LevelSelectionManager>(); }
    eng::GameObject* token() { return map().playerRing->gameObject(); }
    Platform* platform(int k) { // 1-based, in scene order (whether or not the map listed it)
        return engine().Find("Platform " + std::to_string(k))->GetComponent<Platform>();
    }
    int ticks() const {
        int n = 0;
        for (const auto& s : run->audio.played)
            n += s == "tickSound";
        return n;
    }
};

} // namespace test
