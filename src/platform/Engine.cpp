// The engine's frame loop, object registry, scene list, scheduler and input delivery.
#include "Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "Components.h"
#include "Log.h"
#include "PlayerPrefs.h"
#include "Prefs.h"
#include "TweenSystem.h"
#include "UI.h"
#include "WallClock.h"

namespace eng {

namespace {
// Engines may nest: each one remembers the engine that was current when it was made, and its
// destructor puts that one back here.
Engine* g_current = nullptr;
// The topmost screen-UI object under a point, and the button a press there goes to.
GameObject* TopUIObjectAt(const Engine& e, Vec2 screen);
Button* ButtonOn(GameObject* o);
// Slack for summed frame times: ten frames of 0.1 s add up to 0.9999999999999999, and without it a
// wait due at 1.0 would last a frame too long.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

// One started routine. Entries are held by unique_ptr, so their addresses stay the same while the
// lists grow and while an entry moves from the incoming list to the main one. An entry with
// cancelled set and h still there has a coroutine frame waiting for SweepRoutines to destroy it.
struct Engine::RoutineEntry {
    uint64_t id = 0;
    Routine::Handle h;
    Component* owner = nullptr;
    // Looked up before owner is read in ResumeRoutines, since the component goes away with its
    // object.
    ObjectId ownerObject = 0;
    bool cancelled = false;
};

struct Engine::SceneLoadedListener {
    int token = 0;
    std::function<void(int, const std::string&)> fn;
    ObjectId owner = 0;
    bool hasOwner = false;
};

Engine::Engine() : tweens_(std::make_unique<TweenSystem>(*this)) {
    previousCurrent_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    Engine* saved = g_current;
    // OnDisable and OnDestroy run during the teardown below, and the static helpers they may call
    // must reach this engine, not another one that is current.
    g_current = this;
    // Destroying a root takes its whole tree out of order_, so the front is read afresh each turn.
    // Objects that a teardown callback creates land in order_ and are destroyed by the same loop.
    while (!order_.empty()) {
        GameObject* root = order_.front();
        while (root->parent())
            root = root->parent();
        DestroyNow(root);
    }
    for (auto& e : routines_)
        if (e->h) e->h.destroy();
    for (auto& e : incomingRoutines_)
        if (e->h) e->h.destroy();
    routines_.clear();
    incomingRoutines_.clear();
    tweens_.reset();
    // If another engine was current when this one began to go, it stays current; otherwise the one
    // from before this engine comes back.
    g_current = saved == this ? previousCurrent_ : saved;
}

Engine& Engine::Current() {
    if (!g_current) {
        std::fprintf(stderr, "no engine\n");
        std::abort();
    }
    return *g_current;
}
bool Engine::HasCurrent() {
    return g_current != nullptr;
}

// ---- frame -------------------------------------------------------------------------------------

void Engine::Frame(double realDelta) {
    inFrame_ = true;
    ++frame_;
    unscaledDelta_ = realDelta;
    // A real step of 0.02 s at time scale 0.5 adds 0.01 s to game time and 0.02 s to real time. At
    // scale 0 game time stands still while real time runs on.
    deltaTime_ = realDelta * timeScale_;
    time_ += deltaTime_;
    realtime_ += realDelta;

    // Starts go before updates because RunUpdates steps only started components. One enabled later
    // in this frame gets its Start, and then its first step, in the next frame.
    RunStarts();
    DeliverInput();
    RunUpdates();
    ResumeRoutines();
    tweens_->Step(float(deltaTime_), float(unscaledDelta_));
    FlushDestroyed();

    if (asyncOp_) {
        ++asyncFramesDone_;
        // With 6 load frames, progress reads 0.15 after the first frame and 0.45 after the third,
        // and is held at 0.9 until the scene is in place. The max keeps a setting of zero from
        // dividing by zero; the load then happens in the first frame.
        asyncOp_->progress =
            std::min(0.9f, 0.9f * float(asyncFramesDone_) / float(std::max(1, asyncLoadFrames)));
        if (asyncFramesDone_ >= asyncLoadFrames) {
            // The operation is taken out of the member before the load, so a new LoadSceneAsync
            // made by the loading scene is not wiped afterwards. It is marked done last, when the
            // new scene's objects exist.
            auto op = std::move(asyncOp_);
            int index = asyncIndex_;
            asyncOp_.reset();
            ApplySceneLoad(index);
            op->progress = 1;
            op->isDone = true;
        }
    }
    if (pendingLoad_ >= 0) {
        // Cleared before the load: a LoadScene called while the new scene awakes sets it again,
        // and that request is then carried out at the end of the next frame.
        int index = std::exchange(pendingLoad_, -1);
        ApplySceneLoad(index);
    }
    // Cleared before the draw callback, so a scene load asked for while drawing counts as between
    // frames and happens at once.
    inFrame_ = false;
    if (onDraw) onDraw(*this);
}

void Engine::RunStarts() {
    // The swap leaves pendingStart_ free to take the components that a Start enables; those wait
    // for the next frame.
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        // A component switched off and on before its Start stands in the batch twice, and started_
        // makes the second entry do nothing. One whose object is inactive now is dropped, and
        // AwakeThenEnable queues it again when the object is switched on.
        if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        updatersDirty_ = true; // it steps from this frame on
        c->Start();
    }
}

void Engine::RunUpdates() {
    // The started components with a per-frame step, in the order of their objects' creation;
    // made again after a component comes, goes or starts (nothing starts during the walk). The
    // screen's hidden panels hold many components never started. Objects destroyed in this walk
    // stay in memory until its end.
    if (updatersDirty_) {
        updaters_.clear();
        for (GameObject* o : order_)
            for (auto& c : o->components_)
                if (c->hasUpdate_ && c->started_ && !Stepless(c.get())) updaters_.push_back(c.get());
        updatersDirty_ = false;
    }
    // A component learns in its first step that it has none: it leaves the list then, or the
    // walk would pass over every screen control and mesh of the scene each frame. What one
    // component of a class learns holds for its whole class: those switched off before their
    // first step (controls on panels that were hidden after the start) leave too.
    bool dropped = false;
    bool learnt = false; // a class learnt in this walk: the others of it are told after it
    for (Component* c : updaters_) {
        if (!c->hasUpdate_) {
            dropped = true;
            continue;
        }
        // An earlier step in this same walk may have switched off or destroyed this component, so
        // its state is checked right before its own step.
        if (!c->started_ || !c->enableSent_ || !c->enabled_ || c->destroyed_) continue;
        GameObject* o = c->gameObject_;
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        c->Update();
        if (!c->hasUpdate_) {
            dropped = true;
            if (!Stepless(c)) {
                // The table is indexed by type id and grows on demand: for id 7 it is resized to 8
                // entries, the new ones zero, meaning nothing is known of those classes yet.
                if (c->typeId() >= stepless_.size()) stepless_.resize(c->typeId() + 1);
                stepless_[c->typeId()] = 1;
                learnt = true;
            }
        }
    }
    if (learnt)
        for (Component* c : updaters_)
            if (Stepless(c)) c->hasUpdate_ = false;
    // With updatersDirty_ set the next frame rebuilds the list and leaves these components out by
    // itself, so erasing them here would be wasted work.
    if (dropped && !updatersDirty_)
        updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(),
                                       [](const Component* c) { return !c->hasUpdate_; }),
                        updaters_.end());
}

