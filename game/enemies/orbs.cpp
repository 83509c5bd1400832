/*
 * Carries out three strokes of an orb-carrying enemy and flies the homing bodies that one of them
 * launches. The strokes share OrbAttack, which handles parries, knock-back, damage and stun, while
 * each subclass moves the fighter's arms and weapon bodies through its own overrides. Contact
 * flags such as hitArme, Slash, hittobj and objectInfo are turned into a parry or a blow by the
 * resolve methods. Whatever begin() takes from the fighter (arm control, joint limits, colours,
 * trails) is handed back in giveBack(), which also serves strokes cut short by a stun. Missiles
 * come from a pool the stroke owns, and each then steers on its own in fixedUpdate().
 */
#include "game/enemies/orbs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/combat_fx.h"
#include "game/combat/relays.h"
#include "game/enemies/ennemy_manag.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

using enemy::kShakePower;
using enemy::kShakeTime;

namespace {
// The sword and missile strokes leave their sprite white when they end; the laser leaves its
// sprites black. Black also colours the parry particle.
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kBlack{0, 0, 0, 1};
// A parried stroke throws the torso back this hard along the aim (the laser's beams push less).
constexpr float kParryPush = 100;
constexpr float kLaserParryPush = 50;
// Missiles leave every 20 steps of the stroke.
constexpr int kMissileEvery = 20;
// The laser fires again after a miss when a draw in [0, 10) is at least this (6 times in 10).
constexpr int kRepeatFrom = 4;
constexpr float kRepeatDelay = 0.05f;

void setColor(eng::ShapeRenderer* s, eng::Color c) {
    if (s) s->color = c;
}
}  // namespace

// ---- OrbAttack ----

void OrbAttack::describe(eng::Describe<OrbAttack>& d) { d.base<EnemyMove>(); }

OrbAttack::OrbAttack() {
    // The stun is checked after the recovery; a contact pending at the abort still resolves (a
    // parry, and the blows that need no live stroke).
    rules.stunBeforeResolve = true;
    rules.abortResolves = true;
}

// With no playMove the answer is false, so canStart() does not refuse on that ground.
bool OrbAttack::forPlayer() const { return playMove && playMove->joueur; }

eng::Vec2 OrbAttack::weaponVelocity() const { return velocityOf(playMove->arme.get()); }

// Clearing hitArme consumes the contact, and clearing Slash ends the live part of the stroke. The
// velocities are replaced, not added to: with an aim of (1, 0) and a push of 100, both torso
// bodies leave at (-100, 0) whatever they were doing before.
void OrbAttack::parry(float push) {
    PlayerDirection& pm = *playMove;
    hitArme = false;
    Slash = false;
    if (knockBody) hitParticle(kBlack, knockBody->position());
    setVelocity(pm.rb.get(), dirHit * -push);
    setVelocity(pm.rb2.get(), dirHit * -push);
}

void OrbAttack::knockBack(UnitLife& victim) {
    const Punch& p = data();
    if (knockBody) knockBody->setVelocity(weaponVelocity() * p.knockbackTouch);
    if (victim.entier && victim.centre) {
        const eng::Vec2 t = velocityOf(playMove->rb.get());
        // The lift depends on how level the aim is: 22 for a horizontal aim, 0 for a vertical one.
        // With a torso speed of (5, 2), knockbackCenter 2 and dirHit.x 0.5, the victim's centre
        // gets (10, 4 + 11) = (10, 15).
        victim.centre->setVelocity({t.x * p.knockbackCenter, t.y * p.knockbackCenter + std::abs(22 * dirHit.x)});
    }
}

// Must run before land(), which sets SlashOne; called after it, the shake and the particle would
// be skipped even on the first hit.
void OrbAttack::firstHitFx(UnitLife& victim) {
    if (SlashOne) return;
    shake(kShakeTime, kShakePower);
    if (knockBody) hitParticle(victim.col, knockBody->position());
}

// Unlike firstHitFx(), this does not look at SlashOne, so a later contact in the same stroke hurts
// and stuns again.
void OrbAttack::land(UnitLife& victim, int s) {
    const Punch& p = data();
    victim.ApplyDamage(p.Damage);
    sound(s, 0, 1, 1000);
    SlashOne = true;
    victim.StunActivate(p.StunTime);
}

