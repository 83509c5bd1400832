/*
 * Runs one enemy attack through the hooks of StepAttack. begin resets the contact flags and brings
 * the weapon tip out, strike spins the hand and draws random lashes, resolveContact turns a
 * recorded contact into damage or a recoil, and giveBack puts the tip away. The hooks share
 * dirHit, Slash and the fighter's PlayerDirection; afterRecovery_ tells giveBack whether
 * recovering reached its end.
 */
#include "game/enemies/whip_slice.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_attack.h"
#include "game/enemies/moves.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

using enemy::kShakePower;
using enemy::kShakeTime;

namespace {
constexpr int kLashEvery = 10;
constexpr eng::Color kIdleGrey{0.5f, 0.5f, 0.5f, 1};
}  // namespace

void whipSlice::describe(eng::Describe<whipSlice>& d) {
    d.base<StepAttack>()
        .field("TrailColor", &whipSlice::TrailColor)
        .field("whip", &whipSlice::whip)
        .field("dir", &whipSlice::dir)
        .field("esquive", &whipSlice::esquive)
        .field("chanceJump", &whipSlice::chanceJump)
        .method("combo", &whipSlice::combo)
        .method("SliceBody", &whipSlice::SliceBody)
        .method("PunchSound", &whipSlice::PunchSound);
}

whipSlice::whipSlice() {
    rules.setsCombat = false;
    rules.stunHands = HandBack::Arm1Off;
    rules.stunBeforeResolve = true;
}

// Only a fighter not marked joueur draws a random spin sense here. A missing arme is logged and
// not fatal, because the methods that use the tip test for it first.
void whipSlice::init() {
    if (!playMove || playMove->joueur) return;
    dir = world().random.range(0, 2) == 0 ? -1 : 1;
    if (!playMove->arme)
        eng::log::error(gameObject().path(), ": whipSlice needs PlayerDirection.arme, the whip's tip");
}

void whipSlice::tint(eng::Color c) {
    if (!playMove->arme) return;
    if (auto* s = playMove->arme->gameObject().getComponentInChildren<eng::ShapeRenderer>(true)) s->color = c;
}

// The cast turns a negative i into a huge index, so one comparison rejects it along with an index
// past the end.
void whipSlice::sound(int i, float max) {
    const auto& s = data().sounds;
    if (size_t(i) < s.size()) playSound(&s[size_t(i)], 0, max, 1000);
}

void whipSlice::begin() {
    PlayerDirection& pm = *playMove;
    hitthings = hittobj = hitArme = SliceBodyv = false;
    afterRecovery_ = false;
    UnitLife* life = ownerLife();
    // Strictly below half: at exactly half the owner is not enraged yet.
    if (life && life->MaxHp < life->MAXHPt / 2) {
        pm.maxSpeed = 5;
        pm.speed = 5;
        pm.RatioJambe = 1;
        chanceJump = 4;
    }
    tint(TrailColor);
    enemy::showTrail(pm, true);
    if (pm.arme && !pm.arme->gameObject().activeSelf()) {
        // The tip comes out where the rope is, not where it was last put away.
        if (whip && whip->positionCount() >= 5)
            pm.arme->setPose((whip->position(3) + whip->position(4)) * 0.5f, pm.arme->rotation());
        pm.arme->gameObject().setActive(true);
    }
}

void whipSlice::hitboxOn() {
    PlayerDirection& pm = *playMove;
    enemy::showTrail(pm, true);
    if (pm.main_1) pm.main_1->addForce(dirHit * data().DashForce, true);
    sound(0, 0.5f);
}

// Point 4 is the fifth, hence the count of at least 5. With points 3 and 4 at (2, 0) and (4, 2)
// the tip is moved to (3, 1).
void whipSlice::ride() {
    PlayerDirection& pm = *playMove;
    if (!pm.arme || !whip || whip->positionCount() < 5) return;
    pm.arme->movePosition((whip->position(3) + whip->position(4)) * 0.5f);
}

