/*
 * Shows an aim marker at HitboxTime, then throws the free projectiles of the pool in one go from
 * AttackTime on. The flag fired_ ties the steps together: begin clears it, fan sets it, and while
 * it is set neither the marker nor a second fan can come.
 */
#include "game/enemies/toxic_fan.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/fighters/player_direction.h"

namespace knockabout {

void toxicShot::describe(eng::Describe<toxicShot>& d) {
    describeToxic(d);
    d.field("Shots", &toxicShot::Shots).field("indic", &toxicShot::indic);
}

toxicShot::toxicShot() {
    rules.ownHitbox = true;
    rules.recoverAfterMiss = true;
}

void toxicShot::init() { buildPool(world(), Shots); }

void toxicShot::onDestroy() { destroyPool(world(), Shots); }

void toxicShot::begin() { fired_ = false; }

void toxicShot::afterMotion() {
    const Punch& p = data();
    if (time == p.HitboxTime && !fired_) {
        if (indic) {
            indic->setActive(true);
            indic->transform.setRotation(aimDegrees(dirHit) - 90);
        }
        sound(0, 0, 1, 1000);
    }
    // A contact sets the counter back: the fan still leaves once.
    if (time >= p.AttackTime && !fired_) fan();
}

void toxicShot::fan() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    fired_ = true;
    balanceToggle();
    if (indic) indic->setActive(false);
    // The recoil pushes the head against the aim with three times PowerCheck: 10 gives 30.
    if (pm.tete) pm.tete->addForce(dirHit * (-3 * p.PowerCheck), true);
    const float a = aimDegrees(dirHit);
    // CheckTime serves as an angle step here. At 15, three free projectiles leave at -15, 0 and
    // +15 degrees around the aim; a fourth would leave at +30, so the fan is centred only with
    // three. Entries still in flight are skipped without using up an angle.
    float o = -p.CheckTime;
    int fired = 0;
    for (auto& s : Shots) {
        if (!s || s->gameObject().activeSelf() || !pm.tete) continue;
        launchEntry(*s, enemy::launchLayer(pm, attackLayer()), pm.tete->position(), a + o);
        enemy::addRelativeForce(s.get(), {p.PowerCheck, 0}, true);
        o += p.CheckTime;
        ++fired;
    }
    sound(1, 0, 1, 2000);
    hitthings = hittobj = false;
    realtime = 0;
    eng::log::info(gameObject().path(), ": toxic fan of ", fired);
}

void toxicShot::giveBack(bool byStun) {
    // A stun can come before the fan has left, so the marker is put out here too.
    if (indic) indic->setActive(false);
    release(false);
    if (!byStun) playMove->control = false;
}

}  // namespace knockabout
