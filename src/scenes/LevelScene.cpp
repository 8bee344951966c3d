// The level scene builder.
#include "scenes/LevelScene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "ads/AdManager.h"
#include "board/BlockScript.h"
#include "board/GameManager.h"
#include "board/PoleScript.h"
#include "board/Ring_Movement.h"
#include "board/TransferData.h"
#include "level/BoardWiring.h"
#include "level/ColliderSwitcherHelp.h"
#include "level/LevelHint.h"
#include "level/LevelManager.h"
#include "level/LevelScore.h"
#include "level/SoundManager.h"
#include "level/TrainerScript.h"
#include "looks/BoardLooks.h"
#include "meta/ShopCatalogue.h"
#include "platform/Components.h"
#include "platform/PlayerPrefs.h"
#include "scenes/AdObjects.h"
#include "scenes/BoardLayout.h"
#include "scenes/CameraRig.h"
#include "scenes/GameSounds.h"
#include "scenes/LevelHud.h"
#include "scenes/LifeSystemView.h"
#include "scenes/MetaPanels.h"
#include "scenes/SolutionReplay.h"

namespace scenes {
namespace {

using eng::Vec3;
using namespace layout;

// An object named by a literal: its name's string is built here, not at each call of the builders.
[[gnu::noinline]] eng::GameObject* Create(eng::Engine& e, const char* name,
                                          eng::GameObject* parent = nullptr) {
    return e.CreateObject(name, parent);
}

eng::MeshRenderer* AddMesh(eng::GameObject* o, eng::MeshKind kind, const std::shared_ptr<eng::Material>& mat,
                           float a = 0, float b = 0) {
    auto* r = o->AddComponent<eng::MeshRenderer>();
    r->mesh = {kind, a, b};
    r->material = mat;
    return r;
}

eng::GameObject* Effect(eng::Engine& e, eng::GameObject* parent, const char* name, eng::ParticleKind kind,
                        const Vec3& at, float radius, bool active, const eng::Color& tint = {1, 1, 1, 1},
                        bool loop = true) {
    auto* o = Create(e, name, parent);
    o->localPosition = at;
    auto* p = o->AddComponent<eng::ParticleEmitter>();
    p->kind = kind;
    p->radius = radius;
    p->tint = tint;
    p->loop = loop;
    o->SetActive(active);
    return o;
}

// Bobs its object up and down about where it was placed.
class Bob : public eng::Component {
  protected:
    void Start() override { base_ = gameObject()->localPosition.y; }
    void Update() override {
        gameObject()->localPosition.y = base_ + 0.09f * std::sin(float(eng::Time::time()) * 6.0f);
    }

  private:
    float base_ = 0;
};

// What a pole that refuses the lifted group (no room, another colour on top, a completed pole)
// shows: a short flash of its base, a small cross over it, and the lifted ring shaking its head
// on its way back down. The way down and its sound are the board's own: the shake moves only
// the ring's mesh, across, and gives it back where it was. It stands before the pole's
// PoleScript on the object, so it sees the board as the tap found it.
class RefusalCue : public eng::Component {
  public:
    static constexpr float kShakeSeconds = 0.25f;
    static constexpr float kShakeWidth = 0.06f; // world units either side: a few pixels on a phone
    static constexpr float kCrossSeconds = 0.6f;
    eng::GameObject* flash = nullptr;
    eng::GameObject* cross = nullptr;

