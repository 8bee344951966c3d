// The boot scene: the splash that opens the game and hands over to the menu.
//
// Still to come: the app-open ad from the second launch on. What is here raises "Session" and
// loads the menu in the background after the splash time, with a loading bar that fills over
// the splash and the load.
#pragma once
#include <memory>

#include "platform/Engine.h"
#include "platform/UI.h"

namespace scenes {

class SplashLoader : public eng::Component {
  public:
    float splashSeconds = 8;
    eng::Image* bar = nullptr; // horizontal fill

  protected:
    void Start() override;
    void Update() override;

  private:
    eng::Routine LoadMenu();
    std::shared_ptr<eng::AsyncOperation> load_;
    double started_ = 0;
};

void BuildBootScene(eng::Engine& engine);

} // namespace scenes
