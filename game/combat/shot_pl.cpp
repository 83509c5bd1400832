/*
 * Runs a gun's shot through the hooks of its weapon base. The start loads the bullet count and
 * shows the aim, the wind-up and strike steps follow the player's direction, and the end of the
 * strike fires the volley from a pool built when the weapon was set up. Bullets carry the damage
 * figures and a link back to the gun, through which a later hit feeds the rage. Giving back
 * control restores balance, legs and arm limits after a finished or an aborted shot.
 */
#include "game/combat/shot_pl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "game/combat/combat_control.h"
#include "game/combat/projectil.h"
#include "game/combat/sword_family.h"
#include "game/fighters/bars.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void ShotPl::describe(eng::Describe<ShotPl>& d) {
    d.base<PlayerWeapon>()
        .field("staminaCost", &ShotPl::staminaCost)
        .field("resetHit", &ShotPl::resetHit)
        .field("numBullet", &ShotPl::numBullet)
        .field("Projectile", &ShotPl::Projectile)
        .field("Proj", &ShotPl::Proj)
        .field("PrepShot", &ShotPl::PrepShot)
        .field("targetBase", &ShotPl::targetBase)
        .field("rageManag", &ShotPl::rage);
}

ShotPl::ShotPl() {
    rules.setsCombat = false;  // a one-bullet gun leaves the body walking
    // The constructor's combat rule is off because begin sets Combat itself from the bullet count.
    rules.takesArm2 = false;
    rules.recoverAfterMiss = true;
}

void ShotPl::init() {
    if (!rage) rage = world().findObjectOfType<rageManag>();
}

// Notes the contact for the attack's later steps; no damage is dealt here. While resetHit is set,
// contacts are ignored.
void ShotPl::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    if (resetHit) return;
    objectInfo = unit;
    knockBody = &body;
    hitthings = true;
}

void ShotPl::contactObject(eng::Rigidbody2D& body) {
    if (resetHit) return;
    knockBody = &body;
    hittobj = true;
}

void ShotPl::bulletHit() {
    // The bullets land after the shot has ended, so they feed the rage themselves.
    if (!rage) rage = world().findObjectOfType<rageManag>();
    if (rage) rage->Rage += ragePerHit;
}

void ShotPl::weaponInit() {
    if (DataPunch && DataPunch->otherParam < 1)
        eng::log::error(DataPunch.address, ": Punch.otherParam: a gun fires at least one bullet a volley (",
                        DataPunch->otherParam, "); it fires one");
    buildPool(world(), Projectile);
    // Proj runs parallel to Projectile, so one index serves both. An empty pool entry keeps a null
    // here.
    Proj.assign(Projectile.size(), nullptr);
    for (size_t i = 0; i < Projectile.size(); ++i)
        if (Projectile[i]) Proj[i] = Projectile[i]->getComponent<projectil>();
}

void ShotPl::weaponRemove() {
    // A running shot is stopped first, while its bullets still exist; the pool goes after it.
    if (running()) StunInCombat();
    destroyPool(world(), Projectile);
    Proj.clear();
}

void ShotPl::onDestroy() {
    // The pool sits at the scene's root: it goes with the gun however the gun goes.
    destroyPool(world(), Projectile);
}

void ShotPl::showAim(bool on) {
    if (PrepShot) PrepShot->setActive(on);
    if (targetBase) targetBase->setActive(on);
}

void ShotPl::begin() {
    spendFloored(cc.get(), staminaCost);
    hitthings = hittobj = hitArme = false;
    // Reloaded for each shot, because the volley counts it down to 0. With otherParam 3 the gun
    // fires three bullets and sets Combat; with 1 it fires one and leaves Combat off.
    numBullet = std::max(1, data().otherParam);
    PlayerDirection& pm = *playMove;
    pm.Combat = data().otherParam != 1;
    dirHit = pm.direction;
    showAim(true);
}

