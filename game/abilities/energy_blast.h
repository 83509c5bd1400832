#pragma once
// The energy blast (power 8): a short hop back, the arms cocked toward the aim, one pooled energy
// ball released from hand 1 along the aim, both arms pushed forward, a recovery. The ball flies on
// its own, hurts the first fighter it touches, bursts on fighters, weapons, loose objects and ground,
// and goes back to its pool once its burst effect has switched itself off.
#include "engine/assets/assets.h"
#include "engine/audio/source.h"
#include "engine/physics/bodies.h"
#include "engine/render/particles.h"
#include "engine/render/shapes.h"
#include "game/combat/attack_class.h"
#include "game/combat/combat_control.h"
#include "game/combat/launch_pool.h"

namespace knockabout {

struct ListSounds;

class energyBlast : public PlayerWeapon {
public:
    static void describe(eng::Describe<energyBlast>& d);
    energyBlast();

    static constexpr float staminaCost = 0.3f;

    LaunchPool Projectile;
    eng::Ref<eng::GameObject> main;  ///< hand 1, where balls appear
    eng::Ref<eng::GameObject> blastIndic;
    bool resetHit = false;

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void contactObject(eng::Rigidbody2D& body) override;
    void weaponInit() override;
    void weaponRemove() override;
    void onDestroy() override;

protected:
    void begin() override;
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void afterMotion() override;
    void giveBack(bool byStun) override;

private:
    void release();
};

class blastProj : public eng::Component {
public:
    static void describe(eng::Describe<blastProj>& d);

    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<eng::ShapeRenderer> sp;
    eng::Ref<eng::Collider2D> cl;
    eng::Ref<eng::GameObject> effectDestroy;  ///< must switch itself off when its effect is over
    eng::Ref<UnitLife> objectInfo;
    bool DestroyFunc = false;
    bool touch = false;
    float dam = 10;
    float stun = 2;
    eng::Ref<eng::ParticleSystem> ps;
    eng::Ref<eng::ParticleSystem> psExpl;
    eng::Asset<ListSounds> soundColl;
    eng::Ref<eng::AudioSource> source;
    /// Steps a ball may fly without touching anything before it bursts by itself, so that balls
    /// shot into the sky come back to the pool (0: no limit).
    int flightSteps = 0;

    /// Bursts the ball where it is (once per flight).
    void Destroy();

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;

private:
    int flown_ = 0;
    eng::Vec2 speed_;  ///< the flight velocity, kept for a hit that lands after the burst stopped it
};

}  // namespace knockabout
