/*
 * Implements a weapon that throws an energy ball, and the ball itself. In energyBlast, weaponInit
 * builds the ball pool, begin pays the stamina and clears the hit flags, hitboxOn releases a free
 * ball along dirHit, and giveBack puts the fighter's flags back. From there blastProj works alone:
 * triggers record a body or burst the ball, and fixedUpdate deals the damage, waits for the burst
 * effect to go out and resets the ball. begin and release use playMove unchecked, so it must be
 * set first.
 */
#include "game/abilities/energy_blast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "game/combat/combat_control.h"
#include "game/combat/combat_fx.h"
#include "game/combat/sword_family.h"
#include "game/core/list_sounds.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void energyBlast::describe(eng::Describe<energyBlast>& d) {
    d.base<PlayerWeapon>()
        .field("Projectile", &energyBlast::Projectile)
        .field("main", &energyBlast::main)
        .field("blastIndic", &energyBlast::blastIndic)
        .field("resetHit", &energyBlast::resetHit);
}

energyBlast::energyBlast() {
    rules.takesArm2 = false;
    rules.recoverAfterMiss = true;
}

// The blast records what its arms brush against but never acts on it: the ball does the hurting.
void energyBlast::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    if (resetHit) return;
    objectInfo = unit;
    knockBody = &body;
    hitthings = true;
}

void energyBlast::contactObject(eng::Rigidbody2D& body) {
    if (resetHit) return;
    knockBody = &body;
    hittobj = true;
}

void energyBlast::weaponInit() {
    buildPool(world(), Projectile);
    if (playMove && playMove->main_1) main = &playMove->main_1->gameObject();
}

void energyBlast::weaponRemove() {
    if (running()) StunInCombat();
    destroyPool(world(), Projectile);
    if (!playMove) return;
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    pm.controlBras = true;
    handLimits(pm, true);
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    time = realtime = 0;
    hitthings = hittobj = hitArme = false;
}

void energyBlast::onDestroy() {
    // The balls sit at the scene's root: they go with the blast however it goes.
    destroyPool(world(), Projectile);
}

void energyBlast::begin() {
    spendFloored(cc.get(), staminaCost);
    hitthings = hittobj = hitArme = false;
    if (playMove->mainH_2) playMove->mainH_2->setUseLimits(false);
}

void energyBlast::hitboxOn() { release(); }

void energyBlast::release() {
    if (blastIndic) blastIndic->setActive(false);
    const int i = freeEntry(Projectile);
    // With no free ball nothing is fired: the size of Projectile caps how many can be in flight.
    if (i < 0) return;
    eng::Rigidbody2D& ball = *Projectile[size_t(i)];
    PlayerDirection& pm = *playMove;
    const eng::Vec2 at = main ? main->transform.position() : pm.rb->position();
    // A hand on layer 9 gives the ball layer 11, and 10 gives 12, the two layers bomb.cpp treats
    // as attacks.
    const int layer = pm.main_1 ? pm.main_1->gameObject().layer() + 2 : attackLayer();
    launchEntry(ball, layer, at, ball.gameObject().transform.rotation());
    ball.setVelocity(dirHit * data().knockbackCenter);
    eng::log::info(gameObject().path(), ": energy ball ", ball.gameObject().name, " released");
}

void energyBlast::afterMotion() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    if (realtime == 2) {
        // The hop back, on the blast's second step.
        const float r = p.ReculForce;
        const float x = dirHit.x * r * 0.5f;
        // When the aimed lift is under 0.5, y becomes |x|, so the hop never pushes down. Aim {1,
        // 0} with ReculForce -6 gives x = -3 and y = 3, then a third of that: {-1, 1}.
        const float y = dirHit.y * r < 0.5f ? std::fabs(x) : dirHit.y * r;
        setVelocity({pm.rb2.get(), pm.rb.get(), pm.tete.get()}, eng::Vec2{x, y} / 3);
    }
    if (time == p.PrepTime && !p.sounds.empty()) playSound(&p.sounds[0], 0, 1, 1000);
}

void energyBlast::windUp() {
    PlayerDirection& pm = *playMove;
    const float a = std::atan2(dirHit.y, dirHit.x) * eng::kRad2Deg;
    // a is the aim in degrees. Aiming right (0) or left (180) brings main_1 to 180 either way: 0 +
    // 90 + 90 and 180 + 90 - 90.
    if (pm.main_1) pm.main_1->moveRotation(a + 90 + 90 * dirHit.x);
    if (pm.bras_1) pm.bras_1->moveRotation(a - 90);
    if (pm.main_2) pm.main_2->moveRotation(a + 90);
    if (pm.bras_2) pm.bras_2->moveRotation(a + 90);
}

