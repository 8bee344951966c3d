// The board's coordinator: the move in progress, the level's counters, the flight launch,
// pole completion and the win.
#pragma once
#include <vector>

#include "board/RingList.h"
#include "platform/Engine.h"

class LevelManager;
class PoleScript;

class GameManager : public eng::Component {
  public:
    static GameManager* instance;

    float delayBetweenRings = 0.1f;
    eng::GameObject* FirstPole = nullptr;
    RingList MovingRingList = MakeRingList();
    int NumberOfRingsCanBeMoved = 0;
    int NumberOfRingsAvailable = 0;
    int NumberOfColor = 0;
    int NumberOfColorCompleted = 0;
    int NumberOfChildInPole = 4;
    bool Training = false;
    std::vector<eng::GameObject*> FinishedPoleList;
    bool hiidenRings = false;

  private:
    eng::GameObject* levelManagerObject = nullptr;
    LevelManager* levelManager = nullptr;

  public:
    bool Upward = false;

    int RingsNeedToMove();
    void UpdateRingList();
    void RingTransfer(eng::GameObject* Pole, int index);
    eng::Routine PoleCompleted();
    void ShowCelebration();
    void WaveAnimation();
    eng::Routine WaveForSinglePole(PoleScript* poleScript);
    eng::Routine ColorChanging(std::vector<eng::GameObject*> Children);
    void DeactivatePoles();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// A haptic pulse, given only while the level's vibration switch is on.
void VibrateIfOn(int milliseconds);
