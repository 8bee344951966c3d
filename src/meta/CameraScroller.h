// CameraScroller: drag scrolling of the level map's camera rig. A finger dragged down the screen
// lifts the camera (up to maxDistance above where it started) to show the platforms ahead; when
// no finger is on the screen the camera springs back in 0.5 s.
#pragma once
#include "platform/Engine.h"

class CameraScroller : public eng::Component {
  public:
    eng::GameObject* virtualCamera = nullptr; // the camera rig; scrolling moves its position
    eng::GameObject* player = nullptr;        // not used
    float scrollSpeed = 0.5f;
    float maxDistance = 5;

  private:
    float originalYPosition = 0;
    bool isMovingBack = false;

  protected:
    void Start() override;
    void Update() override;
};
