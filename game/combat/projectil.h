#pragma once
// The guns' pooled bullet: a trigger that hurts the first fighter body it touches (the hit lands in
// the next step), stops on weapons, loose objects and ground, pushes a loose object with its launch
// speed, and goes back to its pool by deactivating itself. The gun arms it (damage, knockback,
// layer, pose, impulse, `dir`); its own impact effect leaves the bullet once, so that it goes on
// playing after the bullet is gone, and is destroyed with it.
#include "engine/assets/assets.h"
#include "engine/audio/source.h"
#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "engine/render/particles.h"

namespace knockabout {

struct ListSounds;
class UnitLife;
class ShotPl;

class projectil : public eng::Component {
public:
    static void describe(eng::Describe<projectil>& d);

    eng::Ref<UnitLife> uni;
    eng::Vec2 dir;
    eng::Ref<eng::Collider2D> jm;
    eng::Ref<eng::ParticleSystem> partPunch;
    bool Search = false;
    bool TouchPlayer = false;
    float StunTime = 2;
    float Damage = 10;
    float knockBack = 0;
    eng::Asset<ListSounds> soundCollSol;
    eng::Asset<ListSounds> soundColHit;
    eng::Ref<eng::AudioSource> source;
    /// The gun that fired it: its hits feed the gun owner's rage.
    eng::Ref<ShotPl> shooter;

    void particlePro();
    void init();

    void awake() override;
    void onEnable() override;
    void start() override { init(); }
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onDestroy() override;

private:
    bool armed() const;
    void stop();
    void playFrom(const eng::Asset<ListSounds>& bag);
};

/// A companion some bullet templates carry; it acts on nothing.
class projJoueur : public eng::Component {
public:
    static void describe(eng::Describe<projJoueur>& d);
    eng::Ref<eng::Component> shot;
    eng::Ref<projectil> bullet;
    float regress = 1.001f;
};

}  // namespace knockabout
