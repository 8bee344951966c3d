// The board's coordinator: the move in progress, the level's counters, the flight launch,
// pole completion and the win.
#pragma once
#include <vector>

#include "board/BoardHooks.h"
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
    // Never dereferenced here: what the board needs of the level controller comes through `hooks`.
    LevelManager* levelManager = nullptr;

  public:
    bool Upward = false;

    // What the board asks of the level above it; the level scene installs them.
    board::BoardHooks hooks;
    // The hooks of the level's board (empty ones while no board is loaded).
    static const board::BoardHooks& Hooks();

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
