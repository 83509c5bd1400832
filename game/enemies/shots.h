#pragma once
// The enemies' shots, both on a pool of launched objects that they own: `sliceProj`, a weapon swing
// that throws a shot from the blade every 10 steps of the swing, and `smallShot`, one aimed shot
// after a charge, with a sight and a recoil. The shots do their own hurting and come back to the
// pool by switching themselves off (after a hit, or when their lifetime runs out).
#include "engine/core/curves.h"
#include "engine/render/particles.h"
#include "engine/render/shapes.h"
#include "game/combat/launch_pool.h"
#include "game/enemies/enemy_attack.h"
#include "game/enemies/slices.h"

namespace knockabout {

class ennemyManag;

namespace enemy {
/// Builds a shooter's pool. A model without a lifetime is given one (and the template named in the
/// log): a shot that hits nothing would otherwise never come back.
void buildShotPool(eng::World& w, LaunchPool& pool, const eng::GameObject& owner);
/// The layer of a launched shot: the hand's layer + 2 (its side's attack layer), or the side's attack
/// layer straight away when the hand is on no side's body layer (a corpse, a carried prop).
int shotLayer(const PlayerDirection& pd, int attackLayer);
/// Launches the first free entry at `pos` turned to `rot`, with `impulse` along its own axes; null
/// with every entry in flight.
eng::Rigidbody2D* launchShot(LaunchPool& pool, int layer, eng::Vec2 pos, float rot, eng::Vec2 impulse);
}  // namespace enemy

class sliceProj : public EnemySlash {
public:
    static void describe(eng::Describe<sliceProj>& d);
    sliceProj();

    eng::Ref<eng::Rigidbody2D> rb;  ///< the weapon body the swing drives
    eng::AnimationCurve curves;     ///< swing strength over the attack, time 0..1
    float curveValue = 0;
    float rotPower = 0;  ///< degrees per second at curve value 1
    eng::Ref<eng::GameObject> Trail;
    LaunchPool Projectile;
    /// Shots launched by this swing (read by tests and the report).
    int launched = 0;

    void awake() override;
    void onDestroy() override;
    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;

protected:
    void init() override;
    void begin() override;
    void hitboxOn() override {}
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void resolveContact() override;
    void resolveObject() override {}
    eng::GameObject* trailObject() const override { return Trail.get(); }

private:
    void readCurve();
    void aim();
    /// Clip i of DataPunch.sounds by the distance rule; nothing when the list is shorter.
    void sound(int i, float max, float range = 1000);
    void launch();
};

class smallShot : public EnemyMove {
public:
    static void describe(eng::Describe<smallShot>& d);
    smallShot();

    LaunchPool Projectile;
    eng::Ref<eng::ParticleSystem> PrepShot;  ///< the charge
    eng::Ref<eng::GameObject> target;        ///< the sight
    float DefaultDrag = 0;
    eng::Ref<ennemyManag> ennemyData;
    eng::Ref<eng::GameObject> player;
    int launched = 0;

    void onDestroy() override;
    // The shot does the hurting; what the arm brushes against is nothing to the attack.
    void contactEnnemy(UnitLife*, eng::Rigidbody2D&) override {}
    void contactObject(eng::Rigidbody2D&) override {}

protected:
    void init() override;
    void begin() override;
    void afterMotion() override;
    /// The hold after the shot ends at RecoveryTime, counted from the start like AttackTime.
    int endStep() const override { return data().RecoveryTime; }
    void giveBack(bool byStun) override;

private:
    void showCharge(bool on);
    void fire();
    bool fired_ = false;
};

}  // namespace knockabout
