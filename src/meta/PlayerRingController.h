// PlayerRingController: the player's token on the level map. Each visit of the menu it jumps
// from the platform of the level last passed onto the current one, spinning and taking a fresh
// random colour, with a train of small trailing objects jumping after it.
#pragma once
#include <vector>

#include "platform/Components.h"
#include "platform/Engine.h"

class PlayerRingController : public eng::Component {
  public:
    float rotationAmount = 1;               // the token turns to rotationAmount x 180 degrees per jump
    float jumpHeight = 1;                   // height of each hop; also sets how many hops a jump makes
    eng::MeshRenderer* _renderer = nullptr; // the token's renderer; its material colour is randomised
    eng::GameObject* jumpFx = nullptr;      // not used
    std::vector<eng::GameObject*> obj;      // the trailing objects, in the order they follow

    // The journey to `target` (the current platform's anchor); `currentBlastObj` and `scale`
    // are not used. The map starts it as a timed sequence of its own; it is over after 1.2 s.
    eng::Routine MoveRingToNextlevel(eng::GameObject* target, eng::GameObject* currentBlastObj, float scale);

    // Hops of a jump from `from` to `to`: the distance over twice the hop height, rounded up.
    int HopCount(eng::Vec3 from, eng::Vec3 to) const;
    // End angle about z of the spin of a jump from `from` to `to`: to the right (or straight up)
    // turns by -180 x rotationAmount, to the left by +180 x rotationAmount.
    float SpinAngle(eng::Vec3 from, eng::Vec3 to) const;

  private:
    eng::Routine RotateChildern(eng::GameObject* target, float scale);
    void Spin(eng::GameObject* what, eng::Vec3 to);
};