// The halving compounds, so call it once per ending: a speed of 10 becomes 5, and a second call
// would make it 2.5.
void OrbAttack::slowWeaponAndHand() {
    PlayerDirection& pm = *playMove;
    for (eng::Rigidbody2D* b : {pm.arme.get(), pm.main_1.get()}) setVelocity(b, velocityOf(b) * 0.5f);
}

// ---- SwordAttackOrb ----

void SwordAttackOrb::describe(eng::Describe<SwordAttackOrb>& d) {
    d.base<OrbAttack>()
        .field("sp", &SwordAttackOrb::sp)
        .field("Trail", &SwordAttackOrb::Trail)
        .method("combo", &SwordAttackOrb::combo)
        .method("SliceBody", &SwordAttackOrb::SliceBody);
}

// The second arm stays out of this stroke, and giveBack() accordingly leaves controlBras2
// untouched.
SwordAttackOrb::SwordAttackOrb() { rules.takesArm2 = false; }

void SwordAttackOrb::begin() {
    PlayerDirection& pm = *playMove;
    setColor(sp.get(), data().color);
    if (hitBox) hitBox->gameObject().setActive(true);
    if (pm.arme && pm.main_1) {
        // The blade is snapped onto the hand and both are stopped, so the stroke starts with the
        // two together and carries over no earlier motion.
        pm.arme->setPose(pm.main_1->position(), pm.main_1->rotation());
        pm.arme->setVelocity({});
    }
    setVelocity(pm.main_1.get(), {});
}

void SwordAttackOrb::hitboxOn() {
    PlayerDirection& pm = *playMove;
    // The flag is OR-ed in so that the hand's other constraints survive; strike() removes just
    // this one.
    if (pm.main_1) pm.main_1->setConstraints(pm.main_1->constraints() | eng::FreezeRotation);
    show(Trail.get(), true);
    sound(0, 0, 1, 1000);
}

void SwordAttackOrb::windUp() {
    PlayerDirection& pm = *playMove;
    // Measured from the reversed aim, which puts arm and hand half a turn away from the angle the
    // missile and laser strokes use.
    const float a = aimDegrees(-dirHit) + 90;
    turn(pm.bras_1.get(), a);
    turn(pm.main_1.get(), a);
}

void SwordAttackOrb::strike() {
    PlayerDirection& pm = *playMove;
    const eng::Vec2 f = dirHit * data().DashForce;
    if (pm.main_1) {
        // Repeated on each call, which is harmless: clearing a flag already cleared changes
        // nothing.
        pm.main_1->setConstraints(pm.main_1->constraints() & ~eng::FreezeRotation);
        pm.main_1->addForce(f);
    }
    if (pm.arme) {
        pm.arme->addForce(f);
        // During the stroke the hand takes its angle from the blade, the reverse of begin(), where
        // the blade took its pose from the hand.
        turn(pm.main_1.get(), pm.arme->rotation());
    }
}

void SwordAttackOrb::strikeEnd() {
    // resolveObject() is empty for the sword, so a touched object gets its push here, at half the
    // blade's speed. This has to come before hittobj is cleared below.
    if (hittobj && knockBody) knockBody->setVelocity(weaponVelocity() * 0.5f);
    hitthings = false;
    hittobj = false;
    realtime = 0;
}

void SwordAttackOrb::resolveContact() {
    // The weapon contact is tested first, so a stroke that meets both a weapon and a fighter is
    // parried and does no damage in this call.
    if (hitArme) {
        parry(kParryPush);
        return;
    }
    UnitLife* victim = objectInfo.get();
    if (!Slash || !victim || !knockBody) return;
    knockBack(*victim);
    firstHitFx(*victim);
    land(*victim, 1);
}

void SwordAttackOrb::giveBack(bool) {
    PlayerDirection& pm = *playMove;
    setColor(sp.get(), kWhite);
    pm.Combat = false;
    pm.controlBras = true;
    pm.controlArme = false;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(false);
    // A stroke cut short in its wind-up must not leave the hand frozen.
    if (pm.main_1) pm.main_1->setConstraints(pm.main_1->constraints() & ~eng::FreezeRotation);
    slowWeaponAndHand();
    show(Trail.get(), false);
}

