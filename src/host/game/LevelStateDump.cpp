// The level's part of the state dump.
#include "host/game/LevelStateDump.h"

#include <cmath>

#include <map>

#include "board/BlockScript.h"
#include "board/BoardBridge.h"
#include "board/PoleScript.h"
#include "board/Ring_Movement.h"
#include "level/LevelManager.h"
#include "level/SoundManager.h"
#include "meta/LifeSystem.h"
#include "platform/Components.h"
#include "platform/UI.h"
#include "scenes/SolverPlayDump.h"

namespace ringlet::level {
namespace {

// True only when the object and all its parents are active, so a button inside a closed panel
// counts as not shown. A null object gives false, which lets the dump pass optional fields without
// testing them first.
bool Shown(eng::GameObject* o) {
    return o && o->activeInHierarchy();
}

// Gives an empty text both for a missing button and for a button without an image.
std::string Sprite(eng::Button* b) {
    auto* img = b ? b->gameObject()->GetComponent<eng::Image>() : nullptr;
    return img ? img->sprite : std::string();
}

// Keeps float noise out of the dump: 0.2f widens to about 0.200000003 as a double and comes out as
// 0.2.
double Round3(double x) {
    return std::round(x * 1000.0) / 1000.0;
}

nlohmann::json Colour(eng::Color c) {
    return nlohmann::json::array({Round3(c.r), Round3(c.g), Round3(c.b), Round3(c.a)});
}

// A power-up button: its stock text and which of badge (child 0) and video mark (child 1) shows.
nlohmann::json PowerUpButton(eng::Button* b, eng::Text* count) {
    // Null stands for a button that does not exist; a hidden one still gives an object, with
    // "shown" false.
    if (!b) return nullptr;
    eng::GameObject* o = b->gameObject();
    auto* img = o->GetComponent<eng::Image>();
    // "shown" follows the parents, while badge and video mark go by their own switches, so these
    // two stay readable while a panel hides the button.
    return {{"shown", Shown(o)},
            {"count", count ? count->text : std::string()},
            {"badge", o->child(0) && o->child(0)->activeSelf()},
            {"video", o->child(1) && o->child(1)->activeSelf()},
            {"colour", img ? Colour(img->color) : nlohmann::json(nullptr)}};
}

// A limited-time offer image: shown, and how far its 5 s fill has run.
nlohmann::json Offer(eng::Image* offer) {
    if (!offer) return nullptr;
    return {{"shown", Shown(offer->gameObject())}, {"fill", Round3(offer->fillAmount)}};
}

nlohmann::json Vec(eng::Vec3 v) {
    return nlohmann::json::array({Round3(v.x), Round3(v.y), Round3(v.z)});
}

// The poles in the board dump's order: the level controller's list (the extra pole last), or
// those of the scene when it has no level controller.
// A level controller that dropped its list (no extra pole here) shows none.
std::vector<PoleScript*> Poles(eng::Engine& e) {
    // An empty list also makes WatchLevel drop its record and DumpLevel leave out "poles" and
    // "blockers".
    if (LevelManager::instance && LevelManager::instance->Poles.empty()) return {};
    return board::LivePoles(e);
}

// Every blocker of the scene, hidden ones too (a blocker that went up is switched off).
std::vector<BlockScript*> Blockers(eng::Engine& e) {
    std::vector<BlockScript*> blocks;
    // Only destroyed objects are skipped; activity is deliberately not tested here, the dump
    // reports it as "shown".
    for (auto* o : e.objects())
        if (auto* b = o->GetComponent<BlockScript>(); b && !o->destroyed()) blocks.push_back(b);
    return blocks;
}

// What the watch has seen, by object, for the scene that runs.
struct Watched {
    std::uint64_t scene = 0; // the frame the watch saw the scene first, to tell scenes apart
    // The first pole's id when the record began. Once the engine finds no object by it, the record
    // belongs to a scene that is gone. An id can be looked up after its object is destroyed, a
    // pointer could not be followed.
    eng::ObjectId anyPole = 0;
    struct Pole {
        bool receving = false, completed = false;
        // Null until the change is first seen; a later change of the same sort overwrites the
        // frame, so each holds the latest one.
        nlohmann::json recevingStarted, recevingEnded, completedAt; // frames, or null
    };
    std::map<eng::ObjectId, Pole> poles;
    struct Block {
        // The height at the last look, which the next frame's height is compared with.
        float y = 0;
        bool rising = false;
    };
    std::map<eng::ObjectId, Block> blocks;
};
// One record for the whole process: WatchLevel fills it and DumpLevel reads it.
Watched& Watch() {
    static Watched w;
    return w;
}

} // namespace

// Finds changes by comparing each pole's flags with those of the call before, so it has to run
// every frame; a flag that flips and flips back between two calls goes unnoticed. Example:
// receving turns true at frame 120 and false at 150, which gives recevingStarted 120 and
// recevingEnded 150.
std::string WatchLevel(eng::Engine& e) {
    Watched& w = Watch();
    const auto frame = e.frameCount();
    std::vector<PoleScript*> poles = Poles(e);
    // A new scene (or none) starts the record afresh.
    if (poles.empty() || !e.Get(w.anyPole)) {
        // Replaces the whole record, so no frames or heights of the old scene carry over into the
        // new one.
        w = Watched{};
        if (poles.empty()) return {};
        w.anyPole = poles.front()->gameObject()->id();
        w.scene = frame;
    }
    for (PoleScript* p : poles) {
        auto [it, fresh] = w.poles.try_emplace(p->gameObject()->id());
        Watched::Pole& seen = it->second;
        // A pole seen for the first time takes its present flags as the starting point. One that
        // is already completed then counts as unchanged, and its completedAt stays null.
        if (fresh) {
            seen.receving = p->receving;
            seen.completed = p->completed;
        }
        // The new value picks the field: true stamps the start, false the end.
        if (p->receving != seen.receving) (p->receving ? seen.recevingStarted : seen.recevingEnded) = frame;
        // Only the step from false to true is stamped. A pole that stops being completed keeps the
        // old frame until it completes again.
        if (p->completed && !seen.completed) seen.completedAt = frame;
        // Stored after the comparisons above; stored earlier, the flags would be compared with
        // themselves and no change would show.
        seen.receving = p->receving;
        seen.completed = p->completed;
    }
    for (auto* block : Blockers(e)) {
        const float y = block->gameObject()->position().y;
        auto [it, fresh] = w.blocks.try_emplace(block->gameObject()->id(), Watched::Block{y, false});
        // Tells of movement since the last frame only: from 1.0 to 1.05 is rising, and a next
        // frame still at 1.05 is not. The small margin keeps tiny float differences from counting.
        if (!fresh) it->second.rising = y > it->second.y + 1e-6f;
        it->second.y = y;
    }
    return {};
}

nlohmann::json ReadDump(const eng::JsonWriter& written) {
    // The last argument turns exceptions off, so bad text gives a discarded value, which is then
    // returned as a plain string in place of the document.
    nlohmann::json doc = nlohmann::json::parse(written.text(), nullptr, false);
    // The writer writes JSON whatever the game holds: a text that does not read is its fault.
    if (doc.is_discarded()) return "unreadable dump: " + written.text();
    return doc;
}

nlohmann::json DumpLevel(eng::Engine& e) {
    using nlohmann::json;
    // The controllers' sections are independent: where a controller is missing its keys are left
    // out, not set to null. "effects" is written in either case.
    json out = json::object();
    if (LevelManager* lm = LevelManager::instance) {
        json markers = json::array();
        for (auto* m : lm->children)
            markers.push_back(m->activeSelf());
        // back() on an empty list is undefined, hence the test. PoleOf's result may be null too,
        // so the uses below check it first.
        PoleScript* extra = lm->Poles.empty() ? nullptr : PoleOf(lm->Poles.back());
        out["manager"] = {{"FirstClick", lm->FirstClick},
                          {"activatedChildren", lm->activatedChildren},
                          {"isPaused", lm->isPaused},
                          {"ReversingCount", lm->reversingCount()},
                          {"NewPoleActivated", lm->newPoleActivated()},
                          {"extraPoleAvailable", lm->extraPoleAvailable()},
                          {"poles", lm->Poles.size()},
                          {"markers", markers},
                          {"extraPoleShown", extra && Shown(extra->gameObject())},
                          {"fog", extra && Shown(extra->FogNewPole)},
                          {"showingRewardedLimited", lm->showingRewardedLimited},
                          {"videoCount", lm->videoCount},
                          {"videoshown", lm->videoshown}};
    }
    if (SoundManager* sm = SoundManager::instance) {
        out["hud"] = {
            {"levelText", sm->CanvaslevelNumberText ? sm->CanvaslevelNumberText->text : std::string()},
            {"isSoundOn", sm->soundOn()},
            {"isVibrationOn", sm->isVibrationOn},
            {"soundSprite", Sprite(sm->soundButton)},
            {"vibrationSprite", Sprite(sm->vibrationButton)},
            {"ReverseActive", sm->ReverseActive},
            {"undo", PowerUpButton(sm->ReverseButton, sm->ReverseCount)},
            {"newPole", PowerUpButton(sm->newPoleButton, sm->NewPoleCount)},
            {"ButtonsPanel", Shown(sm->ButtonsPanel)},
            {"pausePanel", Shown(sm->pausePanel)},
            {"RestartPanel", Shown(sm->RestartPanel)},
            {"HomePanel", Shown(sm->HomePanel)},
            {"WinPanel", Shown(sm->WinPanel)},
            {"NewPoleRewarded", Offer(sm->NewPoleRewarded)},
            {"UndoRewarded", Offer(sm->UndoRewarded)}};
    }
    // The same helper as in WatchLevel, so the ids looked up below are the ones the watch
    // recorded.
    std::vector<PoleScript*> poles = Poles(e);
    if (!poles.empty()) {
        std::map<eng::GameObject*, int> index;
        for (size_t i = 0; i < poles.size(); ++i)
            index[poles[i]->gameObject()] = int(i);
        // Blockers name their poles by position in "poles": one between the first and third gives
        // 0 and 2. A null object, or one not in the list, gives null.
        auto poleIndex = [&](eng::GameObject* o) -> json {
            auto it = index.find(o);
            return it == index.end() ? json(nullptr) : json(it->second);
        };
        const Watched& w = Watch();
        json jp = json::array();
        for (PoleScript* p : poles) {
            // One entry per ring, in the order of Rings, so a mark can be matched to its ring.
            json marks = json::array();
            for (auto* r : p->Rings) {
                Ring_Movement* rm = RingOf(r);
                marks.push_back(rm && Shown(rm->QuestainMark));
            }
            json entry = {{"questionMarks", marks},         {"fog", Shown(p->FogNewPole)},
                          {"confetti", Shown(p->Confetti)}, {"recevingStarted", nullptr},
                          {"recevingEnded", nullptr},       {"completedAt", nullptr}};
            // A pole the watch has not met yet keeps the three nulls set above.
            if (auto it = w.poles.find(p->gameObject()->id()); it != w.poles.end()) {
                entry["recevingStarted"] = it->second.recevingStarted;
                entry["recevingEnded"] = it->second.recevingEnded;
                entry["completedAt"] = it->second.completedAt;
            }
            jp.push_back(std::move(entry));
        }
        out["poles"] = std::move(jp);
        json blockers = json::array();
        for (auto* block : Blockers(e)) {
            auto it = w.blocks.find(block->gameObject()->id());
            blockers.push_back({{"FirstPole", poleIndex(block->FirstPole)},
                                {"SecondPole", poleIndex(block->SecondPole)},
                                {"index", block->index},
                                {"shown", Shown(block->gameObject())},
                                {"position", Vec(block->gameObject()->position())},
                                {"rising", it != w.blocks.end() && it->second.rising}});
        }
        out["blockers"] = std::move(blockers);
    }
    // Every effect that plays now, by kind, where it stands.
    json effects = {{"Fog", json::array()}, {"Confetti", json::array()}, {"StarAura", json::array()}};
    for (auto* emitter : e.FindObjectsOfType<eng::ParticleEmitter>()) {
        // Emitters that are switched off, or whose object is, do not count as playing. Kinds other
        // than the three named are passed over.
        if (!emitter->isActiveAndEnabled()) continue;
        const char* kind = emitter->kind == eng::ParticleKind::Fog        ? "Fog"
                           : emitter->kind == eng::ParticleKind::Confetti ? "Confetti"
                           : emitter->kind == eng::ParticleKind::StarAura ? "StarAura"
                                                                          : nullptr;
        if (kind) effects[kind].push_back(Vec(emitter->gameObject()->position()));
    }
    out["effects"] = std::move(effects);
    // The finish the rings are drawn in: their material's name is "ring/<skin>/<colour>".
    for (auto* ring : e.FindObjectsOfType<Ring_Movement>())
        if (auto* mesh = ring->child ? ring->child->GetComponent<eng::MeshRenderer>() : nullptr)
            if (mesh->material) {
                const std::string& name = mesh->material->name;
                // For "ring/neon/red" the slashes are at 4 and 9, so the four characters from 5
                // give "neon". A name with fewer than two slashes is skipped and the next ring
                // tried.
                const size_t a = name.find('/'), b = name.find('/', a + 1);
                if (a != std::string::npos && b != std::string::npos) {
                    out["ringSkin"] = name.substr(a + 1, b - a - 1);
                    // The first ring with a readable name speaks for all; if there is none,
                    // "ringSkin" is absent.
                    break;
                }
            }
    if (SoundManager* sm = SoundManager::instance) {
        out["celebration"] = {
            {"shown", Shown(sm->CelebrationScreen)},
            {"picture", sm->celebrationImage ? json(sm->celebrationImage->sprite) : json(nullptr)}};
    }
    // The hint, the verdict, the replay and the score, as the browser's state has them too.
    eng::JsonWriter written;
    written.BeginObject();
    scenes::DumpSolverPlay(e, written);
    const json solverPlay = ReadDump(written.EndObject());
    // These keys go to the top level beside "manager" and "hud", so an equal name would overwrite
    // what was written before.
    for (const auto& [key, value] : solverPlay.items())
        out[key] = value;
    if (LifeSystem* ls = LifeSystem::instance) {
        out["lives"] = ls->currentLives;
        out["lifeTimer"] = ls->timerText ? json(ls->timerText->text) : json(nullptr);
        out["gems"] = ls->gemsText ? json(ls->gemsText->text) : json(nullptr);
        // The text is given only while its box is on screen; otherwise an old message left in the
        // label would look current.
        out["message"] =
            Shown(ls->messageBox) && ls->messageText ? json(ls->messageText->text) : json(nullptr);
    }
    return out;
}

} // namespace ringlet::level
