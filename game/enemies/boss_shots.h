#pragma once
// The bosses' shots. Neither resolves a hit: each fired projectile carries its own contact component.
// `doubleShotBoss` floats the boss up, holds both hands (and their blades) along the aim under warnings
// and target marks, then fires one projectile from each hand and recoils; `BossShot` floats the boss
// while a warning shows, then fires one projectile from the head along the aim. Both fire the first
// inactive entries of their pools, on the side's attack layer (hand 1's layer + 2).
#include <vector>

#include "engine/render/particles.h"
#include "engine/render/shapes.h"
#include "game/combat/launch_pool.h"
#include "game/enemies/enemy_attack.h"

namespace knockabout {

class doubleShotBoss : public StepAttack {
public:
    static void describe(eng::Describe<doubleShotBoss>& d);
    doubleShotBoss();
    /// Hands and blades drag while they aim.
    static constexpr float kAimDrag = 4;
    static constexpr float kLift = 60;
    static constexpr float kHandLift = 30.000002f;

    std::vector<eng::Ref<eng::Rigidbody2D>> arme;
    eng::Color TrailColor{1, 0.3f, 0.2f, 1};
    std::vector<eng::Ref<eng::ShapeRenderer>> spriteArme;
    std::vector<eng::Ref<eng::ParticleSystem>> PrepShot;
    std::vector<eng::Ref<eng::ShapeRenderer>> target;
    LaunchPool Projectile;
    float DefaultDrag = 0;
    float DefaultDrag2 = 0;

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void contactObject(eng::Rigidbody2D&) override { hittobj = true; }
    /// Reached by name; no game code calls it.
    void comboShot();
    void onDestroy() override;

protected:
    void init() override;
    void begin() override;
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void resolveObject() override { hittobj = false; }
    /// The end is the data's RecoveryTime, a step count from the start, and never before the shot.
    int endStep() const override;
    void giveBack(bool byStun) override;

private:
    void hold(bool bothBlades);
    void marks(bool on);
    void drags(float hands, float blades);
    void fire();
};

class BossShot : public EnemyMove {
public:
    static void describe(eng::Describe<BossShot>& d);
    BossShot();

    std::vector<eng::Asset<SoundClip>> punch;  ///< hit clips
    LaunchPool Projectile;
    eng::Ref<eng::GameObject> PrepShot;

    void contactEnnemy(UnitLife*, eng::Rigidbody2D&) override {}
    void contactObject(eng::Rigidbody2D&) override {}
    /// Plays one clip of `punch`; no game code calls it.
    void PunchSound();
    void onDestroy() override;

protected:
    void init() override;
    void begin() override;
    void windUp() override;
    void afterMotion() override;
    int endStep() const override;
    void giveBack(bool byStun) override;
};

}  // namespace knockabout
