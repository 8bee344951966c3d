// Tween and delayed-call stepping, eases, and the tween kinds the game uses.
#include "Tween.h"

#include <algorithm>
#include <cmath>

#include "Components.h"
#include "Engine.h"
#include "TweenSystem.h"
#include "UI.h"

namespace eng {

// Maps progress to eased progress. The input is clamped to 0..1, but the result may leave that
// range: OutBack and InOutElastic overshoot on purpose, so callers must cope with values below 0
// or above 1.
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InQuad:
        return t * t;
    case Ease::InOutQuad:
        // The two halves meet at 0.5, each giving 0.5 there; t = 0.25 gives 0.125 and t = 0.75
        // gives 0.875.
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
        const float c1 = 1.70158f, c3 = c1 + 1;
        // At t = 0.5 this is 1 - 0.338 + 0.425, about 1.09: past the goal before the end, then
        // back to exactly 1 at t = 1.
        return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
    case Ease::InOutElastic: {
        // The formula below misses the ends slightly (about 0.99992 at t = 1), so both ends are
        // returned exactly and a finished tween lands on its goal.
        if (t <= 0 || t >= 1) return t;
        const float c5 = (2 * kPi) / 4.5f;
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    }
    }
    return t;
}

// ---- the running set ---------------------------------------------------------------------------

using Item = Engine::TweenSystem::Item;

// Items are held by pointer, so the returned reference stays good when the lists grow or the item
// moves from incoming to items. A null target makes an item that no object's end can stop. A
// negative duration counts as 0, which completes on the item's first active step.
Item& Engine::TweenSystem::Add(GameObject* target, float duration, std::function<void(float, float)> apply) {
    auto item = std::make_unique<Item>();
    item->id = nextId++;
    if (target) {
        item->target = target->id();
        item->hasTarget = true;
    }
    item->duration = std::max(0.0f, duration);
    item->apply = std::move(apply);
    Item& ref = *item;
    (stepping ? incoming : items).push_back(std::move(item));
    return ref;
}

// Killed items count as gone even before they are swept out. The incoming list is searched too, so
// a tween created inside a callback can be configured right away.
Item* Engine::TweenSystem::Find(uint64_t id) {
    for (auto* list : {&items, &incoming})
        for (auto& i : *list)
            if (i->id == id && !i->killed) return i.get();
    return nullptr;
}

// Advances each live item once. Callbacks may add or kill tweens meanwhile: while stepping is set,
// additions go to incoming and kills only mark, so items keeps its size and order and the index
// loop stays valid.
void Engine::TweenSystem::Step(float gameDelta, float realDelta) {
    stepping = true;
    const size_t n = items.size();
    for (size_t k = 0; k < n; ++k) {
        Item* it = items[k].get();
        if (it->killed) continue;
        if (it->hasTarget && !engine.IsAlive(it->target)) {
            it->killed = true; // target gone: end quietly
            continue;
        }
        float dt = it->realTime ? realDelta : gameDelta;
        // A driven item ends when its own function returns true; duration, delay and ease play no
        // part.
        if (it->drive) {
            if (it->drive(dt)) it->killed = true;
            continue;
        }
        if (it->delay > 0) {
            it->delay -= dt;
            if (it->delay > 0) continue;
            // The part of the frame left after the delay goes to the tween itself: with 0.1 s of
            // delay left and a 0.25 s frame, it starts 0.15 s in.
            dt = -it->delay;
            it->delay = 0;
        }
        it->elapsed += dt;
        float t = it->duration > 0 ? std::min(1.0f, it->elapsed / it->duration) : 1.0f;
        if (it->apply) it->apply(Evaluate(it->ease, t), t);
        // apply may have killed this very tween; in that case its completion is not run from here.
        if (t >= 1 && !it->killed) {
            // Marked before the callback runs, so a callback that kills tweens on the same target
            // does not complete this one a second time.
            it->killed = true;
            if (it->onComplete) {
                auto done = std::move(it->onComplete);
                done();
            }
        }
    }
    stepping = false;
    // The sweep covers everything marked since the last one, including tweens killed between steps
    // through a TweenRef or KillAll.
    items.erase(std::remove_if(items.begin(), items.end(), [](auto& i) { return i->killed; }), items.end());
    // Tweens added during this step join only now, so their first time delta is that of the next
    // step.
    for (auto& i : incoming)
        items.push_back(std::move(i));
    incoming.clear();
}

