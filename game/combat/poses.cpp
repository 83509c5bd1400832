#include "game/combat/poses.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/combat/combat_control.h"
#include "game/combat/combat_fx.h"
#include "game/combat/damage_zones.h"
#include "game/fighters/bars.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "game/view/music.h"

namespace knockabout {

namespace {

void setRotation(eng::Rigidbody2D* b, float deg) {
    if (b) b->setPose(b->position(), deg);
}

void placeAt(eng::Rigidbody2D* b, eng::Vec2 p) {
    if (b) b->setPose(p, b->rotation());
}

void playOne(eng::World& w, eng::AudioSource* source, const std::vector<eng::Asset<SoundClip>>& clips) {
    if (!soundEffectsOn(source) || clips.empty()) return;
    const auto& c = clips[size_t(w.random.range(0, int(clips.size())))];
    if (c) playClip(w, source, *c, 1);
}

// The meditation's hover: the torso rises at this speed while its sideways speed dies out.
constexpr float kHoverSpeed = 2.295f;
constexpr float kSideDamping = 1.05f;
constexpr float kHealPerStep = 0.13f;
constexpr float kStaminaPerStep = 0.005f;
constexpr float kHealStamina = 0.03f;    // below this the pose holds without healing
constexpr float kEffectStamina = 0.2f;   // the effect starts only above this
constexpr float kWoundMargin = 0.5f;
constexpr int kWaveSteps = 40;
constexpr int kWaveUp = 20;

}  // namespace

// ---- shared pose handling ----

void PoseMove::PunchSound() { playOne(world(), source.get(), punch); }

void PoseMove::setLimits(bool on) {
    if (playMove) handLimits(*playMove, on);
    for (eng::HingeJoint2D* h : {jambeH_1.get(), jambeH_2.get(), piedH_1.get(), piedH_2.get()})
        if (h) h->setUseLimits(on);
}

bool PoseMove::ownerStunned() const {
    const UnitLife* life = playMove ? playMove->Char.get() : nullptr;
    return life && life->stun;
}

void PoseMove::takeBody() {
    PlayerDirection& pm = *playMove;
    pm.Combat = true;
    pm.control = false;
    setLimits(false);
    pm.controlBras = pm.controlBras2 = false;
    legs(pm, false);
}

void PoseMove::giveBack() {
    if (ending_) return;
    ending_ = true;
    setEnabled(false);
    if (PlayerDirection* pm = playMove.get()) {
        if (pm->rb) pm->rb->setConstraints(pm->rb->constraints() & ~eng::FreezeRotation);
        pm->Combat = false;
        pm->control = true;
        setLimits(true);
        pm->controlBras = pm->controlBras2 = true;
        legs(*pm, true);
        extraGiveBack();
    }
    time = 0;
    numTime = 2;
    ending_ = false;
}

void PoseMove::awake() {
    // The scene names its own music object, which from the second level on is a copy going away.
    source = InGameSoundManag::shared(world(), source.get());
}

void PoseMove::onDisable() {
    // Switched off from outside mid-pose (the fighter switched off, a scene change): the body is
    // still given back, else it would stay limp and held by a move that no longer runs.
    if (running()) giveBack();
}

// ---- Medite ----

void Medite::describe(eng::Describe<Medite>& d) {
    describePose(d);
    d.field("meditate", &Medite::meditate).field("cc", &Medite::cc).field("Explosion", &Medite::Explosion);
}

std::array<std::pair<eng::Rigidbody2D*, float>, 10> Medite::pose(const PlayerDirection& pm) const {
    return {{{pm.rb.get(), 0},
             {pm.rb2.get(), 0},
             {pm.jambe_1R.get(), dir * jambe1rot},
             {pm.jambe_2R.get(), -dir * jambe2rot},
             {pm.Pied1.get(), dir * pied1rot},
             {pm.Pied2.get(), -dir * pied2rot},
             {pm.bras_1.get(), dir * bras1rot},
             {pm.bras_2.get(), dir * bras2rot},
             {pm.main_1.get(), dir * main1rot},
             {pm.main_2.get(), dir * main2rot}}};
}

bool Medite::wounded() const {
    const UnitLife* life = playMove ? playMove->Char.get() : nullptr;
    return life && life->MAXHPt > life->MaxHp + kWoundMargin;
}

void Medite::fixedUpdate() {
    if (!playMove) {
        setEnabled(false);
        return;
    }
    PlayerDirection& pm = *playMove;
    UnitLife* life = pm.Char.get();
    if (time == 0) {
        // `meditate` is set by whoever starts the move: a press released before this step has
        // already cleared it, and must still end the meditation.
        for (eng::Rigidbody2D* b : {pm.tete.get(), pm.rb.get(), pm.rb2.get()})
            if (b) b->setVelocity(-b->velocity());
        balance(pm, false);
        takeBody();
        pm.TO_REMOVE = 0;
        if (wounded() && Explosion && !Explosion->activeSelf() && cc && cc->stam > kEffectStamina) {
            if (pm.rb) Explosion->transform.setPosition(pm.rb->position());
            Explosion->setActive(true);
        }
        for (const auto& [b, deg] : pose(pm)) setRotation(b, deg);
    }
    ++time;
    pm.stunBras = 50;

    for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get()}) {
        if (!b || !pm.rb) continue;
        const eng::Vec2 v = pm.rb->velocity();
        b->setVelocity(b->velocity() + eng::Vec2{-v.x / kSideDamping, kHoverSpeed - v.y});
    }
    for (const auto& [b, deg] : pose(pm)) turn(b, deg);

    if (wounded() && cc && cc->stam > kHealStamina && life) {
        if (Explosion && pm.rb) Explosion->transform.setPosition(pm.rb->position());
        life->ApplyDamage(-kHealPerStep);
        cc->stam -= kStaminaPerStep;
    }
    if (ownerStunned()) {
        StunInCombat();
        return;
    }
    if (meditate) return;
    if (numTime > 0) {
        --numTime;
        time = 1;
        return;
    }
    giveBack();
}

