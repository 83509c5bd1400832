/*
 * Fires pooled projectiles for two boss attacks of the same shape: begin raises the warnings,
 * windUp (and strike, for the double shot) steers the body step by step, afterMotion fires on the
 * AttackTime step, and giveBack ends the move. Both pools are prepared in init, searched by
 * freeEntries and destroyed in onDestroy, and an entry's active state is the only mark that it is
 * in use. The drags that begin saves are the ones giveBack restores, so begin has to run first. A
 * stun can end either attack before its shot, which is why giveBack also puts out the warnings.
 */
#include "game/enemies/boss_shots.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
constexpr eng::Color kBlack{0, 0, 0, 1};

/// Fills the pool with copies of its model, at least `least` entries.
void preparePool(eng::World& w, LaunchPool& pool, size_t least) {
    // Entry 0 is the model, so without it nothing can be copied and the pool is left as it stands.
    // The resize only adds empty slots and therefore comes before buildPool.
    if (pool.empty() || !pool[0]) return;
    if (pool.size() < least) pool.resize(least);
    buildPool(w, pool);
}

/// The pool's free entries in order, skipping empty ones, at most `n`.
std::vector<eng::Rigidbody2D*> freeEntries(const LaunchPool& pool, size_t n) {
    std::vector<eng::Rigidbody2D*> out;
    // Nothing is reserved here: an entry stays free until it is activated, and the result may be
    // shorter than `n`. With one inactive entry left, a request for two returns one.
    for (const auto& e : pool)
        if (out.size() < n && e && !e->gameObject().activeSelf()) out.push_back(e.get());
    return out;
}
}  // namespace

// ---- doubleShotBoss ----

void doubleShotBoss::describe(eng::Describe<doubleShotBoss>& d) {
    d.base<StepAttack>()
        .field("arme", &doubleShotBoss::arme)
        .field("TrailColor", &doubleShotBoss::TrailColor)
        .field("spriteArme", &doubleShotBoss::spriteArme)
        .field("PrepShot", &doubleShotBoss::PrepShot)
        .field("target", &doubleShotBoss::target)
        .field("Projectile", &doubleShotBoss::Projectile)
        .field("DefaultDrag", &doubleShotBoss::DefaultDrag)
        .field("DefaultDrag2", &doubleShotBoss::DefaultDrag2)
        .method("combo", &doubleShotBoss::comboShot);
}

doubleShotBoss::doubleShotBoss() {
    rules.ownHitbox = true;        // nothing of the boss strikes: the projectiles do
    rules.recoverAfterHit = false;  // the end is a fixed step
}

void doubleShotBoss::comboShot() {
    eng::log::info(gameObject().path(), ": double shot");
    setEnabled(true);
}

void doubleShotBoss::init() { preparePool(world(), Projectile, 2); }

void doubleShotBoss::onDestroy() { destroyPool(world(), Projectile); }

// Only records the contact. A weapon leaves objectInfo untouched, so a victim noted earlier is
// kept.
void doubleShotBoss::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    if (body.gameObject().tag == tags::Weapon)
        hitArme = true;
    else
        objectInfo = unit;
    hitthings = true;
}

// Taking the larger value keeps the shot's step inside the attack: with RecoveryTime 40 and
// AttackTime 60 the end is step 60, not 40.
int doubleShotBoss::endStep() const { return std::max(data().RecoveryTime, data().AttackTime); }

void doubleShotBoss::marks(bool on) {
    for (auto& p : PrepShot)
        if (p) p->gameObject().setActive(on);
    for (auto& t : target)
        if (t) t->gameObject().setActive(on);
}

void doubleShotBoss::drags(float hands, float blades) {
    PlayerDirection& pm = *playMove;
    for (eng::Rigidbody2D* h : {pm.main_1.get(), pm.main_2.get()})
        if (h) h->linearDrag = hands;
    for (auto& a : arme)
        if (a) a->linearDrag = blades;
}

void doubleShotBoss::begin() {
    PlayerDirection& pm = *playMove;
    hitthings = hittobj = hitArme = false;
    marks(true);
    for (auto& s : spriteArme)
        if (s) s->color = TrailColor;
    useLimits(pm.mainH_2.get(), false);
    // Both drags are read before drags() overwrites them; read afterwards, they would be kAimDrag
    // and the limbs would stay heavy after the attack. One value stands for both hands and the
    // first blade's stands for every blade, so giveBack levels any differences between them.
    DefaultDrag = pm.main_1 ? pm.main_1->linearDrag : 0;
    DefaultDrag2 = !arme.empty() && arme[0] ? arme[0]->linearDrag : 0;
    drags(kAimDrag, kAimDrag);
    eng::log::info(gameObject().path(), ": aiming a double shot");
}

void doubleShotBoss::hold(bool bothBlades) {
    PlayerDirection& pm = *playMove;
    // The quarter turn makes a hand's own downward axis point along the aim: for an aim of 0
    // degrees the hand stands at 90, and its local down points to 0. fire() relies on this when it
    // pushes the projectiles.
    const float a = aimDegrees(dirHit) + 90;
    turn(pm.main_1.get(), a);
    turn(pm.main_2.get(), a);
    turn(pm.bras_1.get(), a + 120);
    turn(pm.bras_2.get(), a - 120);
    // While aiming both blades follow the hands; once the shot is held, only the first one does.
    for (size_t i = 0; i < arme.size() && i < (bothBlades ? 2u : 1u); ++i)
        if (arme[i]) turn(arme[i].get(), a);
    // Added on each held step, before and after the wind-up, so the boss keeps being lifted until
    // the attack ends.
    if (pm.rb) pm.rb->addForce({0, kLift});
}

