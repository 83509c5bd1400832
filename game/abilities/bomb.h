#pragma once
// Two thrown objects that live in launch pools and go back by deactivating themselves: the timed
// bomb, which explodes a fixed number of steps after each launch through its explosion child and
// returns once that child has switched itself off, and the thought, which hurts a fighter of the
// side opposed to its sender and strengthens one of the sender's side. Any thrower can own them:
// each use starts from a clean state (counters, contact memory, pending calls).
#include "engine/assets/assets.h"
#include "engine/audio/source.h"
#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "engine/render/particles.h"
#include "engine/render/shapes.h"

namespace knockabout {

struct ListSounds;
class UnitLife;
class Cam;

class BombTimer : public eng::Component {
public:
    static void describe(eng::Describe<BombTimer>& d);

    int time = 0;              ///< steps since enabled
    int timeToDesactive = 100;  ///< steps before the explosion
    eng::Ref<eng::GameObject> explosion;
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<eng::ShapeRenderer> sp;
    eng::Ref<eng::Collider2D> cl;
    bool DestroyFunc = false;  ///< exploded
    eng::Ref<eng::AudioSource> source;
    eng::Ref<Cam> camData;
    eng::Asset<ListSounds> soundCollision;
    eng::Asset<ListSounds> soundExplosion;
    eng::Asset<ListSounds> soundHitWeapon;
    bool SoundEn = true;  ///< the hit sound is armed

    /// Explodes (once per launch).
    void Destroy();
    void SoundEnabled() { SoundEn = true; }

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider2D& other) override;

private:
    void play(const eng::Asset<ListSounds>& bag, float volume);
    void hitSound(float volume);
};

class thought : public eng::Component {
public:
    static void describe(eng::Describe<thought>& d);

    eng::Ref<UnitLife> uni;
    eng::Ref<UnitLife> sender;
    eng::Vec2 dir;  ///< its flight: the velocity when enabled, again when it touches
    float timeHitBox = 0.1f;
    eng::Ref<eng::Collider2D> jl;
    eng::Ref<eng::Collider2D> Hitbox;
    std::vector<eng::Ref<eng::ParticleSystem>> partPunch;
    bool Search = false;
    bool TouchPlayer = false;
    float StunTime = 2;
    float Damage = 10;
    eng::Ref<eng::AudioSource> source;
    eng::Ref<Cam> camData;
    eng::Asset<ListSounds> soundCollSol;
    eng::Asset<ListSounds> soundColHit;

    void initHitbox();
    void init();
    void particlePro();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;

private:
    void play(const eng::Asset<ListSounds>& bag);
    void vanish();
    bool enabledOnce_ = false;
};

}  // namespace knockabout