void Medite::extraGiveBack() {
    playMove->TO_REMOVE = -8;
    balance(*playMove, true);
}

// ---- provok1 ----

void provok1::describe(eng::Describe<provok1>& d) {
    describePose(d);
    d.method("timeNorm", &provok1::timeNorm);
}

void provok1::timeNorm() { world().time.setTimeScale(1); }

void provok1::fixedUpdate() {
    if (!playMove) {
        setEnabled(false);
        return;
    }
    PlayerDirection& pm = *playMove;
    if (time == 0) {
        setVelocity(pm.tete.get(), {});
        setVelocity(pm.rb.get(), {});
        takeBody();
        dir = pm.direction.x > 0 ? 1.0f : -1.0f;
        time = 1;
    } else {
        ++time;
    }
    holdPose(pm, dir, {jambe1rot, jambe2rot, pied1rot, pied2rot, bras1rot, bras2rot});
    turn(pm.main_2.get(), dir * main2rot);
    // The wave: the first hand goes up for the second half of each cycle.
    const float up = dir > 0 ? main1rot + 50 : main1rot + 130;
    turn(pm.main_1.get(), time < kWaveUp ? dir * main1rot : up);

    if (ownerStunned()) {
        StunInCombat();
        return;
    }
    if (time < kWaveSteps) return;
    if (numTime > 0) {
        --numTime;
        time = 1;
        return;
    }
    giveBack();
}

// ---- PowerUnleasehed ----

void PowerUnleasehed::describe(eng::Describe<PowerUnleasehed>& d) {
    d.field("DataPunch", &PowerUnleasehed::DataPunch)
        .field("time", &PowerUnleasehed::time)
        .field("playMove", &PowerUnleasehed::playMove)
        .field("objectInfo", &PowerUnleasehed::objectInfo)
        .field("source", &PowerUnleasehed::source)
        .field("punch", &PowerUnleasehed::punch)
        .field("sens", &PowerUnleasehed::sens)
        .field("Explosion", &PowerUnleasehed::Explosion)
        .field("expData", &PowerUnleasehed::expData)
        .method("StunInCombat", &PowerUnleasehed::StunInCombat)
        .method("PowerSound", &PowerUnleasehed::PowerSound)
        .method("retournLayer", &PowerUnleasehed::retournLayer);
}

void PowerUnleasehed::PowerSound() { playOne(world(), source.get(), punch); }

