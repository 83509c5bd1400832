/*
 * Two enemy attacks that launch shots from a pool belonging to the attacker. Both build the pool
 * in init and destroy it in onDestroy, and both send a shot off through shotLayer and launchShot.
 * sliceProj throws shots while its blade swings and can also wound with the blade; smallShot
 * charges, fires once and then holds its pose. A full pool costs the attack a shot but does not
 * stop it.
 */
#include "game/enemies/shots.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/abilities/destroy_in_time.h"
#include "game/combat/projectil.h"
#include "game/enemies/ennemy_manag.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

using enemy::kShakePower;
using enemy::kShakeTime;

namespace enemy {

// Entry 0 is the model and has to be ready before buildPool runs, so the missing lifetime is added
// first. A missing model is logged and leaves the pool unbuilt.
void buildShotPool(eng::World& w, LaunchPool& pool, const eng::GameObject& owner) {
    if (pool.empty() || !pool[0]) {
        eng::log::error(owner.path(), ": Projectile: a shooter needs a model shot as entry 0; it shoots nothing");
        return;
    }
    eng::GameObject& model = pool[0]->gameObject();
    if (!model.getComponent<DestroyInTime>()) {
        eng::log::error(owner.path(), ": Projectile: the model shot ", model.name,
                        " has no DestroyInTime; it is given one so that its shots come back");
        model.addComponent<DestroyInTime>();
    }
    buildPool(w, pool);
}

// A hand on layer 9 gives 11 and one on layer 10 gives 12. A missing hand reads as -1 and falls
// through to attackLayer.
int shotLayer(const PlayerDirection& pd, int attackLayer) {
    const int hand = pd.main_1 ? pd.main_1->gameObject().layer() : -1;
    return hand == 9 || hand == 10 ? hand + 2 : attackLayer;
}

eng::Rigidbody2D* launchShot(LaunchPool& pool, int layer, eng::Vec2 pos, float rot, eng::Vec2 impulse) {
    const int i = freeEntry(pool);
    if (i < 0) return nullptr;
    eng::Rigidbody2D& shot = *pool[size_t(i)];
    launchEntry(shot, layer, pos, rot);
    // The impulse is given in the shot's own axes, so launchEntry must have turned the shot to rot
    // beforehand.
    addRelativeForce(&shot, impulse, true);
    // The shot pushes what it meets along its flight, not along the one it came back from.
    if (auto* p = shot.getComponent<projectil>()) p->dir = shot.velocity();
    return &shot;
}

}  // namespace enemy

// ---- sliceProj ----

void sliceProj::describe(eng::Describe<sliceProj>& d) {
    d.base<StepAttack>()
        .field("rb", &sliceProj::rb)
        .field("curves", &sliceProj::curves)
        .field("curveValue", &sliceProj::curveValue)
        .field("rotPower", &sliceProj::rotPower)
        .field("sp", &sliceProj::sp)
        .field("Trail", &sliceProj::Trail)
        .field("prepHit", &sliceProj::prepHit)
        .field("Projectile", &sliceProj::Projectile)
        .method("combo", &sliceProj::combo)
        .method("SliceBody", &sliceProj::SliceBody)
        .method("PunchSound", &sliceProj::PunchSound);
}

sliceProj::sliceProj() = default;

// The keys are put in order before readCurve first evaluates the curve.
void sliceProj::awake() { curves.sort(); }

void sliceProj::init() {
    EnemySlash::init();
    enemy::buildShotPool(world(), Projectile, gameObject());
}

void sliceProj::onDestroy() {
    // The shots sit at the scene's root: they go with their shooter.
    destroyPool(world(), Projectile);
}

// Dropping contacts outside a swing keeps a blade that merely rests against somebody from leaving
// a hit for the next swing.
void sliceProj::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    // Only a swing under way records; a fighter without a life is nobody to hurt.
    if (!running()) return;
    recordContact(unit, body, WeaponTouch::Clash);
}

void sliceProj::sound(int i, float max, float range) {
    // A negative index becomes a huge size_t in the cast, so it is silent just like one past the
    // end.
    const auto& s = data().sounds;
    if (size_t(i) < s.size()) playSound(&s[size_t(i)], 0, max, range);
}

// Both operands are converted first because an integer division would stay at 0 until the end.
// Step 15 of an AttackTime of 60 reads the curve at 0.25. AttackTime must not be zero.
void sliceProj::readCurve() { curveValue = curves.evaluate(float(time) / float(data().AttackTime)); }