// ---- MissilesOrb ----

void MissilesOrb::describe(eng::Describe<MissilesOrb>& d) {
    d.base<OrbAttack>()
        .field("sp", &MissilesOrb::sp)
        .field("rb", &MissilesOrb::rb)
        .field("Trail", &MissilesOrb::Trail)
        .field("Projectile", &MissilesOrb::Projectile)
        .field("prepHit", &MissilesOrb::prepHit)
        .method("combo", &MissilesOrb::combo)
        .method("SliceBody", &MissilesOrb::SliceBody);
}

MissilesOrb::MissilesOrb() { rules.stunHands = HandBack::Arm1Off; }

void MissilesOrb::init() {
    // The flag keeps a second init() from building the pool twice, and tells onDestroy() whether
    // there is one to destroy. The player's fighter never sets it.
    if (forPlayer() || poolBuilt_) return;
    poolBuilt_ = true;
    buildPool(world(), Projectile);
}

void MissilesOrb::onDestroy() {
    // The pool lives outside the fighter once built: it goes with its owner.
    if (poolBuilt_) destroyPool(world(), Projectile);
}

void MissilesOrb::begin() {
    // Replaces the aim with straight up. While it stays so, a parry drives the torso down at (0,
    // -100) and knockBack() adds no lift, since dirHit.x is 0.
    dirHit = {0, 1};
    setColor(sp.get(), data().color);
    show(Trail.get(), true);
    show(prepHit.get(), true);
    if (hitBox) hitBox->gameObject().setActive(true);
    sound(0, 0, 1, 1000);
    pointUp();
}

void MissilesOrb::pointUp() {
    PlayerDirection& pm = *playMove;
    const float a = aimDegrees(dirHit) + 90;
    turn(pm.bras_1.get(), a);
    turn(pm.main_1.get(), a);
    turn(rb.get(), a);
}

void MissilesOrb::rise() {
    pointUp();
    if (playMove->rb) playMove->rb->addForce(dirHit * data().DashForce, true);
}

void MissilesOrb::strike() {
    rise();
    // Tests the step counter itself, not the steps since the stroke began: a stroke starting at
    // step 45 fires first at step 60, then at 80.
    if (time % kMissileEvery == 0) fire();
}

void MissilesOrb::fire() {
    PlayerDirection& pm = *playMove;
    const int i = freeEntry(Projectile);
    // With no free pool entry the shot is dropped, not queued; the next chance comes 20 steps
    // later.
    if (i < 0 || !pm.main_1) return;
    eng::Rigidbody2D& m = *Projectile[size_t(i)];
    const eng::Vec2 at = rb ? rb->position() : pm.main_1->position();
    launchEntry(m, pm.main_1->gameObject().layer() + 2, at, pm.main_1->rotation());
    // The sideways part, between -20 and 20, spreads the shots. The main push is along the
    // missile's negative y axis, as it was launched with the hand's rotation, which pointUp() set.
    enemy::addRelativeForce(&m, {world().random.range(-20.0f, 20.0f), -data().PowerCheck}, true);
    sound(1, 0, 0.4f, 1000);
}

void MissilesOrb::resolveContact() {
    if (hitArme) {
        parry(kParryPush);
        return;
    }
    UnitLife* victim = objectInfo.get();
    if (!victim) return;
    const Punch& p = data();
    PlayerDirection& pm = *playMove;
    // Only the knock-back and first-hit effects need a live stroke. The damage, stun and sounds
    // below also apply to a contact that comes without Slash.
    if (Slash && knockBody) {
        knockBack(*victim);
        firstHitFx(*victim);
    }
    land(*victim, 2);
    const auto& s = p.sounds;
    if (soundOn() && s.size() > 1 && s[1] && pm.rb)
        playDistanceSound(world(), source.get(), *s[1], pm.rb->position(), 0, 1, 3000);
}