void doubleShotBoss::windUp() { hold(true); }

void doubleShotBoss::strike() {
    hold(false);
    enemy::addRelativeForce(playMove->main_1.get(), {0, kHandLift});
}

void doubleShotBoss::afterMotion() {
    // The tests are for equality with the step counter, so the warning sound and the shot each
    // come at one step of the attack.
    if (time == data().PrepTime) playSound(data().sounds.empty() ? nullptr : data().sounds[0].ptr);
    if (time == data().AttackTime) fire();
}

void doubleShotBoss::fire() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    for (auto& s : PrepShot)
        if (s) s->gameObject().setActive(false);
    // The recoil replaces the body's velocity instead of adding to it, and points from the hand
    // back to bras_1. With the hand 1 unit to the right of bras_1 and ReculForce 10, the body
    // leaves at (-10, 0).
    if (pm.rb && pm.bras_1 && pm.main_1) pm.rb->setVelocity((pm.bras_1->position() - pm.main_1->position()) * p.ReculForce);
    playSound(p.sounds.empty() ? nullptr : p.sounds[0].ptr);
    const int layer = enemy::launchLayer(pm, attackLayer());
    eng::Rigidbody2D* hands[2] = {pm.main_1.get(), pm.main_2.get()};
    const auto shots = freeEntries(Projectile, 2);
    for (size_t i = 0; i < shots.size(); ++i) {
        // Shots pair with hands by index, so a lone free entry leaves from main_1. A missing hand
        // is replaced by the body; with neither, the entry is skipped before launch and stays
        // free.
        eng::Rigidbody2D* from = hands[i] ? hands[i] : pm.rb.get();
        if (!from) continue;
        launchEntry(*shots[i], layer, from->position(), from->rotation());
        // The push is along local -y, which the hand's rotation, passed on by launchEntry, has
        // turned toward the aim.
        enemy::addRelativeForce(shots[i], {0, -p.DashForce}, true);
    }
    for (auto& t : target)
        if (t) t->gameObject().setActive(false);
    eng::log::info(gameObject().path(), ": double shot fired ", shots.size());
}

void doubleShotBoss::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    if (byStun) useLimits(pm.mainH_2.get(), true);
    for (auto& s : spriteArme)
        if (s) s->color = kBlack;
    marks(false);
    drags(DefaultDrag, DefaultDrag2);
    pm.Combat = false;
    pm.controlBras = true;
    // A stun leaves hand 1 with half its speed, while a normal end clears the constraints on
    // main_1 and bras_1 instead.
    if (byStun) {
        pm.controlArme = true;
        useLimits(pm.mainH_1.get(), false);
        if (pm.main_1) pm.main_1->setVelocity(pm.main_1->velocity() * 0.5f);
    } else {
        useLimits(pm.mainH_1.get(), true);
        for (eng::Rigidbody2D* b : {pm.main_1.get(), pm.bras_1.get()})
            if (b) b->setConstraints(0);
    }
}

// ---- BossShot ----

void BossShot::describe(eng::Describe<BossShot>& d) {
    d.base<EnemyMove>()
        .field("punch", &BossShot::punch)
        .field("Projectile", &BossShot::Projectile)
        .field("PrepShot", &BossShot::PrepShot)
        .method("PunchSound", &BossShot::PunchSound);
}

BossShot::BossShot() {
    rules.ownHitbox = true;
    rules.recoverAfterHit = false;
    rules.takesArm2 = false;
}

void BossShot::init() { preparePool(world(), Projectile, 2); }

void BossShot::onDestroy() { destroyPool(world(), Projectile); }

void BossShot::PunchSound() {
    // An empty list has no index to draw. The draw excludes its upper bound, so size() never comes
    // out as an index.
    if (punch.empty()) return;
    const auto& c = punch[size_t(world().random.range(0, int(punch.size())))];
    playSound(&c);
}

int BossShot::endStep() const { return std::max(data().RecoveryTime, data().AttackTime); }

void BossShot::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    pm.controlBras = false;
    if (PrepShot) PrepShot->setActive(true);
    sound(0, 0, 1, 1000);
    eng::log::info(gameObject().path(), ": aiming a shot");
}

void BossShot::windUp() {
    if (eng::Rigidbody2D* b = playMove->rb2.get()) {
        // Applied at each wind-up step, so the effect compounds: a sideways speed of 9 becomes 6,
        // then 4, while a vertical speed of 2 becomes 2.1, then 2.205, in whichever direction it
        // already had.
        const eng::Vec2 v = b->velocity();
        b->setVelocity({v.x / 1.5f, v.y * 1.05f});
    }
}

void BossShot::afterMotion() {
    if (time != data().AttackTime) return;
    PlayerDirection& pm = *playMove;
    // The warning goes out before the checks below, so it also ends when no entry is free or the
    // head is missing and nothing is fired.
    if (PrepShot) PrepShot->setActive(false);
    const auto shot = freeEntries(Projectile, 1);
    if (shot.empty() || !pm.tete) return;
    launchEntry(*shot[0], enemy::launchLayer(pm, attackLayer()), pm.tete->position(), pm.tete->rotation());
    // The push follows dirHit itself, so unlike the double shot the head's rotation sets only how
    // the projectile is turned, not where it is pushed.
    shot[0]->addForce(dirHit * data().DashForce, true);
    sound(1, 0, 1, 3000);
}

void BossShot::giveBack(bool byStun) {
    // controlBras stays as the start left it.
    playMove->Combat = false;
    // A normal end comes no earlier than AttackTime, when the warning has already been put out;
    // only a stun can come before that.
    if (byStun && PrepShot) PrepShot->setActive(false);
}

}  // namespace knockabout
