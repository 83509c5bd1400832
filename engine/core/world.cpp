/*
 * Runs a scene of game objects: wakes them, steps them frame by frame, frees them and swaps
 * scenes. frame() drives the rest in a fixed order. Destruction has two phases: destroy() marks
 * and queues, then flushDestroyed() runs the last callbacks and frees, at the frame's end or when
 * a scene is cleared. The objects own their components, while components_, hooked_, typeLists_ and
 * toStart_ hold raw pointers to them, so these lists must be pruned before a component is freed.
 * Callbacks may add components or routines in mid-walk, so the passes go by index. inFrame_
 * decides whether loadScene() swaps at once or waits.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cstdlib>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/bodies.h"

namespace eng {

// Physics receives a reference to a world whose object and component lists are not constructed
// yet, because members are built in the order the class declares them. The same order makes the
// objects go before physics, input and assets on destruction.
World::World(uint64_t seed, const std::string& assetDir)
    : random(seed),
      seed_(seed),
      assets_(std::make_unique<Assets>(assetDir.empty() ? Assets::defaultDir() : assetDir)),
      physics_(std::make_unique<Physics>(*this)),
      input_(std::make_unique<Input>()) {
    // A function-local static is initialised once per process, so a second world does not register
    // the component types again.
    static const bool registered = [] {
        registerPhysicsComponents();
        return true;
    }();
    (void)registered;
    // The physics settings are optional: without that asset the physics keeps the values it was
    // constructed with.
    if (assets_->has("settings/physics")) physics_->loadSettings(assets_->json("settings/physics"), assets_->fileOf("settings/physics"));
}

// Neither onDisable nor onDestroy runs here. Suspended routines are destroyed first, while the
// objects their local variables may refer to still exist.
World::~World() {
    typeLists_.clear();
    for (auto& r : routines_) r.handle.destroy();
    routines_.clear();
    // Tear down without callbacks into game code: physics parts release Box2D objects first.
    for (auto& go : objects_)
        for (auto& c : go->components_) c->destroyed_ = true;
    // All components go before the first object is freed, so a component's destructor can still
    // reach another object of the world.
    for (auto& go : objects_) go->components_.clear();
    objects_.clear();
}

GameObject* World::createObject(std::string name, GameObject* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    if (parent) raw->transform.setParent(parent, false);
    raw->live_ = true;
    return raw;
}

// The whole tree is marked live, inactive objects included, before the first awake runs. Inactive
// ones are then left out of the waking; their awake comes when activate() reaches them.
void World::bringToLife(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> tree;
    for (GameObject* r : roots) {
        tree.push_back(r);
        r->collectChildren(tree, true);
    }
    for (auto* g : tree) g->live_ = true;
    std::erase_if(tree, [](GameObject* g) { return !g->activeInHierarchy(); });
    wake(tree, false);
}

// The tree is collected before any callback runs, so an object that an awake adds below it is not
// part of this walk.
void World::activate(GameObject* go) {
    std::vector<GameObject*> tree{go};
    go->collectChildren(tree, false);
    wake(tree, true);
}

// awake for the whole tree before any onEnable.
void World::wake(const std::vector<GameObject*>& tree, bool activeChanged) {
    // awoken_ is set before the call, so a nested wake of the same object cannot run awake twice.
    // The size is read again on each turn because awake may add components, which then wake in
    // this loop too.
    for (auto* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (!c->awoken_ && !c->destroyed_) {
                c->awoken_ = true;
                c->awake();
            }
        }
    if (activeChanged)
        for (auto* g : tree)
            for (size_t i = 0; i < g->components_.size(); ++i) g->components_[i]->onActiveChanged(true);
    for (auto* g : tree) {
        if (g->destroyed_) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // An awake or an earlier onEnable may already have enabled, disabled or destroyed this
            // component, so its flags are tested here and not when the tree was collected.
            if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_) {
                callOnEnable(c);
            }
        }
    }
}

void World::callOnEnable(Component* c) {
    c->enabledCalled_ = true;
    // Inside a step, currentStepId() is stepCount, so with 41 steps done this stores 42, the
    // number fixedStep() skips: the first fixedUpdate comes in step 43. Outside a step it stores
    // -1 + 1 = 0, which matches no step, and nothing is skipped.
    c->stepEnabled_ = uint32_t(currentStepId() + 1);
    // Disabling and enabling again before the start queues the component twice. runStarts() passes
    // over the second entry because started_ is set by then.
    if (!c->started_) toStart_.push_back(c);
    c->onEnable();
}

// Every onDisable in the tree runs before the first onActiveChanged. enabledCalled_ is cleared
// ahead of the call, so a callback that deactivates the same object again does not repeat
// onDisable.
void World::deactivate(GameObject* go) {
    std::vector<GameObject*> tree{go};
    go->collectChildren(tree, false);
    for (auto* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
        }
    for (auto* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) g->components_[i]->onActiveChanged(false);
}

void World::destroy(GameObject* go, float delay) {
    if (!go || go->destroyed_) return;
    if (delay > 0) {
        // A delayed object is not marked yet: searches still find it and it keeps running. With
        // delay 2 at game time 10 it goes at the end of the first frame whose time has reached 12.
        // The queue holds a Ref, which is empty by then if something else destroyed the object
        // earlier.
        delayedDestroy_.push_back({time.time + delay, go});
        return;
    }
    std::vector<GameObject*> tree{go};
    go->collectChildren(tree, true);
    // Marking the whole subtree now hides it from the searches and turns later destroy() calls on
    // any part of it into no-ops, though its memory stays valid until the flush.
    for (auto* g : tree) g->destroyed_ = true;
    pendingDestroy_.push_back(go);
}

void World::destroy(Component* c) {
    // A component whose object is going already goes with it.
    if (!c || c->destroyed_ || c->go_->destroyed_) return;
    c->destroyed_ = true;
    pendingComponentDestroy_.push_back(c);
}

// Callbacks run over the whole tree before anything is freed: first every onDisable, then
// onDestroy for those that had their awake. Both can therefore still reach the other components of
// the tree.
void World::destroyNow(GameObject* go) {
    // The tree is already marked destroyed: collect it whole, or children would outlive their parent.
    std::vector<GameObject*> tree{go};
    go->collectChildren(tree, true, true);
    for (auto* g : tree) g->destroyed_ = true;
    for (auto* g : tree)
        for (auto& c : g->components_) {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
        }
    for (auto* g : tree)
        for (auto& c : g->components_) {
            if (c->awoken_) c->onDestroy();
            c->destroyed_ = true;
        }
    // The surviving parent must drop its pointer before the object is freed. The child lists
    // inside the tree are cleared further down, once its components are gone.
    if (go->parent()) std::erase(go->parent()->transform.children_, go);
    go->transform.parent_ = nullptr;
    componentsDirty_ = true;
    // Out of the per-step list before they are freed: later callbacks of this flush may search it.
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    unlistDestroyed();
    // Children first so that joints and colliders go before the bodies they hang on.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = *it;
        for (auto c = g->components_.rbegin(); c != g->components_.rend(); ++c) c->reset();
        g->components_.clear();
    }
    for (auto* g : tree) g->transform.children_.clear();
    // The mark alone is not enough to free an object: others may be marked and still waiting for
    // their own destroyNow(), with their callbacks not yet run. The flag is tested first to spare
    // living objects the search through the tree.
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) {
        return o->destroyed_ && std::find(tree.begin(), tree.end(), o.get()) != tree.end();
    });
}

void World::flushDestroyed() {
    for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
        if (it->first <= time.time) {
            // Called without a delay, destroy() adds to pendingDestroy_ and leaves the list being
            // walked alone, so the iterator stays valid. The object is freed further down in this
            // same flush.
            if (GameObject* g = it->second.get()) destroy(g);
            it = delayedDestroy_.erase(it);
        } else {
            ++it;
        }
    }
    // Drained in rounds: an onDestroy may destroy more components.
    while (!pendingComponentDestroy_.empty()) {
        auto list = std::move(pendingComponentDestroy_);
        // A moved-from vector has no guaranteed content, so it is cleared before callbacks add to
        // it.
        pendingComponentDestroy_.clear();
        for (Component* c : list) {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            if (c->awoken_) c->onDestroy();
            std::erase(components_, c);
            unlistComponent(c);
            auto& owned = c->go_->components_;
            auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == c; });
            if (it != owned.end()) owned.erase(it);
            componentsDirty_ = true;
        }
    }
    // Components go before objects because their queue holds raw pointers: freeing an object first
    // would leave those to its components dangling.
    while (!pendingDestroy_.empty()) {
        auto list = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& r : list)
            if (GameObject* g = r.get()) destroyNow(g);
    }
    if (componentsDirty_) {
        components_.clear();
        for (auto& go : objects_)
            for (auto& c : go->components_) components_.push_back(c.get());
        // Walking object by object loses creation order. If one object owns components 1 and 4 and
        // the next owns 2, the walk yields 1, 4, 2 and the sort restores 1, 2, 4. typeLists_ and
        // toStart_ need no rebuild, as they were pruned in place.
        std::sort(components_.begin(), components_.end(), [](Component* a, Component* b) { return a->seq_ < b->seq_; });
        for (auto& l : hooked_) l.clear();
        for (Component* c : components_) listHooks(c);
        componentsDirty_ = false;
    }
}

void World::listComponent(Component* c) {
    mainCameraDirty = true;  // the new one may be a camera; finding the main one again is a short list
    for (auto& [type, l] : typeLists_)
        if (l.matches(c)) l.items.push_back(c);  // the newest component: creation order holds
    listHooks(c);
}
// Bit k of the type's mask stands for list k: 0 is fixedUpdate, 1 update, 2 lateUpdate. A mask of
// 5 (binary 101) puts the component in the first and third lists. One without a registered type is
// given kAllHooks.
void World::listHooks(Component* c) {
    const uint8_t hooks = c->type_ ? c->type_->hooks : uint8_t(kAllHooks);
    for (size_t k = 0; k < hooked_.size(); ++k)
        if (hooks & (1u << k)) hooked_[k].push_back(c);
}
void World::unlistComponent(Component* c) {
    if (c == cachedMainCamera) cachedMainCamera = nullptr, mainCameraDirty = true;
    for (auto& [type, l] : typeLists_) std::erase(l.items, c);
    for (auto& l : hooked_) std::erase(l, c);
    std::erase(toStart_, c);
}
// Does by flag what unlistComponent() does for one component, so a whole tree costs one pass over
// each list instead of one per component.
void World::unlistDestroyed() {
    if (cachedMainCamera && cachedMainCamera->destroyed_) cachedMainCamera = nullptr, mainCameraDirty = true;
    auto gone = [](Component* c) { return c->destroyed_; };
    for (auto& [type, l] : typeLists_) std::erase_if(l.items, gone);
    for (auto& l : hooked_) std::erase_if(l, gone);
    std::erase_if(toStart_, gone);
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (auto& g : objects_)
        if (!g->destroyed_ && g->tag == tag && g->activeInHierarchy()) return g.get();
    return nullptr;
}
std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (!g->destroyed_ && g->tag == tag && g->activeInHierarchy()) out.push_back(g.get());
    return out;
}
GameObject* World::find(std::string_view n) const {
    // Without a slash, substr(0, npos) is the whole name and an object at any depth can match.
    // "Player/Chest" looks for a root called Player and then for Chest below it. If that fails,
    // the next root of the same name is tried.
    size_t slash = n.find('/');
    std::string_view head = n.substr(0, slash);
    for (auto& g : objects_) {
        if (g->destroyed_ || !g->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (g->name == n) return g.get();
        } else if (!g->parent() && g->name == head) {
            GameObject* f = g->find(n.substr(slash + 1));
            if (f && f->activeInHierarchy() && !f->destroyed()) return f;
        }
    }
    return nullptr;
}
std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (!g->parent() && !g->destroyed_) out.push_back(g.get());
    return out;
}
size_t World::objectCount() const {
    size_t n = 0;
    for (auto& g : objects_) n += !g->destroyed_;
    return n;
}

// ---- calls by name ----

void World::scheduleInvoke(Component* c, std::string_view m, float delay, float interval, bool repeating) {
    // The name is resolved once, when the call is scheduled, so an unknown one is logged here and
    // queues nothing.
    const MethodDesc* d = c->type_ ? c->type_->desc->findMethod(m) : nullptr;
    if (!d) {
        log::error("no method '", m, "' callable by name on ", c->type_ ? c->type_->name : "an unregistered component");
        return;
    }
    invokes_.push_back({time.time + std::max(0.0f, delay), invokeSeq_++, c, d, interval, repeating});
}
void World::cancelInvoke(const Component* c, std::string_view m) {
    // An empty method name matches every scheduled call of the component.
    std::erase_if(invokes_, [&](const Invoke& i) { return i.target.get() == c && (m.empty() || i.method->name == m); });
}
bool World::isInvoking(const Component* c, std::string_view m) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invoke& i) { return i.target.get() == c && (m.empty() || i.method->name == m); });
}

// Each round searches the list afresh, since the call just made may have added or cancelled
// entries. The cap on rounds ends the pass even if calls keep scheduling further calls for now.
void World::runInvokes() {
    // Due calls run in (due time, scheduling order); a call scheduled now for now runs in this pass too.
    for (int guard = 0; guard < 100000; ++guard) {
        auto best = invokes_.end();
        for (auto it = invokes_.begin(); it != invokes_.end(); ++it) {
            if (!it->target) continue;
            if (it->due <= time.time + 1e-6 &&
                (best == invokes_.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq)))
                best = it;
        }
        if (best == invokes_.end()) break;
        // Copied because the method may schedule or cancel calls, which would invalidate the
        // iterator.
        Invoke inv = *best;
        if (inv.repeating) {
            // Rescheduled before the call, so the method can cancel its own repetition. The next
            // time counts from the due time, not from now: a call due at 3.0 with interval 0.5
            // that runs at 3.01 is next due at 3.5. The minimum interval makes an interval of 0
            // still move forward, or the entry would stay due for ever.
            best->due += std::max(inv.interval, 1e-4f);
            best->seq = invokeSeq_++;
        } else {
            invokes_.erase(best);
        }
        if (Component* c = inv.target.get()) {
            running_ = c;
            inv.method->call(c);
            running_ = nullptr;
        }
    }
    std::erase_if(invokes_, [](const Invoke& i) { return !i.target; });
}

// ---- routines ----

void WaitSeconds::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Seconds;
    // Measured in scaled game time, so a pause also holds the wait.
    p.until = p.world->time.time + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Frame;
    // runRoutines() wants a frameCount greater than this one, so a routine that waits during frame
    // 7 goes on in frame 8, even though the routine pass of frame 7 may still be ahead.
    p.frame = p.world->time.frameCount;
}

namespace {
// A routine that threw has ended; the error is logged, never thrown into the frame.
void logRoutineError(const Routine::promise_type& p, const Component* owner) {
    if (!p.error) return;
    std::string who = owner ? owner->gameObject().path() : std::string("a stopped component");
    try {
        std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
        log::error("routine of ", who, " failed: ", e.what());
    } catch (...) {
        log::error("routine of ", who, " failed");
    }
}
}  // namespace

void World::startRoutine(Component* owner, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return;
    // Must come before the first resume, because the waits read the world from the promise.
    h.promise().world = this;
    h.resume();  // runs to its first wait at once
    if (h.done()) {
        logRoutineError(h.promise(), owner);
        h.destroy();
        return;
    }
    routines_.push_back({h, owner});
}

void World::stopRoutines(const Component* owner) {
    // Only disowned here: the routine asking may be the one running. The routine pass frees them.
    for (auto& e : routines_)
        if (e.owner.get() == owner) e.owner.reset();
}

void World::runRoutines() {
    // The count is taken before the loop, so routines started by this pass wait for the next one.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        // A copy, because resuming may start another routine and move the vector's storage. The
        // promise lives in the coroutine's own frame, so the reference to it stays valid.
        RoutineEntry e = routines_[i];
        auto& p = e.handle.promise();
        if (!e.owner) continue;
        bool ready = false;
        switch (p.wait) {
            case Routine::promise_type::Wait::None: ready = true; break;
            case Routine::promise_type::Wait::Seconds: ready = time.time + 1e-6 >= p.until; break;
            case Routine::promise_type::Wait::Frame: ready = time.frameCount > p.frame; break;
            case Routine::promise_type::Wait::Until: ready = p.pred(); break;
        }
        if (!ready) continue;
        // Reset before resuming, so a suspension that sets no wait of its own is simply resumed on
        // the next pass.
        p.wait = Routine::promise_type::Wait::None;
        e.handle.resume();
        // The owner is read again from the list, not from the copy, because the routine may have
        // stopped its owner's routines while it ran.
        if (e.handle.done()) logRoutineError(p, routines_[i].owner.get());
    }
    std::erase_if(routines_, [](RoutineEntry& e) {
        if (e.owner && !e.handle.done()) return false;
        e.handle.destroy();
        return true;
    });
}

// ---- the frame ----

// One pass in creation order, as a walk over every component would make it: a component enabled
// during the pass starts in it when it comes after the one being started, else in the next pass.
void World::runStarts() {
    if (toStart_.empty()) return;
    auto bySeq = [](Component* a, Component* b) { return a->seq_ < b->seq_; };
    std::sort(toStart_.begin(), toStart_.end(), bySeq);
    std::vector<Component*> later;
    // Holds the creation number of the component started last. If the start of 5 enables 3 and 8,
    // then 8 is sorted in behind it and starts in this pass, while 3 goes to the later list.
    uint64_t at = 0;
    for (size_t i = 0; i < toStart_.size(); ++i) {
        Component* c = toStart_[i];
        if (c->started_ || !c->enabledCalled_ || c->destroyed_) continue;  // enabling it again queues it again
        if (c->seq_ < at) {
            later.push_back(c);
            continue;
        }
        at = c->seq_;
        const size_t queued = toStart_.size();
        c->started_ = true;
        c->start();
        // Sorts just the part after i: the entries up to it are done, and moving them would make
        // the index skip or repeat components.
        if (toStart_.size() != queued) std::sort(toStart_.begin() + std::ptrdiff_t(i) + 1, toStart_.end(), bySeq);
    }
    toStart_ = std::move(later);
}

void World::fixedStep() {
    runStarts();
    time.inFixedStep = true;
    float savedDelta = time.deltaTime;
    // fixedUpdate code reads deltaTime like any other, so it holds the step length during the step
    // and gets the frame's length back afterwards.
    time.deltaTime = time.fixedDeltaTime;
    uint32_t thisStep = uint32_t(time.stepCount + 1);
    const auto& fixed = hooked_[0];
    // The size is taken once, so components added during the pass wait for the next one. Nothing
    // leaves the list meanwhile, because destroyed components are unlisted in the flush.
    for (size_t i = 0, n = fixed.size(); i < n; ++i) {
        Component* c = fixed[i];
        if (c->enabledCalled_ && c->started_ && !c->destroyed_ && c->stepEnabled_ != thisStep) {
            running_ = c;
            c->fixedUpdate();
        }
    }
    running_ = nullptr;
    // inFixedStep is still true here, so a component enabled by a contact event counts as enabled
    // in this step.
    physics_->step(time.fixedDeltaTime);
    time.inFixedStep = false;
    ++time.stepCount;
    time.deltaTime = savedDelta;
}

void World::frame(float realDt) {
    input_->beginFrame();
    // Runs while inFrame_ is still false, so a pending scene is swapped in at once. The held loads
    // join the queue after it and thus finish one frame later.
    finishLoads();
    pendingLoads_.insert(pendingLoads_.end(), heldLoads_.begin(), heldLoads_.end());
    heldLoads_.clear();
    inFrame_ = true;
    time.unscaledDeltaTime = realDt;
    time.unscaledTime += realDt;
    time.deltaTime = realDt * time.timeScale;
    runStarts();
    accumulator_ += time.deltaTime;
    int steps = 0;
    // A frame of 0.05 s with a step of 0.02 s runs two steps and carries 0.01 s over to the next
    // frame. The small tolerance keeps rounding from delaying a step that is due.
    while (time.fixedDeltaTime > 0 && accumulator_ >= time.fixedDeltaTime - 1e-6f) {
        if (steps == time.maxStepsPerFrame) {
            // The backlog is dropped, not carried over. At the default limit of 8 steps, a frame
            // of 1 s that owes 50 steps runs 8 and forgets the rest.
            accumulator_ = 0;
            break;
        }
        accumulator_ -= time.fixedDeltaTime;
        fixedStep();
        ++steps;
    }
    if (accumulator_ < 0) accumulator_ = 0;
    // Advances after the steps, so fixedUpdate still sees the time of the previous frame.
    time.time += time.deltaTime;
    runStarts();
    const auto& updates = hooked_[1];
    for (size_t i = 0, n = updates.size(); i < n; ++i) {
        Component* c = updates[i];
        if (c->enabledCalled_ && c->started_ && !c->destroyed_) {
            running_ = c;
            c->update();
        }
    }
    running_ = nullptr;
    runInvokes();
    runRoutines();
    const auto& lates = hooked_[2];
    for (size_t i = 0, n = lates.size(); i < n; ++i) {
        Component* c = lates[i];
        if (c->enabledCalled_ && c->started_ && !c->destroyed_) {
            running_ = c;
            c->lateUpdate();
        }
    }
    running_ = nullptr;
    // The flush comes after the last pass, when no loop is walking the component lists any more.
    flushDestroyed();
    inFrame_ = false;
    // inFrame_ has to be false by now, or loadScene() would merely defer the scene again.
    swapDeferredScene();
    ++time.frameCount;
}

void World::runSteps(int n) {
    long target = time.stepCount + n;
    int guard = 0;
    while (time.stepCount < target && guard++ < n * 100 + 100) {
        // Dividing by the scale makes the scaled frame exactly one step long: at scale 0.5 with a
        // step of 0.01 s it passes 0.02 s of real time. While paused no step can run, so the guard
        // ends the loop after n * 100 + 100 frames.
        float dt = time.timeScale > 0 ? time.fixedDeltaTime / time.timeScale : 0.02f;
        frame(dt);
    }
}

void World::runSeconds(float seconds) {
    // Rounded to whole frames, so 1.5 s gives 75. Zero, negative, infinite and NaN durations run
    // none.
    long frames = std::isfinite(seconds) && seconds > 0 ? std::lround(double(seconds) * 50.0) : 0;
    for (long i = 0; i < frames; ++i) frame(0.02f);
}

// ---- scenes ----

void World::clearScene() {
    // persistent_ is read on roots alone, so a kept root keeps its whole subtree.
    for (auto& g : objects_)
        if (!g->parent() && !g->persistent_ && !g->destroyed_) pendingDestroy_.push_back(g.get());
    for (auto& r : pendingDestroy_)
        if (GameObject* g = r.get()) {
            std::vector<GameObject*> tree{g};
            g->collectChildren(tree, true);
            for (auto* t : tree) t->destroyed_ = true;
        }
    flushDestroyed();
}

void World::swapDeferredScene() {
    if (deferredScene_.empty()) return;
    std::string address = std::move(deferredScene_);
    // Cleared before loading, so a scene whose build fails is not tried again on every frame.
    deferredScene_.clear();
    try {
        loadScene(address);
    } catch (const std::exception& e) {
        // The file was checked when asked, so it is the build that failed: the old scene is gone.
        assets_->noteFailure(e.what());
        sceneFailure_ = {address, e.what()};
    }
}

void World::prepare() {
    // A start-up scene that only hands over to the next one (asked from a start, or loaded in the
    // background) hands over here too, so the first frame is the next scene's and costs no build.
    for (int round = 0; round < 4; ++round) {
        // Separates loads asked for earlier from those the starts add. With 2 pending before and 3
        // after, the third moves to heldLoads_. The limit on rounds ends the loop when scenes keep
        // handing over to one another.
        const size_t asked = pendingLoads_.size();
        inFrame_ = true;
        // Starts enabled by later starts wait for another pass, as they would for the frame's next one.
        for (int pass = 0; pass < 8 && !toStart_.empty(); ++pass) runStarts();
        // What the starts destroyed goes at the first frame's end, as it would have.
        inFrame_ = false;
        if (deferredScene_.empty() && !pendingScene_) {
            heldLoads_.assign(pendingLoads_.begin() + std::ptrdiff_t(asked), pendingLoads_.end());
            pendingLoads_.resize(asked);
            return;
        }
        swapDeferredScene();
        finishLoads();
    }
}

void World::loadScene(const std::string& address) {
    checkScene(address);  // throws before anything is torn down
    if (inFrame_) {
        // The frame is walking the components that a swap would free: it happens at the frame's end.
        deferredScene_ = address;
        return;
    }
    clearScene();
    sceneName_ = address;
    buildScene(address);
}

std::shared_ptr<LoadHandle> World::loadSceneAsync(const std::string& address) {
    auto h = std::make_shared<LoadHandle>();
    h->address = address;
    // There is a single slot for a scene, so a newer request replaces one still waiting.
    pendingScene_ = h;
    return h;
}

std::shared_ptr<LoadHandle> World::loadAssetAsync(const std::string& address) {
    auto h = std::make_shared<LoadHandle>();
    h->address = address;
    pendingLoads_.push_back(h);
    return h;
}

void World::finishLoads() {
    // Moved aside first, so a load that an onDone asks for is queued for a later call instead of
    // growing the list being walked.
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (auto& h : loads) {
        try {
            // The result is dropped: the call is made to get the data read now and to catch its
            // errors.
            assets_->json(h->address);
        } catch (const std::exception& e) {
            h->error = e.what();
            assets_->noteFailure(e.what());
        }
        // Set after a failure too; ok() on the handle tells the two apart.
        h->done = true;
        if (h->onDone) h->onDone(*h);
    }
    if (auto h = std::move(pendingScene_)) {
        pendingScene_.reset();
        try {
            loadScene(h->address);
        } catch (const std::exception& e) {
            h->error = e.what();
            assets_->noteFailure(e.what());
            sceneFailure_ = {h->address, e.what()};
        }
        h->done = true;
        if (h->onDone) h->onDone(*h);
    }
}

// ---- reports ----

Json World::report() const {
    Json j = Json::object();
    j["scene"] = sceneName_;
    j["seed"] = seed_;
    j["steps"] = time.stepCount;
    j["frames"] = time.frameCount;
    j["objects"] = objectCount();
    for (auto* c : components_)
        if (!c->destroyed_ && c->gameObject().activeInHierarchy()) c->report(j);
    return j;
}

uint64_t World::stateHash() const { return physics_->stateHash(); }

}  // namespace eng