// The offset of -90 sets the hand half a turn away from the pose smallShot takes with +90 for the
// same aim; the swing then carries it round.
void sliceProj::aim() {
    PlayerDirection& pm = *playMove;
    const float a = aimDegrees(dirHit) - 90;
    turn(pm.bras_1.get(), a);
    turn(pm.main_1.get(), a);
    turn(rb.get(), a);
}

void sliceProj::begin() {
    EnemySlash::begin();
    fighterTouched_ = false;
    launched = 0;
    curveValue = 0;
    sound(0, 1);
    aim();
}

// The weapon and hand are drawn back against the aim, and the weapon also gets a force equal to
// the body's velocity. aim is repeated so that these pushes do not twist the arm out of its
// starting pose.
void sliceProj::windUp() {
    readCurve();
    PlayerDirection& pm = *playMove;
    const eng::Vec2 back = -dirHit * data().ReculForce;
    for (eng::Rigidbody2D* b : {pm.arme.get(), pm.main_1.get()})
        if (b) b->addForce(back, true);
    if (pm.arme) pm.arme->addForce(velocityOf(pm.rb.get()) + back);
    aim();
}

void sliceProj::strike() {
    readCurve();
    PlayerDirection& pm = *playMove;
    if (rb) rb->addForce(dirHit * (curveValue * data().DashForce) + velocityOf(pm.rb.get()));
    // This swing turns the other way round from the plain sword's.
    const float step = curveValue * world().time.fixedDeltaTime * rotPower * (dirHit.x > 0 ? 1.0f : -1.0f);
    if (rb) rb->moveRotation(rb->rotation() + step);
    if (pm.main_1) {
        const float hand = pm.main_1->rotation() + step;
        // Arm and hand get the same angle, so they turn as one piece with the weapon.
        pm.main_1->moveRotation(hand);
        turn(pm.bras_1.get(), hand);
    }
    // Tested after the turn has been requested; time counts steps, so shots leave at steps such as
    // 10, 20 and 30, as far as the strike covers them.
    if (time % 10 == 0) launch();
}

// The start point falls back from the weapon to the hand and then to the body, so a missing weapon
// still lets the swing shoot. launched and the sound follow a successful launch only.
void sliceProj::launch() {
    PlayerDirection& pm = *playMove;
    const eng::Vec2 at = rb ? rb->position() : (pm.main_1 ? pm.main_1->position() : pm.rb->position());
    const float rot = pm.main_1 ? pm.main_1->rotation() : 0;
    // Out along the hand's own downward axis, where the blade points.
    if (!enemy::launchShot(Projectile, enemy::shotLayer(pm, attackLayer()), at, rot, {0, -data().PowerCheck}))
        return;
    ++launched;
    sound(1, 0.4f);
}

void sliceProj::strikeEnd() {
    PlayerDirection& pm = *playMove;
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    if (hittobj) {
        hittobj = false;
        // The struck object leaves with half the weapon's velocity.
        if (knockBody && pm.arme) knockBody->setVelocity(pm.arme->velocity() * 0.5f);
        eng::log::info(gameObject().path(), ": knocked a loose object");
    }
    hitthings = false;
    realtime = 0;
}

// A weapon contact is settled first and uses up this call. clash clears Slash, so a fighter met
// later skips the throw below but still takes the damage, the stun and the sounds.
void sliceProj::resolveContact() {
    if (hitArme) {
        clash(-100);
        return;
    }
    UnitLife* victim = takeRecordedFighter();
    if (!victim) return;
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    // A swing whose cut died on a weapon still wounds whoever it meets afterwards, without a throw.
    if (Slash) {
        eng::log::info(gameObject().path(), ": cut ", victim->gameObject().name);
        if (struckBody_ && pm.arme) struckBody_->setVelocity(pm.arme->velocity() * p.knockbackTouch);
        // The upward part grows with how level the aim is: dirHit.x of 0.5 adds 11, a vertical aim
        // adds nothing.
        if (victim->entier && victim->centre)
            victim->centre->setVelocity(velocityOf(pm.rb.get()) * p.knockbackCenter +
                                        eng::Vec2{0, std::abs(22 * dirHit.x)});
        // SlashOne is set further down, after this test, so the shake and the particles belong to
        // the first cut and do not repeat for later victims.
        if (!SlashOne) {
            shake(kShakeTime, kShakePower);
            if (struckBody_) hitParticle(victim->col, struckBody_->position());
        }
    }
    victim->ApplyDamage(p.Damage);
    sound(2, 1);
    SlashOne = true;
    victim->StunActivate(p.StunTime);
    // The swish of the blade meeting flesh fades with the camera's distance.
    sound(1, 1, 3000);
}

// ---- smallShot ----