  protected:
    void OnMouseDown() override {
        GameManager* gm = GameManager::instance;
        PoleScript* pole = gameObject()->GetComponent<PoleScript>();
        if (!gm || !pole || (LevelManager::instance && LevelManager::instance->isPaused)) return;
        armed_ = gm->Upward && gm->FirstPole && gm->FirstPole != gameObject();
        ringsBefore_ = pole->Rings.size();
        lifted_ = armed_ && gm->MovingRingList && !gm->MovingRingList->empty() ? gm->MovingRingList->front()
                                                                               : nullptr;
    }
    void Update() override {
        if (!armed_) return;
        armed_ = false;
        GameManager* gm = GameManager::instance;
        PoleScript* pole = gameObject()->GetComponent<PoleScript>();
        // Taken: the group came over. Refused: the lift ended and nothing came.
        if (gm && pole && !gm->Upward && pole->Rings.size() == ringsBefore_) {
            if (flashing_) gameObject()->engine().StopRoutine(flashing_);
            flashing_ = StartCoroutine(Flash());
            if (crossing_) gameObject()->engine().StopRoutine(crossing_);
            crossing_ = StartCoroutine(ShowCross());
            if (Ring_Movement* rm = lifted_ ? RingOf(lifted_) : nullptr; rm && rm->child) {
                StopShake();
                shaking_ = StartCoroutine(Shake(rm->child));
            }
        }
    }
    void OnDisable() override {
        if (flash) flash->SetActive(false);
        if (cross) cross->SetActive(false);
        StopShake();
    }

  private:
    eng::Routine Flash() {
        for (int i = 0; i < 2; ++i) {
            flash->SetActive(true);
            co_await eng::WaitForSeconds(0.12f);
            flash->SetActive(false);
            co_await eng::WaitForSeconds(0.08f);
        }
    }
    eng::Routine ShowCross() {
        if (!cross) co_return;
        cross->SetActive(true);
        co_await eng::WaitForSeconds(kCrossSeconds);
        cross->SetActive(false);
    }
    // Three swings that die away, on the game clock.
    eng::Routine Shake(eng::GameObject* mesh) {
        shaken_ = mesh->id();
        restX_ = mesh->localPosition.x;
        const double start = eng::Time::time();
        for (float t = 0; t < kShakeSeconds; t = float(eng::Time::time() - start)) {
            const float k = t / kShakeSeconds;
            mesh->localPosition.x = restX_ + kShakeWidth * (1 - k) * std::sin(k * 3 * 2 * 3.14159265f);
            co_await eng::NextFrame();
        }
        mesh->localPosition.x = restX_;
        shaken_ = 0;
    }
    void StopShake() {
        if (shaking_) gameObject()->engine().StopRoutine(shaking_);
        shaking_ = {};
        // By id: the scene's end may have freed the ring first.
        if (eng::GameObject* mesh = shaken_ ? gameObject()->engine().Get(shaken_) : nullptr)
            mesh->localPosition.x = restX_;
        shaken_ = 0;
    }
    bool armed_ = false;
    size_t ringsBefore_ = 0;
    eng::GameObject* lifted_ = nullptr;
    eng::ObjectId shaken_ = 0; // the mesh a shake has moved
    float restX_ = 0;
    eng::RoutineHandle flashing_, crossing_, shaking_;
};

// A complete pole's lid: it comes down onto the top ring as the pole completes and stays, lit,
// until the level ends (a completed pole never goes back). Where it rests follows the pole's
// slots, which the extra pole gains one by one.
class DoneLid : public eng::Component {
  public:
    static constexpr float kSettleSeconds = 0.3f;
    static constexpr float kLidThickness = 0.07f;
    eng::GameObject* lid = nullptr;

    // The lids of the running scenes, in the order they woke: the shelves' rig steps them all in
    // one go, as nearly every frame none of them has anything to do.
    static std::vector<DoneLid*>& All() {
        static std::vector<DoneLid*> all;
        return all;
    }
    // Nothing for a step to do: the lid has settled, or its pole is not complete.
    bool Idle() const { return settled_ || (pole_ && !pole_->completed); }
    // One frame's step, while the lid's pole is active.
    void Step() {
        // A completed pole stays completed: once the lid has settled there is nothing to do.
        if (settled_) return;
        if (!pole_) pole_ = gameObject()->GetComponent<PoleScript>();
        PoleScript* pole = pole_;
        if (!lid || !pole || !pole->completed || pole->ChildPolePos.empty()) return;
        if (!lid->activeSelf()) {
            shownAt_ = eng::Time::time();
            lid->SetActive(true);
        }
        // From a little above, easing down as it shrinks to its size.
        const float t = std::clamp(float(eng::Time::time() - shownAt_) / kSettleSeconds, 0.0f, 1.0f);
        const float k = 1 - (1 - t) * (1 - t);
        const float rest = SlotHeight(int(pole->ChildPolePos.size()) - 1) + kRingMinor + kLidThickness * 0.5f;
        lid->localPosition = {0, rest + 0.25f * (1 - k), 0};
        lid->localScale = eng::Vec3::one() * (1.25f - 0.25f * k);
        settled_ = t >= 1;
    }

