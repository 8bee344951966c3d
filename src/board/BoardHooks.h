// What the board asks of the layers above it (the level controller, the screen controller, the
// tutorial, the ad coordinator), installed by the level scene when it builds the board: the
// board names the call, the level decides who answers it, so no include points upwards.
#pragma once
#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "platform/Json.h"

namespace board {

// The board's sounds, played by the level's screen controller.
enum class BoardSound {
    UpwardClick,   // a group lifts, an undo's ring leaves
    DownwardClick, // a group goes back down, an undo's ring lands
    RingFalling,   // the last ring of a transfer is on its way
    PoleCompleted, // half a second after a pole completes
    Winning,       // the last colour is sorted
};

// Every member may be left empty: the board then does without (a board in a test scene with no
// level controller).
struct BoardHooks {
    // ---- the level controller
    std::function<std::vector<eng::GameObject*>()> levelPoles; // `Poles`, the extra pole last
    std::function<bool()> isPaused;                            // taps on poles are ignored
    std::function<void()> SaveLevel;                           // "Level" plus one, at the win
    std::function<void()> ShowRewardedWithProbability;         // on every lift
    std::function<eng::Routine()> FirstClickNewPOle;           // the extra pole's first show

    // ---- the tutorial
    std::function<void(eng::GameObject* pole)> SignInPole; // a first tap in the tutorial level
    std::function<void()> LevelComplete;                   // the win hides the tutorial's hand

    // ---- the screen controller
    std::function<bool()> isVibrationOn;
    std::function<bool()> ReverseActive;
    std::function<void(bool)> SetReverseActive;
    std::function<void()> UpdateReverseButton;
    std::function<void(BoardSound)> PlaySound;
    std::function<void()> HideLevelButtons; // the level's buttons go at the win
    // The celebration screen with a random picture; false when the level has no screens to show.
    std::function<bool()> ShowCelebrationScreen;
    std::function<void()> ShowWinPanel; // the win panel up, the celebration screen down
    // The screens of the state dump: the level's buttons, the celebration and win panels, the
    // undo button's light: writes the dump's "screens" member, or nothing with no screens.
    std::function<void(eng::JsonWriter&)> DumpScreens;

    // ---- the ad coordinator
    std::function<void()> ShowInrterstialAd;

    // ---- watchers (the monkey, the hint): told of every change of the ring stacks, after it.
    // `undo` marks a ring an undo takes back; a move reports all of its rings at once.
    std::function<void(eng::GameObject* from, eng::GameObject* to, int rings, bool undo)> RingsMoved;
};

} // namespace board
