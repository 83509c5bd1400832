#pragma once
// Scene objects and their components. Timing contract (the game's step counts rely on it):
// - creating a tree runs awake for the whole tree before any onEnable;
// - start runs before the component's first fixedUpdate or update;
// - a component enabled during a physics step first runs in the next step;
// - contact and trigger events reach a component even while it is disabled;
// - calls by name fire on disabled components too.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class World;
class GameObject;
class Collider2D;
class Rigidbody2D;
struct Collision;
struct Routine;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Vec2 localPosition() const { return localPos_; }
    float localRotation() const { return localRot_; }
    Vec2 localScale() const { return localScale_; }
    void setLocalPosition(Vec2 p);
    void setLocalRotation(float deg);
    void setLocalScale(Vec2 s);
    /// Depth along the view axis (not physics): a drawing at or behind the camera's depth is not drawn.
    float localDepth() const { return localDepth_; }
    void setLocalDepth(float z) { localDepth_ = z; }
    /// The sum of the depths up the tree.
    float depth() const;
    /// World position, rotation (degrees, [0, 360)) and the product of the scales up the tree.
    Vec2 position() const;
    float rotation() const;
    Vec2 lossyScale() const;
    void setPosition(Vec2 p);
    void setRotation(float deg);
    /// z component of the rotation quaternion (sin(angle/2), angle wrapped to (-180, 180]).
    float quatZ() const { return eng::quatZ(rotation()); }
    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;
    Vec2 right() const { return rotate({1, 0}, rotation()); }
    Vec2 up() const { return rotate({0, 1}, rotation()); }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void setParent(GameObject* p, bool keepWorld = true);
    GameObject& gameObject() const { return owner_; }
    /// Physics writes a body's pose without marking it moved by game code.
    void setPoseFromPhysics(Vec2 worldPos, float worldRot);

private:
    friend class GameObject;
    friend class World;
    void markMoved(bool scaled);
    GameObject& owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec2 localPos_{};
    float localRot_ = 0;
    Vec2 localScale_{1, 1};
    float localDepth_ = 0;
};

struct ComponentType;

/// Base of every component (engine parts and game behaviours). The hooks are empty by default.
class Component : public Referable {
public:
    ~Component() override;
    GameObject& gameObject() const { return *go_; }
    Transform& transform() const;
    World& world() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    /// Destroyed on its own or with its object, and not yet freed.
    bool destroyed() const { return destroyed_; }
    const ComponentType* type() const { return type_; }
    /// Creation order (stable across runs of the same scene).
    uint64_t seqId() const { return seq_; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider2D&) {}
    virtual void onTriggerStay(Collider2D&) {}
    virtual void onTriggerExit(Collider2D&) {}
    /// The object's activity in the hierarchy changed (physics parts follow it).
    virtual void onActiveChanged(bool /*active*/) {}
    /// The object's layer changed.
    virtual void onLayerChanged() {}
    /// Game code moved or scaled the object (or a parent) directly.
    virtual void onTransformChanged(bool /*scaled*/) {}
    /// Adds this component's entries to a headless run's report.
    virtual void report(Json&) const {}

    // Calls by method name, in scaled game time (they stand still at time scale 0).
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float interval);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;
    /// Calls a method by name at once (buttons, messages).
    void call(std::string_view method);

    /// Runs a coroutine owned by this component; it ends with the component.
    void startRoutine(Routine r);
    void stopAllRoutines();

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

private:
    friend class GameObject;
    friend class World;
    GameObject* go_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    bool destroyed_ = false;
    uint32_t stepEnabled_ = 0;  // physics step in which it was enabled
    uint64_t seq_ = 0;          // creation order, the order of every per-step pass
};

class GameObject : public Referable {
public:
    GameObject(World& w, std::string name);
    ~GameObject() override;
    World& world() const { return world_; }
    Transform transform;
    std::string name;
    std::string tag;
    int layer() const { return layer_; }
    void setLayer(int layer);
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    bool destroyed() const { return destroyed_; }
    /// Kept when another scene replaces the current one (root objects only).
    void dontDestroyOnLoad();
    bool persistent() const { return persistent_; }
    /// Slash-separated path from the root of its tree.
    std::string path() const;
    GameObject* root();

