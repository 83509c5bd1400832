/*
 * Fills a pool with copies of its model, finds an idle entry, launches it and destroys the lot;
 * the object's active flag alone tells whether an entry is free.
 */
#include "game/combat/launch_pool.h"

#include "engine/core/world.h"
#include "game/fighters/blows.h"

namespace knockabout {

void buildPool(eng::World& world, LaunchPool& pool) {
    if (pool.empty() || !pool[0]) return;
    eng::GameObject& model = pool[0]->gameObject();
    model.transform.setParent(nullptr, true);
    // The x scale is written to both axes before the copies are made: a model at (2, -2) becomes
    // (2, 2).
    const float x = model.transform.localScale().x;
    model.transform.setLocalScale({x, x});
    for (size_t i = 1; i < pool.size(); ++i) {
        eng::GameObject* copy =
            world.instantiate(model, model.transform.position(), model.transform.rotation(), nullptr);
        // A failed copy leaves a null entry, which `freeEntry` and `destroyPool` pass over.
        pool[i] = copy ? copy->getComponent<eng::Rigidbody2D>() : nullptr;
    }
}

int freeEntry(const LaunchPool& pool) {
    for (size_t i = 0; i < pool.size(); ++i)
        if (pool[i] && !pool[i]->gameObject().activeSelf()) return int(i);
    return -1;
}

void launchEntry(eng::Rigidbody2D& entry, int layer, eng::Vec2 pos, float rot) {
    eng::GameObject& o = entry.gameObject();
    o.setLayer(layer);
    o.transform.setPosition(pos);
    o.transform.setRotation(rot);
    o.setActive(true);
    entry.setPose(pos, rot);
    // A pooled entry keeps the speed it had when it was put away; each launch starts from rest.
    entry.setVelocity({0, 0});
    entry.setAngularVelocity(0);
    recordLauncher(o);
}

void destroyPool(eng::World& world, LaunchPool& pool) {
    for (auto& e : pool)
        if (e) world.destroy(&e->gameObject());
    // Emptied, so a later `freeEntry` returns -1.
    pool.clear();
}

}  // namespace knockabout