// ---- objects -----------------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    // Ids count up from 1 and are not reused, so a stale id finds nothing instead of a newer
    // object, and 0 belongs to no object.
    ObjectId id = nextId_++;
    auto obj = std::unique_ptr<GameObject>(new GameObject(this, id, std::move(name)));
    GameObject* raw = obj.get();
    objects_.emplace(id, std::move(obj));
    order_.push_back(raw);
    raw->sceneHandle_ = currentSceneHandle_;
    if (parent) {
        raw->parent_ = parent;
        raw->ParentChanged();
        parent->children_.push_back(raw);
        // A child takes its parent's scene handle, not the running scene's, so an object made
        // under a parent that survived a load counts to the scene of that parent.
        raw->sceneHandle_ = parent->sceneHandle_;
    }
    // During a scene build nothing is awoken yet; AwakeAndEnableNew works through this list once
    // the build is over.
    if (building_) builtObjects_.push_back(raw);
    return raw;
}

const Engine::ComponentLists& Engine::Lists() const {
    // ComponentAdded and TearDown only set the flag. The next call pays for one walk over the
    // objects, however many components came or went since the last one.
    if (lists_.dirty) {
        lists_.colliders.clear();
        lists_.canvases.clear();
        lists_.buttons.clear();
        lists_.renderers.clear();
        for (GameObject* o : order_)
            for (auto& cp : o->components_) {
                Component* c = cp.get();
                if (auto* col = ComponentCast<Collider>(c)) lists_.colliders.push_back(col);
                if (auto* cv = ComponentCast<Canvas>(c)) lists_.canvases.push_back(cv);
                if (auto* b = ComponentCast<Button>(c)) lists_.buttons.push_back(b);
                if (ComponentCast<MeshRenderer>(c) || ComponentCast<ParticleEmitter>(c) ||
                    ComponentCast<TextMesh>(c) || ComponentCast<Billboard>(c) ||
                    ComponentCast<ScreenBadge>(c) || ComponentCast<Backdrop>(c))
                    lists_.renderers.push_back(c);
            }
        lists_.dirty = false;
    }
    return lists_;
}
const std::vector<Collider*>& Engine::colliders() const {
    return Lists().colliders;
}
const std::vector<Canvas*>& Engine::canvases() const {
    return Lists().canvases;
}
const std::vector<Button*>& Engine::buttons() const {
    return Lists().buttons;
}
const std::vector<Component*>& Engine::renderers() const {
    return Lists().renderers;
}

GameObject* Engine::Get(ObjectId id) const {
    // The tweens and the timed sequences ask for the same few objects every frame: those are
    // answered from a small table of recent answers, the rest from the ordered map.
    auto& recent = recentlyGot_[id % recentlyGot_.size()];
    // An id has one slot, its remainder by 64: ids 5 and 69 share slot 5 and the later lookup
    // wins. Forget empties the slot before it frees the object. An object marked for destruction
    // may still sit here, which is why the mark is checked on the way out.
    GameObject* o = recent.first == id ? recent.second : nullptr;
    if (!o) {
        auto it = objects_.find(id);
        if (it == objects_.end()) return nullptr;
        o = it->second.get();
        recent = {id, o};
    }
    return o->destroyRequested_ ? nullptr : o;
}

