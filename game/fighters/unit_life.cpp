/*
 * Keeps a fighter's life and turns each change of it into colour, sound, stun or death.
 * ApplyDamage is the main path: it lowers or raises the life, tells the combo window, flashes the
 * body and, the first time life runs out, starts the death steps, which end with the fighter
 * leaving the level's lists. Timed effects are paired methods, where one call changes the state
 * and schedules the other by name. start() must run first, since it records the full life and
 * collects the renderers that the colour changes use.
 */
#include "game/fighters/unit_life.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/render/shapes.h"
#include "game/core/game_instance.h"
#include "game/core/list_sounds.h"
#include "game/core/play_state.h"
#include "game/fighters/active_death.h"
#include "game/fighters/bars.h"
#include "game/fighters/blows.h"
#include "game/fighters/combo_window.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/game_manage.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/view/cam.h"
#include "game/view/color_schemes.h"
#include "game/view/music.h"

namespace knockabout {

void UnitLife::describe(eng::Describe<UnitLife>& d) {
    // The names given to method() are the ones invoke and cancelInvoke use as strings below, so a
    // renamed method needs both places changed. gm, camData, sp and hjs are not listed because
    // start() fills them.
    d.field("IninityHP", &UnitLife::IninityHP)
        .field("playDir", &UnitLife::playDir)
        .field("MaxHp", &UnitLife::MaxHp)
        .property("MAXHPt", &UnitLife::getMAXHPt, &UnitLife::setMAXHPt)
        .property("DamageRes", &UnitLife::getDamageRes, &UnitLife::setDamageRes)
        .property("stunRes", &UnitLife::getStunRes, &UnitLife::setStunRes)
        .field("stunResDef", &UnitLife::stunResDef)
        .field("stunDuration", &UnitLife::stunDuration)
        .field("entier", &UnitLife::entier)
        .field("InstantDeath", &UnitLife::InstantDeath)
        .field("deathScript", &UnitLife::deathScript)
        .field("scriptRemove", &UnitLife::scriptRemove)
        .field("Joueur", &UnitLife::Joueur)
        .field("Ally", &UnitLife::Ally)
        .field("source", &UnitLife::source)
        .field("bigTransfor", &UnitLife::bigTransfor)
        .field("stun", &UnitLife::stun)
        .field("toxic", &UnitLife::toxic)
        .field("ANTI_Stun", &UnitLife::ANTI_Stun)
        .field("centre", &UnitLife::centre)
        .field("col", &UnitLife::col)
        .field("colE", &UnitLife::colE)
        .field("boss", &UnitLife::boss)
        .field("healthBar", &UnitLife::healthBar)
        .field("selfDam", &UnitLife::selfDam)
        .field("deathSound", &UnitLife::deathSound)
        .field("hitSound", &UnitLife::hitSound)
        .field("collSound", &UnitLife::collSound)
        .field("mask", &UnitLife::mask)
        .method("deflash", &UnitLife::deflash)
        .method("RemoveStun", &UnitLife::RemoveStun)
        .method("init", &UnitLife::init)
        .method("ParalyseReverse", &UnitLife::ParalyseReverse)
        .method("ParalyseReverseTimer", &UnitLife::ParalyseReverseTimer)
        .method("BiggerReverse", &UnitLife::BiggerReverse)
        .method("BiggerReverseTimer", &UnitLife::BiggerReverseTimer)
        .method("bigTrans", &UnitLife::bigTrans)
        .method("changeFactionDelay", &UnitLife::changeFactionDelay)
        .method("ToxicState", &UnitLife::ToxicState)
        .method("removeMask", &UnitLife::removeMask)
        .method("soundDeath", &UnitLife::soundDeath)
        .method("damEvent", &UnitLife::damEvent)
        .method("infinityHp", &UnitLife::infinityHp)
        .method("CombAct", &UnitLife::CombAct)
        .method("ActiveSelfDam", &UnitLife::ActiveSelfDam)
        .method("DesRigid", &UnitLife::DesRigid);
}

void UnitLife::start() {
    // The starting values become the reference: RemoveStun returns to this resistance, and healing
    // stops at this full life.
    stunResDef = stunRes;
    MAXHPt = MaxHp;
    source = InGameSoundManag::shared(world(), source.get());
    if (!camData) camData = world().findObjectOfType<Cam>();
    if (!gm) gm = GameManage::instance(world());

    if (gm && playDir) {
        if (Ally) {
            gm->ally.push_back(playDir);
            // An ally whose body is still on layer 10 is moved to 9 here. It is already in the
            // ally list by then, and changeFaction checks for that, so it is not entered twice.
            if (!Joueur) changeFaction(9);
        } else {
            gm->ennemy.push_back(playDir);
        }
    }
    if (boss) {
        if (playDir && playDir->rb2) playDir->rb2->setVelocity({0, -200});
    } else if (Joueur) {
        invoke("init", 0.02f);
    }

    // The list has to be complete before setSpriteColors, which paints only what is in sp.
    // Renderers without the body part tag keep their own colour.
    sp.clear();
    for (auto* r : gameObject().getComponentsInChildren<eng::ShapeRenderer>(true))
        if (r->gameObject().tag == tags::BodyPart) sp.push_back(r);
    setSpriteColors(col);
    hjs.clear();
    for (auto* h : gameObject().getComponentsInChildren<eng::HingeJoint2D>(true)) hjs.push_back(h);
}

void UnitLife::init() {
    if (!IninityHP) MaxHp = MAXHPt;
}

void UnitLife::ApplyDamage(float d) {
    // A corpse is never healed: a later RemoveStun would otherwise bring it back.
    if (d < 0 && (InstantDeath || MaxHp <= 0)) return;
    // Once the end screen is on its way the player has no controls: what is still loose in the level
    // (lava, a late blow, a thrown prop) must not take the cleared level away.
    if (d > 0 && Ally && gm && gm->cleared) return;
    // Noted before the life is lowered, so the killing blow counts and blows on a corpse do not.
    if (d > 0 && MaxHp > 0) noteBlow();
    // With DamageRes 2, a damage of 30 takes 15 life. Healing is divided the same way, then capped
    // at the full life by the next line.
    MaxHp -= d / DamageRes;
    MaxHp = std::min(MaxHp, MAXHPt);
    if (ComboWindow* combo = world().service<ComboWindow>(); combo && d > 0) {
        if (!Joueur && (!ANTI_Stun || boss)) combo->enemyHurt(d);
        if (Joueur) combo->playerHurt();
    }
    if (!ANTI_Stun) flash(d);
    if (MaxHp > 0) {
        if (healthBar) healthBar->SetHealthBar();
        return;
    }
    if (InstantDeath) return;

    // Set before the death steps, so further damage returns above and they run only once.
    InstantDeath = true;
    StunActivate(0.5f);
    removeMask();
    // Needed besides the stun: a fighter already stunned takes the branch of StunActivate that
    // leaves the scripts alone. The death script is enabled after this, so it ends up on even if
    // it is in the same list.
    setScriptsEnabled(false);
    if (deathScript) deathScript->setEnabled(true);
    // Leaves both side layers, 9 and 10. changeFaction refuses a fighter without life, so it
    // cannot put the corpse back on one.
    for (auto* b : allBodies()) b->gameObject().setLayer(1);
    if (Joueur) playerDeath();
    leaveRegistries();
    // removeMask only disables the renderers, so the first one's colour can still be read to tint
    // the corpse.
    if (!mask.empty() && mask[0]) setSpriteColors(mask[0]->color);
}

void UnitLife::noteBlow() {
    // A blow without a known striker is not counted for anyone.
    eng::GameObject* by = currentStriker(world());
    if (!by) return;
    for (auto& [striker, n] : blowsBy_)
        if (striker.get() == by) {
            ++n;
            return;
        }
    blowsBy_.emplace_back(by, 1);
}

int UnitLife::blowsFrom(const eng::GameObject& striker) const {
    for (const auto& [by, n] : blowsBy_)
        if (by.get() == &striker) return n;
    return 0;
}

void UnitLife::playerDeath() {
    eng::log::info("player knocked out");
    GameInstance* gi = GameInstance::instance(world());
    if (gi) {
        // Both values are set before saving, so the saved game already holds them.
        gi->energy = 0;
        gi->vie = 50;
        gi->saveJeux();
    }
    invoke("soundDeath", 0.2f);
}

void UnitLife::leaveRegistries() {
    if (!gm || !playDir) return;
    PlayerDirection* me = playDir.get();
    auto holds = [me](const eng::Ref<PlayerDirection>& r) { return r.get() == me; };
    std::erase_if(gm->ally, holds);
    // A grabbed or thrown enemy stays counted while on the player's side (the kick boots), so it may
    // be in both lists: it leaves both, or the exit would wait for a corpse for ever.
    const size_t before = gm->ennemy.size();
    std::erase_if(gm->ennemy, holds);
    // Only the removal that empties the enemy list is the last enemy's death.
    if (!gm->ennemy.empty() || gm->ennemy.size() == before) return;
    if (camData) {
        // The camera rushes to the last enemy's fall, then goes back to the player.
        camData->speedCam2 *= 400;
        if (me->tete) camData->Joueur = &me->tete->gameObject();
        camData->followPlayerType = false;
        camData->invoke("followPlayerAgain", 5);
    }
    world().state<PlayState>().endLevel = true;
}

void UnitLife::flash(float d) {
    // The flash lasts d / 25 seconds within limits: 8 damage gives 0.32 s, 2 gives 0.2 s and 50
    // gives 0.4 s. Healing is negative and so gets the shortest.
    invoke("deflash", std::clamp(d / 25, 0.2f, 0.4f));
    if (d > 0) {
        setSpriteColors({1, 0, 0, 1});
        return;
    }
    // Healing shows only on the parts that wear the base colour (not on a flash or a corpse tint).
    for (auto& r : sp) {
        if (!r) continue;
        eng::Color c = r->color;
        // Squared distance between the two colours. One channel off by 0.001 already gives
        // 0.000001, far above the limit, so only a practically exact match turns green.
        float diff = (c.r - col.r) * (c.r - col.r) + (c.g - col.g) * (c.g - col.g) + (c.b - col.b) * (c.b - col.b) +
                     (c.a - col.a) * (c.a - col.a);
        if (diff < 1e-10f) r->color = {0.5f, 1, 0.5f, 1};
    }
}

void UnitLife::deflash() {
    // A flash from the killing blow is still pending at death; without this check it would paint
    // over the corpse tint.
    if (MaxHp > 0) setSpriteColors(col);
}

void UnitLife::setSpriteColors(eng::Color c) {
    for (auto& r : sp)
        if (r) r->color = c;
}

void UnitLife::sendSpritesBehind() {
    for (auto& r : sp)
        if (r) r->sortingOrder = -10;
}

void UnitLife::StunActivate(float a) {
    // Immunity holds only down to zero life; below it, the stun that belongs to death goes
    // through.
    if (ANTI_Stun && MaxHp >= 0) return;
    if (a > 0 && !stun) {
        setScriptsEnabled(false);
        if (playDir) {
            if (!Joueur) playDir->accel = 0.4f;
            playDir->direction = {};
        }
        stunDuration = a / 1.7f;
        // An amount of 1.7 at resistance 1 lasts one second, at resistance 2 half a second. Below
        // zero life no end is scheduled; at exactly zero it is, but RemoveStun then does nothing.
        if (MaxHp >= 0) invoke("RemoveStun", stunDuration / stunRes);
        stun = true;
        if (Joueur) world().time.setTimeScale(0.5f);
    } else if (stun) {
        // A new stun replaces the time left instead of adding to it. Each repeat raises the
        // resistance by half, so repeated amounts of 1.7 from resistance 1 last 1 s, then 0.67 s,
        // then 0.44 s, each counted from its own hit.
        cancelInvoke("RemoveStun");
        invoke("RemoveStun", (a / 1.7f) / stunRes);
        stunRes *= 1.5f;
    }
}

void UnitLife::RemoveStun() {
    if (!(MaxHp > 0 && stun)) return;
    setScriptsEnabled(true);
    stun = false;
    if (selfDam) selfDam->setActive(false);
    // The resistance built up by repeated hits lasts only as long as the stun itself.
    stunRes = stunResDef;
}

void UnitLife::setScriptsEnabled(bool on) {
    for (auto& s : scriptRemove)
        if (s) s->setEnabled(on);
}

void UnitLife::changeFaction(int n) {
    if (MaxHp <= 0 || !playDir) return;
    PlayerDirection& pd = *playDir;
    // The body's layer, not the Ally flag, tells which side it is on now. Asking for the side it
    // already has leaves the lists and the flag untouched.
    const int side = pd.rb ? pd.rb->gameObject().layer() : -1;
    PlayerDirection* me = playDir.get();
    auto holds = [me](const eng::Ref<PlayerDirection>& r) { return r.get() == me; };
    if (n == 10 && side == 9) {
        if (selfDam) selfDam->setActive(false);
        Ally = false;
        if (gm) {
            if (std::none_of(gm->ennemy.begin(), gm->ennemy.end(), holds)) gm->ennemy.push_back(playDir);
            std::erase_if(gm->ally, holds);
        }
    } else if (n == 9 && side == 10) {
        Ally = true;
        if (gm) {
            std::erase_if(gm->ennemy, holds);
            if (std::none_of(gm->ally.begin(), gm->ally.end(), holds)) gm->ally.push_back(playDir);
        }
    }
    for (auto* b : pd.bodies())
        if (b) b->gameObject().setLayer(n);
}

void UnitLife::ActiveSelfDam() {
    if (selfDam) selfDam->setActive(true);
}

std::vector<eng::Rigidbody2D*> UnitLife::allBodies() const {
    return gameObject().getComponentsInChildren<eng::Rigidbody2D>(true);
}

void UnitLife::BiggerReverseTimer() {
    if (bigTransfor) return;
    invoke("BiggerReverse", 10);
    invoke("bigTrans", 1);
    bigTransfor = true;
    for (auto* b : allBodies()) b->transform().setLocalScale(b->transform().localScale() * 1.5f);
    // Twice the resistance halves damage and healing alike.
    DamageRes *= 2;
}

// Divides by the same factors instead of restoring stored values, so one call undoes exactly one
// enlargement.
void UnitLife::BiggerReverse() {
    for (auto* b : allBodies()) b->transform().setLocalScale(b->transform().localScale() / 1.5f);
    DamageRes /= 2;
}

void UnitLife::DesRigid() {
    for (auto* b : allBodies()) b->setSimulated(false);
}

// Speed is cleared once, while rotation stays frozen until ParalyseReverse 1.5 s later.
void UnitLife::ParalyseReverseTimer() {
    invoke("ParalyseReverse", 1.5f);
    for (auto* b : allBodies()) {
        b->setVelocity({});
        b->setConstraints(b->constraints() | eng::FreezeRotation);
    }
}

void UnitLife::ParalyseReverse() {
    for (auto* b : allBodies()) b->setConstraints(eng::FreezeNone);
}

void UnitLife::ToxicState() {
    if (toxic) return;
    // One draw for the whole body, so all parts grow by the same factor and keep their
    // proportions.
    float k = world().random.range(1.0f, 2.0f);
    for (auto* b : allBodies())
        if (b->gameObject().tag == tags::BodyPart) {
            eng::Vec2 s = b->transform().localScale();
            b->transform().setLocalScale({s.x * k, s.y * k});
        }
    if (playDir) {
        if (playDir->corpsScript1) playDir->corpsScript1->setEnabled(false);
        if (playDir->corpsScript2) playDir->corpsScript2->setEnabled(false);
        playDir->BrasType = 1;
    }
    toxic = true;
}

void UnitLife::removeMask() {
    for (auto& m : mask)
        if (m) m->setEnabled(false);
}

void UnitLife::soundDeath() {
    // Fades with the square of the distance: at 45 units it is 1 - 2025 / 2500 = 0.19, and from 50
    // on nothing is heard. Closer than about 39 units the cap of 0.4 applies.
    float volume = 1 - cameraDistance2() / 2500;
    playFrom(deathSound, std::min(volume, 0.4f));
}

void UnitLife::playFrom(const eng::Asset<ListSounds>& bag, float volume) {
    // Checked before the pick, so a call that stays silent does not use the world's random
    // numbers.
    if (!source || !source->effectsOn() || !bag || volume <= 0.01f) return;
    if (const eng::AudioClip* clip = bag->pick(world().random)) source->playOneShot(*clip, std::min(volume, 1.0f));
}

float UnitLife::cameraDistance2() const {
    eng::Camera* cam = eng::Camera::main(world());
    // Zero reads as right at the camera, so without a camera or body the death sound plays at its
    // cap instead of being lost.
    if (!cam || !playDir || !playDir->rb) return 0;
    return (playDir->rb->position() - cam->transform().position()).sqrMagnitude();
}

void UnitLife::damEvent() { eng::log::info(gameObject().name, " took damage, life ", MaxHp); }

}  // namespace knockabout
