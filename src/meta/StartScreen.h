// StartScreen: the boot scene. 8 s after it starts it asks for an app-open ad (from the second
// launch on), counts the launch in "Session" and loads the menu scene in the background.
#pragma once
#include <memory>

#include "app/SceneIndices.h"
#include "platform/Engine.h"

class StartScreen : public eng::Component {
  public:
    static constexpr float kBootSeconds = 8;

  private:
    int _sceneToLoad = kMenuSceneIndex;

  public:
    void LoadSceneAsync();

    // The background load once it has begun (for the loading bar), else nullptr.
    const eng::AsyncOperation* loading() const { return operation_.get(); }

  protected:
    void Start() override;

  private:
    eng::Routine LoadAsync();
    std::shared_ptr<eng::AsyncOperation> operation_;
};