GameObject* Engine::Find(const std::string& name) const {
    for (auto* o : order_)
        if (!o->destroyed() && o->name == name && o->activeInHierarchy()) return o;
    return nullptr;
}

void Engine::ComponentAdded(Component* c) {
    updatersDirty_ = true;
    lists_.dirty = true;
    GameObject* o = c->gameObject_;
    // Components held back here are awoken later: those of a scene being built by
    // AwakeAndEnableNew, those on an inactive object by SendEnable when it is switched on.
    if (building_ || o->destroyed() || !o->activeInHierarchy()) return;
    c->awoken_ = true;
    c->Awake();
    // Awake can disable or destroy the component or switch its object off, so everything is
    // checked again. If it switched the object off and on, OnEnable has already been sent and
    // enableSent_ prevents a second one.
    if (c->enabled_ && !c->destroyed_ && !c->enableSent_ && o->activeInHierarchy()) {
        c->enableSent_ = true;
        c->OnEnable();
        pendingStart_.push_back(c);
    }
}

// Parents come before their children in the result. TearDown relies on this when it walks the list
// backwards to reach children first.
void Engine::CollectTree(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (auto* ch : o->children_)
        CollectTree(ch, out);
}

void Engine::SendEnable(GameObject* root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    AwakeThenEnable(tree);
}

void Engine::AwakeThenEnable(const std::vector<GameObject*>& objects) {
    // Every one of the objects is awoken before any of them is enabled.
    for (auto* o : objects) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        // Walked by index with the size read each turn, because an Awake may add components to the
        // same object and move the vector's storage, which would break an iterator.
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (!c->awoken_ && !c->destroyed_) {
                c->awoken_ = true;
                c->Awake();
            }
        }
    }
    for (auto* o : objects) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->awoken_ && c->enabled_ && !c->enableSent_ && !c->destroyed_) {
                c->enableSent_ = true;
                c->OnEnable();
                // A component enabled again after its Start gets OnEnable each time but is not
                // queued, so Start runs once in its life.
                if (!c->started_) pendingStart_.push_back(c);
            }
        }
    }
}

void Engine::SendDisable(GameObject* root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (auto* o : tree) {
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            // Switching an object off ends the routines of its components for good, even of
            // disabled ones; switching it on again does not resume them.
            StopRoutinesOf(c);
            if (c->enableSent_) {
                // Cleared before the call, so that a nested switch inside OnDisable does not send
                // it twice and the next SendEnable sends a matching OnEnable.
                c->enableSent_ = false;
                c->OnDisable();
            }
        }
    }
}

void Engine::ActivationChanged(GameObject* o, bool wasActive) {
    bool now = o->activeInHierarchy();
    // wasActive is the state in the hierarchy before the change. Switching on a child under an
    // inactive parent leaves both values false, so nothing is sent. During a build the final state
    // is read later, by AwakeAndEnableNew.
    if (now == wasActive || building_) return;
    if (now)
        SendEnable(o);
    else
        SendDisable(o);
}

void Engine::AwakeAndEnableNew() {
    std::vector<GameObject*> built;
    built.swap(builtObjects_);
    // Every object of the scene exists before any of them is awoken.
    AwakeThenEnable(built);
}

void Engine::Destroy(GameObject* o) {
    if (!o || o->destroyRequested_) return;
    std::vector<GameObject*> tree;
    CollectTree(o, tree);
    for (auto* t : tree)
        t->destroyRequested_ = true;
    // The marks above make Get answer null for the whole tree at once, but the memory stays until
    // the flush, so pointers held further up the stack remain usable in this frame. One id is
    // enough, as DestroyNow takes the children along.
    pendingDestroy_.push_back(o->id());
}

void Engine::DontDestroyOnLoad(GameObject* o) {
    if (!o) return;
    while (o->parent_)
        o = o->parent_; // the whole root survives, as engines do
    // ApplySceneLoad reads this flag on roots only; the objects below a root stay or go with it.
    o->dontDestroyOnLoad_ = true;
}

void Engine::FlushDestroyed() {
    while (!pendingDestroy_.empty()) {
        // OnDisable and OnDestroy may ask for more destructions. Those go into the emptied list
        // and the outer loop takes them in another round, until none are left.
        std::vector<ObjectId> ids;
        ids.swap(pendingDestroy_);
        // An object may already have gone with an earlier root of the batch, or with a scene
        // load since it was marked.
        for (ObjectId id : ids)
            if (auto it = objects_.find(id); it != objects_.end()) DestroyNow(it->second.get());
    }
}

void Engine::DestroyNow(GameObject* root) {
    std::vector<GameObject*> tree;
    TearDown(root, tree);
    Forget(tree);
}

