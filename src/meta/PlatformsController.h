// PlatformsController: one group of the level map's platforms, in map order.
#pragma once
#include <vector>

#include "platform/Engine.h"

class Platform;

class PlatformsController : public eng::Component {
  public:
    std::vector<Platform*> childPlatforms;
};
