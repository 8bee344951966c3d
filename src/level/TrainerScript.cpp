// Tutorial hint marks.
#include "level/TrainerScript.h"

#include "board/PoleScript.h"
#include "board/Ring_Movement.h"
#include "level/LevelManager.h"

// Compares the top ring of a tapped pole with the other active poles and shows one mark on each
// for Time seconds. Start copies the pole list from levelManager, and SignInPole works on that
// copy. Each mark is hidden again by its own coroutine, so the marks show together.
TrainerScript* TrainerScript::instance = nullptr;

void TrainerScript::Awake() {
    instance = this;
}
void TrainerScript::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TrainerScript::Start() {
    if (levelManager) poles = levelManager->Poles;
}

void TrainerScript::SignInPole(eng::GameObject* SelectedPole) {
    PoleScript* tapped = PoleOf(SelectedPole);
    if (!tapped || tapped->Rings.empty()) return;
    const ColourEnum reference = RingOf(tapped->Rings.back())->Colour;
    for (eng::GameObject* o : poles) {
        if (o == SelectedPole || !o->activeInHierarchy()) continue;
        PoleScript* p = PoleOf(o);
        if (!p) continue;
        eng::GameObject* mark = nullptr;
        // Full and empty are settled before the colours, since back() needs a ring. A blocked pole
        // ticks whatever its colour when its top ring is at blocked_index: 3 rings match index 2.
        if (p->PoleCount == p->FilledPoleCount)
            mark = p->Full;
        else if (p->FilledPoleCount == 0)
            mark = p->Tick;
        else if (p->Blocked && int(p->Rings.size()) - 1 == p->blocked_index)
            mark = p->Tick;
        else if (RingOf(p->Rings.back())->Colour == reference)
            mark = p->Tick;
        else
            mark = p->Cross;
        if (mark) StartCoroutine(ActivateAndDeactivate(mark));
    }
}

eng::Routine TrainerScript::ActivateAndDeactivate(eng::GameObject* mark) {
    mark->SetActive(true);
    co_await eng::WaitForSeconds(Time);
    mark->SetActive(false);
}
