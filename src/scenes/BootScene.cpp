// Boot scene.
#include "scenes/BootScene.h"

#include "platform/PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "scenes/UiBuild.h"

namespace scenes {

void SplashLoader::Start() { StartCoroutine(LoadMenu()); }

eng::Routine SplashLoader::LoadMenu() {
    co_await eng::WaitForSeconds(splashSeconds);
    eng::PlayerPrefs::SetInt("Session", eng::PlayerPrefs::GetInt("Session", 0) + 1);
    eng::SceneManager::LoadSceneAsync(kMenuSceneIndex);
}

void BuildBootScene(eng::Engine& e) {
    auto* canvas = ui::MakeCanvas(e, "SplashCanvas");
    auto* bg = ui::Fill(e, canvas, "Splash");
    ui::AddImage(bg, {0.2f, 0.15f, 0.45f, 1});
    auto* title = ui::Rect(e, bg, "Title", 0.5f, 0.42f, 0, 0, 900, 200);
    ui::AddText(title, "Ringlet", 160);
    e.CreateObject("Splash")->AddComponent<SplashLoader>();
}

} // namespace scenes
