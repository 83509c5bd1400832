/*
 * Opens the mouth, waits until AttackTime and sends one fighter out of the head. Each activation
 * is paid for in begin, before the wait, and done_ limits it to a single try. A try that produces
 * nothing is therefore not refunded.
 */
#include "game/enemies/toxic_summon.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void ToxicNewBoss::describe(eng::Describe<ToxicNewBoss>& d) {
    describeToxic(d);
    d.field("NewUnit", &ToxicNewBoss::NewUnit)
        .field("numShot", &ToxicNewBoss::numShot)
        .field("eye", &ToxicNewBoss::eye);
}

ToxicNewBoss::ToxicNewBoss() {
    rules.ownHitbox = true;
    rules.recoverAfterMiss = true;
}

void ToxicNewBoss::begin() {
    done_ = false;
    mouth(true);
    eng::log::info(gameObject().path(), ": summoning (life ratio x2 ",
                   managface ? managface->lifeRatio() * 2 : 0, ")");
    // Counted down before summon tests it: starting from 3, the activations see 2, 1 and 0, so two
    // fighters come out.
    --numShot;
}

void ToxicNewBoss::afterMotion() {
    if (done_ || time < data().AttackTime) return;
    done_ = true;
    balanceToggle();
    if (numShot > 0) summon();
    hitthings = hittobj = false;
    realtime = 0;
}

void ToxicNewBoss::summon() {
    PlayerDirection& pm = *playMove;
    UnitLife* self = ownerLife();
    // A boss that died in the middle of its summon calls nobody.
    if (!NewUnit || !pm.tete || (self && self->MaxHp <= 0)) return;
    sound(0, 0, 1, 1000);
    eng::GameObject* o = world().instantiate(NewUnit, pm.tete->position(), 0);
    if (!o) return;
    // Ally is only ever switched on: for a boss that is not an ally, the new fighter keeps the
    // value of its template.
    if (self && self->Ally)
        if (auto* life = o->getComponentInChildren<UnitLife>(true)) life->Ally = true;
    summoned.push_back(o);
    eng::log::info(gameObject().path(), ": summoned ", o->name);
}

void ToxicNewBoss::giveBack(bool byStun) {
    release(true);
    if (!byStun) playMove->control = false;
}

}  // namespace knockabout
