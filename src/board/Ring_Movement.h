// One ring: its colour (and true colour while hidden), its slot, and its flight between poles.
#pragma once
#include <memory>

#include "board/ColourEnum.h"
#include "platform/Components.h"
#include "platform/Engine.h"

class PoleScript;

class Ring_Movement : public eng::Component {
  public:
    ColourEnum Colour = ColourEnum::Red;
    ColourEnum SecondColourEnum = ColourEnum::Red;

  private:
    eng::Vec3 PolePos;

  public:
    float JumpingPower = 0.5f;
    float rotaionAngle = 180;
    eng::GameObject* SecondPole = nullptr;
    eng::GameObject* SparklingFx = nullptr;
    eng::GameObject* QuestainMark = nullptr;
    eng::GameObject* child = nullptr; // the visible mesh
    std::shared_ptr<eng::Material> OriginalColour;
    bool BLACKRING = false;
    eng::GameObject* ChildPolePosition = nullptr; // the slot the ring rests in or heads to

    eng::Routine MoveRings(eng::GameObject* poleToMove, eng::GameObject* startPole);
    eng::Routine PerformJump(PoleScript* targetPoleScript);

  protected:
    void Awake() override;
};
