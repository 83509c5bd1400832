/*
 * Throws the boss's single bomb and raises its shield on two independent repeating timers. Both
 * calls pass through `dead()` before they reuse their one object, restarting it instead of making
 * a new one. Sounds come from the data, source and position of the attack in `scriptPlafonder`, so
 * they stay silent when that link is incomplete.
 */
#include "game/enemies/boss_bomb.h"

#include "engine/core/world.h"
#include "game/combat/attack_class.h"
#include "game/combat/combat_fx.h"
#include "game/enemies/boss_rise.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void bombBoss::describe(eng::Describe<bombBoss>& d) {
    d.field("chara", &bombBoss::chara)
        .field("bombs", &bombBoss::bombs)
        .field("Shield", &bombBoss::Shield)
        .field("ae", &bombBoss::ae)
        .field("scriptPlafonder", &bombBoss::scriptPlafonder)
        .field("shieldEvery", &bombBoss::shieldEvery, eng::limit::nonNegative)
        .method("bombCreate", &bombBoss::bombCreate)
        .method("shieldCreate", &bombBoss::shieldCreate);
}

void bombBoss::onEnable() {
    // Enabling again after a disable must not start a second pair of repeating calls, which would
    // double the throws.
    if (started_) return;
    started_ = true;
    invokeRepeating("bombCreate", kEvery, kEvery);
    if (shieldEvery > 0) invokeRepeating("shieldCreate", shieldEvery, shieldEvery);
}

bool bombBoss::dead() const { return !chara || chara->MaxHp <= 0; }

void bombBoss::sound(int i) {
    StepAttack* a = scriptPlafonder.get();
    if (!a || !a->DataPunch || !a->playMove || !a->playMove->rb) return;
    const auto& s = a->DataPunch->sounds;
    if (i < 0 || i >= int(s.size()) || !s[size_t(i)]) return;
    eng::AudioSource* src = a->source ? a->source.get() : sharedAudioSource(world());
    if (!soundEffectsOn(src)) return;
    playDistanceSound(world(), src, *s[size_t(i)], a->playMove->rb->position(), 0, 1, 3000);
}

void bombBoss::bombCreate() {
    // A dead boss throws nothing more, not even on the call that finds it dead.
    if (dead()) {
        cancelInvoke("bombCreate");
        cancelInvoke("shieldCreate");
        return;
    }
    // The negated test keeps a zero maximum out of the division. With a full life of 200, 180 left
    // gives 0.9 and throws, while 196 gives 0.98 and doesn't.
    if (!(chara->MAXHPt > 0) || chara->MaxHp / chara->MAXHPt >= kBelowLife || !bombs || !chara->centre) return;
    eng::GameObject& bomb = bombs->gameObject();
    // A bomb still ticking or exploding is taken back and starts its count again.
    bomb.tag = tags::Loose;
    bomb.setLayer(sideAttackLayer(chara.get()));
    restart(&bomb);
    bombs->setPose(chara->centre->position(), bombs->rotation());
    // Speed left from the last throw would otherwise add to the new impulse.
    bombs->setVelocity({0, 0});
    sound(kBombSound);
    const eng::Vec2 aim = chara->playDir ? chara->playDir->direction : eng::Vec2{};
    bombs->addForce(aim * kThrow, true);
}

void bombBoss::shieldCreate() {
    // `dead()` is also true for a null `chara`, so the lines below can use it freely.
    if (dead() || !Shield) return;
    aimAtOtherSide(ae.get(), chara->Ally);
    restart(Shield.get());
    if (chara->centre) placeAt(Shield.get(), chara->centre->position());
    sound(kShieldSound);
}

}  // namespace knockabout