void MissilesOrb::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    setColor(sp.get(), kWhite);
    pm.Combat = false;
    pm.controlBras = false;
    // After a stun the second arm's control is left as it stands here.
    if (!byStun) pm.controlBras2 = true;
    pm.controlArme = true;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(false);
    show(prepHit.get(), false);
    slowWeaponAndHand();
    show(Trail.get(), false);
}

// ---- LaserOrb ----

void LaserOrb::describe(eng::Describe<LaserOrb>& d) {
    d.base<OrbAttack>()
        .field("hitBox", &LaserOrb::hitBoxes)
        .field("arme", &LaserOrb::arme)
        .field("spriteArme", &LaserOrb::spriteArme)
        .field("Trail", &LaserOrb::Trail)
        .field("TrailColor", &LaserOrb::TrailColor)
        .field("dist", &LaserOrb::dist)
        .field("orient", &LaserOrb::orient)
        .method("combo", &LaserOrb::combo)
        .method("SliceBody", &LaserOrb::SliceBody);
}

LaserOrb::LaserOrb() {
    rules.endHands = HandBack::Both;
    rules.stunHands = HandBack::Both;
}

void LaserOrb::init() {
    // The base class works with the single hitBox, so the first of the list stands in for it; an
    // empty list leaves hitBox unchanged.
    if (!hitBoxes.empty()) hitBox = hitBoxes[0];
}

void LaserOrb::combo() {
    // A repeat that comes due after its owner was stunned or killed would take a body it no longer has.
    UnitLife* life = ownerLife();
    if (life && (life->stun || life->MaxHp <= 0)) return;
    setEnabled(true);
}

void LaserOrb::contactObject(eng::Rigidbody2D& body) {
    eng::log::info(gameObject().path(), ": beam touched ", body.gameObject().name);
    StepAttack::contactObject(body);
}

void LaserOrb::begin() {
    PlayerDirection& pm = *playMove;
    // Reset for each stroke, or giveBack() could act on the recovery of an earlier one.
    recovered_ = false;
    for (auto& s : spriteArme) setColor(s.get(), TrailColor);
    orient = 0;
    if (pm.mainH_2) pm.mainH_2->setUseLimits(false);
    for (auto& h : hitBoxes)
        if (h) {
            // The layer is set before activation, so a box never becomes active on its previous
            // layer.
            h->gameObject().setLayer(attackLayer());
            h->gameObject().setActive(true);
        }
}

void LaserOrb::showTrails(bool on) {
    for (auto& t : Trail) show(t.get(), on);
}

void LaserOrb::hitboxOn() { showTrails(true); }

void LaserOrb::aim() {
    PlayerDirection& pm = *playMove;
    orient = aimDegrees(dirHit);
    const float r1 = orient + 90;
    // The second beam points the opposite way: an aim of 30 degrees gives 120 for hand 1 and 300
    // for hand 2.
    const float r2 = r1 + 180;
    auto place = [this](size_t i, eng::Rigidbody2D* hand, eng::Rigidbody2D* arm, float rot) {
        turn(hand, rot);
        turn(arm, rot);
        if (i >= arme.size() || !arme[i] || !hand || !arm) return;
        turn(arme[i].get(), rot);
        // Extends the line from arm to hand. With dist 1, an arm at (1, 0) and a hand at (3, 0)
        // put the beam at (5, 0).
        arme[i]->movePosition(hand->position() + (hand->position() - arm->position()) * dist);
    };
    place(0, pm.main_1.get(), pm.bras_1.get(), r1);
    place(1, pm.main_2.get(), pm.bras_2.get(), r2);
}

void LaserOrb::afterMotion() {
    if (time == data().PrepTime) sound(0, 0, 1, 1000);
    // The beams follow dirHit through the wind-up and the stroke, then hold their last angle once
    // timeRecovery leaves 0.
    if (time < data().PrepTime || timeRecovery == 0) aim();
}

void LaserOrb::strikeEnd() {
    if (hitthings) return;
    // A miss: the laser is fired again 6 times in 10.
    finish(false);
    // Draws 4 to 9 repeat, 0 to 3 do not. The stroke is finished first, so that combo() enables an
    // attack that has already given the body back.
    if (world().random.range(0, 10) >= kRepeatFrom) invoke("combo", kRepeatDelay);
}

