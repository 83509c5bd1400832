#include "game/enemies/enemy_attack.h"

#include <cmath>

#include "game/combat/relays.h"
#include "game/fighters/unit_life.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"

namespace knockabout::enemy {

void balance(PlayerDirection& pm, bool on) {
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(on);
    if (pm.corpsScript2) pm.corpsScript2->setEnabled(on);
}

float aimDegrees(eng::Vec2 d) { return std::atan2(d.y, d.x) * eng::kRad2Deg; }

void turn(eng::Rigidbody2D* b, float deg) {
    if (b) b->moveRotation(deg);
}

void addRelativeForce(eng::Rigidbody2D* b, eng::Vec2 local, bool impulse) {
    if (b) b->addForce(eng::rotate(local, b->rotation()), impulse);
}

void setVelocity(eng::Rigidbody2D* b, eng::Vec2 v) {
    if (b) b->setVelocity(v);
}

eng::Vec2 velocityOf(const eng::Rigidbody2D* b) { return b ? b->velocity() : eng::Vec2{}; }

arme* weaponRelay(const PlayerDirection& pd) { return pd.arme ? pd.arme->getComponent<arme>() : nullptr; }

void showTrail(const PlayerDirection& pd, bool on) {
    if (arme* a = weaponRelay(pd); a && a->trail) a->trail->setActive(on);
}

}  // namespace knockabout::enemy

namespace knockabout {

void EnemyMove::describe(eng::Describe<EnemyMove>& d) {
    d.base<StepAttack>().method("PunchSound", &EnemyMove::PunchSound);
}

void EnemyMove::onEnable() {
    StepAttack::onEnable();
    if (running() || !playMove) return;
    const PlayerDirection& pm = *playMove;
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
    if (!unit) return;
    objectInfo = unit;
    knockBody = &body;
    hitthings = true;
    time = data().AttackTime - 1;
}

void EnemyMove::sound(int i, float min, float max, float range) {
    const auto& s = data().sounds;
    if (size_t(i) < s.size()) playSound(&s[size_t(i)], min, max, range);
}

}  // namespace knockabout