namespace {
// The hand is heavy in the air while the shot charges.
constexpr float kChargeDrag = 4;
// The pull on the hand from PrepTime on: the float just above 30.
constexpr float kPull = 30.000002f;
// Applied to the body at every afterMotion call, before and after the shot, and not scaled by its
// mass here.
constexpr float kLift = 60;
}  // namespace

void smallShot::describe(eng::Describe<smallShot>& d) {
    d.base<EnemyMove>()
        .field("Projectile", &smallShot::Projectile)
        .field("PrepShot", &smallShot::PrepShot)
        .field("target", &smallShot::target)
        .field("DefaultDrag", &smallShot::DefaultDrag)
        .field("ennemyData", &smallShot::ennemyData)
        .field("player", &smallShot::player)
        .method("combo", &smallShot::combo);
}

smallShot::smallShot() {
    rules.ownHitbox = true;  // the shot is the hit box
    rules.takesArm2 = false;
    rules.recoverAfterHit = false;
}

void smallShot::init() { enemy::buildShotPool(world(), Projectile, gameObject()); }

void smallShot::onDestroy() { destroyPool(world(), Projectile); }

void smallShot::showCharge(bool on) {
    if (!PrepShot) return;
    PrepShot->gameObject().setActive(on);
    if (on) PrepShot->play();
}

// The changes made here to the hand's limits, its drag, arm control and the sight are undone in
// giveBack; anything further altered here needs its counterpart there.
void smallShot::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    fired_ = false;
    launched = 0;
    // Looked up again for each shot, and null when no ennemyData is set. The aim itself comes from
    // pm.direction, which is frozen in dirHit here, so the shot does not follow a target that
    // moves during the charge.
    player = ennemyData ? ennemyData->player.get() : nullptr;
    showCharge(true);
    sound(1, 0, 0.6f, 1000);
    if (pm.mainH_1) pm.mainH_1->setUseLimits(false);
    pm.controlBras = false;
    dirHit = pm.direction;
    if (target) target->setActive(true);
    if (pm.main_1) {
        // The old drag must be saved before it is overwritten, because giveBack restores it from
        // DefaultDrag.
        DefaultDrag = pm.main_1->linearDrag;
        pm.main_1->linearDrag = kChargeDrag;
    }
    balance(pm, true);
    pm.control = false;
}

void smallShot::afterMotion() {
    PlayerDirection& pm = *playMove;
    const float a = aimDegrees(dirHit) + 90;
    turn(pm.main_1.get(), a);
    turn(pm.bras_1.get(), a);
    // Positive y in the hand's own axes is opposite to the shot's impulse in fire, so the hand is
    // pulled back from the line of fire.
    if (time >= data().PrepTime) enemy::addRelativeForce(pm.main_1.get(), {0, kPull});
    if (pm.rb) pm.rb->addForce({0, kLift});
    // The test is on reaching AttackTime, not on equalling it, and fired_ keeps the following
    // steps from shooting again.
    if (!fired_ && time >= data().AttackTime) fire();
}

// fired_ is set before the launch is tried, so a full pool loses the shot for this attack instead
// of retrying it. The charge effect and the recoil happen either way.
void smallShot::fire() {
    fired_ = true;
    PlayerDirection& pm = *playMove;
    showCharge(false);
    // The body's velocity is replaced, not added to. A hand 0.5 to the right of bras_1 with a
    // ReculForce of 10 sends the body left at 5.
    if (pm.rb && pm.main_1 && pm.bras_1)
        pm.rb->setVelocity((pm.main_1->position() - pm.bras_1->position()) * -data().ReculForce);
    const eng::Vec2 at = pm.bras_1 ? pm.bras_1->position() : pm.rb->position();
    const float rot = pm.main_1 ? pm.main_1->rotation() : 0;
    if (!enemy::launchShot(Projectile, enemy::shotLayer(pm, attackLayer()), at, rot, {0, -data().DashForce}))
        return;
    ++launched;
    sound(0, 0, 1, 1000);
    if (target) target->setActive(false);
}

// The flag is ignored: a stunned shooter and one that finished its hold are restored in the same
// way.
void smallShot::giveBack(bool) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    pm.controlBras = true;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(true);
    for (eng::Rigidbody2D* b : {pm.main_1.get(), pm.bras_1.get()})
        if (b) b->setConstraints(eng::FreezeNone);
    if (pm.main_1) pm.main_1->linearDrag = DefaultDrag;
    // A hold that ends before the shot (or finds every shot in flight) puts the sight and charge away too.
    if (target) target->setActive(false);
    showCharge(false);
}

}  // namespace knockabout
