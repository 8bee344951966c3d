// The best stars a passed level was won with, in a row of three over its map platform: earned
// stars lit, the others dim. A platform ahead, or a level won without a par, shows none.
#pragma once
#include <vector>

#include "platform/Components.h"
#include "platform/Engine.h"

class Platform;

class PlatformStars : public eng::Component {
  public:
    static constexpr eng::Color kLit{1, 1, 1, 1};
    static constexpr eng::Color kDim{0.42f, 0.4f, 0.58f, 0.85f};

    Platform* platform = nullptr;
    int levelNumber = 0; // the shipped level this platform is passed by (0: none)
    std::vector<eng::Billboard*> stars;

    // The stars shown now (0: the row is hidden).
    int shown() const { return shown_; }

  protected:
    void Update() override;

  private:
    int shown_ = -1;
};