// Ends every live tween of one object and returns how many there were. With complete, each first
// jumps to its end value and runs its completion callback; otherwise it stops where it is.
int Engine::TweenSystem::KillTarget(ObjectId target, bool complete) {
    int n = 0;
    for (auto* list : {&items, &incoming})
        for (auto& i : *list) {
            if (i->killed || !i->hasTarget || i->target != target) continue;
            i->killed = true;
            ++n;
            if (complete) {
                if (i->apply) i->apply(1, 1);
                if (i->onComplete) {
                    auto done = std::move(i->onComplete);
                    done();
                }
            }
        }
    // During a step the marked items must stay, since Step is indexing the list; it sweeps them
    // itself. Outside a step incoming is empty, so only items needs sweeping.
    if (!stepping) {
        items.erase(std::remove_if(items.begin(), items.end(), [](auto& i) { return i->killed; }),
                    items.end());
    }
    return n;
}

// Counts before marking, as marked items no longer count. No end values are applied and no
// callbacks run; the next Step removes the items.
int Engine::TweenSystem::KillAll() {
    int n = ActiveCount();
    for (auto* list : {&items, &incoming})
        for (auto& i : *list)
            i->killed = true;
    return n;
}

int Engine::TweenSystem::ActiveCount() const {
    int n = 0;
    for (auto* list : {&items, &incoming})
        for (auto& i : *list)
            n += i->killed ? 0 : 1;
    return n;
}

// ---- references --------------------------------------------------------------------------------

namespace {
// Gives null without a current engine or once the tween has ended, which turns every call on an
// old TweenRef into a harmless no-op.
Item* Lookup(uint64_t id) {
    return Engine::HasCurrent() ? Engine::Current().tweens().Find(id) : nullptr;
}
Engine::TweenSystem& Sys() {
    return Engine::Current().tweens();
}
TweenRef Ref(Item& i) {
    return TweenRef(i.id);
}
} // namespace

TweenRef& TweenRef::SetEase(Ease ease) {
    if (auto* i = Lookup(id_)) i->ease = ease;
    return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> done) {
    if (auto* i = Lookup(id_)) i->onComplete = std::move(done);
    return *this;
}
TweenRef& TweenRef::SetUpdate(bool realTime) {
    if (auto* i = Lookup(id_)) i->realTime = realTime;
    return *this;
}
TweenRef& TweenRef::SetDelay(float seconds) {
    if (auto* i = Lookup(id_)) i->delay = seconds;
    return *this;
}
bool TweenRef::IsActive() const {
    return Lookup(id_) != nullptr;
}
// Only marks the item, so it can be called from inside a step. A second Kill finds nothing, and
// the completion callback runs at most once.
void TweenRef::Kill(bool complete) {
    if (auto* i = Lookup(id_)) {
        i->killed = true;
        if (complete) {
            if (i->apply) i->apply(1, 1);
            if (i->onComplete) {
                // Moved to a local first, so the function being run does not depend on the item's
                // lifetime.
                auto done = std::move(i->onComplete);
                done();
            }
        }
    }
}

// ---- tween kinds -------------------------------------------------------------------------------