    template <class T, class... A>
    T* addComponent(A&&... a);
    /// Adds a component created elsewhere (the loader); it comes to life with the object.
    Component* adoptComponent(std::unique_ptr<Component> c, const ComponentType* type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    /// Child by slash-separated name path ("Chest/Hand"); "" or "." is the object itself.
    GameObject* find(std::string_view path) const;
    GameObject* parent() const { return transform.parent(); }
    const std::vector<GameObject*>& children() const { return transform.children(); }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    void collectChildren(std::vector<GameObject*>& out, bool includeInactive, bool includeDestroyed = false) const;
    World& world_;
    int layer_ = 0;
    bool active_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    bool live_ = false;  // its components have been brought to life
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- lookups ----

template <class T>
T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}
template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy())
        if (auto* t = getComponent<T>()) return t;
    std::vector<GameObject*> all;
    collectChildren(all, includeInactive);
    for (auto* g : all)
        if (auto* t = g->getComponent<T>()) return t;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (includeInactive || activeInHierarchy())
        for (auto* t : getComponents<T>()) out.push_back(t);
    std::vector<GameObject*> all;
    collectChildren(all, includeInactive);
    for (auto* g : all)
        for (auto* t : g->getComponents<T>()) out.push_back(t);
    return out;
}
template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent())
        if (auto* t = g->getComponent<T>()) return t;
    return nullptr;
}
template <class T>
T* Component::getComponent() const {
    return go_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return go_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return go_->getComponentInParent<T>();
}

// ---- component types ----

/// Which per-step hooks a component class has of its own (a class that keeps the empty defaults is
/// left out of those passes).
enum HookBits : uint8_t { kHookFixedUpdate = 1, kHookUpdate = 2, kHookLateUpdate = 4, kAllHooks = 7 };

template <class T>
constexpr uint8_t ownHooks() {
    using Empty = void (Component::*)();
    return uint8_t((std::is_same_v<decltype(&T::fixedUpdate), Empty> ? 0 : kHookFixedUpdate) |
                   (std::is_same_v<decltype(&T::update), Empty> ? 0 : kHookUpdate) |
                   (std::is_same_v<decltype(&T::lateUpdate), Empty> ? 0 : kHookLateUpdate));
}

/// One registered component type: how to make it, its fields and its methods callable by name.
struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> make;
    const TypeDesc* desc;
    uint8_t hooks = kAllHooks;
};

class ComponentRegistry {
public:
    static ComponentRegistry& get();
    const ComponentType* byName(std::string_view name) const;
    const ComponentType* byType(std::type_index t) const;
    template <class T>
    void add(const char* name) {
        static_assert(Described<T>, "a component declares its fields with static describe()");
        auto& d = const_cast<TypeDesc&>(typeDescOf<T>());
        d.name = name;
        add(ComponentType{name, typeid(T), [] { return std::make_unique<T>(); }, &d, ownHooks<T>()});
    }
    void add(ComponentType t);
    const std::vector<std::unique_ptr<ComponentType>>& all() const { return types_; }

private:
    std::vector<std::unique_ptr<ComponentType>> types_;
};

template <class T, class... A>
T* GameObject::addComponent(A&&... a) {
    auto c = std::make_unique<T>(std::forward<A>(a)...);
    T* raw = c.get();
    adoptComponent(std::move(c), ComponentRegistry::get().byType(typeid(T)));
    return raw;
}

// ---- references as fields ----

/// A reference field is written as a path relative to the root of the file it sits in
/// ("Chest/Hand"; "" is the root), or null. A copy of live objects also writes references that
/// point outside the copy as a live handle, which only such a copy may read back.
struct LiveRef {
    uintptr_t slot = 0;
    uint32_t gen = 0;
};
std::optional<LiveRef> readLiveRef(const Json& j);
GameObject* resolveLiveRef(const LiveRef& r);
Json saveObjectRef(const GameObject* target, SaveContext& c);

template <class T>
struct FieldIO<Ref<T>> {
    static void load(Ref<T>& v, const Json& j, LoadContext& c) {
        v.reset();
        if (j.is_null()) return;
        std::optional<LiveRef> live = c.liveRefs ? readLiveRef(j) : std::nullopt;
        if (!j.is_string() && !live) c.fail("expected a reference path or null");
        // Only the path is kept for the fix-up, never the JSON value.
        std::string path = live ? std::string() : j.get<std::string>();
        LoadContext copy = c;
        Ref<T>* dst = &v;
        c.defer(dst, [dst, path = std::move(path), live, copy] {
            GameObject* g = live ? resolveLiveRef(*live) : copy.resolve(path);
            if (!g) copy.fail(live ? std::string("the referenced object is gone") : "no object at reference '" + path + "'");
            if constexpr (std::is_same_v<T, GameObject>) {
                dst->reset(g);
            } else {
                T* t = g->getComponent<T>();
                if (!t) copy.fail("object '" + g->path() + "' has no component of the expected type");
                dst->reset(t);
            }
        });
    }
    static Json save(const Ref<T>& v, SaveContext& c) {
        T* t = v.get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) return saveObjectRef(t, c);
        else return saveObjectRef(&static_cast<Component*>(t)->gameObject(), c);
    }
};

}  // namespace eng
