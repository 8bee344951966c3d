// The boot scene: the splash that opens the game and hands over to the menu.
//
// Still to come: the app-open ad from the second launch on and the loading bar. What is
// here raises "Session" and loads the menu in the background after the splash time.
#pragma once
#include "platform/Engine.h"

namespace scenes {

class SplashLoader : public eng::Component {
  public:
    float splashSeconds = 8;

  protected:
    void Start() override;

  private:
    eng::Routine LoadMenu();
};

void BuildBootScene(eng::Engine& engine);

} // namespace scenes
