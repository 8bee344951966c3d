// Scene objects and the components attached to them, with the engine's lifecycle:
// created -> enabled -> started -> per-frame steps -> disabled -> destroyed.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Math.h"
#include "Routine.h"

namespace eng {

class Engine;
class GameObject;

using ObjectId = uint32_t; // 0 is never a live object

class Component;

// A small integer per component class, given out the first time the class is asked for, so
// that lookups compare integers instead of type names.
using ComponentTypeId = uint32_t;
namespace detail {
ComponentTypeId NextComponentTypeId();

// What the lookups know of one component class: its id (given out when first needed), how to
// tell whether a component is one (of the class or derived from it), and that answer for each
// class met so far, by class id: 0 not asked yet, 1 not one, 2 one. The lookups themselves are
// shared functions: a class adds only this record, laid out by the compiler (no guard, nothing
// run at start or exit), and its one test, not a copy of every lookup.
struct ComponentClass {
    ComponentTypeId id;
    bool (*isA)(Component*);
    std::vector<uint8_t>* known; // made when the first answer is kept; lives as long as the program
};
template <class T> bool IsA(Component* c) {
    return dynamic_cast<T*>(c) != nullptr;
}
template <class T> inline ComponentClass kClassOf{0, &IsA<T>, nullptr};
template <class T> ComponentClass& ClassOf() {
    return kClassOf<T>;
}
// The class's id, given out the first time it is asked for.
ComponentTypeId IdOf(ComponentClass& k);
// The component if it is one of `k`'s class, else nullptr.
Component* CastTo(Component* c, ComponentClass& k);
} // namespace detail

template <class T> ComponentTypeId ComponentTypeOf() {
    return detail::IdOf(detail::ClassOf<T>());
}

// Base of everything attached to a scene object. Hooks run on the frame loop only.
class Component {
  public:
    virtual ~Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    ObjectId objectId() const;
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // The class it was made as (see ComponentTypeOf).
    ComponentTypeId typeId() const { return typeId_; }

    // Timed sequences owned by this component: they end when it is switched off or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    // A delayed call in game seconds, dropped if this component goes away first.
    void Invoke(std::function<void()> call, float seconds);

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override this is seen to have no per-frame step after its first
    // frame and is skipped from then on.
    virtual void Update() { hasUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A press on one of this object's colliders.
    virtual void OnMouseDown() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableSent_ = false; // OnEnable delivered and not yet matched by OnDisable
    bool destroyed_ = false;
    bool hasUpdate_ = true;
    ComponentTypeId typeId_ = 0;
};

// The component as a T, or nullptr: the class it was made as, or one derived from T.
template <class T> T* ComponentCast(Component* c) {
    return static_cast<T*>(detail::CastTo(c, detail::ClassOf<T>()));
}

class GameObject {
  public:
    std::string name;

    ObjectId id() const { return id_; }
    Engine& engine() const { return *engine_; }

    // Transform. Rotation is Euler degrees (Z, then X, then Y), kept as given (720 stays 720).
    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale = Vec3::one();

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    size_t childCount() const { return children_.size(); }
    // Re-parents; with worldPositionStays the object keeps its world position.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    GameObject* FindChild(const std::string& childName) const; // direct children, then deeper

    Mat4 LocalMatrix() const {
        RefreshLocal();
        return local_.matrix;
    }
    Mat4 WorldMatrix() const;
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    bool destroyed() const { return destroyRequested_; }
    int sceneHandle() const { return sceneHandle_; }

    // Only the making of T is per class; attaching it is one shared function, so the scene
    // builders' hundreds of calls do not each carry a copy of it.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        T* made = new T(std::forward<Args>(args)...);
        Adopt(made, detail::ClassOf<T>());
        return made;
    }
    template <class T> T* GetComponent() const {
        return static_cast<T*>(FindComponent(detail::ClassOf<T>()));
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(FindComponentInChildren(detail::ClassOf<T>(), includeInactive));
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        FindComponentsInChildren(detail::ClassOf<T>(), includeInactive, &out, [](void* to, Component* c) {
            static_cast<std::vector<T*>*>(to)->push_back(static_cast<T*>(c));
        });
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    GameObject(Engine* engine, ObjectId id, std::string objectName)
        : name(std::move(objectName)), engine_(engine), id_(id) {}
    // Takes ownership of a component just made as `k`'s class, stamps its class and attaches it.
    void Adopt(Component* made, detail::ComponentClass& k);
    // The lookups behind GetComponent and its kin, one copy for every class.
    Component* FindComponent(detail::ComponentClass& k) const;
    Component* FindComponentInChildren(detail::ComponentClass& k, bool includeInactive) const;
    void FindComponentsInChildren(detail::ComponentClass& k, bool includeInactive, void* out,
                                  void (*add)(void* out, Component* c)) const;

    Engine* engine_;
    ObjectId id_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool dontDestroyOnLoad_ = false;
    bool destroyRequested_ = false;
    int sceneHandle_ = 0;
    struct LocalMatrixCache {
        Vec3 position, euler, scale;
        Mat4 matrix;
        bool valid = false;
    };
    mutable LocalMatrixCache local_;
    // The world matrix as last made, and the revision clock at that time: it holds while no
    // object on the parent chain has had its local matrix made again or its parent changed.
    struct WorldMatrixCache {
        Mat4 matrix;
        uint64_t stamp = 0;
        bool valid = false;
    };
    mutable WorldMatrixCache world_;
    mutable uint64_t localRevision_ = 0; // the clock when the local matrix or the parent last changed
    static inline uint64_t revisionClock_ = 0;
    // Makes the local matrix again only when the transform has changed since the last time it
    // was asked for; the revision at which it (or the parent) last changed.
    uint64_t RefreshLocal() const {
        // The same bits make the same matrix: that check is the cheap one, asked first. Equal
        // values in other bits (0 and -0) keep the matrix too.
        if (local_.valid && ((std::memcmp(&local_.position, &localPosition, sizeof(Vec3)) == 0 &&
                              std::memcmp(&local_.euler, &localEulerAngles, sizeof(Vec3)) == 0 &&
                              std::memcmp(&local_.scale, &localScale, sizeof(Vec3)) == 0) ||
                             (local_.position == localPosition && local_.euler == localEulerAngles &&
                              local_.scale == localScale)))
            return localRevision_;
        local_ = {localPosition, localEulerAngles, localScale,
                  localEulerAngles == Vec3{} ? Mat4::Translate(localPosition) * Mat4::ScaleM(localScale)
                                             : Mat4::TRS(localPosition, localEulerAngles, localScale),
                  true};
        localRevision_ = ++revisionClock_;
        return localRevision_;
    }
    void ParentChanged() { localRevision_ = ++revisionClock_; }
    // The world matrix, made again first when anything on the chain changed.
    const Mat4& KeptWorldMatrix() const;
};

} // namespace eng
