// The tutorial collider switcher's board-facing part.
#include "level/ColliderSwitcherHelp.h"

ColliderSwitcherHelp* ColliderSwitcherHelp::Instance = nullptr;

void ColliderSwitcherHelp::Awake() { Instance = this; }
void ColliderSwitcherHelp::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
void ColliderSwitcherHelp::LevelComplete() {
    if (hand) hand->SetActive(false);
}
