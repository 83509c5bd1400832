#pragma once
// Small components that sit on a fighter beside its body: un-sticking from the ground, air braking,
// the head's bounce off the ground and the thrown-body hit.
#include <limits>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "engine/render/particles.h"

namespace knockabout {

class UnitLife;

/// Puts a fighter back where it stood a second ago when one of its bodies has sunk into the ground.
class UnStuckPlayer : public eng::Component {
public:
    static void describe(eng::Describe<UnStuckPlayer>& d);

    std::vector<eng::Ref<eng::Rigidbody2D>> rbs;
    /// The last three clean positions of the fighter's body rb, newest first.
    std::vector<eng::Vec2> oldPos;
    eng::Ref<UnitLife> CharStat;
    bool active = false;
    std::vector<eng::Ref<eng::GameObject>> LastPos;

    void start() override;
    void CheckPos();
    void PlayerStuck();
    /// Distance to the ground along a ray of length 100, or infinity.
    float traceRay(eng::Vec2 origin, eng::Vec2 dir) const;
};

/// Brakes a body with air drag.
class stunMove : public eng::Component {
public:
    static void describe(eng::Describe<stunMove>& d) { d.field("rb", &stunMove::rb); }
    eng::Ref<eng::Rigidbody2D> rb;
    void fixedUpdate() override;
};

/// The head bounces back from the ground instead of resting on it.
class HeadAntiStun : public eng::Component {
public:
    static void describe(eng::Describe<HeadAntiStun>& d) { d.field("tete", &HeadAntiStun::tete); }
    eng::Ref<eng::Rigidbody2D> tete;
    void onCollisionEnter(const eng::Collision& c) override;
};

/// On a thrown fighter: hurts the first fighter it hits, or is hurt by the ground it lands on.
class selfDam : public eng::Component {
public:
    static void describe(eng::Describe<selfDam>& d);

    eng::Ref<UnitLife> uni;
    eng::Ref<UnitLife> self;
    eng::Ref<eng::Rigidbody2D> rbCentre;
    eng::Ref<eng::Collider2D> hm;
    std::vector<eng::Ref<eng::ParticleSystem>> partPunch;
    bool Search = false;
    bool TouchPlayer = false;
    /// What the throws did (scenario reports): life the thrown fighter lost landing, and fighters hit.
    float landingDamage = 0;
    int fightersHit = 0;

    void onEnable() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;

private:
    void end();
    void hitParticle(eng::Color c);
};

}  // namespace knockabout
