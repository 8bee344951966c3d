// Tutorial tap guide.
#include "level/ColliderSwitcherHelp.h"

#include "board/PoleScript.h"

// Guides one move by keeping the body collider of just one of its two poles on. Start opens the
// first pole, a press that finds it moving hands over to the second, and LevelComplete hides the
// remaining hand.
ColliderSwitcherHelp* ColliderSwitcherHelp::Instance = nullptr;

namespace {
void SetBody(eng::GameObject* pole, bool on) {
    if (PoleScript* p = PoleOf(pole); p && p->PoleCollider) p->PoleCollider->SetEnabled(on);
}
void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
} // namespace

void ColliderSwitcherHelp::Awake() {
    Instance = this;
}
void ColliderSwitcherHelp::OnDestroy() {
    // Clears only its own registration, so a guide that woke later stays reachable.
    if (Instance == this) Instance = nullptr;
}

void ColliderSwitcherHelp::Start() {
    SetBody(firstPole, true);
    SetBody(secondPole, false);
    Show(Hand2, false);
    Show(Hand1, true);
}

void ColliderSwitcherHelp::Update() {
    // Pole taps come before the frame's steps, so this switches in the frame of the lift.
    PoleScript* first = PoleOf(firstPole);
    if (eng::Input::GetMouseButtonDown(0) && first && first->moving) {
        SetBody(firstPole, false);
        SetBody(secondPole, true);
        Show(Hand2, true);
        Show(Hand1, false);
    }
}

void ColliderSwitcherHelp::LevelComplete() {
    Show(Hand2, false);
}
