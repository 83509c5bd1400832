/*
 * Fires projectiles one at a time, one for each AttackTime steps, until the number chosen in begin
 * has left. numShot holds how many remain, and Shot becomes true once none do. endStep reads both,
 * which makes the length of the move depend on the volley and not on a fixed step.
 */
#include "game/enemies/toxic_volley.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/fighters/player_direction.h"

namespace knockabout {

void ToxicProjBoss::describe(eng::Describe<ToxicProjBoss>& d) {
    describeToxic(d);
    d.field("Shots", &ToxicProjBoss::Shots)
        .field("numShot", &ToxicProjBoss::numShot)
        .field("Shot", &ToxicProjBoss::Shot)
        .field("eye", &ToxicProjBoss::eye);
}

ToxicProjBoss::ToxicProjBoss() {
    rules.ownHitbox = true;         // the projectiles strike, not the boss
    rules.recoverAfterMiss = true;  // the volley is always followed by its recovery
}

int ToxicProjBoss::volleySize(float ratio) {
    if (!std::isfinite(ratio) || ratio <= 0) return 1;
    const float twice = std::min(ratio * 2, 4.0f);
    const int n = int(twice);
    return n < 2 ? 1 : n;
}

void ToxicProjBoss::init() { buildPool(world(), Shots); }

void ToxicProjBoss::onDestroy() { destroyPool(world(), Shots); }

void ToxicProjBoss::begin() {
    PlayerDirection& pm = *playMove;
    Shot = false;
    mouth(true);
    const float ratio = managface ? managface->lifeRatio() : 1;
    numShot = volleySize(ratio);
    // An empty pool has nothing to fire: the volley is over at once.
    if (std::none_of(Shots.begin(), Shots.end(), [](const auto& s) { return bool(s); })) numShot = 0;
    eng::log::info(gameObject().path(), ": toxic volley of ", numShot, " (life ratio x2 ", ratio * 2, ")");
    if (pm.tete) pm.tete->addForce({0, 65}, true);
}

// INT_MAX holds the end off while projectiles remain; 0 means that the end is already due.
int ToxicProjBoss::endStep() const { return Shot || numShot <= 0 ? 0 : INT_MAX; }

void ToxicProjBoss::launch() {
    PlayerDirection& pm = *playMove;
    const int i = freeEntry(Shots);
    // With no free projectile nothing is counted down, so the shot is tried again at the next
    // interval.
    if (i < 0 || !pm.tete) return;
    eng::Rigidbody2D& s = *Shots[size_t(i)];
    const float a = aimDegrees(dirHit);
    // Each shot strays from the aim by a random whole number of degrees, up to about 20 either
    // way.
    const int n = world().random.range(-20, 20);
    launchEntry(s, enemy::launchLayer(pm, attackLayer()), pm.tete->position() + eng::Vec2{0, -1}, a + float(n));
    enemy::addRelativeForce(&s, {data().PowerCheck, 0}, true);
    pm.tete->addForce(dirHit * -data().PowerCheck, true);
    --numShot;
    sound(0, 0, 0.3f, 1000);
}

void ToxicProjBoss::afterMotion() {
    const int a = data().AttackTime;
    // The test for 0 must come first, as the remainder would divide by it. With AttackTime 20,
    // shots fall on steps 20, 40 and 60.
    if (a <= 0 || time % a != 0) return;
    balanceToggle();
    if (numShot > 0) launch();
    // Tested after the launch, so Shot is set in the same step as the last projectile leaves.
    if (numShot <= 0 && !Shot) Shot = true;
    hitthings = hittobj = false;
    realtime = 0;
}

void ToxicProjBoss::giveBack(bool byStun) {
    release(true);
    if (!byStun) playMove->control = false;
}

}  // namespace knockabout