void Engine::TearDown(GameObject* root, std::vector<GameObject*>& gone) {
    updatersDirty_ = true;
    lists_.dirty = true;
    // The list may already hold trees torn down before this one. With 3 objects in it and a tree
    // of 2, this tree is entries 3 and 4. The start is kept as an index because CollectTree may
    // reallocate the list; the iterator is made only afterwards.
    const size_t first = gone.size();
    CollectTree(root, gone);
    const auto tree = gone.begin() + std::ptrdiff_t(first);
    for (auto it = tree; it != gone.end(); ++it)
        (*it)->destroyRequested_ = true;
    // Children first, as they leave the tree.
    for (auto it = gone.rbegin(); it != std::make_reverse_iterator(tree); ++it) {
        GameObject* o = *it;
        for (auto& cp : o->components_) {
            Component* c = cp.get();
            StopRoutinesOf(c);
            if (c->enableSent_) {
                c->enableSent_ = false;
                c->OnDisable();
            }
        }
        // A second pass, so that all components of the object have had OnDisable before the first
        // OnDestroy. A component that was never awoken gets no OnDestroy, and destroyed_ keeps one
        // from getting it twice.
        for (auto& cp : o->components_) {
            Component* c = cp.get();
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();
            c->destroyed_ = true;
        }
    }
    std::vector<Component*> dying;
    for (auto it = tree; it != gone.end(); ++it)
        for (auto& cp : (*it)->components_)
            dying.push_back(cp.get());
    // Sorted so that each membership test is a binary search. The lists that hold plain component
    // pointers must lose these before Forget frees them.
    std::sort(dying.begin(), dying.end());
    auto isDying = [&](Component* c) { return std::binary_search(dying.begin(), dying.end(), c); };
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), isDying),
                        pendingStart_.end());
    if (pressedButton_ && isDying(static_cast<Component*>(pressedButton_))) pressedButton_ = nullptr;

    // Only the root is cut from its parent; the links inside the tree go away together with its
    // objects.
    if (root->parent_) {
        auto& sib = root->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
        root->parent_ = nullptr;
        root->ParentChanged();
    }
}

void Engine::Forget(const std::vector<GameObject*>& trees) {
    // A destruction asked for earlier stays on the pending list: its id finds no object at the
    // flush, as ids are never given out again.
    // One pass over each list for every tree torn down: a scene's teardown goes by thousands.
    // Until then the objects stay in memory, marked destroyed, as between Destroy and the flush.
    std::vector<GameObject*> gone(trees);
    std::sort(gone.begin(), gone.end());
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end()); // a tree torn down twice
    auto isGone = [&](GameObject* o) {
        // The mark is tested first because it is cheap: living objects, usually the bulk of a
        // list, skip the search.
        return o->destroyRequested_ && std::binary_search(gone.begin(), gone.end(), o);
    };
    order_.erase(std::remove_if(order_.begin(), order_.end(), isGone), order_.end());
    builtObjects_.erase(std::remove_if(builtObjects_.begin(), builtObjects_.end(), isGone),
                        builtObjects_.end());
    // The ids are copied out before anything is freed. A tree torn down twice appears twice in
    // trees, and reading its id after the first erase would touch freed memory; erasing the same
    // id again does nothing.
    std::vector<ObjectId> ids; // freed in the order torn down
    ids.reserve(trees.size());
    for (auto* o : trees)
        ids.push_back(o->id());
    for (ObjectId id : ids) {
        // Without this Get would go on handing out the freed object from the slot.
        if (auto& recent = recentlyGot_[id % recentlyGot_.size()]; recent.first == id) recent = {};
        objects_.erase(id);
    }
}

// ---- scenes ------------------------------------------------------------------------------------

const SceneInfo* Engine::BuildScene(int index) const {
    if (index < 0 || index >= int(buildScenes_.size())) return nullptr;
    return &buildScenes_[size_t(index)];
}

void Engine::LoadScene(int index) {
    // The running scene's own index while it is a scene of its own (a level opened from a
    // file): that scene again, as a restart means, not the build's scene at the index.
    if (activeOwnScene_ && index == active_.buildIndex) {
        // The scene is passed by value, a copy, because the call between frames replaces
        // activeOwnScene_ itself.
        LoadScene(*activeOwnScene_, index);
        return;
    }
    if (!BuildScene(index)) {
        Logger::Error("Scene with build index " + std::to_string(index) +
                      " couldn't be loaded: it is not in the build");
        return;
    }
    pendingLoad_ = index;
    // The last request of a frame wins. ApplySceneLoad prefers a pending custom scene to the
    // index, so an earlier one must go or it would be loaded instead.
    pendingCustom_.reset();
    if (!inFrame_) {
        // Between frames there is no operation to wait for.
        pendingLoad_ = -1;
        ApplySceneLoad(index);
    }
}

// The result is never null. For an index outside the build it stays at progress 0 and not done, so
// a caller that waits on isDone should check the index first. A second call takes the place of a
// load still under way, whose operation then moves no further.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    if (!BuildScene(index)) {
        Logger::Error("Scene with build index " + std::to_string(index) +
                      " couldn't be loaded: it is not in the build");
        return op;
    }
    asyncOp_ = op;
    asyncIndex_ = index;
    asyncFramesDone_ = 0;
    return op;
}