void LaserOrb::resolveContact() {
    if (hitArme) {
        parry(kLaserParryPush);
        return;
    }
    UnitLife* victim = objectInfo.get();
    if (!victim) return;
    const Punch& p = data();
    PlayerDirection& pm = *playMove;
    if (Slash) {
        // The throw is the offset from the attacker's torso times knockbackCenter, so a farther
        // victim flies faster: (4, 1) with a factor of 3 gives (12, 3).
        if (victim->entier && victim->centre && pm.rb)
            victim->centre->setVelocity((victim->centre->position() - pm.rb->position()) * p.knockbackCenter);
        firstHitFx(*victim);
    }
    land(*victim, 1);
}

void LaserOrb::resolveObject() {
    hittobj = false;
    PlayerDirection& pm = *playMove;
    if (knockBody && pm.rb) knockBody->setVelocity(knockBody->position() - pm.rb->position());
}

void LaserOrb::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    const bool recovered = !byStun && recovered_;
    // Read before slowWeaponAndHand() halves it at the end. After a full recovery the beams take
    // half this speed; otherwise each keeps half of its own.
    const eng::Vec2 w = weaponVelocity();
    for (auto& s : spriteArme) setColor(s.get(), kBlack);
    for (auto& b : arme)
        if (b) b->setVelocity(recovered ? w * 0.5f : b->velocity() * 0.5f);
    if (!hitBoxes.empty() && hitBoxes[0]) hitBoxes[0]->gameObject().setActive(false);
    showTrails(false);
    pm.Combat = false;
    pm.controlBras = true;
    if (!byStun) pm.controlBras2 = true;
    pm.controlArme = true;
    if (pm.mainH_2) pm.mainH_2->setUseLimits(true);
    if (pm.mainH_1) pm.mainH_1->setUseLimits(false);
    slowWeaponAndHand();
}

// ---- missile ----

void missile::describe(eng::Describe<missile>& d) {
    d.field("Dr", &missile::Dr)
        .field("cible", &missile::cible)
        .field("rb", &missile::rb)
        .field("speed", &missile::speed)
        .field("SpeedCap", &missile::SpeedCap, eng::limit::nonNegative)
        .field("rapp", &missile::rapp, eng::limit::positive);
}

void missile::awake() {
    // A body assigned in the data takes precedence over the one found on the object.
    if (!rb) rb = getComponent<eng::Rigidbody2D>();
}

void missile::onEnable() {
    // Each launch starts clean: the brain's target as it is now, and no memory of the last flight's
    // contacts.
    cible.reset();
    // The target is read only at launch, so a brain that changes its target later does not
    // redirect a missile in flight.
    if (Dr && Dr->player) cible = Dr->player->getComponent<eng::Rigidbody2D>();
    if (auto* relay = getComponent<knockabout::arme>()) relay->RecupSound();
}

void missile::fixedUpdate() {
    if (!rb) return;
    // Without a target (none chosen, or it is gone) the missile flies on as it was launched.
    const eng::Rigidbody2D* t = cible.get();
    if (t && t->gameObject().activeInHierarchy()) {
        const eng::Vec2 own = rb->position();
        const eng::Vec2 to = t->position();
        // A fresh error of up to 20 degrees either way at each step makes the flight waver.
        const float rot = aimDegrees(own - to) + 90 + float(world().random.range(-20, 20));
        rb->setPose(own, rot);
        // Grows with the square of the distance: with speed 5 and rapp 5, a target 10 away gives 5
        // + 100 / 5 = 25. rapp must not be 0.
        const float pull = speed + (own - to).sqrMagnitude() / rapp;
        enemy::addRelativeForce(rb.get(), {0, pull});
    }
    // Squared speeds are compared, so SpeedCap is a squared value too. At 100, a speed above 20 is
    // cut by a factor of 1.1 per step and one below 5 is raised by it; a missile at rest stays at
    // rest, as scaling zero gives zero.
    const float v2 = rb->velocity().sqrMagnitude();
    if (v2 > 4 * SpeedCap)
        rb->setVelocity(rb->velocity() / 1.1f);
    else if (v2 < 0.25f * SpeedCap)
        rb->setVelocity(rb->velocity() * 1.1f);
}

}  // namespace knockabout