void ShotPl::aim() {
    PlayerDirection& pm = *playMove;
    // The added 90 makes angle 0 point down: aiming (0, -1) gives 0 and (1, 0) gives 90. A zero
    // direction also gives 90, so the gun then points right.
    const float a = std::atan2(dirHit.y, dirHit.x) * eng::kRad2Deg + 90;
    if (pm.main_1) pm.main_1->moveRotation(a);
    if (pm.bras_1) pm.bras_1->moveRotation(a);
    if (targetBase) targetBase->transform.setRotation(a);
}

void ShotPl::windUp() {
    dirHit = playMove->direction;
    // The shake grows with the step count: at realtime 25 its second argument is 0.2.
    shake(5, float(realtime) / 125);
    aim();
}

void ShotPl::strike() {
    dirHit = playMove->direction;
    aim();
}

void ShotPl::strikeEnd() {
    // Must come before realtime is cleared, since the camera kick is scaled by it.
    volley();
    hitthings = false;
    realtime = 0;
}

void ShotPl::volley() {
    const Punch& p = data();
    PlayerDirection& pm = *playMove;
    if (PrepShot) PrepShot->setActive(false);
    const float aimDeg = std::atan2(dirHit.y, dirHit.x) * eng::kRad2Deg + 90;
    // Bullets go two layers above the hand's: a hand on layer 11 fires on layer 13.
    const int layer = pm.main_1 ? pm.main_1->gameObject().layer() + 2 : attackLayer();
    const eng::Vec2 from = pm.bras_1 ? pm.bras_1->position() : pm.rb->position();
    while (numBullet > 0) {
        const int i = freeEntry(Projectile);
        // With no free entry the volley stops short. The count then stays above 0, so the sound
        // and the recoil below are skipped.
        if (i < 0) break;
        eng::Rigidbody2D& b = *Projectile[size_t(i)];
        projectil* bullet = size_t(i) < Proj.size() ? Proj[size_t(i)].get() : nullptr;
        // Filled in at every launch, as a pooled bullet is used again and the gun's data may have
        // changed since.
        if (bullet) {
            bullet->Damage = p.Damage;
            bullet->StunTime = p.StunTime;
            bullet->knockBack = p.knockbackCenter;
            bullet->shooter = this;
        }
        // Each bullet draws its own angle: aim 90 with SizeMax 10 gives 80 to 100. It starts half
        // a unit out from the arm along that angle.
        const float rot = aimDeg + world().random.range(-p.SizeMax, p.SizeMax);
        launchEntry(b, layer, from + eng::rotate({0, -0.5f}, rot), rot);
        if (targetBase) targetBase->setActive(false);
        b.addForce(eng::rotate({0, -p.DashForce}, rot), true);
        // Kicked back once per bullet: at realtime 30 and a unit aim, three bullets move the
        // camera 0.9 in all.
        if (eng::Camera* cam = eng::Camera::main(world()))
            cam->transform().setPosition(cam->transform().position() - dirHit * (float(realtime) / 100));
        if (bullet) bullet->dir = b.velocity();
        // The last bullet alone brings the sound and the recoil, so the body is thrown back once
        // however many were fired.
        if (--numBullet == 0) {
            if (!p.sounds.empty()) playSound(&p.sounds[0], 0, 0.5f);
            for (eng::Rigidbody2D* part : pm.bodies())
                if (part) part->setVelocity(part->velocity() - dirHit * p.ReculForce);
        }
    }
}

void ShotPl::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    pm.controlBras = true;
    if (pm.mainH_1) pm.mainH_1->setUseLimits(true);
    // After a stun the contact flags are dropped, so hits noted before it are not carried into a
    // later shot.
    if (byStun) {
        hitArme = hitthings = hittobj = false;
    } else {
        // The next shot's shake and camera kick grow from 0 again; an abort leaves the count running.
        pm.control = false;
        realtime = 0;
    }
    balance(pm, true);
    legs(pm, true);
    showAim(false);
}

bool ShotPl::restarts() const { return data().knockbackTouch > 1 && cc && cc->Press; }

// Without a controller stamina is not checked, and a stun is the one cause to abort.
bool ShotPl::mustAbort() const { return ownerStunned() || (cc && cc->stam <= 0); }

}  // namespace knockabout