void Engine::LoadScene(SceneInfo scene, int reportedIndex) {
    if (!inFrame_) {
        ApplySceneLoad(scene, reportedIndex);
        activeOwnScene_ = std::make_unique<SceneInfo>(std::move(scene));
        return;
    }
    // The scene waits here and its index in pendingLoad_; at the end of the frame ApplySceneLoad
    // finds both and keeps the scene for a restart.
    pendingCustom_ = std::make_unique<SceneInfo>(std::move(scene));
    pendingLoad_ = reportedIndex;
}

void Engine::ApplySceneLoad(int index) {
    if (pendingCustom_) {
        auto info = std::move(pendingCustom_);
        ApplySceneLoad(*info, index);
        activeOwnScene_ = std::move(info);
        return;
    }
    // A copy, since code run during the load may call SetBuildScenes and replace the list that
    // holds the original.
    SceneInfo info = buildScenes_[size_t(index)];
    ApplySceneLoad(info, index);
    activeOwnScene_.reset();
}

void Engine::ApplySceneLoad(const SceneInfo& info, int index) {
    // Roots are gathered by id before any teardown, because the callbacks may create objects and
    // so change order_ during a walk.
    std::vector<ObjectId> roots;
    for (auto* o : order_)
        if (!o->parent() && !o->dontDestroyOnLoad_) roots.push_back(o->id());
    // Each root's objects are told in turn, as one by one; the lists are swept once for all.
    std::vector<GameObject*> gone;
    for (ObjectId id : roots)
        if (auto it = objects_.find(id); it != objects_.end()) TearDown(it->second.get(), gone);
    Forget(gone);
    // Carries out the destructions still waiting on surviving objects, so that they are gone
    // before the new scene is built.
    FlushDestroyed();
    // Raised before the build, as CreateObject stamps the current value on each object it makes.
    ++currentSceneHandle_;
    // While this is set, ComponentAdded and ActivationChanged send nothing, so a half-built scene
    // runs no component callbacks.
    building_ = true;
    builtObjects_.clear();
    active_ = {index, info.name};
    if (info.build) info.build(*this);
    building_ = false;
    AwakeAndEnableNew();
    // A snapshot, because a listener may add or remove listeners while it runs. The pointers are
    // compared with the live list first and read only if still found there.
    auto listeners = std::vector<SceneLoadedListener*>();
    for (auto& l : sceneLoaded_)
        listeners.push_back(l.get());
    for (auto* l : listeners) {
        bool present =
            std::any_of(sceneLoaded_.begin(), sceneLoaded_.end(), [&](auto& p) { return p.get() == l; });
        if (!present || (l->hasOwner && !Get(l->owner))) continue;
        auto fn = l->fn; // the listener may remove itself
        fn(index, info.name);
    }
    sceneLoaded_.erase(std::remove_if(sceneLoaded_.begin(), sceneLoaded_.end(),
                                      [&](auto& l) { return l->hasOwner && !Get(l->owner); }),
                       sceneLoaded_.end());
}

int Engine::AddSceneLoaded(std::function<void(int, const std::string&)> listener, GameObject* owner) {
    auto l = std::make_unique<SceneLoadedListener>();
    l->token = nextListenerToken_++;
    l->fn = std::move(listener);
    if (owner) {
        // The owner is kept as an id, so that ApplySceneLoad can tell it has gone without touching
        // a dead pointer.
        l->owner = owner->id();
        l->hasOwner = true;
    }
    int token = l->token;
    sceneLoaded_.push_back(std::move(l));
    return token;
}

void Engine::RemoveSceneLoaded(int token) {
    sceneLoaded_.erase(
        std::remove_if(sceneLoaded_.begin(), sceneLoaded_.end(), [&](auto& l) { return l->token == token; }),
        sceneLoaded_.end());
}

// ---- timed sequences ---------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    // release hands the coroutine frame over to this function: from here on it must be destroyed
    // or given to an entry.
    if (!h) return {};
    if (!owner || owner->destroyed_ || !owner->gameObject_ || !owner->gameObject_->activeInHierarchy()) {
        Logger::Error("Coroutine couldn't be started because the game object is inactive");
        h.destroy();
        return {};
    }
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutineId_++;
    e->h = h;
    e->owner = owner;
    e->ownerObject = owner->objectId();
    auto& p = h.promise();
    // Waits begun in the first step count from these times; BeginTimedWait uses them while
    // baseFrame is the current frame.
    p.baseGame = time_;
    p.baseReal = realtime_;
    p.baseFrame = frame_;
    RoutineEntry* raw = e.get();
    // New entries do not go straight to routines_, because this call may come from a routine that
    // ResumeRoutines is stepping while it walks that list.
    incomingRoutines_.push_back(std::move(e));
    RoutineHandle handle{raw->id};
    // The first step runs now, up to the first wait.
    ++resumeDepth_;
    h.resume();
    --resumeDepth_;
    // A routine that ends without waiting is finished here. If it was stopped during its own first
    // step, the frame is left to the sweep.
    if (!raw->cancelled && h.done()) {
        raw->cancelled = true;
        h.destroy();
        raw->h = {};
    }
    // Only the outermost start sweeps. A nested one would free entries that the calls further up
    // the stack still read, and a sweep during ResumeRoutines would shift the list under its
    // index.
    if (resumeDepth_ == 0 && !resumingRoutines_) SweepRoutines();
    return handle;
}

