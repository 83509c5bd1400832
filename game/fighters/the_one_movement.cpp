/*
 * Moves a fighter through the air by setting the position of its body directly, with the legs
 * posed to match. Two clocks share the work: a repeating check casts the ray and updates Sol and
 * timeWithoutSol, and the physics step reads them to choose between climbing and falling. Both
 * stop acting once the fighter is dead.
 */
#include "game/fighters/the_one_movement.h"

#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void TheOneMovement::describe(eng::Describe<TheOneMovement>& d) {
    d.field("playDir", &TheOneMovement::playDir)
        .field("Sol", &TheOneMovement::Sol)
        .field("flyForce", &TheOneMovement::flyForce)
        .field("flySpeed", &TheOneMovement::flySpeed)
        .field("timeWithoutSol", &TheOneMovement::timeWithoutSol)
        .field("piedInv", &TheOneMovement::piedInv)
        .field("jambeInv", &TheOneMovement::jambeInv)
        .field("gravity", &TheOneMovement::gravity)
        .method("fly", &TheOneMovement::fly);
}

void TheOneMovement::onEnable() {
    // Enabling again must not start a second repeat, which would count missed ground twice as
    // fast.
    if (started_) return;
    started_ = true;
    if (!playDir) playDir = getComponent<PlayerDirection>();
    invokeRepeating("fly", checkInterval, checkInterval);
}

// A body without a Char counts as alive; only a missing playDir or spent life ends the flight.
bool TheOneMovement::alive() const { return playDir && (!playDir->Char || playDir->Char->MaxHp > 0); }

void TheOneMovement::fly() {
    if (!alive()) {
        cancelInvoke("fly");
        setEnabled(false);
        return;
    }
    if (playDir->rb) traceRay(playDir->rb->transform(), {0, -1});
}

void TheOneMovement::traceRay(const eng::Transform& origin, eng::Vec2 dir) {
    auto& ph = world().physics();
    const int layer = ph.layerByName(tags::GroundLayer);
    // An unknown layer gives a negative index, which must not reach the shift; it counts as no
    // ground.
    const bool hit = layer >= 0 && ph.raycast(origin.position(), dir, rayLength, 1u << layer);
    Sol = hit;
    timeWithoutSol = hit ? 0 : timeWithoutSol + 1;
}

void TheOneMovement::fixedUpdate() {
    // A corpse must not hover on until the next check.
    if (!alive() || !playDir->rb) return;
    PlayerDirection& pd = *playDir;
    pd.stunBras = holdLock;
    const float dx = pd.direction.x;
    const float t = world().time.fixedDeltaTime;
    auto turn = [](eng::Rigidbody2D* b, float deg) {
        if (b) b->moveRotation(deg);
    };
    // With checks 0.4 s apart, counts 1 to 3 still hover and the fall starts at 4, between 1.2 and
    // 1.6 s after the ground is lost.
    if (Sol || timeWithoutSol < checksBeforeFall) {
        pd.rb->movePosition(pd.rb->position() + eng::Vec2{dx * flySpeed, flyForce} * t);
        auto& rnd = world().random;
        // Drawn anew for each limb: with jambeInv 30 and full input, each leg turns to its own
        // angle between 15 and 45 degrees.
        auto r = [&rnd] { return rnd.range(0.5f, 1.5f); };
        turn(pd.jambe_1R.get(), jambeInv * dx * r());
        turn(pd.jambe_2R.get(), jambeInv * dx * r());
        turn(pd.Pied1.get(), piedInv * dx * r());
        turn(pd.Pied2.get(), piedInv * dx * r());
        gravity = 0;
    } else {
        pd.rb->movePosition(pd.rb->position() + eng::Vec2{dx * flySpeed * 0.5f, gravity} * t);
        turn(pd.jambe_1R.get(), dx * jambeInv);
        turn(pd.jambe_2R.get(), dx * jambeInv);
        turn(pd.Pied1.get(), dx * piedInv);
        turn(pd.Pied2.get(), dx * piedInv);
        // Changed after the move, so the first falling step has no downward speed; after 100 steps
        // it is about 1 unit per second.
        gravity -= fallAcceleration;
    }
}

}  // namespace knockabout
