/*
 * Holds the electric boss's three attacks and the hurt box that shocks fighters touching it. The
 * discharge and the ground shock choose their target side from the boss's current allegiance each
 * time they are used, so a converted boss needs no other setup. The attacks change joints,
 * constraints and scripts on the shared body, and the ground shock undoes its changes in
 * `giveBack()`. The hurt box works apart from them through delayed calls, but shares the `Combat`
 * flag with them.
 */
#include "game/enemies/boss_elec.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/damage_zones.h"
#include "game/combat/relays.h"
#include "game/enemies/enemy_attack.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

// ---- discharge ----

void explosElecBoss::describe(eng::Describe<explosElecBoss>& d) {
    d.base<RiseBurst>()
        .field("champ", &explosElecBoss::champ)
        .field("expData", &explosElecBoss::expData)
        .method("retournLayer", &explosElecBoss::retournLayer);
}

void explosElecBoss::begin() {
    // The field stays on through the rise and is switched off by either `onBurst()` or
    // `aborted()`.
    if (champ) champ->setActive(true);
    RiseBurst::begin();
}

void explosElecBoss::onBurst() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    if (Explosion) {
        // The zone hurts the side the boss fights for now: a converted boss's zone spares the player.
        Explosion->setLayer(sideAttackLayer(ownerLife()));
        // Off first: a zone still alive from the last discharge starts over (lifetime, whom it touched).
        Explosion->setActive(false);
    }
    // The zone is loaded while its object is off, so it wakes with these values and not those of
    // the last discharge. `DashForce` serves as a size here: 12 makes the zone's `MaxSize` 12.
    if (explosion* z = expData.get()) {
        z->Touch = false;
        z->Size = 0;
        z->Damage = p.Damage;
        z->MaxSize = p.DashForce;
    }
    if (champ) champ->setActive(false);
    if (Explosion) {
        Explosion->setActive(true);
        if (pm.rb) placeAt(Explosion.get(), pm.rb->position());
    }
    sound(1);
}

void explosElecBoss::aborted() {
    if (champ) champ->setActive(false);
}

// ---- ground shock ----

void electricSol::describe(eng::Describe<electricSol>& d) {
    d.base<StepAttack>()
        .field("hitbox", &electricSol::hitbox)
        .field("piedH_1", &electricSol::piedH_1)
        .field("piedH_2", &electricSol::piedH_2)
        .field("jambeH_1", &electricSol::jambeH_1)
        .field("jambeH_2", &electricSol::jambeH_2)
        .field("ae", &electricSol::ae)
        .method("PunchSound", &electricSol::PunchSound);
}

electricSol::electricSol() { rules.endHands = rules.stunHands = HandBack::Both; }

// Turned off in `begin()` so the legs can be turned into the pose, and back on in `giveBack()`.
// Joints that aren't set are skipped.
void electricSol::legLimits(bool on) {
    for (auto* j : {piedH_1.get(), piedH_2.get(), jambeH_1.get(), jambeH_2.get()})
        if (j) j->setUseLimits(on);
}

void electricSol::begin() {
    PlayerDirection& pm = *playMove;
    hitthings = hittobj = hitArme = false;
    if (pm.mainH_2) pm.mainH_2->setUseLimits(false);
    legLimits(false);
    legs(pm, false);
    const UnitLife* life = ownerLife();
    if (hitbox) {
        eng::GameObject& box = hitbox->gameObject();
        box.setLayer(sideAttackLayer(life));
        // The layer is set object by object: only the box and its first child get it, so further
        // children keep their own.
        if (!box.children().empty()) box.children().front()->setLayer(sideAttackLayer(life));
    }
    // Without an owner life the boss counts as not allied.
    aimAtOtherSide(ae.get(), life && life->Ally);
}

// Hands at (2, 4) and (6, 0) give (4, 2). If a hand is missing the torso stands in for the
// midpoint, and without a torso the result is the default vector.
eng::Vec2 electricSol::handsMidpoint() const {
    const PlayerDirection& pm = *playMove;
    if (!pm.main_1 || !pm.main_2) return pm.rb ? pm.rb->position() : eng::Vec2{};
    return (pm.main_1->position() + pm.main_2->position()) * 0.5f;
}

