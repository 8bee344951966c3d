// Scene object transform, hierarchy and activation; component attachment.
#include "GameObject.h"

#include <algorithm>

#include "Engine.h"
#include "Tween.h"

namespace eng {

namespace detail {
// Ids start at 1 and follow the order in which classes are first asked about, so they mean nothing
// beyond the current run.
ComponentTypeId NextComponentTypeId() {
    static ComponentTypeId next = 0;
    return ++next; // 0 stays for a component not made by AddComponent
}

ComponentTypeId IdOf(ComponentClass& k) {
    if (k.id == 0) k.id = NextComponentTypeId();
    return k.id;
}

Component* CastTo(Component* c, ComponentClass& k) {
    if (!c) return nullptr;
    const ComponentTypeId id = c->typeId();
    if (id == IdOf(k)) return c;
    // Worked out once, by the first component of its class asked about.
    if (!k.known) k.known = new std::vector<uint8_t>();
    std::vector<uint8_t>& known = *k.known;
    // Slots are indexed by class id: with an empty table, id 5 resizes it to 6 zeros, then the
    // dynamic_cast test writes 1 or 2 into slot 5 and later calls only read it.
    if (id >= known.size()) known.resize(id + 1, 0);
    if (known[id] == 0) known[id] = k.isA(c) ? 2 : 1;
    return known[id] == 2 ? c : nullptr;
}
} // namespace detail

Component* GameObject::FindComponent(detail::ComponentClass& k) const {
    // The exact class first: a comparison of two integers.
    const ComponentTypeId want = IdOf(k);
    for (auto& c : components_)
        if (c->typeId_ == want) return c.get();
    // Derived classes count only in this second pass, so an exact match attached later wins over a
    // derived one attached earlier.
    for (auto& c : components_)
        if (Component* t = detail::CastTo(c.get(), k)) return t;
    return nullptr;
}

// Depth first: a child's whole subtree is searched before its next sibling. The starting object is
// searched even when it is inactive itself; only children are filtered.
Component* GameObject::FindComponentInChildren(detail::ComponentClass& k, bool includeInactive) const {
    if (Component* t = FindComponent(k)) return t;
    for (auto* ch : children_)
        if (includeInactive || ch->activeSelf())
            if (Component* t = ch->FindComponentInChildren(k, includeInactive)) return t;
    return nullptr;
}

// `out` is the caller's typed vector passed untyped, and `add` casts it back. One pass keeps
// attachment order, exact and derived matches mixed.
void GameObject::FindComponentsInChildren(detail::ComponentClass& k, bool includeInactive, void* out,
                                          void (*add)(void* out, Component* c)) const {
    for (auto& c : components_)
        if (Component* t = detail::CastTo(c.get(), k)) add(out, t);
    for (auto* ch : children_)
        if (includeInactive || ch->activeSelf()) ch->FindComponentsInChildren(k, includeInactive, out, add);
}

ObjectId Component::objectId() const {
    return gameObject_ ? gameObject_->id() : 0;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored, but no hook runs while the object is inactive or the component
    // has not awoken.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (on && !enableSent_) {
        // Set before the hook, so that an OnEnable that switches its own component off still gets
        // the matching OnDisable.
        enableSent_ = true;
        OnEnable();
        if (!started_) gameObject_->engine().pendingStart_.push_back(this);
    } else if (!on && enableSent_) {
        enableSent_ = false;
        OnDisable();
    }
}

// Needs an attached component: gameObject_ is null until Adopt has run, so a constructor must not
// call this.
RoutineHandle Component::StartCoroutine(Routine routine) {
    return gameObject_->engine().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) {
    gameObject_->engine().StopRoutine(handle);
}
void Component::StopAllCoroutines() {
    gameObject_->engine().StopRoutinesOf(this);
}

void Component::Invoke(std::function<void()> call, float seconds) {
    Tween::DelayedCall(seconds, std::move(call), false, gameObject_);
}

void GameObject::Adopt(Component* made, detail::ComponentClass& k) {
    // Owned from the first line, so the component is freed if a later step throws before the list
    // holds it.
    std::unique_ptr<Component> owned(made);
    made->typeId_ = detail::IdOf(k);
    made->gameObject_ = this;
    components_.push_back(std::move(owned));
    engine_->ComponentAdded(made);
}

const Mat4& GameObject::KeptWorldMatrix() const {
    // Checking the chain's revisions is far cheaper than multiplying it out again; the product
    // is made in the same order as always, so a cached matrix is the same to the last bit.
    if (world_.valid) {
        bool fresh = true;
        // RefreshLocal also notices direct writes to the public transform fields. With a stamp of
        // 7, an unrelated object taking the clock to 8 changes nothing here, but a parent then
        // moving gets revision 9 and forces a rebuild.
        for (const GameObject* o = this; o; o = o->parent_)
            if (o->RefreshLocal() > world_.stamp) {
                fresh = false;
                break;
            }
        if (fresh) return world_.matrix;
    }
    Mat4 m = LocalMatrix();
    for (GameObject* p = parent_; p; p = p->parent_)
        m = p->LocalMatrix() * m;
    // The clock is read after the product is made, because the LocalMatrix calls above may advance
    // it; an earlier reading would leave the new cache looking stale.
    world_ = {m, revisionClock_, true};
    return world_.matrix;
}

Mat4 GameObject::WorldMatrix() const {
    return KeptWorldMatrix();
}

Vec3 GameObject::position() const {
    // The object's own rotation and scale do not move its origin.
    return parent_ ? parent_->KeptWorldMatrix().TransformPoint(localPosition) : localPosition;
}

void GameObject::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->WorldMatrix().Inverse().TransformPoint(world) : world;
}

// A per-axis product that ignores rotation: (1, 3, 1) under a parent of (2, 2, 2) gives (2, 6, 2).
Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale;
    for (GameObject* p = parent_; p; p = p->parent_)
        s = eng::Scale(s, p->localScale);
    return s;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return; // never parent an object under itself
    // World values and activity are read while the old parent is still linked; afterwards they
    // would describe the new place.
    bool wasActive = activeInHierarchy();
    Vec3 world = position();
    Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    // No local field need change here, so the revision is raised by hand; this outdates the cached
    // world matrices of this object and its descendants.
    ParentChanged();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(world);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // World scale 6 under a parent scale of 2 gives 3; a zero parent axis gives 0 instead of a
        // division. Rotation is not compensated, so the world rotation may change.
        localScale = {ps.x ? worldScale.x / ps.x : 0, ps.y ? worldScale.y / ps.y : 0,
                      ps.z ? worldScale.z / ps.z : 0};
    }
    engine_->ActivationChanged(this, wasActive);
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto* c : children_)
        if (c->name == childName) return c;
    // Each child's subtree is finished before the next, so a deep match under an early child beats
    // a shallower one under a later child. Inactive objects are included.
    for (auto* c : children_)
        if (auto* f = c->FindChild(childName)) return f;
    return nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the flip so the engine can compare old and new; under an inactive parent both
    // are false.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    engine_->ActivationChanged(this, wasActive);
}

} // namespace eng
