// The boot scene: the game's mark, its name and a loading bar that fills over the 8 s before
// the menu scene takes over (StartScreen). In the browser the page's own loading screen looks
// the same and hands over to it where its bar stopped.
#pragma once
#include "meta/StartScreen.h"
#include "platform/Engine.h"
#include "platform/UI.h"

namespace scenes {

// The share of the loading bar that the browser page fills while the game downloads; the boot
// scene fills the rest (web/loader.js keeps the same number).
#ifdef __EMSCRIPTEN__
inline constexpr float kBootBarStart = 0.2f;
#else
inline constexpr float kBootBarStart = 0.0f;
#endif

// Fills the boot scene's bar over the boot time and the background load after it.
class BootLoadingBar : public eng::Component {
  public:
    StartScreen* screen = nullptr;
    eng::Image* bar = nullptr; // horizontal fill

  protected:
    void Start() override;
    void Update() override;

  private:
    double started_ = 0;
};

void BuildBootScene(eng::Engine& engine);

} // namespace scenes
