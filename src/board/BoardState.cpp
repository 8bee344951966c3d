// Board dump and invariants.
#include "board/BoardState.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "board/BoardBridge.h"
#include "board/GameManager.h"
#include "board/PoleScript.h"
#include "board/Ring_Movement.h"
#include "board/TransferData.h"

namespace board {
namespace {

// Positions, angles and scales to a thousandth, so that dumps do not show float noise.
void Vec(eng::JsonWriter& out, std::string_view key, eng::Vec3 v) {
    auto r = [](float x) { return std::round(x * 1000.0f) / 1000.0f; };
    out.Key(key).BeginArray().Value(r(v.x)).Value(r(v.y)).Value(r(v.z)).EndArray();
}

// A pole's and the game manager's plain fields, as one table each: the dump writes them in a
// loop rather than a call each.
template <class Owner, class T> struct Member {
    const char* key;
    T Owner::*field;
};
constexpr Member<PoleScript, int> kPoleCounts[] = {
    {"PoleCount", &PoleScript::PoleCount},
    {"FilledPoleCount", &PoleScript::FilledPoleCount},
    {"NumberOfRingMoving", &PoleScript::NumberOfRingMoving},
    {"index", &PoleScript::index},
    {"receivingCount", &PoleScript::receivingCount},
    {"blocked_index", &PoleScript::blocked_index},
};
constexpr Member<PoleScript, bool> kPoleSwitches[] = {
    {"moving", &PoleScript::moving},
    {"completed", &PoleScript::completed},
    {"receving", &PoleScript::receving},
    {"isExpanding", &PoleScript::isExpanding},
    {"CheckReceving", &PoleScript::CheckReceving},
    {"CheckUpward", &PoleScript::CheckUpward},
    {"Blocked", &PoleScript::Blocked},
};
constexpr Member<GameManager, int> kGameCounts[] = {
    {"NumberOfRingsCanBeMoved", &GameManager::NumberOfRingsCanBeMoved},
    {"NumberOfRingsAvailable", &GameManager::NumberOfRingsAvailable},
    {"NumberOfColor", &GameManager::NumberOfColor},
    {"NumberOfColorCompleted", &GameManager::NumberOfColorCompleted},
    {"NumberOfChildInPole", &GameManager::NumberOfChildInPole},
};

template <class Owner, class T, std::size_t N>
void Fields(eng::JsonWriter& out, const Owner& owner, const Member<Owner, T> (&table)[N]) {
    for (const Member<Owner, T>& m : table)
        out.Field(m.key, owner.*m.field);
}

} // namespace

void DumpBoard(eng::Engine& e, eng::JsonWriter& out) {
    std::vector<PoleScript*> poles = LivePoles(e);
    std::map<eng::GameObject*, int> poleIndex;
    for (size_t i = 0; i < poles.size(); ++i)
        poleIndex[poles[i]->gameObject()] = int(i);
    // A pole as its place in the list, null when it is none of them.
    auto idx = [&](eng::GameObject* o) {
        auto it = poleIndex.find(o);
        if (it == poleIndex.end())
            out.Null();
        else
            out.Value(it->second);
    };
    auto colours = [&](std::string_view key, const std::vector<eng::GameObject*>& rings) {
        out.Key(key).BeginArray();
        for (auto* r : rings)
            out.Value(ColourName(RingOf(r)->Colour));
        out.EndArray();
    };
    out.BeginObject().Key("poles").BeginArray();
    for (PoleScript* p : poles) {
        eng::GameObject* go = p->gameObject();
        out.BeginObject().Field("name", go->name).Field("active", go->activeInHierarchy());
        Fields(out, *p, kPoleCounts);
        Fields(out, *p, kPoleSwitches);
        out.Field("Confetti", p->Confetti && p->Confetti->activeSelf())
            .Field("StarAura", p->StarAura && p->StarAura->activeSelf())
            .Field("colliders", p->PoleCollider ? p->PoleCollider->enabled() : false);
        Vec(out, "position", go->position());
        Vec(out, "StartingPos", p->StartingPos);
        out.Key("BlockConnectedPole");
        idx(p->BlockConnectedPole);
        out.Key("Rings").BeginArray();
        for (auto* r : p->Rings) {
            Ring_Movement* rm = RingOf(r);
            int slot = -1;
            for (size_t k = 0; k < p->ChildPolePos.size(); ++k)
                if (p->ChildPolePos[k] == rm->ChildPolePosition) slot = int(k);
            out.BeginObject()
                .Field("Colour", ColourName(rm->Colour))
                .Field("SecondColourEnum", ColourName(rm->SecondColourEnum))
                .Field("BLACKRING", rm->BLACKRING)
                .Field("slot", slot);
            Vec(out, "position", r->position());
            Vec(out, "rotation", r->localEulerAngles);
            Vec(out, "scale", r->localScale);
            out.EndObject();
        }
        out.EndArray().EndObject();
    }
    out.EndArray();
    if (GameManager* gm = GameManager::instance) {
        out.Key("game").BeginObject().Field("Upward", gm->Upward);
        Fields(out, *gm, kGameCounts);
        out.Key("FirstPole");
        idx(gm->FirstPole);
        colours("MovingRingList", *gm->MovingRingList);
        out.Key("FinishedPoleList").BeginArray();
        for (auto* f : gm->FinishedPoleList)
            idx(f);
        out.EndArray().EndObject();
    }
    if (TransferData* td = TransferData::instance) {
        out.Key("history").BeginArray();
        for (auto& rec : td->stackList) {
            out.BeginObject().Key("firstPole");
            idx(rec.firstPole);
            out.Key("secondPole");
            idx(rec.secondPole);
            colours("RingsMoved", *rec.RingsMoved);
            out.EndObject();
        }
        out.EndArray();
    }
    const BoardHooks& hooks = GameManager::Hooks();
    if (hooks.isPaused) out.Field("paused", hooks.isPaused());
    if (hooks.DumpScreens) hooks.DumpScreens(out);
    out.EndObject();
}

std::string CheckBoardInvariants(eng::Engine& e) {
    std::vector<PoleScript*> poles = LivePoles(e);
    // A scene loaded at the end of this frame starts in the next one (a started pole's capacity
    // is its slot count); it is checked from then on.
    for (PoleScript* p : poles)
        if (p->gameObject()->activeInHierarchy() && p->PoleCount == 0 && !p->ChildPolePos.empty()) return {};
    // Every frame of every scripted run comes through here: nothing is built unless it is wrong.
    static std::vector<eng::GameObject*> owned;
    owned.clear();
    for (PoleScript* p : poles) {
        auto where = [p] { return p->gameObject()->name + ": "; };
        // 2. The count matches the stack.
        if (p->FilledPoleCount != int(p->Rings.size()))
            return where() + "FilledPoleCount " + std::to_string(p->FilledPoleCount) + " but " +
                   std::to_string(p->Rings.size()) + " rings";
        // 3. Never more rings than slots, and the capacity is the slot count (once started).
        if (p->PoleCount != int(p->ChildPolePos.size()) && p->gameObject()->activeInHierarchy())
            return where() + "PoleCount " + std::to_string(p->PoleCount) + " but " +
                   std::to_string(p->ChildPolePos.size()) + " slots";
        if (int(p->Rings.size()) > int(p->ChildPolePos.size()))
            return where() + std::to_string(p->Rings.size()) + " rings on " +
                   std::to_string(p->ChildPolePos.size()) + " slots";
        // 1. Ring i heads to slot i.
        for (size_t i = 0; i < p->Rings.size(); ++i) {
            if (RingOf(p->Rings[i])->ChildPolePosition != p->ChildPolePos[i])
                return where() + "ring " + std::to_string(i) + " is not assigned slot " + std::to_string(i);
            owned.push_back(p->Rings[i]);
        }
    }
    // 5. Every ring belongs to exactly one pole. The scene's rings are counted once per scene.
    // Scene handles start again with each engine, whose frame count starts again too.
    static int countedScene = -1;
    static size_t sceneRings = 0;
    static uint64_t lastFrame = 0;
    const bool newEngine = e.frameCount() <= lastFrame;
    lastFrame = e.frameCount();
    if (!poles.empty() && (newEngine || poles[0]->gameObject()->sceneHandle() != countedScene)) {
        countedScene = poles[0]->gameObject()->sceneHandle();
        sceneRings = e.FindObjectsOfType<Ring_Movement>().size();
    }
    std::sort(owned.begin(), owned.end());
    for (size_t i = 0; i < owned.size();) {
        size_t j = i;
        while (j < owned.size() && owned[j] == owned[i])
            ++j;
        if (j - i != 1) return owned[i]->name + " belongs to " + std::to_string(j - i) + " poles";
        i = j;
    }
    if (!poles.empty() && owned.size() != sceneRings)
        return std::to_string(sceneRings - owned.size()) + " rings belong to no pole";
    // 4. At most one group lifted, and its pole knows it: the lifted ring is its top ring.
    eng::GameObject* lifted = nullptr;
    if (GameManager* gm = GameManager::instance; gm && gm->Upward) {
        PoleScript* f = PoleOf(gm->FirstPole);
        if (!f) return "a group is lifted but there is no first pole";
        if (!f->moving) return "the first pole " + f->gameObject()->name + " is lifted but not moving";
        if (gm->MovingRingList->empty() || f->Rings.empty() || f->Rings.back() != gm->MovingRingList->front())
            return "the lifted ring is not the top ring of the first pole " + f->gameObject()->name;
        lifted = gm->MovingRingList->front();
    }
    // 6. Every ring at rest (in no motion, and not the lifted ring) sits on its slot at full size.
    // The rings of a transfer still under way may be waiting for their flight on the first pole.
    for (PoleScript* p : poles) {
        if (p->receivingCount != 0 || !p->gameObject()->activeInHierarchy()) continue;
        for (size_t i = 0; i < p->Rings.size(); ++i) {
            eng::GameObject* ring = p->Rings[i];
            if (ring == lifted || RingOf(ring)->InMotion()) continue;
            const eng::Vec3 d = ring->position() - p->ChildPolePos[i]->position();
            if (std::abs(d.x) + std::abs(d.y) + std::abs(d.z) > 1e-3f)
                return p->gameObject()->name + ": ring " + std::to_string(i) + " rests off its slot";
            const eng::Vec3 s = ring->localScale;
            if (std::abs(s.x - 1) + std::abs(s.y - 1) + std::abs(s.z - 1) > 1e-3f)
                return p->gameObject()->name + ": ring " + std::to_string(i) +
                       " rests at less than full size";
        }
    }
    return {};
}

} // namespace board
