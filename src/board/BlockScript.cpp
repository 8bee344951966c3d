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