void energyBlast::strike() {
    PlayerDirection& pm = *playMove;
    const eng::Vec2 f = dirHit * (data().DashForce * data().SizeMax);
    if (pm.bras_1) pm.bras_1->addForce(f);
    if (pm.main_1) pm.main_1->addForce(f);
    // The opposite push on main_2 cancels one of the two forward ones, so with the three bodies
    // present the net force is f, not 2f.
    if (pm.main_2) pm.main_2->addForce(-f);
}

void energyBlast::strikeEnd() {
    PlayerDirection& pm = *playMove;
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    setVelocity({pm.rb.get(), pm.rb2.get(), pm.tete.get(), pm.jambe_1R.get(), pm.jambe_2R.get()}, {0, 0});
    realtime = 0;
}

void energyBlast::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    if (blastIndic) blastIndic->setActive(true);
    pm.Combat = false;
    pm.controlBras = true;
    handLimits(pm, true);
    realtime = 0;
    // A stun can cut the blast off before strikeEnd, so corpsScript1 is switched back on here as
    // well.
    if (byStun) {
        if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
        hitthings = hittobj = hitArme = false;
    } else {
        pm.control = false;
    }
}

void blastProj::describe(eng::Describe<blastProj>& d) {
    d.field("rb", &blastProj::rb)
        .field("sp", &blastProj::sp)
        .field("cl", &blastProj::cl)
        .field("effectDestroy", &blastProj::effectDestroy)
        .field("objectInfo", &blastProj::objectInfo)
        .field("DestroyFunc", &blastProj::DestroyFunc)
        .field("touch", &blastProj::touch)
        .field("dam", &blastProj::dam)
        .field("stun", &blastProj::stun)
        .field("ps", &blastProj::ps)
        .field("psExpl", &blastProj::psExpl)
        .field("soundColl", &blastProj::soundColl)
        .field("source", &blastProj::source)
        .field("flightSteps", &blastProj::flightSteps);
}

void blastProj::awake() {
    if (!source) source = sharedAudioSource(world());
    eng::log::info(gameObject().path(), ": energy ball ready");
}

// DestroyFunc is not cleared here: fixedUpdate does that, along with the collider and sprite, when
// it puts the ball away.
void blastProj::onEnable() {
    objectInfo.reset();
    touch = false;
    flown_ = 0;
    if (ps) ps->play();
}

void blastProj::onTriggerEnter(eng::Collider2D& other) {
    eng::GameObject& o = other.gameObject();
    // A body met in the step the ball burst still takes its hit; the burst happens once.
    if (o.tag == tags::BodyPart) {
        objectInfo = o.getComponentInParent<UnitLife>();
        setEnabled(true);
        touch = true;
    }
    if (o.tag == tags::Weapon || o.tag == tags::Loose || o.tag == tags::Ground) Destroy();
}

void blastProj::fixedUpdate() {
    // Frozen at the burst: Destroy makes the body static, and a fighter touched in that same step
    // still needs the flight speed for its push.
    if (rb && !DestroyFunc) speed_ = rb->velocity();
    if (touch) {
        touch = false;
        if (UnitLife* u = objectInfo.get()) {
            // A flight at 3 units per second throws the body at 15. A fighter that is not entier,
            // or has no centre, takes the damage without the push.
            if (u->entier && u->centre) u->centre->setVelocity(speed_ * 5);
            u->ApplyDamage(dam);
        }
        Destroy();
    }
    // A flightSteps of 0 or less sets no limit; with 50 the ball bursts on its 50th step.
    if (!DestroyFunc && flightSteps > 0 && ++flown_ >= flightSteps) Destroy();
    // Undoes Destroy for the next launch, after the object is off, so the restored ball is not
    // seen. With no effectDestroy nothing is waited for.
    if (DestroyFunc && !(effectDestroy && effectDestroy->activeSelf())) {
        gameObject().setActive(false);
        if (rb) rb->setBodyType(eng::BodyType::Dynamic);
        if (sp) sp->setEnabled(true);
        if (cl) cl->setEnabled(true);
        if (effectDestroy) effectDestroy->setActive(false);
        DestroyFunc = false;
        touch = false;
    }
}

void blastProj::Destroy() {
    if (DestroyFunc) return;
    // Static pins the ball where it burst while the effect plays.
    if (rb) rb->setBodyType(eng::BodyType::Static);
    if (sp) sp->setEnabled(false);
    if (cl) cl->setEnabled(false);
    if (effectDestroy) effectDestroy->setActive(true);
    if (ps) ps->stop();
    if (psExpl) psExpl->play();
    DestroyFunc = true;
    playBag(world(), source.get(), soundColl, cappedVolume(world(), transform().position(), 1000, 0.4f));
}

}  // namespace knockabout
