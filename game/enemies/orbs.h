#pragma once
// The orb carrier's attacks: `SwordAttackOrb` (the hand drives the blade along the aim),
// `MissilesOrb` (the fighter rises while its orb fires homing `missile`s every 20 steps from a pool)
// and `LaserOrb` (two beams from both hands in opposite directions, fired again 60 % of the times it
// misses). Enemy-only: they do nothing for the player's fighter.
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "engine/render/shapes.h"
#include "game/combat/launch_pool.h"
#include "game/enemies/enemy_attack.h"

namespace knockabout {

class ennemyManag;
class arme;

/// What the three orb attacks share: the blow on a fighter and the parry.
class OrbAttack : public EnemyMove {
public:
    static void describe(eng::Describe<OrbAttack>& d);

protected:
    OrbAttack();
    bool forPlayer() const;
    bool canStart() const override { return !forPlayer(); }
    /// A touched weapon stops the stroke and throws the torso back by `push` along the aim.
    void parry(float push);
    /// The touched body takes the weapon's speed, a whole victim the torso's and a lift.
    void knockBack(UnitLife& victim);
    /// The camera shake and the victim-coloured particle of a stroke's first hit.
    void firstHitFx(UnitLife& victim);
    /// Damage, sound `sound` of the data, and stun.
    void land(UnitLife& victim, int sound);
    eng::Vec2 weaponVelocity() const;
    /// What every end does to the body: the weapon body and hand 1 keep half their speed.
    void slowWeaponAndHand();
};

class SwordAttackOrb : public OrbAttack {
public:
    static void describe(eng::Describe<SwordAttackOrb>& d);
    SwordAttackOrb();

    eng::Ref<eng::ShapeRenderer> sp;
    eng::Ref<eng::GameObject> Trail;

protected:
    void begin() override;
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void resolveContact() override;
    void resolveObject() override {}
    void giveBack(bool byStun) override;
};

class MissilesOrb : public OrbAttack {
public:
    static void describe(eng::Describe<MissilesOrb>& d);
    MissilesOrb();

    eng::Ref<eng::ShapeRenderer> sp;
    eng::Ref<eng::Rigidbody2D> rb;  ///< the orb
    eng::Ref<eng::GameObject> Trail;
    LaunchPool Projectile;
    eng::Ref<eng::GameObject> prepHit;

    void onDestroy() override;

protected:
    void init() override;
    void begin() override;
    void windUp() override { rise(); }
    void strike() override;
    void resolveContact() override;
    void giveBack(bool byStun) override;

private:
    void pointUp();
    void rise();
    void fire();
    bool poolBuilt_ = false;
};

class LaserOrb : public OrbAttack {
public:
    static void describe(eng::Describe<LaserOrb>& d);
    LaserOrb();

    /// The beams' hit boxes (in data `hitBox`, a list here); only the first is ever switched on, as
    /// the shared single `hitBox`.
    std::vector<eng::Ref<eng::Collider2D>> hitBoxes;
    std::vector<eng::Ref<eng::Rigidbody2D>> arme;
    std::vector<eng::Ref<eng::ShapeRenderer>> spriteArme;
    std::vector<eng::Ref<eng::GameObject>> Trail;
    eng::Color TrailColor{1, 0.2f, 0.2f, 1};
    float dist = 1;
    float orient = 0;

    /// Reached by name after a miss: fires again, unless the owner is down by then.
    void combo();
    void contactObject(eng::Rigidbody2D& body) override;

protected:
    void init() override;
    void begin() override;
    void hitboxOn() override;
    void afterMotion() override;
    void strikeEnd() override;
    void resolveContact() override;
    void resolveObject() override;
    void giveBack(bool byStun) override;

    void recovering() override { recovered_ = true; }

private:
    void aim();
    void showTrails(bool on);
    bool recovered_ = false;  ///< the stroke hit and the recovery ran
};

/// A homing body of a MissilesOrb's pool: it steers at the target of its owner's brain, harder the
/// farther it is, within a speed band.
class missile : public eng::Component {
public:
    static void describe(eng::Describe<missile>& d);

    eng::Ref<ennemyManag> Dr;
    eng::Ref<eng::Rigidbody2D> cible;
    eng::Ref<eng::Rigidbody2D> rb;
    float speed = 5;
    float SpeedCap = 100;
    float rapp = 5;

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
};

}  // namespace knockabout