void Engine::CancelEntry(RoutineEntry& e) {
    // An entry cancelled while some routine was running still has its frame, so it passes this
    // check and the frame can be destroyed now.
    if (e.cancelled && !e.h) return;
    e.cancelled = true;
    // A frame that may be running further up the stack is destroyed later, at a safe point.
    if (resumeDepth_ == 0 && e.h) {
        e.h.destroy();
        e.h = {};
    }
}

void Engine::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    for (auto* list : {&routines_, &incomingRoutines_})
        for (auto& e : *list)
            if (e->id == handle.id) CancelEntry(*e);
}

void Engine::StopRoutinesOf(const Component* owner) {
    for (auto* list : {&routines_, &incomingRoutines_})
        for (auto& e : *list)
            if (e->owner == owner && !e->cancelled) CancelEntry(*e);
}

// A finished or swept routine is in neither list, so its handle gives false, as does one never
// given out.
bool Engine::RoutineRunning(RoutineHandle handle) const {
    for (auto* list : {&routines_, &incomingRoutines_})
        for (auto& e : *list)
            if (e->id == handle.id) return !e->cancelled;
    return false;
}

int Engine::routineCount() const {
    int n = 0;
    for (auto* list : {&routines_, &incomingRoutines_})
        for (auto& e : *list)
            n += e->cancelled ? 0 : 1;
    return n;
}

// Must run only when no routine is on the stack, since it destroys coroutine frames, and the
// locals in them, as well as the entries.
void Engine::SweepRoutines() {
    for (auto* list : {&routines_, &incomingRoutines_}) {
        for (auto& e : *list)
            if (e->cancelled && e->h) {
                e->h.destroy();
                e->h = {};
            }
        list->erase(std::remove_if(list->begin(), list->end(), [](auto& e) { return e->cancelled; }),
                    list->end());
    }
}

void Engine::ResumeRoutines() {
    for (auto& e : incomingRoutines_)
        routines_.push_back(std::move(e));
    incomingRoutines_.clear();
    resumingRoutines_ = true;
    // The count is fixed first. Routines started during the walk go to the incoming list and are
    // resumed in the next frame at the earliest.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->cancelled) continue;
        // The object is looked up by id before the component pointer is read; a routine whose
        // owner is gone or inactive ends here without another step.
        GameObject* ownerObj = Get(e->ownerObject);
        if (!ownerObj || e->owner->destroyed_ || !ownerObj->activeInHierarchy()) {
            CancelEntry(*e);
            continue;
        }
        auto& p = e->h.promise();
        // A timed wait lasts at least until the next frame, even one of zero seconds: begun by an
        // Update in frame 12, it is passed over here in frame 12 and resumed in frame 13.
        if (frame_ <= p.waitFrame) continue;
        bool ready = false;
        switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            ready = true;
            break;
        case WaitKind::GameSeconds:
            ready = time_ + kTimeEpsilon >= p.due;
            break;
        case WaitKind::RealSeconds:
            ready = realtime_ + kTimeEpsilon >= p.due;
            break;
        case WaitKind::Condition:
            ready = !p.until || p.until();
            break;
        }
        if (!ready || e->cancelled) continue;
        // After a timed wait the base is the moment it was due, not the later moment it was
        // noticed, so lateness does not add up. Waits of 0.1 s in a loop at 0.016 s a frame resume
        // at 0.112, 0.208 and 0.304, but are due at 0.1, 0.2 and 0.3.
        p.baseGame = p.wait == WaitKind::GameSeconds ? p.due : time_;
        p.baseReal = p.wait == WaitKind::RealSeconds ? p.due : realtime_;
        p.baseFrame = frame_;
        p.wait = WaitKind::None;
        p.until = nullptr;
        ++resumeDepth_;
        e->h.resume();
        --resumeDepth_;
        // The entry is still valid here, as nothing is swept during the walk. A cancelled one is
        // left to the sweep below.
        if (!e->cancelled && e->h.done()) CancelEntry(*e);
    }
    resumingRoutines_ = false;
    SweepRoutines();
}

namespace detail {
// Must be called while an exception is being handled: the bare throw below raises that exception
// again to read its message. Builds without NDEBUG then abort; others log the error and carry on.
void RoutineThrew() {
    std::string what = "unknown exception";
#if defined(__cpp_exceptions)
    try {
        throw;
    } catch (const std::exception& ex) {
        what = ex.what();
    } catch (...) {
    }
#endif
    Logger::Error("A timed sequence threw: " + what);
#if !defined(NDEBUG)
    std::fprintf(stderr, "timed sequence threw: %s\n", what.c_str());
    std::abort();
#endif
}

uint64_t CurrentFrame() {
    return Engine::Current().frameCount();
}
double GameNow() {
    return Engine::Current().time();
}
double RealNow() {
    return Engine::Current().realtime();
}
bool RoutineRunning(RoutineHandle h) {
    return Engine::Current().RoutineRunning(h);
}
void BeginTimedWait(Routine::promise_type& p, WaitKind kind, double seconds) {
    Engine& e = Engine::Current();
    // If the routine was stepped in this frame, the wait counts from its stored base: after a wait
    // due at 2.0 and resumed at 2.01, a further 0.5 s is due at 2.5, not 2.51.
    bool sameStep = p.baseFrame == e.frameCount();
    double base = kind == WaitKind::GameSeconds ? (sameStep ? p.baseGame : e.time())
                                                : (sameStep ? p.baseReal : e.realtime());
    p.wait = kind;
    p.due = base + seconds;
    p.waitFrame = e.frameCount();
}
} // namespace detail