void electricSol::hitboxOn() {
    PlayerDirection& pm = *playMove;
    if (hitbox) {
        restart(&hitbox->gameObject());
        hitbox->setPose(handsMidpoint(), hitbox->rotation());
    }
    // The flag is added to the constraints already set, whereas `giveBack()` clears the whole set.
    if (pm.rb) pm.rb->setConstraints(pm.rb->constraints() | eng::FreezeRotation);
    if (pm.corpsScript2) pm.corpsScript2->setEnabled(false);
    playRandomSound(0, 0, 0, 0.2f, 1000);
}

// Both the wind-up and the strike call this, so the arms hold the same pose throughout. An aim of
// 30 degrees turns the hands to 120 and the arms to 210 and 30, which points the arms in opposite
// directions.
void electricSol::armPose() {
    PlayerDirection& pm = *playMove;
    const float a = aimDegrees(dirHit);
    turn(pm.main_1.get(), a + 90);
    turn(pm.main_2.get(), a + 90);
    turn(pm.bras_1.get(), a + 180);
    turn(pm.bras_2.get(), a);
    turn(pm.jambe_1R.get(), 50);
    turn(pm.jambe_2R.get(), -50);
}

void electricSol::windUp() {
    PlayerDirection& pm = *playMove;
    armPose();
    turn(pm.rb.get(), 0);
    turn(pm.rb2.get(), 0);
    turn(pm.Pied1.get(), 20);
    turn(pm.Pied2.get(), -20);
}

void electricSol::strike() {
    PlayerDirection& pm = *playMove;
    armPose();
    // Once recovery has begun, only the arm pose above is kept up; the box, torso and feet are no
    // longer driven.
    if (timeRecovery != 0) return;
    if (hitbox && pm.main_1) {
        // `armPose()` turns the hand to the aim plus 90 degrees, so the downward offset comes out
        // along the aim: at a rotation of 90, (0, -kDepth) becomes (kDepth, 0). The box thus lies
        // `kDepth` ahead of the hands.
        const float rot = pm.main_1->rotation();
        hitbox->setPose(handsMidpoint() + eng::rotate({0, -kDepth}, rot), rot);
    }
    turn(pm.rb.get(), 0);
    turn(pm.Pied1.get(), 40);
    turn(pm.Pied2.get(), -40);
}

void electricSol::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    if (pm.rb) pm.rb->setConstraints(eng::FreezeNone);
    pm.Combat = false;
    pm.controlBras = pm.controlBras2 = true;
    if (pm.corpsScript2) pm.corpsScript2->setEnabled(true);
    if (hitbox) hitbox->gameObject().setActive(false);
    legLimits(true);
    hitthings = hittobj = hitArme = false;
    // After a stun the legs stay off: the stun's end switches them on with the rest of the body.
    if (!byStun) {
        legs(pm, true);
    }
}

// ---- hurt box ----

void elecHurtBox::describe(eng::Describe<elecHurtBox>& d) {
    d.field("mainCharac", &elecHurtBox::mainCharac)
        .field("charac", &elecHurtBox::charac)
        .field("cc", &elecHurtBox::cc)
        .method("activate", &elecHurtBox::activate)
        .method("removeComb", &elecHurtBox::removeComb);
}

void elecHurtBox::onTriggerEnter(eng::Collider2D& other) {
    UnitLife* boss = mainCharac.get();
    // When two limbs touch in the same physics step, the first switches `cc` off and the second is
    // turned away here.
    if (!boss || boss->MaxHp <= 0 || (cc && !cc->enabled())) return;
    eng::GameObject& o = other.gameObject();
    // Only the limbs of the side the boss fights against: a converted boss shocks the enemies.
    if (o.tag != tags::BodyPart || o.layer() != (boss->Ally ? 10 : 9)) return;
    UnitLife* victim = fighterOf(o);
    if (!victim || victim == boss) return;
    charac = victim;
    // Being enabled means that a shock is pending: the touch only stores the victim, and the next
    // `fixedUpdate()` deals the damage.
    setEnabled(true);
    if (cc) cc->setEnabled(false);
    if (boss->playDir) boss->playDir->Combat = true;
    eng::log::info(gameObject().path(), ": shock");
    invoke("removeComb", kHoldOff);
}

