// The level controller: the level scene's start, restart and the roads to the next level, the
// progress of a win, the undo and extra-pole power-ups and their limited-time offers.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "board/TransferData.h"
#include "platform/Engine.h"

class PoleScript;

class LevelManager : public eng::Component {
  public:
    static LevelManager* instance;

    std::vector<eng::GameObject*> Poles;    // every pole, the extra pole last
    std::vector<eng::GameObject*> children; // the extra pole's slot markers, in order of use
    std::vector<eng::Vec3> NewPos;          // the wide layout: one position per pole of Poles
    bool FirstClick = false;                // the extra pole is not shown yet (true from scene start)
    std::int32_t activatedChildren = 0;     // slot markers of the extra pole in use
    bool isPaused = false;                  // the pause panel is open; taps on poles are ignored
    // Each pole's `HightOffset` in the wide layout, index-aligned with NewPos: its lift point
    // stays over the highest row when the poles move (none: the offsets stay as they are).
    std::vector<float> NewHightOffset;
    // The number the level text shows when a shipped level was opened directly (a level given
    // by number or by its file); 0 shows the stored "levelnumber", as in play.
    std::int32_t shownLevelNumber = 0;

    // Counts the changes to what the camera and the shelves follow of the poles: where each
    // stands, whether it shows, its slots and its lift. Whoever moves, shows or hides a pole or
    // changes its slots or its lift calls PolesChanged, so that the rigs need not look at every
    // pole in every frame.
    std::uint64_t polesRevision() const { return polesRevision_; }
    void PolesChanged() { ++polesRevision_; }
    // The scripts of Poles, index for index: looked up again only when Poles holds other poles
    // (or a pole had none yet), as the board's state is asked for every frame.
    const std::vector<PoleScript*>& PoleScripts() const;

  private:
    std::uint64_t polesRevision_ = 0;
    mutable std::vector<eng::GameObject*> scriptsOf_; // the poles PoleScripts was made for
    mutable std::vector<PoleScript*> poleScripts_;
    mutable bool scriptsLacking_ = false; // a pole had no script then: looked up again

    std::int32_t ReversingCount = 0; // undo sequences running
    int undosUnderWay_ = 0;          // undo sequences started and not ended, those still waiting included
    int undoTickets_ = 0;            // undo sequences started in this scene, numbering them
    struct UndoClaim {
        int turn;
        eng::GameObject* firstPole;
        eng::GameObject* secondPole;
    };
    std::vector<UndoClaim> undosTakingRings_; // undos that have not taken all their rings yet
    bool NewPoleActivated = false;            // a first activation of the extra pole is pending

  public:
    bool videoshown = false;             // two offers were rewarded in this scene
    std::int32_t videoCount = 0;         // offers rewarded in this scene
    bool showingRewardedLimited = false; // the offer window is open

    // ---- the level's roads
    void Restart();
    // Goes on to the next level after a win.
    void LoadLevelMap();
    // The in-level next-scene button.
    void NextScene();
    // "Level" plus one, at the win; a daily puzzle's win is recorded as its own instead.
    void SaveLevel();
    // Told of every win (a daily puzzle's too) once it is recorded; a host sets it (the browser
    // page asks then for its storage to be kept).
    static inline std::function<void()> levelWon;
    // The scene plays a daily puzzle: it costs no life, raises no level counter and asks for
    // no interstitial.
    static bool PlaysDaily();

    // ---- undo
    int ReverseCount() const { return GetUndoCount(); }
    void reverseButton();
    void UndoCallBack();
    eng::Routine ReverseMoving(GameObjectData data);

    // ---- extra pole
    int NewPoleCount() const { return GetNewPoleCount(); }
    void buttonNewPOle();
    void NewPoleCallBack();
    // The first activation: the extra pole shown with one slot and every pole in the wide layout.
    eng::Routine FirstClickNewPOle();

    // On a lift, may open a limited-time offer of two of a power-up for a video.
    void ShowRewardedWithProbability();
    // The rewards of the two offers: two more in stock.
    void RewardNewPole();
    void RewardUndo();

    // A random level scene for the roads that run past the end of the build: from index 5 up to
    // `highest` (both included). A build too small for that range draws from its level scenes.
    static int RandomLevelScene(int highest);

    // Read access for the state dump and the tests.
    std::int32_t reversingCount() const { return ReversingCount; }
    // Undo sequences started and not ended, those still waiting to take their rings included.
    int undosUnderWay() const { return undosUnderWay_; }
    bool newPoleActivated() const { return NewPoleActivated; }
    // False when the scene lacked one of the extra pole's lists: the power-up is off here.
    bool extraPoleAvailable() const {
        return !Poles.empty() && !children.empty() && NewPos.size() >= Poles.size();
    }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    int GetUndoCount() const;
    void SetUndoCount(int undoCount);
    int GetNewPoleCount() const;
    void SetNewPoleCount(int poleCount);

    // The extra pole shown, or one more slot for it.
    void ActivateNewPole();
    // The poles whose colliders an undo switches: Poles, or every pole of the scene when the
    // scene's lists were dropped.
    std::vector<PoleScript*> ColliderPoles() const;
    // Shows the stock on a power-up button: count badge (child 0) or, at 0, video mark (child 1).
    static void ShowVideoMarkIfEmpty(eng::Component* button, int stock);
};

// Both colliders of a pole (the body's capsule and the box) on or off.
void SetPoleColliders(PoleScript* pole, bool enabled);

// No group is held up and no pole is receiving, moving or widening: the board is at rest, so a
// player's next tap (or a scripted one) lands on a settled board.
bool BoardStill();
