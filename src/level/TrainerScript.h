// The tutorial's hint marks: when a pole is tapped first, every other pole flashes a tick
// (it would take the ring), a cross (its top colour differs) or "full".
#pragma once
#include <vector>

#include "platform/Engine.h"

class LevelManager;

class TrainerScript : public eng::Component {
  public:
    static TrainerScript* instance;

    LevelManager* levelManager = nullptr;

  private:
    float Time = 1; // how long a mark stays shown
    std::vector<eng::GameObject*> poles;

  public:
    void SignInPole(eng::GameObject* SelectedPole);
    float markTime() const { return Time; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    eng::Routine ActivateAndDeactivate(eng::GameObject* mark);
};