void elecHurtBox::fixedUpdate() {
    // Disabling itself first makes this run once per touch. The re-arm is scheduled before the
    // victim is checked, so a victim that has vanished can't leave the collider off.
    setEnabled(false);
    invoke("activate", kRearm);
    // The victim may be gone since the touch.
    UnitLife* v = charac.get();
    if (!v) return;
    v->ApplyDamage(kDamage);
    v->StunActivate(kStun);
    PlayerDirection* pd = v->playDir.get();
    if (!pd || !pd->rb) return;
    // Read before the loop overwrites the torso's velocity. A `vx` of 10 gives a spin of 2 and a
    // sideways throw of 5, and the bodies all get the same velocity so that the fighter flies as
    // one piece.
    const float vx = pd->rb->velocity().x;
    pd->rb->setAngularVelocity(vx / 5);
    const eng::Vec2 thrown{vx / 2, kThrowUp};
    for (eng::Rigidbody2D* b : pd->bodies())
        if (b) b->setVelocity(thrown);
}

void elecHurtBox::activate() {
    if (cc) cc->setEnabled(true);
}

// Runs `kHoldOff` after the shock to release the `Combat` flag set by the touch.
void elecHurtBox::removeComb() {
    UnitLife* boss = mainCharac.get();
    PlayerDirection* pd = boss ? boss->playDir.get() : nullptr;
    if (!pd) return;
    // An attack started after the shock holds Combat itself.
    for (StepAttack* a : pd->gameObject().getComponentsInChildren<StepAttack>())
        if (a->enabled()) return;
    pd->Combat = false;
    eng::log::info(gameObject().path(), ": the boss may attack again");
}

// ---- electric ball ----

void electricBall::describe(eng::Describe<electricBall>& d) { d.base<bombLaunch>(); }

void electricBall::begin() {
    eng::log::info(gameObject().path(), ": electric ball");
    eng::log::info(gameObject().path(), ": aim ", playMove->direction.x, ", ", playMove->direction.y);
    // The aim is brought to unit length, so the strike's forces and speeds depend on the attack's
    // data alone.
    dirHit = playMove->direction.normalized();
}

void electricBall::hitboxOn() {
    PlayerDirection& pm = *playMove;
    if (pm.rb && pm.main_1 && pm.bras_1)
        pm.rb->setVelocity((pm.main_1->position() - pm.bras_1->position()) * -data().ReculForce);
    bombLaunch::hitboxOn();
    playRandomSound(0, 0, 0, 0.4f, 1000);
}

void electricBall::windUp() {
    PlayerDirection& pm = *playMove;
    if (!pm.Combat) return;
    if (pm.main_1) pm.main_1->setVelocity({-10, 20});
    if (pm.main_2) pm.main_2->setVelocity({10, 20});
    if (pm.rb) pm.rb->setVelocity({0, -5});
}

void electricBall::strike() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    // The equality limits the launch sound to one step, while the pushes below repeat at each
    // strike step.
    if (time == p.PrepTime) playRandomSound(1, 1, 0, 0.4f, 1000);
    if (pm.main_1) pm.main_1->addForce(dirHit * p.DashForce);
    if (pm.main_2) pm.main_2->addForce(dirHit * p.DashForce);
    if (pm.rb) pm.rb->setVelocity(dirHit * -p.ReculForce);
    // The velocity is set and not added to, so the ball's speed doesn't grow with the number of
    // strike steps, unlike the force on the hands.
    if (elecBallChoose) elecBallChoose->setVelocity(dirHit * p.knockbackCenter);
}

void electricBall::afterMotion() {
    PlayerDirection& pm = *playMove;
    // The strict comparison leaves out the step where `time` equals `HitboxTime`. Hands at (2, 4)
    // and (6, 4) put the ball at (4, 5), one unit above their midpoint.
    if (time > data().HitboxTime && elecBallChoose && pm.main_1 && pm.main_2)
        elecBallChoose->setPose((pm.main_1->position() + pm.main_2->position()) * 0.5f + eng::Vec2{0, 1},
                                elecBallChoose->rotation());
}

}  // namespace knockabout