// ---- input -------------------------------------------------------------------------------------

void Engine::PointerDown(Vec2 p) {
    pointerEvents_.push_back({0, p});
}
void Engine::PointerMove(Vec2 p) {
    pointerEvents_.push_back({1, p});
}
void Engine::PointerUp(Vec2 p) {
    pointerEvents_.push_back({2, p});
}

void Engine::DeliverInput() {
    // Down and up last a single frame. If a press and its release arrive together, both are true
    // in that frame and the touch phase ends up as Ended.
    input_.pointerDown = false;
    input_.pointerUp = false;
    if (input_.firstTouch.phase == TouchPhase::Ended || input_.firstTouch.phase == TouchPhase::Canceled) {
        // The ended touch was visible for one frame and is now gone, unless the host has set a
        // count of its own.
        if (pendingTouchCount_ < 0) input_.touchCount = 0;
    } else if (input_.touchCount > 0) {
        // A finger that stays down counts as stationary until a move event below says otherwise.
        input_.firstTouch.phase = TouchPhase::Stationary;
        input_.firstTouch.deltaPosition = {};
    }
    if (pendingTouchCount_ >= 0) input_.touchCount = std::exchange(pendingTouchCount_, -1);

    std::vector<PointerEvent> events;
    // Events added by the handlers called below go into the emptied queue and are delivered in the
    // next frame.
    events.swap(pointerEvents_);
    for (const auto& ev : events) {
        Vec2 old = input_.pointer;
        input_.pointer = ev.pos;
        if (ev.kind == 0) {
            input_.pointerDown = true;
            input_.pointerHeld = true;
            input_.firstTouch = {TouchPhase::Began, ev.pos, {}};
            if (input_.touchCount == 0) input_.touchCount = 1;
            if (GameObject* top = TopUIObjectAt(*this, ev.pos)) {
                Button* b = ButtonOn(top);
                if (b && b->interactable && b->isActiveAndEnabled()) {
                    // Only remembered here; the click comes at the release. The object's id is
                    // kept beside the pointer to check then that the button still exists.
                    pressedButton_ = b;
                    pressedButtonObject_ = b->objectId();
                    b->pressed_ = true;
                }
                continue; // a press on the screen UI never reaches the scene behind it
            }
            if (GameObject* hit = PickObject(ev.pos)) {
                ObjectId id = hit->id();
                // The count is taken first, so components that a handler adds do not get this
                // press. The loop ends when a handler destroys the object, whose memory lasts
                // until the flush.
                const size_t m = hit->components_.size();
                for (size_t k = 0; k < m && Get(id); ++k) {
                    Component* c = hit->components_[k].get();
                    if (c->isActiveAndEnabled()) c->OnMouseDown();
                }
            }
        } else if (ev.kind == 1) {
            input_.firstTouch.phase = TouchPhase::Moved;
            input_.firstTouch.deltaPosition = ev.pos - old;
            input_.firstTouch.position = ev.pos;
        } else {
            input_.pointerUp = true;
            input_.pointerHeld = false;
            input_.firstTouch.phase = TouchPhase::Ended;
            input_.firstTouch.position = ev.pos;
            Button* b = pressedButton_ && Get(pressedButtonObject_) ? pressedButton_ : nullptr;
            pressedButton_ = nullptr;
            if (b) {
                b->pressed_ = false;
                // A release elsewhere, or on a button that was switched off in the meantime, ends
                // the press without a click.
                if (ButtonAt(ev.pos) == b && b->interactable && b->isActiveAndEnabled()) b->Click();
            }
        }
    }
}

namespace {
struct UIHit {
    GameObject* object = nullptr;
};
// Parents are tested before children and siblings in order, and the last match wins, as later ones
// lie on top. An inactive object hides its whole subtree, but a child outside its parent's
// rectangle is still tested.
void WalkUI(GameObject* o, Vec2 screen, Vec2 size, UIHit& hit) {
    if (o->destroyed() || !o->activeSelf()) return;
    // An image that is disabled or not a raycast target does not shut out a button on the same
    // object: the second branch then tests the button's rectangle.
    if (auto* img = o->GetComponent<Image>(); img && img->enabled() && img->raycastTarget) {
        if (auto* r = o->GetComponent<UIRect>(); r && r->ScreenRect(size).Contains(screen)) hit.object = o;
    } else if (auto* b = o->GetComponent<Button>(); b && b->enabled()) {
        if (auto* r = o->GetComponent<UIRect>(); r && r->ScreenRect(size).Contains(screen)) hit.object = o;
    }
    for (auto* c : o->children())
        WalkUI(c, screen, size, hit);
}
GameObject* TopUIObjectAt(const Engine& e, Vec2 screen) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : e.canvases())
        if (GameObject* o = c->gameObject(); !o->destroyed() && c->enabled() && o->activeInHierarchy())
            canvases.push_back(c);
    SortForDrawing(canvases);
    UIHit hit;
    for (auto* c : canvases) {
        UIHit h;
        WalkUI(c->gameObject(), screen, e.screenSize, h);
        if (h.object) hit = h; // later canvases draw on top
    }
    return hit.object;
}
// The enabled button on the UI object or its nearest ancestor with one.
Button* ButtonOn(GameObject* o) {
    // Climbing lets a press on a picture inside a button count for the button. Starting from null
    // gives null, which ButtonAt needs where no control lies under the point.
    for (; o; o = o->parent())
        if (auto* b = o->GetComponent<Button>(); b && b->enabled()) return b;
    return nullptr;
}
} // namespace

