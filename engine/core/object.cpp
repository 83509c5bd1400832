/*
 * Implements the scene tree: world poses worked out on demand from local values, switching of
 * objects and components, and references between objects. No world pose is cached, so reads walk
 * up the parents, while pose changes from game code walk down through markMoved to tell live
 * components. Until an object is live, its setters store state without calling hooks. The World
 * keeps raw pointers to components that their objects own.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

// ---- Transform ----

void Transform::setLocalPosition(Vec2 p) {
    localPos_ = p;
    markMoved(false);
}
void Transform::setLocalRotation(float deg) {
    localRot_ = wrap360(deg);
    markMoved(false);
}
void Transform::setLocalScale(Vec2 s) {
    localScale_ = s;
    markMoved(true);
}
Vec2 Transform::position() const {
    if (!parent_) return localPos_;
    return parent_->transform.transformPoint(localPos_);
}
float Transform::rotation() const {
    float r = localRot_;
    for (GameObject* p = parent_; p; p = p->transform.parent_) r += p->transform.localRot_;
    return wrap360(r);
}
float Transform::depth() const {
    float z = localDepth_;
    for (GameObject* p = parent_; p; p = p->transform.parent_) z += p->transform.localDepth_;
    return z;
}
Vec2 Transform::lossyScale() const {
    Vec2 s = localScale_;
    for (GameObject* p = parent_; p; p = p->transform.parent_) s = {s.x * p->transform.localScale_.x, s.y * p->transform.localScale_.y};
    return s;
}
// Scales, then rotates, then translates. With scale (2, 1), rotation 90 and position (5, 0), local
// (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec2 Transform::transformPoint(Vec2 local) const {
    Vec2 s = lossyScale();
    float r = rotation();
    // Most parents (a fighter's root, a scene group) are unrotated and unscaled: skip the trigonometry.
    if (r == 0 && s == Vec2{1, 1}) return position() + local;
    return position() + rotate({local.x * s.x, local.y * s.y}, r);
}
// Undoes transformPoint in reverse order. An axis with zero scale cannot be inverted and gives 0
// instead of a division by zero.
Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    Vec2 s = lossyScale();
    float r = rotation();
    if (r == 0 && s == Vec2{1, 1}) return world - position();
    Vec2 l = rotate(world - position(), -r);
    return {s.x != 0 ? l.x / s.x : 0, s.y != 0 ? l.y / s.y : 0};
}
void Transform::setPosition(Vec2 p) {
    localPos_ = parent_ ? parent_->transform.inverseTransformPoint(p) : p;
    markMoved(false);
}
void Transform::setRotation(float deg) {
    float pr = parent_ ? parent_->transform.rotation() : 0;
    localRot_ = wrap360(deg - pr);
    markMoved(false);
}
void Transform::setPoseFromPhysics(Vec2 worldPos, float worldRot) {
    if (parent_) {
        localPos_ = parent_->transform.inverseTransformPoint(worldPos);
        localRot_ = wrap360(worldRot - parent_->transform.rotation());
    } else {
        localPos_ = worldPos;
        localRot_ = wrap360(worldRot);
    }
}
void Transform::setParent(GameObject* p, bool keepWorld) {
    if (p == parent_) return;
    // The world pose must be read before parent_ changes, as the getters go through it.
    Vec2 wp = position();
    float wr = rotation();
    float wz = depth();
    if (parent_) std::erase(parent_->transform.children_, &owner_);
    parent_ = p;
    if (p) p->transform.children_.push_back(&owner_);
    // Position, rotation and depth are kept but not scale: localScale_ stays, so the world scale
    // follows the new parent. At world depth 5 under a parent at depth 2, localDepth_ becomes 3.
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        localDepth_ = wz - (p ? p->transform.depth() : 0);
    }
    // Sent whatever keepWorld is, with scaled true because the inherited scale may differ;
    // setPosition and setRotation report a move without scaling.
    markMoved(true);
}
// Stops at an object that is not live, leaving out its whole subtree. Inactive objects and
// disabled components are still told if live.
void Transform::markMoved(bool scaled) {
    if (!owner_.live_) return;
    for (auto& c : owner_.components_) c->onTransformChanged(scaled);
    for (GameObject* c : children_) c->transform.markMoved(scaled);
}

// ---- Component ----

Component::~Component() = default;
Transform& Component::transform() const { return go_->transform; }
World& Component::world() const { return go_->world(); }
bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && go_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!go_->live_ || destroyed_ || !go_->activeInHierarchy()) return;
    if (on) {
        // A component that was disabled when its object came to life may not have had awake yet;
        // it must run before onEnable, and once.
        if (!awoken_) {
            awoken_ = true;
            awake();
        }
        world().callOnEnable(this);
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

void Component::invoke(std::string_view m, float delay) { world().scheduleInvoke(this, m, delay, 0, false); }
void Component::invokeRepeating(std::string_view m, float delay, float interval) {
    world().scheduleInvoke(this, m, delay, interval, true);
}
void Component::cancelInvoke(std::string_view m) { world().cancelInvoke(this, m); }
void Component::cancelInvoke() { world().cancelInvoke(this, {}); }
bool Component::isInvoking(std::string_view m) const { return world().isInvoking(this, m); }
void Component::call(std::string_view m) {
    const MethodDesc* d = type_ ? type_->desc->findMethod(m) : nullptr;
    if (!d) {
        log::error("no method '", m, "' callable by name on ", type_ ? type_->name : "an unregistered component");
        return;
    }
    d->call(this);
}
void Component::startRoutine(Routine r) { world().startRoutine(this, std::move(r)); }
void Component::stopAllRoutines() { world().stopRoutines(this); }

// ---- GameObject ----

GameObject::GameObject(World& w, std::string n) : transform(*this), name(std::move(n)), world_(w) {}
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent())
        if (!g->active_) return false;
    return true;
}

void GameObject::setLayer(int l) {
    if (l < 0 || l >= limits::kLayerCount) {
        // Layers are bit positions in 32-bit masks: anything else would shift out of range.
        log::error(path(), ": layer ", l, " refused (layers are 0-31)");
        return;
    }
    if (l == layer_) return;
    layer_ = l;
    if (live_)
        for (auto& c : components_) c->onLayerChanged();
}

// Hooks follow activity in the hierarchy, not the object's own flag. Under an inactive parent, was
// and now are both false, so the flag is stored and the World is not called.
void GameObject::setActive(bool on) {
    if (on == active_) return;
    bool was = activeInHierarchy();
    active_ = on;
    bool now = activeInHierarchy();
    if (!live_ || destroyed_ || was == now) return;
    if (now) world_.activate(this);
    else world_.deactivate(this);
}

void GameObject::dontDestroyOnLoad() { root()->persistent_ = true; }

std::string GameObject::path() const {
    std::string p = name;
    for (const GameObject* g = parent(); g; g = g->parent()) p = g->name + "/" + p;
    return p;
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent()) g = g->parent();
    return g;
}

// Ownership goes to components_, and the World has the raw pointer listed before awake runs. On an
// object that is not live or not active, no hook runs here.
Component* GameObject::adoptComponent(std::unique_ptr<Component> c, const ComponentType* type) {
    Component* raw = c.get();
    raw->go_ = this;
    raw->type_ = type;
    raw->seq_ = world_.componentSeq_++;
    components_.push_back(std::move(c));
    world_.components_.push_back(raw);
    world_.listComponent(raw);
    if (live_ && !destroyed_ && activeInHierarchy()) {
        raw->awoken_ = true;
        raw->awake();
        // awake may have disabled or destroyed the component, so both flags are checked before
        // onEnable.
        if (raw->enabled_ && !raw->destroyed_) {
            world_.callOnEnable(raw);
        }
    }
    return raw;
}

// Consumes one segment per pass: "Chest/Hand" looks for Chest among the children, then Hand among
// Chest's. Empty segments are skipped, ".." above the root gives null, and among children with the
// same name the first not destroyed wins, active or not.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* g = this;
    while (!path.empty() && g) {
        if (path == ".") break;
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (head.empty() || head == ".") continue;
        if (head == "..") {
            g = g->parent();
            continue;
        }
        const GameObject* next = nullptr;
        for (GameObject* c : g->children())
            if (c->name == head && !c->destroyed_) {
                next = c;
                break;
            }
        g = next;
    }
    return const_cast<GameObject*>(g);
}

// Lists descendants depth first, each parent before its children, without this object. A skipped
// child hides its whole subtree, so testing its own active flag is enough.
void GameObject::collectChildren(std::vector<GameObject*>& out, bool includeInactive, bool includeDestroyed) const {
    for (GameObject* c : children()) {
        if ((c->destroyed_ && !includeDestroyed) || (!includeInactive && !c->active_)) continue;
        out.push_back(c);
        c->collectChildren(out, includeInactive, includeDestroyed);
    }
}

// ---- registry ----

ComponentRegistry& ComponentRegistry::get() {
    static ComponentRegistry r;
    return r;
}
const ComponentType* ComponentRegistry::byName(std::string_view n) const {
    for (auto& t : types_)
        if (t->name == n) return t.get();
    return nullptr;
}
const ComponentType* ComponentRegistry::byType(std::type_index ti) const {
    for (auto& t : types_)
        if (t->type == ti) return t.get();
    return nullptr;
}
// The first type registered under a name stays and later ones are dropped. Each entry has its own
// allocation because components keep pointers to it, which must survive growth of types_.
void ComponentRegistry::add(ComponentType t) {
    if (byName(t.name)) return;
    types_.push_back(std::make_unique<ComponentType>(std::move(t)));
}

// ---- reference fields ----

std::optional<LiveRef> readLiveRef(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    auto live = j.find("live"), gen = j.find("gen");
    if (live == j.end() || gen == j.end() || !live->is_number_unsigned() || !gen->is_number_unsigned()) return std::nullopt;
    return LiveRef{live->get<uintptr_t>(), gen->get<uint32_t>()};
}

GameObject* resolveLiveRef(const LiveRef& r) {
    // A copy of a live object keeps references that point outside the copied subtree.
    auto* slot = reinterpret_cast<Slot*>(r.slot);
    // The slot is read before the generations are compared, so its memory must outlast the
    // reference. A mismatch gives null, which loading a Ref reports as an error.
    if (slot->gen != r.gen) return nullptr;
    return static_cast<GameObject*>(static_cast<Referable*>(slot->ptr));
}

// Builds the path upwards: for Hand under Chest under c.root, p is "Hand", then "Chest/Hand". The
// root's own name is left out. If the walk does not meet c.root, a live handle is written instead.
// target must not be null.
Json saveObjectRef(const GameObject* target, SaveContext& c) {
    std::string p;
    for (const GameObject* g = target; g; g = g->parent()) {
        if (g == c.root) return p;
        p = p.empty() ? g->name : g->name + "/" + p;
    }
    const Referable* r = target;
    return Json{{"live", uintptr_t(r->slot())}, {"gen", r->slot()->gen}};
}

}  // namespace eng
