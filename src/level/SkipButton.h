// The skip button: goes on to the following level scene without winning this one.
#pragma once
#include "platform/Engine.h"

class SkipButton : public eng::Component {
  public:
    // Like LevelManager::NextScene, one step earlier to the random draw and without a pulse.
    void NextScene();
};