namespace {
// Applies fn(object) while the object lives; tweens check liveness before each step anyway.
template <class F> std::function<void(float, float)> OnObject(GameObject* target, F fn) {
    // The id is kept instead of the pointer because killing with complete calls apply directly,
    // without the liveness check that Step makes.
    ObjectId id = target->id();
    return [id, fn](float e, float t) {
        if (GameObject* o = Engine::Current().Get(id)) fn(o, e, t);
    };
}
// Brings an angle difference into -180..180, the shorter way round. fmod leaves it within one turn
// of 0, so one correction is enough: 350 becomes -10.
float WrapDelta(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
} // namespace

namespace Tween {

TweenRef Move(GameObject* target, Vec3 to, float duration) {
    // The start is taken when the tween is created, not when a delay runs out. The other kinds do
    // the same.
    Vec3 from = target->position();
    return Ref(Sys().Add(target, duration, OnObject(target, [=](GameObject* o, float e, float) {
                             o->SetPosition(Lerp(from, to, e));
                         })));
}

TweenRef MoveX(GameObject* target, float x, float duration) {
    float from = target->position().x;
    return Ref(Sys().Add(target, duration, OnObject(target, [=](GameObject* o, float e, float) {
                             // The position is read afresh and only x is replaced, so a MoveX and
                             // a MoveY can run on one object together.
                             Vec3 p = o->position();
                             p.x = from + (x - from) * e;
                             o->SetPosition(p);
                         })));
}

TweenRef MoveY(GameObject* target, float y, float duration) {
    float from = target->position().y;
    return Ref(Sys().Add(target, duration, OnObject(target, [=](GameObject* o, float e, float) {
                             Vec3 p = o->position();
                             p.y = from + (y - from) * e;
                             o->SetPosition(p);
                         })));
}

TweenRef Jump(GameObject* target, Vec3 to, float jumpPower, int numJumps, float duration) {
    Vec3 from = target->position();
    int hops = std::max(1, numJumps);
    return Ref(Sys().Add(target, duration, OnObject(target, [=](GameObject* o, float e, float t) {
                             Vec3 p = Lerp(from, to, e);
                             // Each hop is a parabola over an equal share of the raw time.
                             float phase = t >= 1 ? 0 : std::fmod(t * float(hops), 1.0f);
                             // The height peaks at jumpPower when phase is 0.5. With two hops, t =
                             // 0.25 is the top of the first and t = 0.5 is back on the path.
                             p.y += 4 * jumpPower * phase * (1 - phase);
                             o->SetPosition(p);
                         })));
}

TweenRef Rotate(GameObject* target, Vec3 euler, float duration, RotateMode mode) {
    Vec3 from = target->localEulerAngles;
    Vec3 to = euler;
    if (mode == RotateMode::FastBeyond360) {
        // Counted from the resting angles, as a rotation reads back from the object.
        from = {Normalize360(from.x), Normalize360(from.y), Normalize360(from.z)};
    } else {
        // The goal is restated as start plus shortest turn: from 350 to 10 the difference is -340,
        // wrapped to 20, so the tween runs to 370 instead of back through 340 degrees.
        to = {from.x + WrapDelta(euler.x - from.x), from.y + WrapDelta(euler.y - from.y),
              from.z + WrapDelta(euler.z - from.z)};
    }
    return Ref(Sys().Add(target, duration, OnObject(target, [=](GameObject* o, float e, float) {
                             o->localEulerAngles = Lerp(from, to, e);
                         })));
}

TweenRef Scale(GameObject* target, Vec3 to, float duration) {
    Vec3 from = target->localScale;
    return Ref(Sys().Add(target, duration, OnObject(target, [=](GameObject* o, float e, float) {
                             o->localScale = Lerp(from, to, e);
                         })));
}

TweenRef Scale(GameObject* target, float uniform, float duration) {
    return Scale(target, Vec3{uniform, uniform, uniform}, duration);
}

TweenRef ShakeScale(GameObject* target, float duration, Vec3 strength, int vibrato, float randomness,
                    bool fadeOut, bool fullyRandom) {
    Vec3 base = target->localScale;
    // One waypoint per vibration; each points roughly away from the previous one, turned by
    // up to `randomness` degrees (or anywhere, when fully random).
    int points = std::max(2, int(std::round(float(std::max(1, vibrato)) * std::max(duration, 0.01f))));
    // All directions are drawn here, at creation, so playback uses no random numbers and frame
    // rate does not affect the engine's sequence.
    auto& rng = Engine::Current().random();
    std::vector<Vec3> offsets;
    offsets.reserve(size_t(points) + 1);
    Vec3 dir = Normalize(Vec3{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)});
    if (Length(dir) == 0) dir = {1, 0, 0};
    for (int i = 0; i < points; ++i) {
        // With four points the strengths are 1, 0.75, 0.5 and 0.25 of the full one.
        float fade = fadeOut ? 1.0f - float(i) / float(points) : 1.0f;
        Vec3 d;
        if (fullyRandom) {
            d = Normalize(Vec3{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)});
        } else {
            float ang = rng.Range(-randomness, randomness) * kDegToRad;
            // Reversed first, then turned about the z axis, so successive waypoints swing to
            // opposite sides.
            dir = -dir;
            float c = std::cos(ang), s = std::sin(ang);
            d = Normalize(Vec3{dir.x * c - dir.y * s, dir.x * s + dir.y * c, dir.z});
            dir = d;
        }
        offsets.push_back(Vec3{d.x * strength.x, d.y * strength.y, d.z * strength.z} * fade);
    }
    offsets.push_back(Vec3{});
    auto item = OnObject(target, [=](GameObject* o, float, float t) {
        float pos = t * float(points);
        // Segment i runs from the previous waypoint (rest for the first) to waypoint i. With five
        // points, t = 0.5 gives pos 2.5: halfway between offsets 1 and 2.
        int i = std::min(points - 1, int(pos));
        Vec3 a = i == 0 ? Vec3{} : offsets[size_t(i - 1)];
        Vec3 b = offsets[size_t(i)];
        if (t >= 1) {
            o->localScale = base;
            return;
        }
        o->localScale = base + Lerp(a, b, pos - float(i));
    });
    TweenRef ref = Ref(Sys().Add(target, duration, item));
    ref.SetEase(Ease::Linear);
    return ref;
}

