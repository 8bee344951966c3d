// Blocker set-up: both poles learn the blocker, its line and each other.
#include "board/BlockScript.h"

#include "board/PoleScript.h"

void BlockScript::Awake() {
    PoleScript* a = PoleOf(FirstPole);
    PoleScript* b = PoleOf(SecondPole);
    for (PoleScript* p : {a, b}) {
        if (!p) continue;
        p->Block = gameObject();
        p->Blocked = true;
        p->blocked_index = index;
    }
    if (a) a->BlockConnectedPole = SecondPole;
    if (b) b->BlockConnectedPole = FirstPole;
}

// The blocker goes where its first pole goes (its rise is a tween of its own height on top of
// that), and the second pole's side stays over the second pole.
void BlockScript::Update() {
    if (!FirstPole || !SecondPole) return;
    const eng::Vec3 a = FirstPole->position();
    if (placed_ && a != firstPoleWas_)
        gameObject()->SetPosition(gameObject()->position() + (a - firstPoleWas_));
    firstPoleWas_ = a;
    placed_ = true;
    if (SecondSide) {
        const eng::Vec3 b = SecondPole->position();
        SecondSide->SetPosition(gameObject()->position() + (b - a));
    }
}
