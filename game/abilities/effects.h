#pragma once
// Small components that time, place, fade or orient effects on templates, and the death effects that
// a fighter's ActiveDeath switches on (listed in its `effect`).
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "engine/render/particles.h"
#include "engine/render/shapes.h"

namespace knockabout {

class UnitLife;
class PlayerDirection;
class GameManage;

/// A ground-impact effect: landing on ground flatter than 50 degrees places and shows `elec` at the
/// contact, turned to the ground; a stunned fighter's effect goes out at once.
class effectOnHitGround : public eng::Component {
public:
    static void describe(eng::Describe<effectOnHitGround>& d);
    eng::Ref<UnitLife> charac;
    eng::Ref<eng::GameObject> elec;

    void onCollisionEnter(const eng::Collision& c) override;
    void fixedUpdate() override;
};

/// Fades every sprite of its object by the camera's squared distance: in as the camera comes near,
/// or out with `desapearNear`.
class AppearSprite : public eng::Component {
public:
    static void describe(eng::Describe<AppearSprite>& d);
    eng::Ref<GameManage> gm;
    eng::Ref<eng::GameObject> cible;
    std::vector<eng::Ref<eng::ShapeRenderer>> sp;
    float dist = 0;
    float MAX_DISTANCE = 100;  ///< compared with the squared distance
    bool act = false;
    bool desapearNear = false;

    void onEnable() override;
    void init();
    void fixedUpdate() override;
};

/// Flips its sprite when the object starts turned by less than 180 degrees.
class rotAuto : public eng::Component {
public:
    static void describe(eng::Describe<rotAuto>& d);
    eng::Ref<eng::ShapeRenderer> sp;
    void start() override;
};

/// Mirrors a skin child to the side the fighter faces.
class adaptPos : public eng::Component {
public:
    static void describe(eng::Describe<adaptPos>& d);
    eng::Ref<PlayerDirection> playDir;
    eng::Ref<eng::GameObject> skin;
    eng::Vec2 pos;

    void start() override;
    void fixedUpdate() override;
};

/// Keeps a round sprite round on a stretched parent (an arm segment).
class adaptRond : public eng::Component {
public:
    static void describe(eng::Describe<adaptRond>& d);
    void start() override;
    void adaptSize();
};

/// Follows an object with a lag, `delay` above it.
class suiveur : public eng::Component {
public:
    static void describe(eng::Describe<suiveur>& d);
    eng::Ref<eng::GameObject> ObjectaSuivre;
    float xpos = 0, ypos = 0, delay = 0, speed = 1;
    void fixedUpdate() override;
};

/// Sets its children free when it first runs.
class unparent : public eng::Component {
public:
    static void describe(eng::Describe<unparent>&) {}
    void start() override;
};

/// A trap that goes off when a player-side body walks into it.
class RedApparition : public eng::Component {
public:
    static void describe(eng::Describe<RedApparition>& d);
    eng::Ref<eng::ShapeRenderer> sp;
    eng::Ref<eng::ParticleSystem> ps;
    eng::Ref<eng::GameObject> exp;
    eng::Ref<eng::Collider2D> bc;
    void onTriggerEnter(eng::Collider2D& other) override;
};

/// A death effect: shows `beforeExplose` on the corpse, and 2 s later sets `effect` off at its torso.
class AfterDeath : public eng::Component {
public:
    static void describe(eng::Describe<AfterDeath>& d);
    eng::Ref<eng::GameObject> effect;
    eng::Ref<UnitLife> perso;
    eng::Ref<eng::GameObject> beforeExplose;

    void start() override;
    void fixedUpdate() override;
    void explos();
};

/// A death effect: `time` seconds after it is first enabled, `effect` is switched to `state`.
class activeAtDeath : public eng::Component {
public:
    static void describe(eng::Describe<activeAtDeath>& d);
    eng::Ref<eng::GameObject> effect;
    bool state = true;
    float time = 0;

    void start() override { invoke("set", time); }
    void set();
};

}  // namespace knockabout
