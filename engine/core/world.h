#pragma once
// The world: one scene of objects at a time (plus the objects kept across scenes), its physics, time,
// calls by name, routines and random generator. One frame: pending loads, then as many fixed steps as
// the scaled time asks (capped; each = every enabled component's fixedUpdate, the physics step, the
// step's contact events), then update, due calls by name, routines, lateUpdate, end-of-frame destruction.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace eng {

class Physics;
class Assets;
class Input;
struct TemplateRef;

/// An asynchronous load (scene or asset); done on a later frame.
struct LoadHandle {
    std::string address;
    bool done = false;
    std::string error;  // empty when it succeeded
    std::function<void(LoadHandle&)> onDone;
    bool ok() const { return done && error.empty(); }
};

class World {
public:
    /// assetDir holds catalog.json; empty means the built-in asset folder (or $KNOCKABOUT_ASSETS).
    explicit World(uint64_t seed = 1, const std::string& assetDir = "");
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time time;
    Random random;
    uint64_t seed() const { return seed_; }
    Physics& physics() { return *physics_; }
    Assets& assets() { return *assets_; }
    Input& input() { return *input_; }

    /// A new, live, active object at the top of the scene (or under parent).
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    /// Builds a template by address; throws LoadError on bad data.
    GameObject* instantiate(const std::string& address, Vec2 pos, float rot = 0, GameObject* parent = nullptr);
    GameObject* instantiate(const TemplateRef& t, Vec2 pos, float rot = 0, GameObject* parent = nullptr);
    /// Copies a live object and its subtree; references inside the copy point into the copy.
    GameObject* instantiate(const GameObject& original, Vec2 pos, float rot = 0, GameObject* parent = nullptr);
    /// Builds an object tree from JSON (a template body); `file` names it in errors.
    GameObject* build(const Json& tree, const std::string& file, GameObject* parent = nullptr);
    /// Deferred to the end of the frame (or after `delay` seconds of game time).
    void destroy(GameObject* go, float delay = 0);
    void destroy(Component* c);

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    /// An active object by name, or by path from a root ("Player/Chest").
    GameObject* find(std::string_view nameOrPath) const;
    std::vector<GameObject*> roots() const;
    /// Every component not yet freed, in creation order (those being destroyed included).
    const std::vector<Component*>& allComponents() const { return components_; }
    size_t objectCount() const;

    /// Replaces the current scene at once; throws LoadError on a bad address or asset. Called
    /// during a frame (from a component) it checks the address at once and swaps at the frame's end.
    void loadScene(const std::string& address);
    /// Replaces the current scene on a later frame.
    std::shared_ptr<LoadHandle> loadSceneAsync(const std::string& address);
    /// Loads an asset's data on a later frame (templates and data assets are then ready to use).
    std::shared_ptr<LoadHandle> loadAssetAsync(const std::string& address);
    const std::string& sceneName() const { return sceneName_; }
    /// A scene load that failed after it was asked for (asynchronously, or during a frame): the
    /// address and the error. What was there before may be gone, so the app decides what comes next.
    struct SceneFailure {
        std::string address, error;
    };
    /// The last such failure, taken once (empty address: none since the last call).
    SceneFailure takeSceneFailure() { return std::exchange(sceneFailure_, {}); }

    /// One frame of `realDt` seconds of real time.
    void frame(float realDt);
    /// Runs now the starts a load queued (and those they queue), and the scene loads they ask for,
    /// which the next frames would run first anyway: a window calls it before its first frame so
    /// that frame is no longer than the rest.
    void prepare();
    /// Runs frames of one physics step each until n physics steps have run.
    void runSteps(int n);
    /// Runs frames of 1/50 s real time for `seconds`.
    void runSeconds(float seconds);

    /// The headless run's report: scene, seed, steps, frames, objects and the components' own entries.
    Json report() const;
    /// A hash of every body's pose and velocity, for determinism checks.
    uint64_t stateHash() const;