  protected:
    void Awake() override { All().push_back(this); }
    void OnDestroy() override { All().erase(std::remove(All().begin(), All().end(), this), All().end()); }

  private:
    double shownAt_ = 0;
    PoleScript* pole_ = nullptr;
    bool settled_ = false;
};

// Keeps one shelf under each row of active poles, as wide as the row: the extra pole's wide
// layout may add a pole to a row or a row to the board.
class ShelfRig : public eng::Component {
  public:
    std::vector<eng::GameObject*> shelves;

  protected:
    void Update() override {
        // The lids first, each as the engine would step a component of its own.
        for (DoneLid* lid : DoneLid::All())
            if (!lid->Idle() && &lid->gameObject()->engine() == &gameObject()->engine() &&
                lid->isActiveAndEnabled() && !lid->gameObject()->destroyed())
                lid->Step();
        // The poles stand still but while the board widens: the shelves stay as they are while
        // every pole shows where it did.
        if (!watch_.Refresh() && haveFitted_) return;
        haveFitted_ = true;
        auto& rows = rows_;
        rows.clear();
        for (const PoleSeen& pole : watch_.seen()) {
            if (pole.shown == 0) continue;
            const Vec3 p = pole.at;
            auto row = std::find_if(rows.begin(), rows.end(),
                                    [&](const Row& r) { return std::fabs(r.y - p.y) < 0.05f; });
            if (row == rows.end())
                rows.push_back({p.y, p.z, p.x, p.x});
            else
                row->from = std::min(row->from, p.x), row->to = std::max(row->to, p.x);
        }
        for (size_t i = 0; i < shelves.size(); ++i) {
            eng::GameObject* shelf = shelves[i];
            if (i >= rows.size()) {
                if (shelf->activeSelf()) shelf->SetActive(false);
                continue;
            }
            const Row& row = rows[i];
            shelf->localPosition = {(row.from + row.to) * 0.5f, row.y - kShelfHeight * 0.5f, row.z};
            shelf->localScale = {row.to - row.from + kPoleSpacing, kShelfHeight, kShelfDepth};
            if (!shelf->activeSelf()) shelf->SetActive(true);
        }
    }

