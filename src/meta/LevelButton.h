// LevelButton: one button of the main menu's row of levels, in one of three looks: complete
// (its star fill), current or locked.
#pragma once
#include "platform/Engine.h"
#include "platform/UI.h"

class LevelButton : public eng::Component {
  public:
    eng::Image* current = nullptr;
    eng::Image* locked = nullptr;
    eng::Image* starfill = nullptr;

  private:
    eng::Button* btn = nullptr; // looked up at start; nothing else uses it

  public:
    void SetComplete();
    void SetCurrent();
    void SetLocked();

  protected:
    void Start() override;

  private:
    void Show(eng::Image* only);
};
