/*
 * Turns foot contacts into the lift, slope and control state that PlayerDirection moves by. A
 * ground contact measures the slope, restarts the airborne counters of both feet and sets haut;
 * fixedUpdate then raises the body while haut holds. When both counters pass floatyTime the
 * fighter loses control until a foot lands again. Landings also raise dust and, for the player,
 * play step sounds.
 */
#include "game/fighters/pied.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/view/music.h"

namespace knockabout {

void Pied::describe(eng::Describe<Pied>& d) {
    d.field("rg", &Pied::rg)
        .field("rgPied", &Pied::rgPied)
        .field("jump", &Pied::jump)
        .field("haut", &Pied::haut)
        .field("puissanceJump", &Pied::puissanceJump)
        .field("BaseJump", &Pied::BaseJump)
        .field("TimeControll", &Pied::TimeControll)
        .field("DirPLayer", &Pied::DirPLayer)
        .field("count", &Pied::count)
        .field("ParticlePoussiere", &Pied::ParticlePoussiere)
        .field("autrepied", &Pied::autrepied)
        .field("piedNum", &Pied::piedNum)
        .field("Joueur", &Pied::Joueur)
        .field("poussierJoueur", &Pied::poussierJoueur)
        .field("source", &Pied::source)
        .field("Pas", &Pied::Pas)
        .field("floatyTime", &Pied::floatyTime)
        .method("SoundPas", &Pied::SoundPas);
}

void Pied::start() {
    rgPied = getComponent<eng::Rigidbody2D>();
    source = InGameSoundManag::shared(world(), source.get());
    // Enemy feet share dust objects found by name in the scene; if several carry the name, the
    // last one found is kept.
    if (!Joueur) {
        const char* name = piedNum ? dustName2 : dustName1;
        for (auto* p : world().findObjectsOfType<eng::ParticleSystem>(true))
            if (p->gameObject().name == name) ParticlePoussiere = &p->gameObject();
    }
}

void Pied::raiseDust(eng::Vec2 at) {
    // An active dust object is still in use, so a new landing does not move it.
    if (!ParticlePoussiere || ParticlePoussiere->activeSelf() || !rgPied) return;
    const eng::Vec2 v = rgPied->velocity();
    // Squared speeds: the player's foot must move faster than 3, an enemy's faster than 5.
    if (v.sqrMagnitude() <= (Joueur ? 9.0f : 25.0f)) return;
    ParticlePoussiere->transform.setPosition(at);
    if (Joueur && poussierJoueur) {
        poussierJoueur->startSize = std::clamp(v.sqrMagnitude() / 60, 5.0f, 100.0f);
        poussierJoueur->velocityOverLifetime = v * -0.5f;
    }
    ParticlePoussiere->setActive(true);
}

void Pied::fixedUpdate() {
    if (!DirPLayer) return;
    // A positive count holds the lift back for that many steps.
    if (haut && count <= 0 && !DirPLayer->Combat && rg) rg->movePosition(rg->position() + jump * world().time.fixedDeltaTime);
    --count;
    ++TimeControll;
    // Either foot's contact resets both counters, so a lifted foot does not cost control while the
    // other one keeps landing. A foot without a partner never takes control away.
    if (autrepied && float(TimeControll) > floatyTime && float(autrepied->TimeControll) > floatyTime) {
        haut = false;
        DirPLayer->control = false;
        DirPLayer->angle = 0;
        DirPLayer->inclin = 0;
    }
}

void Pied::onCollisionEnter(const eng::Collision& c) {
    if (!DirPLayer || !c.otherObject) return;
    PlayerDirection& pd = *DirPLayer;
    const std::string& tag = c.otherObject->tag;
    if (tag == tags::Ground) {
        eng::Vec2 n = c.contactCount > 0 ? c.contacts[0].normal : eng::Vec2{0, 1};
        float a = eng::Vec2::angle(n, {0, 1});
        // The sign tells which way the ground falls. Ground dropping 20 degrees to the right gives
        // s = 20: walking right the angle is -20, walking left 20, and inclin is 0.4. With
        // BaseJump 5, puissanceJump becomes 15 and the lift 20.5.
        float s = n.x >= 0 ? a : -a;
        if (a < 50) {
            // Positive uphill in the walking direction.
            pd.angle = pd.direction.x > 0 ? -s : s;
            pd.inclin = s / 50;
            puissanceJump = a * 0.5f + BaseJump;
        } else {
            pd.inclin = 0;
        }
        // Slopes from 50 to below 80 degrees still carry the foot, but leave angle and
        // puissanceJump at their last values.
        if (a < 80 && !pd.Dash) {
            TimeControll = 0;
            if (autrepied) autrepied->TimeControll = 0;
            haut = true;
            if (Joueur) SoundPas();
        }
        jump.y = puissanceJump + 5.5f;
        // A steep contact does not set haut, so touching a wall with no lift active takes control
        // away.
        if (!pd.Combat) pd.control = haut;
        if (c.contactCount > 0) raiseDust(c.contacts[0].point);
    } else if (tag == tags::Loose && !pd.Dash) {
        TimeControll = 0;
        if (autrepied) autrepied->TimeControll = 0;
        jump.y = 15;
        haut = true;
        pd.control = true;
    }
}

void Pied::onCollisionExit(const eng::Collision&) { haut = false; }

void Pied::SoundPas() {
    if (!source || !source->effectsOn() || Pas.empty() || !DirPLayer || !DirPLayer->rb2 || !rgPied) return;
    const eng::Vec2 body = DirPLayer->rb2->velocity();
    if (std::abs(body.x) <= 5) return;
    const float d2 = (rgPied->position() - source->position()).sqrMagnitude();
    // Louder the more the foot's velocity differs from the body's. The distance factor is capped
    // at 0.05, which holds up to about 9.7 units and then drops to 0 at 10.
    const float volume = std::min(1.0f, (body - rgPied->velocity()).sqrMagnitude() * std::abs(body.x) / 300) *
                         std::clamp(1 - d2 / 100, 0.0f, 0.05f);
    // The index relies on the integer range leaving out its upper end.
    const auto& clip = Pas[size_t(world().random.range(0, int(Pas.size())))];
    if (clip) source->playOneShot(*clip, volume);
}

}  // namespace knockabout