  private:
    struct Row {
        float y, z;     // the bases' height and depth
        float from, to; // the poles' x, leftmost and rightmost
    };
    std::vector<Row> rows_;
    PolesWatch watch_{false}; // the poles at the last fit
    bool haveFitted_ = false;
};

// The marks that tell the ring colours apart without colour, a drawn shape per colour, are a
// little wider than the ring's tube.
constexpr float kRingMarkWidth = 2.1f * kRingMinor;

using Looks = looks::BoardMaterials;

// The board in the chosen ring skin: a choice made in the shop shows from the next level start.
Looks MakeLooks() {
    return looks::MakeBoardMaterials(eng::PlayerPrefs::GetInt(shop::ChosenKey(shop::Kind::Skin), 0),
                                     kRingMarkWidth);
}

// One pole standing at `at` with `slots` slots: body, markers, colliders and effects.
PoleScript* MakePole(eng::Engine& e, const std::string& name, const Vec3& at, int slots, const Looks& looks) {
    auto* pole = e.CreateObject(name);
    pole->localPosition = at;
    auto* cue = pole->AddComponent<RefusalCue>();
    auto* ps = pole->AddComponent<PoleScript>();
    ps->HightOffset = kLiftHeight;
    float rodH = RodHeight(std::max(1, slots));

    auto* capsule = pole->AddComponent<eng::CapsuleCollider>();
    capsule->center = {0, rodH * 0.5f, 0};
    capsule->radius = kRingMajor + kRingMinor;
    capsule->height = rodH + 2 * (kRingMajor + kRingMinor);
    auto* box = pole->AddComponent<eng::BoxCollider>();
    box->center = {0, (rodH + kLiftHeight) * 0.5f, 0};
    box->size = {kPoleSpacing * 0.92f, rodH + kLiftHeight + 0.3f, 1.0f};

    auto* base = Create(e, "Base", pole);
    base->localPosition = {0, kBaseHeight * 0.5f, 0};
    base->localScale = {0.92f, kBaseHeight, 0.92f};
    AddMesh(base, eng::MeshKind::Cylinder, nullptr)->castsShadow = true;
    ps->Base = base;
    ps->BaseMaterial = looks.base;
    auto* flash = Create(e, "RefusalFlash", pole);
    flash->localPosition = {0, kBaseHeight * 0.55f, 0};
    flash->localScale = {0.96f, kBaseHeight * 1.15f, 0.96f};
    AddMesh(flash, eng::MeshKind::Cylinder, looks.refused);
    flash->SetActive(false);
    cue->flash = flash;
    // The cross over the refusing pole, where a ring would have come down onto it.
    auto* cross = Create(e, "RefusalCross", pole);
    cross->localPosition = {0, rodH + kLiftHeight * 0.5f, 0};
    cross->localScale = Vec3::one() * 0.3f;
    auto* crossBadge = cross->AddComponent<eng::ScreenBadge>();
    crossBadge->fill = {0.88f, 0.22f, 0.26f, 1};
    crossBadge->picture = "Close";
    cross->SetActive(false);
    cue->cross = cross;

    auto* rod = Create(e, "Rod", pole);
    rod->localPosition = {0, rodH * 0.5f, 0};
    rod->localScale = {kRodRadius * 2, rodH, kRodRadius * 2};
    AddMesh(rod, eng::MeshKind::Cylinder, looks.rod);
    auto* cap = Create(e, "Cap", pole);
    cap->localPosition = {0, rodH, 0};
    cap->localScale = Vec3::one() * (kRodRadius * 2.6f);
    AddMesh(cap, eng::MeshKind::Sphere, looks.cap);

    // The lid a complete pole wears: a golden rim on its top ring under a glowing dome.
    auto* lid = Create(e, "DoneLid", pole);
    const float lidWidth = 2 * (kRingMajor + kRingMinor) * 0.9f;
    auto* rim = Create(e, "Rim", lid);
    rim->localScale = {lidWidth, DoneLid::kLidThickness, lidWidth};
    AddMesh(rim, eng::MeshKind::Cylinder, looks.done);
    auto* dome = Create(e, "Dome", lid);
    dome->localPosition = {0, DoneLid::kLidThickness * 0.5f, 0};
    dome->localScale = {lidWidth * 0.86f, 0.2f, lidWidth * 0.86f};
    AddMesh(dome, eng::MeshKind::Sphere, looks.done);
    lid->SetActive(false);
    pole->AddComponent<DoneLid>()->lid = lid;

    auto* top = Create(e, "Top", pole);
    top->localPosition = {0, rodH, 0};
    ps->Top = top;
    for (int k = 0; k < slots; ++k) {
        auto* slot = e.CreateObject("Slot " + std::to_string(k), pole);
        slot->localPosition = {0, SlotHeight(k), 0};
        ps->ChildPolePos.push_back(slot);
    }

    ps->Confetti = Effect(e, pole, "Confetti", eng::ParticleKind::Confetti, {0, rodH + 0.3f, 0}, 0.9f, false);
    ps->StarAura = Effect(e, pole, "StarAura", eng::ParticleKind::StarAura, {0, rodH * 0.5f, 0}, 0.7f, false);
    ps->FogNewPole =
        Effect(e, pole, "Fog", eng::ParticleKind::Fog, {0, rodH * 0.5f, 0}, 0.6f, false, {1, 1, 1, 1}, false);

    // The tutorial's hint marks over the pole: done, wrong, full.
    struct Hint {
        const char* name;
        eng::Color fill;
        const char* picture;
        const char* text;
        eng::GameObject** field;
    };
    const Hint hints[] = {{"Tick", {0.2f, 0.72f, 0.32f, 1}, "Check", "", &ps->Tick},
                          {"Cross", {0.88f, 0.22f, 0.22f, 1}, "Close", "", &ps->Cross},
                          {"Full", {0.98f, 0.6f, 0.12f, 1}, "", "FULL", &ps->Full}};
    for (const Hint& h : hints) {
        auto* m = Create(e, h.name, pole);
        m->localPosition = {0, rodH + kLiftHeight + 0.7f, 0}; // clear of the tap guide's hand below
        m->localScale = {0.45f, 0.45f, 0.45f};
        auto* badge = m->AddComponent<eng::ScreenBadge>();
        badge->fill = h.fill;
        badge->picture = h.picture;
        badge->text = h.text;
        m->SetActive(false);
        *h.field = m;
    }
    ps->black = looks.hidden;
    return ps;
}

// The drawn hand that points at a pole over the scene: its finger taps the air over the pole,
// and a hand that takes over from another (`from`) glides in from where that one pointed.
class GuideHand : public eng::Component {
  public:
    static constexpr float kGlideSeconds = 0.6f;
    eng::GameObject* from = nullptr;
    eng::Vec3 rest; // over its pole, in the pole's space

