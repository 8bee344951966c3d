// One pole of the board: its ring stack and slots, the tap handler with the lift, return and
// descent, the second tap that launches a move, the transfer into it, hidden rings and blockers.
#pragma once
#include <memory>
#include <vector>

#include "board/RingList.h"
#include "platform/Components.h"
#include "platform/Engine.h"
#include "puzzle/ColourEnum.h"
#include "puzzle/RingRules.h"

class Ring_Movement;

class PoleScript : public eng::Component {
  public:
    int PoleCount = 0;       // capacity: the number of slots
    int FilledPoleCount = 0; // rings on the pole
    int NumberOfRingMoving = 0;
    int numberOfPoleAvailable = 0;
    std::vector<eng::GameObject*> Rings; // bottom first
    eng::GameObject* Top = nullptr;
    std::vector<eng::GameObject*> ChildPolePos; // slots, bottom first
    float HightOffset = 0.2f;
    eng::Vec3 StartingPos; // the lift point

  private:
    eng::Vec3 offset;

  public:
    float Yoffset = 0.2f;
    bool moving = false;
    float Duration = 0.25f;
    bool completed = false;
    eng::GameObject* Tick = nullptr;
    eng::GameObject* Cross = nullptr;
    eng::GameObject* Full = nullptr;
    bool training = false;
    eng::GameObject* Confetti = nullptr;
    eng::GameObject* StarAura = nullptr;

  private:
    bool hiidenRings = false;

  public:
    std::shared_ptr<eng::Material> black;
    bool receving = false;
    int index = 0;
    int receivingCount = 0;
    eng::CapsuleCollider* PoleCollider = nullptr;
    bool CheckReceving = false;
    bool CheckUpward = false;

  private:
    RingList RingReadyToMoveList = MakeRingList();

  public:
    bool isExpanding = false;
    eng::GameObject* FogNewPole = nullptr;
    eng::GameObject* Base = nullptr;
    std::shared_ptr<eng::Material> BaseMaterial;
    bool Blocked = false;
    int blocked_index = -1;
    eng::GameObject* BlockConnectedPole = nullptr;
    eng::GameObject* Block = nullptr;

    // ---- the rules of this pole (pure rules over its ring colours)
    RingList checkRings();
    int CheckAvailable();
    bool CheckWinningCondition();
    void RemoveRings(eng::GameObject* FirstPole, const RingList& list);
    void AddRings(const RingList& RingMooving);
    RingList UpdateRingList(int listcount, RingList MovingRingList);
    // The one way rings change poles: `rings` (the top rings of `from`, the top ring first) leave
    // its stack and join this one in list order, at once; their flights follow. A move takes its
    // whole group, an undo (`undo`) one ring at a time.
    void TakeRings(eng::GameObject* from, const RingList& rings, bool undo = false);

    // ---- taps and motion
    eng::Routine UpwardAnimation();
    eng::Routine RingsSelected();
    eng::Routine ReturnRing();
    eng::Routine DownWardMovement(eng::GameObject* ring);
    void StopUpwardMovement();
    // Starts ReturnRing owned by `owner` and remembers it, so StopReturnRing can cut it short.
    eng::RoutineHandle BeginReturnRing(eng::Component* owner);
    void StopReturnRing();
    eng::Routine MoveRingsWithDelay();

    // ---- hidden rings and blockers
    void HideRings(eng::GameObject* Ring);
    void RevealRings(eng::GameObject* Ring);
    bool IsThereNutsAboveBlocker();
    void CheckBlockedStatus();

    // Read access for the level tools, the state dump and the tests.
    const RingList& ringReadyToMoveList() const { return RingReadyToMoveList; }
    // The view of this pole that the pure rules take.
    RingRules::PoleView View(std::vector<ColourEnum>& scratch) const;

  protected:
    void Awake() override;
    void Start() override;
    void OnMouseDown() override;

  private:
    eng::RoutineHandle returnRoutine_; // the latest return of this pole
};

// The ring component of a ring scene object, or nullptr.
Ring_Movement* RingOf(eng::GameObject* ring);
PoleScript* PoleOf(eng::GameObject* pole);
