#include "game/enemies/punch_gant.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_attack.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
// Swing, hit box and hit clips: a punch's data needs all three.
constexpr size_t kSounds = 3;
// The swing and hit-box clips are quiet; the blow is full.
constexpr float kQuiet = 0.1f;
}  // namespace

void PunchGant::describe(eng::Describe<PunchGant>& d) {
    d.base<slice2>()
        .field("rb", &PunchGant::rb)
        .field("Trail", &PunchGant::Trail)
        .method("combo", &PunchGant::combo)
        .method("SliceBody", &PunchGant::SliceBody)
        .method("PunchSound", &PunchGant::PunchSound);
}

void PunchGant::init() {
    EnemySlash::init();
    if (DataPunch && DataPunch->sounds.size() < kSounds)
        eng::log::error(gameObject().path(), ": PunchGant: ", DataPunch.address,
                        ": sounds needs 3 clips (swing, hit box, hit); the missing ones stay silent");
}

void PunchGant::begin() {
    EnemySlash::begin();
    quietSound(0);
}

void PunchGant::hitboxOn() { quietSound(1); }

void PunchGant::quietSound(size_t i) {
    const auto& s = data().sounds;
    if (i < s.size()) playSound(&s[i], 0, kQuiet, 1000);
}

void PunchGant::aim() { turn(rb.get(), aimDegrees(dirHit) + 90); }

void PunchGant::windUp() {
    PlayerDirection& pm = *playMove;
    aim();
    setVelocity(pm.bras_1.get(), velocityOf(pm.rb2.get()) - dirHit * data().ReculForce +
                                            pm.direction * (data().SizeMax / 10));
}

void PunchGant::strike() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    aim();
    if (rb) rb->addForce(dirHit * p.DashForce);
    // The fighter glides after its fist, steered a little by where it wants to go now.
    if (pm.rb2)
        pm.rb2->movePosition(pm.rb2->position() + (dirHit * p.SizeMax + pm.direction * (p.SizeMax / 10)) *
                                                      world().time.fixedDeltaTime);
}

void PunchGant::strikeEnd() {
    PlayerDirection& pm = *playMove;
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    hitthings = hittobj = false;
    realtime = 0;
}

void PunchGant::resolveContact() {
    if (hitArme) {
        // A weapon in the way: the punch goes on.
        hitArme = false;
        return;
    }
    UnitLife* victim = objectInfo.get();
    if (!Slash || !victim) return;
    eng::log::info(gameObject().path(), ": punched ", victim->gameObject().name);
    throwVictim(*victim, rb.get(), 2);
}

void PunchGant::giveBack(bool byStun) {
    slice2::giveBack(byStun);
    PlayerDirection& pm = *playMove;
    // The gauntlet is normally the fighter's weapon body, which the strike has already slowed.
    if (rb && rb.get() != pm.arme.get()) rb->setVelocity(rb->velocity() * 0.5f);
}

}  // namespace knockabout
