/*
 * Loosens a dead fighter's body and later freezes it. onEnable alters colliders and gravity and
 * schedules ActiveEffect, which only raises type; fixedUpdate then enables the effects and watches
 * the bodies' speeds. While they move it keeps the driving scripts off, and after 100 steps at
 * rest in a row it schedules DestroyStickman and disables itself. Both scheduled methods are
 * called by the names registered in describe.
 */
#include "game/fighters/active_death.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/pied.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
constexpr int kWatched[] = {0, 5, 6, 9, 10};
}

void ActiveDeath::describe(eng::Describe<ActiveDeath>& d) {
    d.field("character", &ActiveDeath::character)
        .field("time", &ActiveDeath::time)
        .field("type", &ActiveDeath::type)
        .field("effect", &ActiveDeath::effect)
        .field("deathMat", &ActiveDeath::deathMat)
        .field("rbs", &ActiveDeath::rbs)
        .method("ActiveEffect", &ActiveDeath::ActiveEffect)
        .method("DestroyStickman", &ActiveDeath::DestroyStickman);
}

// An empty list is accepted, and fixedUpdate then does not count rest. One to ten bodies are
// refused, since kWatched reaches index 10.
void ActiveDeath::awake() {
    if (!rbs.empty() && rbs.size() < 11)
        throw eng::LoadError(eng::cat(gameObject().root()->path(), ": ", gameObject().path(),
                                      ": ActiveDeath.rbs: expected the fighter's 11 bodies, got ", rbs.size()));
}

void ActiveDeath::onEnable() {
    for (auto& b : rbs) {
        if (!b) continue;
        for (auto* c : b->gameObject().getComponents<eng::Collider2D>()) {
            c->friction = deathMat.friction;
            c->bounciness = deathMat.bounciness;
            c->rebuild();
        }
        b->gravityScale *= 0.5f;
        b->addForce({0, 4}, true);
    }
    invoke("ActiveEffect", 1);
}

void ActiveDeath::fixedUpdate() {
    if (type) {
        for (auto& e : effect)
            if (e) {
                e->setEnabled(true);
                eng::log::info("death effect on: ", e->gameObject().path());
            }
        type = false;
    }
    if (!character) return;
    // The player's body is never cleared away, but it must lie still: feet that kept lifting the
    // head would bounce the corpse and the camera with it.
    if (character->Joueur) {
        goLimp();
        return;
    }
    if (rbs.size() < 11) return;
    float product = 1;
    // Rest is judged on the product of five squared speeds: all at speed 1 give 1, still moving,
    // while all at 0.9 give about 0.35, at rest. One body at speed 0, or a missing one, makes the
    // whole product 0.
    for (int i : kWatched) product *= rbs[i] ? rbs[i]->velocity().sqrMagnitude() : 0.0f;
    if (product >= 0.5f) {
        time = 0;
        goLimp();
        return;
    }
    if (++time == 100) {
        character->DesRigid();
        invoke("DestroyStickman", 5);
        setEnabled(false);
        character->sendSpritesBehind();
    }
}

// Called again on each moving step, so a script switched back on in between goes off again.
void ActiveDeath::goLimp() {
    PlayerDirection* pd = character ? character->playDir.get() : nullptr;
    if (!pd) return;
    auto off = [](eng::Component* c) {
        if (c) c->setEnabled(false);
    };
    off(pd->corpsScript1.get());
    off(pd->corpsScript2.get());
    off(pd->jambe_1.get());
    off(pd->jambe_2.get());
    off(pd->piedScript1.get());
    off(pd->piedScript2.get());
}

// Deletes nothing: the bodies turn static and leave the simulation, while their objects stay.
void ActiveDeath::DestroyStickman() {
    if (!character || character->Joueur) return;
    for (auto& b : rbs)
        if (b) {
            b->setBodyType(eng::BodyType::Static);
            b->setSimulated(false);
        }
}

}  // namespace knockabout
