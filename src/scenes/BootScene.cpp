// Boot scene.
#include "scenes/BootScene.h"

#include <algorithm>
#include <cmath>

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

eng::Vec2 BootMark::RingAt(int k, float t) {
    t = std::fmod(std::max(0.0f, t), kCycleSeconds);
    if (t < kRestSeconds) return {0, 1};
    if (t < kRestSeconds + kLiftSeconds) {
        const float u = (t - kRestSeconds) / kLiftSeconds;
        return {u * kDropHeight * 0.25f, 1 - u};
    }
    const float start = kFirstDrop + float(k) * kDropGap;
    if (t < start) return {kDropHeight, 0};
    const float u = std::min(1.0f, (t - start) / kDropSeconds);
    // A fall that speeds up, then one small bounce on the ring below.
    constexpr float kFall = 0.7f;
    const float up = u < kFall ? kDropHeight * (1 - (u / kFall) * (u / kFall))
                               : kDropHeight * 0.08f * std::sin(3.14159265f * (u - kFall) / (1 - kFall));
    return {up, std::min(1.0f, u * 4)};
}

void BootMark::Start() {
    started_ = eng::Time::time();
    for (eng::GameObject* r : rings) {
        rest_.push_back(r->GetComponent<eng::UIRect>()->anchoredPosition);
        alpha_.push_back(r->GetComponent<eng::Image>()->color.a);
    }
}

void BootMark::Update() {
    const float t = float(eng::Time::time() - started_);
    for (size_t k = 0; k < rings.size() && k < rest_.size(); ++k) {
        const eng::Vec2 at = RingAt(int(k), t);
        // Reference y grows downwards.
        rings[k]->GetComponent<eng::UIRect>()->anchoredPosition = {rest_[k].x, rest_[k].y - at.x};
        rings[k]->GetComponent<eng::Image>()->color.a = alpha_[k] * at.y;
    }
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
    std::vector<eng::GameObject*> ringObjects;
    for (int i = 0; i < 3; ++i)
        ringObjects.push_back(
            kit.Picture(bg, "Ring", At({0.5f, 0.34f}, {0, float(i) * 78 - 78}, {300, 64}), "", rings[i], 32)
                ->gameObject());
    std::reverse(ringObjects.begin(), ringObjects.end()); // bottom first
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
    splash->AddComponent<BootMark>()->rings = std::move(ringObjects);
}

} // namespace scenes