void PowerUnleasehed::begin() {
    PlayerDirection& pm = *playMove;
    pm.Combat = true;
    handLimits(pm, false);
    pm.controlBras = pm.controlBras2 = false;
    sens = pm.jambe_1 && pm.jambe_1->direction < 0;
    if (pm.tete) pm.tete->setConstraints(pm.tete->constraints() | eng::FreezePositionX | eng::FreezePositionY);
    if (UnitLife* life = objectInfo.get()) {
        life->MaxHp = (life->MaxHp + life->MAXHPt) / 2;
        // The bar shows the heal at once, as any other change of life does.
        if (life->healthBar) life->healthBar->SetHealthBar();
    }
}

void PowerUnleasehed::setOff() {
    if (!Explosion) return;
    const Punch& p = *DataPunch;
    // A zone still out from the last burst is set off anew, so that it reaches everyone again.
    if (Explosion->activeSelf()) Explosion->setActive(false);
    if (playMove->rb) {
        Explosion->transform.setPosition(playMove->rb->position());
        // On the attack layer of the side the fighter is on now: a converted burster bursts at its
        // former side, not at its new one.
        Explosion->setLayer(playMove->rb->gameObject().layer() + 2);
    }
    if (explosion* z = expData.get()) {
        z->Touch = false;
        z->Size = 0;
        z->Damage = p.Damage;
        z->MaxDam = p.Damage;
        z->MaxSize = p.DashForce;
    }
    Explosion->setActive(true);
}

void PowerUnleasehed::fixedUpdate() {
    if (!playMove || !DataPunch) {
        setEnabled(false);
        return;
    }
    PlayerDirection& pm = *playMove;
    const Punch& p = *DataPunch;
    if (time == 0) begin();
    ++time;
    if (time == p.PrepTime) setOff();
    const float dt = world().time.fixedDeltaTime;
    if (time < p.PrepTime) {
        if (pm.rb2) {
            placeAt(pm.main_1.get(), pm.rb2->position());
            placeAt(pm.main_2.get(), pm.rb2->position());
        }
        if (pm.rb) {
            placeAt(pm.Pied1.get(), pm.rb->position());
            placeAt(pm.Pied2.get(), pm.rb->position());
            placeAt(pm.rb.get(), pm.rb->position() - eng::Vec2{0, dt});
        }
    } else {
        const float c = p.knockbackCenter;
        if (pm.main_1) placeAt(pm.main_1.get(), pm.main_1->position() + eng::Vec2{0.5f * c * dt, 0});
        if (pm.main_2) placeAt(pm.main_2.get(), pm.main_2->position() - eng::Vec2{0.5f * c * dt, 0});
        const float a = sens ? -0.5f : 0.5f;
        setVelocity(pm.Pied1.get(), {a * c, -0.5f * c});
        setVelocity(pm.jambe_1R.get(), {a * c, -0.5f * c});
        setVelocity(pm.Pied2.get(), {-a * c, -0.5f * c});
        setVelocity(pm.jambe_2R.get(), {-a * c, -0.5f * c});
    }
    // The move never looks at its fighter's stun: a burst once begun goes off; StunInCombat is there for
    // whoever means to stop it.
    if (time >= p.AttackTime) end();
}

void PowerUnleasehed::end() {
    if (ending_) return;
    ending_ = true;
    setEnabled(false);
    time = 0;
    if (PlayerDirection* pm = playMove.get()) {
        pm->Combat = false;
        handLimits(*pm, true);
        pm->controlBras = pm->controlBras2 = true;
        for (eng::Rigidbody2D* b : {pm->tete.get(), pm->jambe_1R.get(), pm->jambe_2R.get()})
            if (b) b->setConstraints(eng::FreezeNone);
        for (eng::Rigidbody2D* b : {pm->main_1.get(), pm->main_2.get(), pm->Pied1.get(), pm->Pied2.get()})
            setVelocity(b, {});
    }
    ending_ = false;
}

void PowerUnleasehed::StunInCombat() {
    if (time != 0) {
        end();
        return;
    }
    setEnabled(false);
}

void PowerUnleasehed::onDisable() {
    if (time != 0) end();
}

}  // namespace knockabout
