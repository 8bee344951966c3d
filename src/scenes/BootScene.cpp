// Boot scene.
#include "scenes/BootScene.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "platform/PlayerPrefs.h"
#include "scenes/AdObjects.h"
#include "scenes/GameScenes.h"
#include "scenes/UiBuild.h"

namespace scenes {

void BootLoadingBar::Start() {
    // Sound switched off in an earlier run stays off from the first scene on.
    eng::AudioListener::SetPause(eng::PlayerPrefs::GetInt("isSoundOn", 1) != 1);
    started_ = eng::Time::time();
}

void BootLoadingBar::Update() {
    if (!bar) return;
    // Most of the bar is the boot time; the last part follows the background load.
    const float boot =
        std::clamp(float(eng::Time::time() - started_) / StartScreen::kBootSeconds, 0.0f, 1.0f);
    const eng::AsyncOperation* load = screen ? screen->loading() : nullptr;
    const float own = 0.92f * boot + 0.08f * (load ? load->progress : 0.0f);
    bar->fillAmount = std::max(bar->fillAmount, kBootBarStart + (1 - kBootBarStart) * own);
}

void BuildBootScene(eng::Engine& e) {
    BuildBootAdObjects(e);

    // The layout is mirrored by the page's loading screen (web/loader.js): keep them together.
    auto* canvas = ui::MakeCanvas(e, "SplashCanvas");
    auto* bg = ui::Fill(e, canvas, "Splash");
    ui::AddImage(bg, {0.2f, 0.12f, 0.42f, 1})->raycastTarget = false;
    // Three rings on a short pole standing on its base, the game's mark.
    auto* pole = ui::Rect(e, bg, "Pole", 0.5f, 0.34f, 0, -30, 40, 300);
    ui::AddImage(pole, {0.93f, 0.9f, 0.98f, 1}, "", 20)->raycastTarget = false;
    auto* base = ui::Rect(e, bg, "Base", 0.5f, 0.34f, 0, 136, 420, 44);
    ui::AddImage(base, {0.93f, 0.9f, 0.98f, 1}, "", 22)->raycastTarget = false;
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
    bar->fillAmount = kBootBarStart;
    auto* label = ui::Rect(e, bg, "Loading", 0.5f, 0.64f, 0, 0, 600, 80);
    ui::AddText(label, "Loading...", 54, {1, 1, 1, 0.85f})->bold = false;

    eng::GameObject* splash = e.CreateObject("Splash");
    auto* screen = splash->AddComponent<StartScreen>();
    auto* view = splash->AddComponent<BootLoadingBar>();
    view->screen = screen;
    view->bar = bar;
}

} // namespace scenes