void whipSlice::windUp() {
    PlayerDirection& pm = *playMove;
    if (pm.main_1) pm.main_1->addForce(-dirHit * data().ReculForce, true);
}

void whipSlice::strike() {
    PlayerDirection& pm = *playMove;
    auto& rnd = world().random;
    if (pm.main_1) {
        turn(pm.bras_1.get(), pm.main_1->rotation());
        pm.main_1->addTorque(data().DashForce * float(dir));
    }
    // When time divides by 10, one draw may flip the spin, and only if it does not can a second
    // push the hand along dirHit. The dodge has a draw of its own, so it can come with either.
    if (time % kLashEvery == 0) {
        if (rnd.range(0, 4) == 1)
            dir = -dir;
        else if (rnd.range(0, 2) == 1 && pm.main_1)
            pm.main_1->addForce(dirHit * data().DashForce, true);
        if (rnd.range(0, chanceJump) == 2 && pm.control && esquive) esquive->setEnabled(true);
    }
}

// Every step of the attack, the swing cut short by a clash included: the tip rides the rope.
void whipSlice::afterMotion() { ride(); }

void whipSlice::strikeEnd() {
    PlayerDirection& pm = *playMove;
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    hitthings = false;
    realtime = 0;
}

void whipSlice::recovering() {
    if (timeRecovery <= 1) afterRecovery_ = true;
}

void whipSlice::resolveContact() {
    PlayerDirection& pm = *playMove;
    // A clash is settled first and returns, so this contact costs no victim any life. With dirHit
    // (1, 0) both bodies are thrown back at (-100, 0).
    if (hitArme) {
        hitArme = false;
        Slash = false;
        eng::log::info(gameObject().path(), ": the whip met a blade");
        if (knockBody) hitParticle({0, 0, 0, 1}, knockBody->position());
        setVelocity(pm.rb.get(), dirHit * -100);
        setVelocity(pm.rb2.get(), dirHit * -100);
        return;
    }
    UnitLife* victim = objectInfo.get();
    if (!victim) return;
    // The whip bites on every contact, live cut or not; only a live cut throws and shakes.
    eng::log::info(gameObject().path(), ": lashed ", victim->gameObject().name);
    const Punch& p = data();
    if (Slash) {
        const eng::Vec2 v = velocityOf(pm.main_1.get());
        if (knockBody) knockBody->setVelocity(v * -p.knockbackTouch);
        // With dirHit (1, 0), a hand velocity of (10, 4) and a knockbackCenter of 2, the centre
        // gets (-20, 22 - 8), that is (-20, 14).
        if (victim->entier && victim->centre)
            victim->centre->setVelocity(
                {-v.x * p.knockbackCenter, std::abs(dirHit.x * 22) - v.y * p.knockbackCenter});
        if (!SlashOne) {
            shake(kShakeTime, kShakePower);
            if (knockBody) hitParticle(victim->col, knockBody->position());
        }
    }
    // Set by live and dead cuts alike: while it stays set, later contacts still hurt and stun but
    // do not shake the view.
    SlashOne = true;
    victim->ApplyDamage(p.Damage);
    victim->StunActivate(p.StunTime);
    sound(1, 1);
}

void whipSlice::giveBack(bool byStun) {
    StepAttack::giveBack(byStun);
    PlayerDirection& pm = *playMove;
    tint(kIdleGrey);
    // A stun, or an end before recovering ran out, also slows the tip and hides the trail. The
    // flag is read here, so it may be cleared only afterwards.
    if (byStun || !afterRecovery_) {
        if (pm.arme) pm.arme->setVelocity(pm.arme->velocity() * 0.5f);
        enemy::showTrail(pm, false);
    }
    if (pm.arme) pm.arme->gameObject().setActive(false);
    afterRecovery_ = false;
}

}  // namespace knockabout
