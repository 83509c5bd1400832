/*
 * Supplies the steps enemy attacks are built from: free functions that push, pose and read the
 * bodies of a PlayerDirection, and EnemyMove, which limits what a move takes from its fighter. For
 * a flying kick, kickOff returns the run-up, whose angle is the kind joinFeet expects. EnemyMove
 * works in two halves that share found_: onEnable records the settings and keepBody writes them
 * back, so a recording has to come first.
 */
#include "game/enemies/enemy_attack.h"

#include <cmath>

#include "engine/render/shapes.h"
#include "game/combat/relays.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout::enemy {

void addRelativeForce(eng::Rigidbody2D* b, eng::Vec2 local, bool impulse) {
    if (b) b->addForce(eng::rotate(local, b->rotation()), impulse);
}

arme* weaponRelay(const PlayerDirection& pd) { return pd.arme ? pd.arme->getComponent<arme>() : nullptr; }

void showTrail(const PlayerDirection& pd, bool on) {
    if (arme* a = weaponRelay(pd); a && a->trail) a->trail->setActive(on);
}

int launchLayer(const PlayerDirection& pm, int fallback) {
    return pm.main_1 ? pm.main_1->gameObject().layer() + 2 : fallback;
}

RunUp runUp(const PlayerDirection& pm) {
    // A run-up counts when the chest moves faster than this (squared) within 45 degrees of the aim.
    constexpr float kRunUpSpeedSq = 1500;
    constexpr float kRunUpAngle = 45;
    const eng::Vec2 run = velocityOf(pm.rb2.get());
    RunUp r;
    // A zero vector has no direction, hence the fallback to 0, which passes the 45 degree test
    // below. With a clear aim, a pelvis speed of 50 and a chest speed of 40, 1600 beats 1500 and
    // the bonus is 2500 / 100 = 25.
    r.angle = (run.sqrMagnitude() > 0 && pm.direction.sqrMagnitude() > 0) ? eng::Vec2::angle(run, pm.direction) : 0;
    if (r.angle < kRunUpAngle && velocityOf(pm.rb.get()).sqrMagnitude() > kRunUpSpeedSq)
        r.bonus = run.sqrMagnitude() / 100;
    return r;
}

void joinFeet(PlayerDirection& pm, float angle) {
    if (!pm.Pied1 || !pm.Pied2) return;
    eng::Rigidbody2D* a = pm.Pied1.get();
    eng::Rigidbody2D* b = pm.Pied2.get();
    const float x1 = a->position().x, x2 = b->position().x;
    eng::Rigidbody2D* moved = nullptr;
    if (angle < 90 && std::abs(x1 - x2) > 0.8f)
        moved = x1 < x2 ? a : b;
    else
        moved = x1 >= x2 ? a : b;
    eng::Rigidbody2D* onto = moved == a ? b : a;
    moved->setPose(onto->position(), onto->rotation());
}

void takeOffFeetFirst(PlayerDirection& pm) {
    pm.Dash = true;
    setVelocity(pm.tete.get(), {});
    setVelocity(pm.rb.get(), {});
    pm.Combat = true;
    pm.control = false;
    balance(pm, false);
    if (pm.state == 1) {
        pm.ChangeState = true;
        pm.state = 0;
        pm.debout();
    }
}

RunUp kickOff(PlayerDirection& pm, const std::vector<eng::Ref<eng::ParticleSystem>>& trails) {
    for (auto& t : trails)
        if (t) t->restart();
    // Must come before takeOffFeetFirst, which zeroes the chest velocity that runUp compares with
    // its threshold; afterwards no run-up would ever count.
    const RunUp r = runUp(pm);
    takeOffFeetFirst(pm);
    return r;
}

void tintFeet(const PlayerDirection& pm, eng::Color c) {
    for (eng::Rigidbody2D* f : {pm.Pied1.get(), pm.Pied2.get()})
        if (f)
            if (auto* sprite = f->gameObject().getComponent<eng::ShapeRenderer>()) sprite->color = c;
}

void crouchBack(PlayerDirection& pm, eng::Vec2 d) {
    if (pm.tete) pm.tete->movePosition(pm.tete->position() - d);
    if (pm.rb) pm.rb->movePosition(pm.rb->position() + d);
}

}  // namespace knockabout::enemy

namespace knockabout {

void EnemyMove::describe(eng::Describe<EnemyMove>& d) {
    d.base<StepAttack>().method("PunchSound", &EnemyMove::PunchSound);
}

void EnemyMove::onEnable() {
    StepAttack::onEnable();
    // Nothing is recorded while the move runs, so flags it has changed itself cannot replace the
    // ones found before it.
    if (running() || !playMove) return;
    const PlayerDirection& pm = *playMove;
    // The values follow the field order of Found. A missing hand or balance script is recorded as
    // true, which has no effect because keepBody tests both pointers again.
    found_ = {pm.controlBras, pm.controlBras2, pm.controlArme, !pm.mainH_1 || pm.mainH_1->useLimits(),
              !pm.corpsScript1 || pm.corpsScript1->enabled()};
}

void EnemyMove::keepBody() {
    PlayerDirection& pm = *playMove;
    pm.controlBras = found_.controlBras;
    pm.controlBras2 = found_.controlBras2;
    pm.controlArme = found_.controlArme;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(found_.hand1Limits);
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(found_.balance);
}

void EnemyMove::touchEndsWindUp(UnitLife* unit, eng::Rigidbody2D& body) {
    // A contact on a stopped move would leave its counter past the set-up, so that it never ran again.
    if (!unit || !running()) return;
    objectInfo = unit;
    knockBody = &body;
    hitthings = true;
    // With an AttackTime of 20 the counter becomes 19, one step short of the blow.
    time = data().AttackTime - 1;
}

void EnemyMove::sound(int i, float min, float max, float range) {
    const auto& s = data().sounds;
    // A negative index turns into a huge size_t and fails this test too, so it plays nothing.
    if (size_t(i) < s.size()) playSound(&s[size_t(i)], min, max, range);
}

}  // namespace knockabout
