// The three looks of a level button.
#include "meta/LevelButton.h"

void LevelButton::Start() {
    btn = gameObject()->GetComponent<eng::Button>();
}

// Unassigned looks are skipped, so if the wanted one is null the other two are still switched off
// and no look shows.
void LevelButton::Show(eng::Image* only) {
    for (eng::Image* look : {current, locked, starfill})
        if (look) look->gameObject()->SetActive(look == only);
}

void LevelButton::SetComplete() {
    Show(starfill);
}
void LevelButton::SetCurrent() {
    Show(current);
}
void LevelButton::SetLocked() {
    Show(locked);
}
