// Boot scene.
#include "scenes/BootScene.h"

#include <algorithm>

#include "platform/PlayerPrefs.h"
#include "scenes/AdObjects.h"
#include "scenes/GameScenes.h"
#include "scenes/UiBuild.h"

namespace scenes {

void SplashLoader::Start() {
    // Sound switched off in an earlier run stays off from the first scene on.
    eng::AudioListener::SetPause(eng::PlayerPrefs::GetInt("isSoundOn", 1) != 1);
    started_ = eng::Time::time();
    StartCoroutine(LoadMenu());
}

void SplashLoader::Update() {
    if (!bar) return;
    // Most of the bar is the splash; the last part follows the background load.
    float splash = splashSeconds > 0 ? float(eng::Time::time() - started_) / splashSeconds : 1.0f;
    float fill = 0.85f * std::clamp(splash, 0.0f, 1.0f) + 0.15f * (load_ ? load_->progress : 0.0f);
    bar->fillAmount = std::max(bar->fillAmount, fill);
}

eng::Routine SplashLoader::LoadMenu() {
    co_await eng::WaitForSeconds(splashSeconds);
    eng::PlayerPrefs::SetInt("Session", eng::PlayerPrefs::GetInt("Session", 0) + 1);
    load_ = eng::SceneManager::LoadSceneAsync(kMenuSceneIndex);
}

void BuildBootScene(eng::Engine& e) {
    BuildBootAdObjects(e);
    auto* canvas = ui::MakeCanvas(e, "SplashCanvas");
    auto* bg = ui::Fill(e, canvas, "Splash");
    ui::AddImage(bg, {0.2f, 0.12f, 0.42f, 1})->raycastTarget = false;
    // Three rings on a short pole, the game's mark.
    const eng::Color rings[] = {{0.98f, 0.45f, 0.66f, 1}, {1.0f, 0.8f, 0.3f, 1}, {0.35f, 0.8f, 1.0f, 1}};
    for (int i = 0; i < 3; ++i) {
        auto* r = ui::Rect(e, bg, "Ring", 0.5f, 0.34f, 0, float(i) * 78 - 78, 300, 64);
        ui::AddImage(r, rings[i], "", 32)->raycastTarget = false;
    }
    auto* title = ui::Rect(e, bg, "Title", 0.5f, 0.5f, 0, 0, 900, 200);
    ui::AddText(title, "Ringlet", 170);
    auto* track = ui::Rect(e, bg, "LoadingTrack", 0.5f, 0.6f, 0, 0, 760, 44);
    ui::AddImage(track, {1, 1, 1, 0.18f}, "", 22)->raycastTarget = false;
    auto* fill = ui::Rect(e, track, "LoadingBar", 0.5f, 0.5f, 0, 0, 760, 44);
    auto* bar = ui::AddImage(fill, {0.98f, 0.85f, 1.0f, 1}, "", 22);
    bar->raycastTarget = false;
    bar->fillMethod = eng::FillMethod::Horizontal;
    bar->fillAmount = 0;
    auto* label = ui::Rect(e, bg, "Loading", 0.5f, 0.64f, 0, 0, 600, 80);
    ui::AddText(label, "Loading...", 54, {1, 1, 1, 0.85f})->bold = false;
    auto* loader = e.CreateObject("Splash")->AddComponent<SplashLoader>();
    loader->bar = bar;
}

} // namespace scenes
