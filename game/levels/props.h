#pragma once
// The level objects that react to fighters: platforms that move or vanish at the player's touch, the
// barrier marker, lava, the turning spike, the follower of the player's x, the energy box that drops
// the nearest barrier when struck, and the prop (destObject) that a blow turns into a projectile of
// the striker's side.
//
// Layers: 8 loose props, 9 player-side bodies, 10 enemy bodies, 11 player attacks, 12 enemy attacks.
// Contacts arrive after the physics step, so these handlers may change body types and destroy objects.
#include "engine/assets/assets.h"
#include "engine/core/curves.h"
#include "engine/core/object.h"

namespace eng {
class AudioSource;
class BoxCollider2D;
class Collider2D;
class Rigidbody2D;
class ShapeRenderer;
}  // namespace eng

namespace knockabout {

class Cam;
class UnitLife;
struct ListSounds;

/// Starts moving along its own down axis (its right axis turned −90°) at the player's first touch and
/// stops for good on anything tagged ground. Off until touched; its body is frozen until then.
class movingPlatform : public eng::Component {
public:
    static void describe(eng::Describe<movingPlatform>& d);
    bool start = false;
    eng::Ref<eng::Rigidbody2D> rb;
    float speed = 0;

    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision& c) override;
};

/// Gone at the player's touch.
class DisapearPlatform : public eng::Component {
public:
    static void describe(eng::Describe<DisapearPlatform>&) {}
    void onCollisionEnter(const eng::Collision& c) override;
};

/// Marks a barrier that an energy box removes.
class platformShot : public eng::Component {
public:
    static void describe(eng::Describe<platformShot>&) {}
};

/// A trigger: each fighter body part entering it takes 10 damage for its fighter and throws the
/// fighter's centre body at a random velocity of up to 50.
class lava : public eng::Component {
public:
    static void describe(eng::Describe<lava>&) {}
    static constexpr float damage = 10;
    static constexpr float knock = 50;
    void onTriggerEnter(eng::Collider2D& other) override;
};

/// Turns about z at speedRot degrees per second (a kinematic body spins, so contacts see the motion).
class rotateSpyke : public eng::Component {
public:
    static void describe(eng::Describe<rotateSpyke>& d);
    float speedRot = 0;
    void awake() override;
    void fixedUpdate() override;

private:
    eng::Ref<eng::Rigidbody2D> rb_;
};

/// Once the player enters its trigger bx, follows the player's x (keeping its own y); stops when the
/// player is gone.
class FollowXPos : public eng::Component {
public:
    static void describe(eng::Describe<FollowXPos>& d);
    eng::Ref<eng::GameObject> target;
    eng::Ref<eng::BoxCollider2D> bx;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;
};

/// A pulsing box: a player-side weapon strike switches off the nearest barrier (platformShot), plays
/// the detached Effect and switches the box off. Without a barrier in the scene the strike still
/// plays the effect and switches the box off.
class EnergyCaisse : public eng::Component {
public:
    static void describe(eng::Describe<EnergyCaisse>& d);
    eng::Ref<eng::GameObject> barrier;
    eng::Ref<eng::GameObject> part;
    eng::Ref<eng::GameObject> Effect;
    eng::Ref<eng::ShapeRenderer> sp;
    float sign = 0;
    float intensity = 0;
    float speed = 0;
    eng::AnimationCurve curve;

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onCollisionEnter(const eng::Collision& c) override;
    void TouchWeakPoint();
};

/// A prop a blow turns into a projectile of the striker's side (layeur 9 or 10). Two steps after the
/// strike it hurts the first fighter of the other side it hits and breaks: against the player's side
/// the damage grows with the squared speed (1 to 5) and so does the stun (2 to 6, only above 5); against
/// enemies it deals half its damage and a stun of 3. Left slower than 1 for more than 50 steps in all it
/// breaks by itself; it switches off when its destruction effect has switched itself off.
class destObject : public eng::Component {
public:
    static void describe(eng::Describe<destObject>& d);

    bool Attacked = false;
    int timeDestroy = 0;
    int timeImmobile = 0;
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<eng::ShapeRenderer> sp;
    eng::Ref<eng::ShapeRenderer> spTeam;
    eng::Ref<eng::Collider2D> cl;
    eng::Ref<eng::GameObject> effectDestroy;
    eng::Ref<eng::Rigidbody2D> knockBody;
    eng::Ref<UnitLife> objectInfo;
    int layeur = 0;
    bool DestroyFunc = false;
    float dam = 10;
    bool Stun = true;
    eng::Ref<eng::AudioSource> source;
    eng::Ref<Cam> camData;
    eng::Asset<ListSounds> soundCollision;
    eng::Asset<ListSounds> soundExplosion;
    eng::Asset<ListSounds> soundHitWeapon;
    bool SoundEn = true;

    /// Steps a struck prop stays live; hits count from two steps after the strike.
    static constexpr int liveSteps = 700;
    static constexpr int armedBelow = 698;
    static constexpr int immobileSteps = 50;

    void awake() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onCollisionEnter(const eng::Collision& c) override;

    void Destroy();
    void SoundEnabled() { SoundEn = true; }

private:
    void strike(int layer);
    void hit(const eng::Collision& c);
    void takeHit(UnitLife& life, eng::Rigidbody2D* body, eng::Vec2 v);
    /// 1 − d² / range with d the prop's distance to the camera in x and y.
    float nearness(float range) const;
    void play(const eng::Asset<ListSounds>& bag, float volume);
};

}  // namespace knockabout