// True for a plain image as well, not only for buttons: whatever WalkUI can hit keeps a press from
// the scene behind.
bool Engine::UIBlocksAt(Vec2 screen) const {
    return TopUIObjectAt(*this, screen) != nullptr;
}

Button* Engine::ButtonAt(Vec2 screen) const {
    return ButtonOn(TopUIObjectAt(*this, screen));
}

GameObject* Engine::PickObject(Vec2 screen) const {
    Camera* cam = Camera::main;
    if (!cam || !cam->isActiveAndEnabled()) return nullptr;
    Vec3 origin, dir;
    cam->ScreenPointToRay(screen, screenSize, origin, dir);
    GameObject* best = nullptr;
    float bestT = 1e30f;
    for (Collider* col : colliders()) {
        GameObject* o = col->gameObject();
        if (!col->enabled() || o->destroyed() || !o->activeInHierarchy()) continue;
        float t = col->Raycast(origin, dir);
        // A negative distance counts as a miss. At equal distances the object created first is
        // kept, because the list is in creation order and the test is strict.
        if (t >= 0 && t < bestT) {
            bestT = t;
            best = o;
        }
    }
    return best;
}

// ---- devices and lifecycle ---------------------------------------------------------------------

std::shared_ptr<AudioClip> Engine::RegisterClip(const AudioClipData& data) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = data.name;
    // Handle 0 means not loaded. Without a device the clip keeps 0, and having no make function it
    // stays silent in PlayClip, so the device has to be set before such clips are registered.
    // 22050 samples at a rate of 44100 give a length of 0.5 s.
    clip->handle = audio_ ? audio_->LoadClip(data) : 0;
    clip->length = data.sampleRate > 0 ? float(data.samples.size()) / float(data.sampleRate) : 0;
    clips_.push_back(clip);
    return clip;
}

std::shared_ptr<AudioClip> Engine::RegisterClip(std::string name, float length,
                                                std::function<AudioClipData()> make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->make = std::move(make);
    clips_.push_back(clip);
    return clip;
}

std::shared_ptr<AudioClip> Engine::FindClip(const std::string& name) const {
    for (auto& c : clips_)
        if (c->name == name) return c;
    return nullptr;
}

void Engine::PlayClip(const std::shared_ptr<AudioClip>& clip, float volume) {
    // A clip asked for while paused is dropped, not kept for later.
    if (!clip || audioPaused_ || !audio_) return;
    if (clip->handle == 0 && clip->make) {
        // A device that does not want samples gets only the name, which spares making them. The
        // make function is released after this one attempt, so if loading gives 0 the clip stays
        // silent from then on.
        clip->handle =
            audio_->LoadClip(audio_->wantsSamples() ? clip->make() : AudioClipData{clip->name, 0, {}});
        clip->make = nullptr;
    }
    if (clip->handle == 0) return;
    audio_->Play(clip->handle, volume);
}

void Engine::SetAudioPaused(bool paused) {
    audioPaused_ = paused;
    if (audio_) audio_->SetPaused(paused);
}

void Engine::Vibrate(int ms) {
    if (haptics_) haptics_->Vibrate(ms);
}

WallClock& Engine::wallClock() const {
    // The fallback clock is made at the first call and shared by all engines that have no clock of
    // their own.
    static SystemWallClock system;
    return wallClock_ ? *wallClock_ : system;
}

void Engine::SetPreferences(PreferenceStore* store) {
    prefs_ = store;
    PlayerPrefs::Use(store);
}

namespace {
template <class F> void Broadcast(const std::vector<GameObject*>& order, F f) {
    // Walks a copy, because a handler may create objects and so grow the real list; those new
    // objects are not told.
    for (auto* o : std::vector<GameObject*>(order)) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (c->isActiveAndEnabled()) f(c.get());
    }
}
} // namespace

void Engine::SetApplicationPaused(bool paused) {
    Broadcast(order_, [&](Component* c) { c->OnApplicationPause(paused); });
}
void Engine::SetApplicationFocus(bool focused) {
    Broadcast(order_, [&](Component* c) { c->OnApplicationFocus(focused); });
}
void Engine::Quit() {
    Broadcast(order_, [&](Component* c) { c->OnApplicationQuit(); });
    // Flushed last, so that preferences written by the quit handlers are saved too.
    if (prefs_) prefs_->Flush();
}

} // namespace eng
