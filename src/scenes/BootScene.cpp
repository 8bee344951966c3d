// Boot scene.
#include "scenes/BootScene.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "looks/UiStyle.h"
#include "platform/PlayerPrefs.h"
#include "scenes/AdObjects.h"
#include "scenes/GameScenes.h"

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

    // The layout and its colours are mirrored by the page's loading screen (web/loader.js):
    // keep them together. The splash is the game's mark, drawn in its own colours.
    using eng::kit::At;
    eng::kit::Kit kit(e, looks::UiStyle());
    const eng::Color ground{0.2f, 0.12f, 0.42f, 1}, chalk{0.93f, 0.9f, 0.98f, 1};
    eng::GameObject* canvas = kit.MakeCanvas("SplashCanvas");
    eng::GameObject* bg = kit.Picture(canvas, "Splash", eng::kit::Fill(), "", ground)->gameObject();
    // Three rings on a short pole standing on its base.
    kit.Picture(bg, "Pole", At({0.5f, 0.34f}, {0, -30}, {40, 300}), "", chalk, 20);
    kit.Picture(bg, "Base", At({0.5f, 0.34f}, {0, 136}, {420, 44}), "", chalk, 22);
    const eng::Color rings[] = {{0.98f, 0.45f, 0.66f, 1}, {1.0f, 0.8f, 0.3f, 1}, {0.35f, 0.8f, 1.0f, 1}};
    for (int i = 0; i < 3; ++i)
        kit.Picture(bg, "Ring", At({0.5f, 0.34f}, {0, float(i) * 78 - 78}, {300, 64}), "", rings[i], 32);
    kit.Label(bg, "Title", At({0.5f, 0.5f}, {}, {900, 200}), "Ringlet", eng::kit::TextRole::Hero,
              kit.colour().onColour);
    eng::GameObject* track =
        kit.Picture(bg, "LoadingTrack", At({0.5f, 0.6f}, {}, {760, 44}), "", {1, 1, 1, 0.18f}, 22)
            ->gameObject();
    eng::Image* bar =
        kit.Picture(track, "LoadingBar", At({0.5f, 0.5f}, {}, {760, 44}), "", {0.98f, 0.85f, 1.0f, 1}, 22);
    bar->fillMethod = eng::FillMethod::Horizontal;
    bar->fillAmount = kBootBarStart;
    kit.Label(bg, "Loading", At({0.5f, 0.64f}, {}, {600, 80}), "Loading...", eng::kit::TextRole::Heading,
              {1, 1, 1, 0.85f})
        ->bold = false;

    eng::GameObject* splash = e.CreateObject("Splash");
    auto* screen = splash->AddComponent<StartScreen>();
    auto* view = splash->AddComponent<BootLoadingBar>();
    view->screen = screen;
    view->bar = bar;
}

} // namespace scenes