  protected:
    void OnEnable() override {
        glide_ = 0;
        offset_ = {};
        if (!from || !gameObject()->parent()) return;
        const Vec3 s = gameObject()->parent()->lossyScale();
        const Vec3 d = from->position() - (gameObject()->parent()->position() + rest * s.x);
        offset_ = d * (1 / std::max(1e-3f, s.x));
        Update();
    }
    void Update() override {
        glide_ += eng::Time::deltaTime();
        const float t = std::min(1.0f, glide_ / kGlideSeconds);
        const float left = (1 - t) * (1 - t) * (1 - t); // eases out
        const float tap = 0.08f * (0.5f + 0.5f * std::sin(float(eng::Time::time()) * 6.0f));
        gameObject()->localPosition = rest + offset_ * left + Vec3{0, tap, 0};
    }

  private:
    float glide_ = 0;
    Vec3 offset_;
};

// A hand pointing down at a pole: "tap here".
eng::GameObject* MakeHand(eng::Engine& e, PoleScript* pole, eng::GameObject* from = nullptr) {
    float rodH = RodHeight(std::max(1, int(pole->ChildPolePos.size())));
    auto* hand = Create(e, "Hand", pole->gameObject());
    // Its fingertip at the lift point, under the hint marks: the pole it shows is not lifted
    // while it shows.
    hand->localScale = {0.9f, 0.9f, 0.9f};
    auto* badge = hand->AddComponent<eng::ScreenBadge>();
    badge->picture = "Hand";
    badge->disc = false;
    auto* guide = hand->AddComponent<GuideHand>();
    guide->rest = {0, rodH + kLiftHeight + 0.3f, 0};
    guide->from = from;
    hand->localPosition = guide->rest;
    hand->SetActive(false);
    return hand;
}

eng::GameObject* MakeRing(eng::Engine& e, const LevelRing& ring, bool hidden, const Looks& looks,
                          const Vec3& at) {
    auto* o = e.CreateObject("Ring " + std::string(ColourName(ring.colour)));
    o->localPosition = at;
    auto* rm = o->AddComponent<Ring_Movement>();
    // While hidden the rules compare the cover colour: the pole's start swaps the two.
    rm->Colour = ring.colour;
    rm->SecondColourEnum = hidden ? ring.cover : ring.colour;
    auto* mesh = Create(e, "Mesh", o);
    auto* r = AddMesh(mesh, eng::MeshKind::Torus, looks.rings[size_t(ring.colour)], kRingMajor, kRingMinor);
    r->castsShadow = true;
    rm->child = mesh;
    rm->SparklingFx = Effect(e, o, "Sparkle", eng::ParticleKind::Sparkle, {0, 0, 0}, kRingMajor, true,
                             looks.rings[size_t(ring.colour)]->color);
    // The question mark stands on the front of the tube, as wide as a colour's mark.
    auto* q = Create(e, "QuestionMark", o);
    q->localPosition = {0, 0, kRingMajor + kRingMinor + 0.02f};
    auto* t = q->AddComponent<eng::Billboard>();
    t->picture = "MarkQuestion";
    t->size = kRingMarkWidth * 1.1f;
    rm->QuestainMark = q;
    return o;
}

void AddSoundSources(eng::Engine& e, eng::GameObject* host, SoundManager* sm) {
    auto source = [&](std::string_view clip) {
        auto* s = host->AddComponent<eng::AudioSource>();
        s->clip = e.FindClip(std::string(clip));
        return s;
    };
    sm->clickSound = source(ringlet::sound::Click);
    sm->RingFalling = source(ringlet::sound::RingFalling);
    sm->winningSound = source(ringlet::sound::Winning);
    sm->poleCompletedSound = source(ringlet::sound::PoleCompleted);
    sm->gameSound = source("");
    sm->UpwardClickSound = e.FindClip(std::string(ringlet::sound::UpwardClickSound));
    sm->DownwardClickSound = e.FindClip(std::string(ringlet::sound::DownwardClickSound));
    sm->NewPoleSound = e.FindClip(std::string(ringlet::sound::NewPoleSound));
    sm->failSound = e.FindClip(std::string(ringlet::sound::Fail));
}

} // namespace

std::optional<eng::Vec2> PoleScreenPoint(eng::Engine& e, int index) {
    LevelManager* lm = LevelManager::instance;
    if (!lm || index < 0 || index >= int(lm->Poles.size()) || !eng::Camera::main) return std::nullopt;
    PoleScript* p = PoleOf(lm->Poles[size_t(index)]);
    if (!p || !p->gameObject()->activeInHierarchy()) return std::nullopt;
    float rodH = RodHeight(std::max(1, int(p->ChildPolePos.size())));
    Vec3 world = p->gameObject()->position() + Vec3{0, rodH * 0.5f, 0};
    Vec3 s = eng::Camera::main->WorldToScreenPoint(world, e.screenSize);
    return eng::Vec2{s.x, s.y};
}

void BuildLevelScene(eng::Engine& e, const LevelDefinition& level, int shownNumber, int scoredNumber) {
    // The objects that outlive scenes come with the boot and menu scenes; a level opened
    // directly (from the command line or a script) brings them itself.
    BuildAdObjects(e);
    BuildLifeSystem(e);
    BuildThemeBackground(e);

    Looks looks = MakeLooks();
    const int n = int(level.poles.size());
    int maxCap = level.extraPoleSlots;
    for (auto& p : level.poles)
        maxCap = std::max(maxCap, p.capacity);
    // Rows for the screen the level opens on: a phone stacks them, a wide window spreads them.
    const float area = PlayAreaAspect(e);
    Board normal = LayoutBoard(n, maxCap, area);
    Board wide = LayoutBoard(n + 1, maxCap, area);

    auto* camObj = Create(e, "Main Camera");
    auto* cam = camObj->AddComponent<eng::Camera>();
    cam->fieldOfView = 40;
    camObj->AddComponent<CameraRig>();

    auto* gmObj = Create(e, "GameManager");
    auto* gm = gmObj->AddComponent<GameManager>();
    gm->NumberOfColor = level.NumberOfColor;
    gm->NumberOfChildInPole = level.NumberOfChildInPole;
    gm->Training = level.Training;
    gm->hiidenRings = level.hiidenRings;
    // What the board asks of the level is answered by the level's parts built below.
    level::WireBoard(*gm);
    Create(e, "TransferData")->AddComponent<TransferData>();

    auto* lmObj = Create(e, "LevelManager");
    auto* lm = lmObj->AddComponent<LevelManager>();
    lm->shownLevelNumber = shownNumber;

    std::vector<PoleScript*> poles;
    for (int i = 0; i < n; ++i) {
        const LevelPole& lp = level.poles[size_t(i)];
        PoleScript* ps = MakePole(e, std::string(kPoleName) + " " + std::to_string(i),
                                  normal.poles[size_t(i)], lp.capacity, looks);
        ps->HightOffset = LiftHeightOf(normal, size_t(i), lp.capacity);
        for (int k = 0; k < int(lp.rings.size()); ++k) {
            Vec3 at = normal.poles[size_t(i)] + Vec3{0, SlotHeight(k), 0};
            ps->Rings.push_back(MakeRing(e, lp.rings[size_t(k)], level.StartsHidden(i, k), looks, at));
        }
        poles.push_back(ps);
        lm->Poles.push_back(ps->gameObject());
    }

    // The extra pole waits hidden at its place in the wide layout; its slots are handed out
    // one by one by the extra-pole power-up.
    PoleScript* extra = MakePole(e, kExtraPoleName, wide.poles.back(), level.extraPoleSlots, looks);
    extra->HightOffset = LiftHeightOf(wide, wide.poles.size() - 1, level.extraPoleSlots);
    lm->children = extra->ChildPolePos;
    extra->ChildPolePos.clear();
    lm->Poles.push_back(extra->gameObject());
    for (auto& p : wide.poles)
        lm->NewPos.push_back(p);
    // In the wide layout every lift point is still above the highest row, which may be another.
    for (int i = 0; i <= n; ++i)
        lm->NewHightOffset.push_back(
            LiftHeightOf(wide, size_t(i), i < n ? level.poles[size_t(i)].capacity : level.extraPoleSlots));
    extra->gameObject()->SetActive(false);

    // A blocker: a bar across each of its two poles at its line, each with a lock, wherever
    // the two poles stand; they rise and vanish together.
    for (const LevelBlocker& b : level.blockers) {
        PoleScript* a = poles[size_t(b.FirstPole)];
        PoleScript* c = poles[size_t(b.SecondPole)];
        Vec3 pa = a->gameObject()->position(), pc = c->gameObject()->position();
        auto* blk = Create(e, "Blocker");
        blk->localPosition = Vec3{pa.x, pa.y + SlotHeight(b.index) + kSlotSpacing * 0.5f, pa.z};
        eng::GameObject* sides[2] = {};
        for (int k = 0; k < 2; ++k) {
            auto* side = sides[k] = Create(e, k == 0 ? "First Side" : "Second Side", blk);
            side->localPosition = k == 0 ? Vec3{} : pc - pa;
            auto* bar = Create(e, "Bar", side);
            bar->localScale = {2 * (kRingMajor + kRingMinor) + 0.16f, 0.1f,
                               2 * (kRingMajor + kRingMinor) + 0.1f};
            AddMesh(bar, eng::MeshKind::RoundedBox, looks.blocker);
            auto* lock = Create(e, "Lock", side);
            lock->localPosition = Vec3{0, 0.04f, kRingMajor + kRingMinor + 0.2f};
            auto* sign = lock->AddComponent<eng::Billboard>();
            sign->picture = "LockBadge";
            sign->size = 0.42f;
        }
        auto* bs = blk->AddComponent<BlockScript>();
        bs->FirstPole = a->gameObject();
        bs->SecondPole = c->gameObject();
        bs->index = b.index;
        bs->SecondSide = sides[1];
    }

    if (level.Training) {
        Create(e, "Trainer")->AddComponent<TrainerScript>()->levelManager = lm;
        auto* guide = Create(e, "ColliderSwitcher")->AddComponent<ColliderSwitcherHelp>();
        if (level.tutorialGuide && level.tutorialGuide->from < n && level.tutorialGuide->to < n) {
            PoleScript* first = poles[size_t(level.tutorialGuide->from)];
            PoleScript* second = poles[size_t(level.tutorialGuide->to)];
            guide->firstPole = first->gameObject();
            guide->secondPole = second->gameObject();
            guide->Hand1 = MakeHand(e, first);
            guide->Hand2 = MakeHand(e, second, guide->Hand1);
        }
    }

    auto* shelfRig = Create(e, "Shelves")->AddComponent<ShelfRig>();
    // Each shelf a plank: its darker front and sides, a lighter top laid on them (the poles'
    // contact shadows fall on it) and a pale edge along the front where the two meet. The parts
    // are in the plank's own units: the rig sizes the plank to its row.
    for (int r = 0; r < 5; ++r) {
        auto* shelf = e.CreateObject("Shelf " + std::to_string(r), shelfRig->gameObject());
        AddMesh(shelf, eng::MeshKind::RoundedBox, looks.shelfFront);
        auto* top = Create(e, "Top", shelf);
        top->localPosition = {0, 0.42f, -0.01f};
        top->localScale = {0.985f, 0.2f, 0.965f};
        AddMesh(top, eng::MeshKind::RoundedBox, looks.shelf);
        auto* edge = Create(e, "Edge", shelf);
        edge->localPosition = {0, 0.34f, 0.482f};
        edge->localScale = {1.0f, 0.2f, 0.045f};
        AddMesh(edge, eng::MeshKind::RoundedBox, looks.shelfEdge);
        shelf->SetActive(false);
        shelfRig->shelves.push_back(shelf);
    }

    auto* smObj = Create(e, "SoundManager");
    auto* sm = smObj->AddComponent<SoundManager>();
    AddSoundSources(e, smObj, sm);
    BuildLevelHud(e, sm, level, scoredNumber);

    // The best solution's replay, when the win panel asked for it.
    if (int moves = 0; TakeReplayRequest(e, &moves) && !level.solution.empty()) {
        auto* replay = Create(e, "SolutionReplay")->AddComponent<SolutionReplay>();
        replay->moves = level.solution;
        for (auto* o : e.objects())
            if (!o->destroyed() && o->name == "ReplayBack") replay->back = o->GetComponent<eng::Button>();
        replay->label = nullptr;
        for (auto* o : e.objects())
            if (!o->destroyed() && o->name == "ReplayLabel") replay->label = o;
        if (eng::GameObject* o = e.Find("LevelScore"))
            if (auto* score = o->GetComponent<LevelScore>()) {
                score->replaying = true;
                score->replayMoves = moves;
            }
    }

    // The hint's pointer: the tutorial's hand, over the pole it shows.
    if (eng::GameObject* o = e.Find("LevelHint"))
        if (auto* hint = o->GetComponent<HintPowerUp>()) {
            auto* hand = Create(e, "HintHand");
            hand->localScale = {0.9f, 0.9f, 0.9f};
            auto* badge = hand->AddComponent<eng::ScreenBadge>();
            badge->picture = "Hand";
            badge->disc = false;
            hand->AddComponent<Bob>();
            hand->SetActive(false);
            hint->hand = hand;
            hint->pointOver = [](PoleScript* pole) {
                const int slots = std::max(1, int(pole->ChildPolePos.size()));
                return Vec3{0, RodHeight(slots) + kLiftHeight + 0.3f, 0};
            };
        }
}

} // namespace scenes
