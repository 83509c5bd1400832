#include "game/combat/hit_one2.h"

#include <algorithm>

#include "game/fighters/bars.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void Hit_one2::describe(eng::Describe<Hit_one2>& d) {
    d.base<Hit_one1>()
        .field("test3", &Hit_one2::test3)
        .field("boutPiedPos", &Hit_one2::boutPiedPos)
        .field("rageManag", &Hit_one2::rage)
        .method("Begin", &Hit_one2::Begin);
}

Hit_one2::Hit_one2() {
    rules.ownHitbox = true;  // the hit boxes open at the start and contacts count from the first step
    tuning.kickCost = 0;
    tuning.startSound = false;
    tuning.samplesHold = false;  // every kick grabs, and the hold lasts until an abort
    tuning.aimSteer = 1.0f / 3;
    tuning.endLock = 5000;
    tuning.limpLock = 50;
    // A stun already running ends at once; a carried enemy stays awake in the boots' grip.
    tuning.grabStun = -2;
    tuning.tipReach = 3;
    tuning.freeOnWake = false;
}

void Hit_one2::awake() {
    // No controller equips the twin: it dresses the feet itself, before its first kick.
    weaponInit();
}

void Hit_one2::begin() {
    if (rage && rage->stamina > 1.02f) rage->stamina = 1.01f;
    Hit_one1::begin();
}

void Hit_one2::runningKick() {
    if (angle >= 60) {
        dashPowerAdd = 0;
        return;
    }
    // The faster the run and the closer the aim follows it, the stronger and longer the kick.
    const float run = playMove->rb2 ? playMove->rb2->velocity().sqrMagnitude() : 0;
    dashPowerAdd = run / 50;
    test4 = 0.4f + std::clamp(run / 400 * (1 - angle / 60), 0.0f, 0.5f);
}

void Hit_one2::blowSound() {
    playRandomSound(0, int(data().sounds.size()) - 1, 0, 1, 2200);
}

eng::Color Hit_one2::particleColor(const UnitLife& v) const { return v.col; }

void Hit_one2::kickLanded(bool fighterStruck) {
    if (!rage) return;
    if (fighterStruck) rage->Rage += 0.3f;
    if (test4 > 0.5f) rage->Rage = fighterStruck ? 1.01f : 0.5f;
}

eng::GameObject* Hit_one2::tipMarker() const { return boutPiedPos.empty() ? nullptr : boutPiedPos[0].get(); }

void Hit_one2::letGoOnAbort() {
    GrabEnnemy = false;
    UnitLife* v = victim();
    if (!v) return;
    v->RemoveStun();
    // It is flung still on the player's side; like every enemy let go, it returns to its own a second
    // later, or it would stay an ally that the level still waits for.
    v->invoke("changeFactionDelay", 1.0f);
}

}  // namespace knockabout