    // ---- used by Component ----
    void scheduleInvoke(Component* c, std::string_view method, float delay, float interval, bool repeating);
    void cancelInvoke(const Component* c, std::string_view method);
    bool isInvoking(const Component* c, std::string_view method) const;
    void startRoutine(Component* owner, Routine r);
    void stopRoutines(const Component* owner);
    long currentStepId() const { return time.inFixedStep ? time.stepCount : -1; }
    /// The component whose fixedUpdate, update, lateUpdate or call by name runs now; null between
    /// them and during the physics step's contact events. Lets game code tell whose step an effect
    /// comes from.
    Component* runningComponent() const { return running_; }
    /// Services: one object per type that the world's components reach each other through (a
    /// scene's manager, the music kept across scenes), so two worlds never share one. The world does
    /// not own them: an owner sets itself when it comes and clears itself when it goes.
    /// The current one of type T, or null.
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    /// Makes `s` the current T (null clears it).
    template <class T>
    void setService(T* s) {
        if (s) services_[std::type_index(typeid(T))] = s;
        else services_.erase(std::type_index(typeid(T)));
    }
    /// Clears T only while `s` is the current one (a newer one may have taken its place).
    template <class T>
    void clearService(const T* s) {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end() && it->second == s) services_.erase(it);
    }
    /// A plain per-world value of type T (default-constructed on first use, destroyed with the
    /// world): what would otherwise be a process-wide static.
    template <class T>
    T& state() {
        auto& slot = states_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    /// The main camera, kept by the camera component (render); dirty when a component comes or goes
    /// or a camera is enabled, disabled, activated or deactivated.
    Component* cachedMainCamera = nullptr;
    bool mainCameraDirty = true;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend struct Builder;
    struct Invoke {
        double due;
        uint64_t seq;
        Ref<Component> target;
        const MethodDesc* method;
        float interval;
        bool repeating;
    };
    struct RoutineEntry {
        Routine::Handle handle;
        Ref<Component> owner;
    };
    void bringToLife(const std::vector<GameObject*>& roots);
    GameObject* createObjectUnborn(std::string name, GameObject* parent);
    GameObject* buildTree(const Json& tree, const std::string& file, GameObject* parent, const Vec2* pos, const float* rot,
                          const std::string& address, bool liveRefs = false);
    void discardUnborn();
    /// Runs a build; when it throws, what it made so far is discarded and the failure recorded.
    void buildGuarded(const std::string& file, const std::function<void()>& build);
    void wake(const std::vector<GameObject*>& tree, bool activeChanged);
    void activate(GameObject* go);    // became active in hierarchy
    void deactivate(GameObject* go);  // became inactive in hierarchy
    void fixedStep();
    void runStarts();
    void swapDeferredScene();
    void runInvokes();
    void runRoutines();
    void finishLoads();
    void flushDestroyed();
    void destroyNow(GameObject* go);
    void clearScene();
    void buildScene(const std::string& address);
    /// Throws LoadError when the scene or one of its bases cannot be read.
    void checkScene(const std::string& address) const;
    // Every live component of one requested type (and its subclasses), in creation order: the
    // searches by type read these instead of type-checking every component. A list is made on the
    // first search for its type and kept on create and destroy from then on.
    struct TypeList {
        bool (*matches)(const Component*);
        std::vector<Component*> items;
    };
    template <class T>
    const std::vector<Component*>& typeList() const;
    void listComponent(Component* c);
    /// Marks a component enabled from the next step on, queues it to start before its first update
    /// and calls its onEnable.
    void callOnEnable(Component* c);
    void listHooks(Component* c);
    void unlistComponent(Component* c);
    void unlistDestroyed();
    template <class T>
    static T* asType(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
        else return dynamic_cast<T*>(c);
    }

    uint64_t seed_;
    // Before the objects: a component torn down with the world may still clear its slot.
    std::unordered_map<std::type_index, void*> services_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Input> input_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // The components whose class has its own fixedUpdate, update or lateUpdate, in creation order:
    // the per-step passes walk these instead of every component.
    std::array<std::vector<Component*>, 3> hooked_;
    std::vector<Component*> toStart_;  // enabled since the last pass and not started
    std::vector<Invoke> invokes_;
    uint64_t invokeSeq_ = 0;
    uint64_t componentSeq_ = 0;
    std::vector<RoutineEntry> routines_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<std::pair<double, Ref<GameObject>>> delayedDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<std::shared_ptr<LoadHandle>> pendingLoads_;
    /// Loads asked for by starts that prepare() ran: they finish a frame after the first, as they
    /// would had those starts run in it.
    std::vector<std::shared_ptr<LoadHandle>> heldLoads_;
    std::shared_ptr<LoadHandle> pendingScene_;
    std::string deferredScene_;  // asked for during a frame
    SceneFailure sceneFailure_;
    bool inFrame_ = false;
    std::string sceneName_;
    float accumulator_ = 0;
    Component* running_ = nullptr;
    bool componentsDirty_ = false;
    mutable std::unordered_map<std::type_index, TypeList> typeLists_;
};

template <class T>
const std::vector<Component*>& World::typeList() const {
    auto [it, made] = typeLists_.try_emplace(std::type_index(typeid(T)));
    TypeList& l = it->second;
    if (made) {
        l.matches = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        for (auto* c : components_)
            if (l.matches(c)) l.items.push_back(c);
    }
    return l.items;
}
template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    for (auto* c : typeList<T>())
        if (!c->destroyed_ && (includeInactive || c->gameObject().activeInHierarchy())) return asType<T>(c);
    return nullptr;
}
template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto* c : typeList<T>())
        if (!c->destroyed_ && (includeInactive || c->gameObject().activeInHierarchy())) out.push_back(asType<T>(c));
    return out;
}

}  // namespace eng