TweenRef Color(GameObject* owner, const std::shared_ptr<Material>& material, eng::Color to, float duration) {
    eng::Color from = material ? material->color : eng::Color{};
    // The shared pointer keeps the material alive for the tween's life. With a null material the
    // tween still runs its time and completes, changing nothing.
    std::shared_ptr<Material> mat = material;
    return Ref(Sys().Add(owner, duration, [=](float e, float) {
        if (mat) mat->color = Lerp(from, to, e);
    }));
}

// The image must be attached to an object. Each step finds the component again through the
// object's id, so an Image removed meanwhile is skipped.
TweenRef FillAmount(Image* image, float to, float duration) {
    float from = image->fillAmount;
    GameObject* owner = image->gameObject();
    ObjectId id = owner->id();
    return Ref(Sys().Add(owner, duration, [=](float e, float) {
        if (GameObject* o = Engine::Current().Get(id))
            if (auto* img = o->GetComponent<Image>()) img->fillAmount = from + (to - from) * e;
    }));
}

// The wait is stored as the duration, with nothing to apply, so the call is simply the completion
// callback. With an owner, the call is dropped if that object goes first.
TweenRef DelayedCall(float delay, std::function<void()> call, bool realTime, GameObject* owner) {
    Item& i = Sys().Add(owner, delay, nullptr);
    i.ease = Ease::Linear;
    i.realTime = realTime;
    i.onComplete = std::move(call);
    return Ref(i);
}

TweenRef Drive(GameObject* target, std::function<bool(float)> step) {
    Item& i = Sys().Add(target, 0, nullptr);
    i.ease = Ease::Linear;
    i.drive = std::move(step);
    return Ref(i);
}

int Kill(GameObject* target, bool complete) {
    return target ? Sys().KillTarget(target->id(), complete) : 0;
}
int KillAll() {
    return Sys().KillAll();
}
int ActiveCount() {
    return Sys().ActiveCount();
}

} // namespace Tween
} // namespace eng
