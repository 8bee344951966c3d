// The tutorial guide's board-facing part.
#include "level/TrainerScript.h"

TrainerScript* TrainerScript::instance = nullptr;

void TrainerScript::Awake() { instance = this; }
void TrainerScript::OnDestroy() {
    if (instance == this) instance = nullptr;
}
void TrainerScript::SignInPole(PoleScript*) {}
