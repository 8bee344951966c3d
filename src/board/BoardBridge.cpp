// The live board read into the puzzle's board value.
#include "board/BoardBridge.h"

#include <algorithm>

#include "board/GameManager.h"
#include "board/PoleScript.h"
#include "board/Ring_Movement.h"

namespace board {

std::vector<PoleScript*> LivePoles(eng::Engine& e) {
    std::vector<PoleScript*> poles;
    if (const auto& levelPoles = GameManager::Hooks().levelPoles)
        for (auto* o : levelPoles())
            if (auto* p = PoleOf(o)) poles.push_back(p);
    if (poles.empty())
        for (auto* o : e.objects())
            if (auto* p = o->GetComponent<PoleScript>(); p && !o->destroyed()) poles.push_back(p);
    return poles;
}

int LiveBoard::IndexOf(const eng::GameObject* pole) const {
    for (size_t i = 0; i < poles.size(); ++i)
        if (pole && poles[i]->gameObject() == pole) return int(i);
    return -1;
}

std::optional<LiveBoard> BoardOf(eng::Engine& e) {
    GameManager* gm = GameManager::instance;
    if (!gm) return std::nullopt;
    const std::vector<PoleScript*> all = LivePoles(e);
    // The extra pole is the level controller's last pole; a scene whose list was dropped has none.
    const bool listed = GameManager::Hooks().levelPoles && !GameManager::Hooks().levelPoles().empty();
    LiveBoard live{puzzle::LevelBoard(gm->NumberOfColor, gm->NumberOfChildInPole), {}};
    for (size_t i = 0; i < all.size(); ++i) {
        PoleScript* p = all[i];
        if (!p->gameObject()->activeInHierarchy()) continue;
        // A pole's capacity is its slot count from its start on.
        if (p->PoleCount != int(p->ChildPolePos.size())) return std::nullopt;
        const bool extra = listed && i + 1 == all.size();
        const int index = extra ? live.board.ShowExtraPole(p->PoleCount) : live.board.AddPole(p->PoleCount);
        if (index < 0) return std::nullopt;
        for (eng::GameObject* ring : p->Rings) {
            const Ring_Movement* rm = RingOf(ring);
            bool added;
            if (rm->BLACKRING) {
                added = live.board.AddRing(index, rm->SecondColourEnum, true, rm->Colour);
            } else {
                // Uncovered at the launch that took the rings above it: its own colour, though the
                // shrink that shows it may still be under way.
                const bool uncovering =
                    gm->hiidenRings && rm->InMotion() && rm->Colour != rm->SecondColourEnum;
                added = live.board.AddRing(index, uncovering ? rm->SecondColourEnum : rm->Colour);
            }
            if (!added) return std::nullopt;
        }
        live.poles.push_back(p);
    }
    if (live.poles.empty()) return std::nullopt;
    // Each blocker once, from the first of its two poles on the board.
    for (size_t i = 0; i < live.poles.size(); ++i) {
        PoleScript* p = live.poles[i];
        if (!p->Block) continue;
        const int other = live.IndexOf(p->BlockConnectedPole);
        if (other >= 0 && other < int(i)) continue;
        // A blocker whose other pole is missing bars this pole alone.
        live.board.AddBlocker(int(i), other < 0 ? int(i) : other, p->blocked_index, p->Blocked);
    }
    return live;
}

} // namespace board
