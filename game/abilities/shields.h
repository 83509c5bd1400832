#pragma once
// Defences that enemy templates carry: trigger colliders that answer the player side's attacks
// (layer 11). The rotating shield circles its fighter, bounces a blow back, hides and later flings
// its fighter away from it; the teleporting shield moves its fighter past the point of the blow; the
// illusion shield leaves an illusion copy of its fighter, which vanishes by itself (illusionDisapear).
// Each reacts to one blow at a time: contacts that arrive while it is cooling down are ignored.
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "engine/render/shapes.h"

namespace knockabout {

class UnitLife;

class rotatingShield : public eng::Component {
public:
    static void describe(eng::Describe<rotatingShield>& d);

    eng::Ref<UnitLife> charac;
    float speed = 1;  ///< fling factor
    eng::Ref<eng::ShapeRenderer> sp;
    eng::Ref<eng::Collider2D> cc;
    int disabled = -1;  ///< steps of the countdown after a blow; negative = steady
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Vec2 pos;        ///< offset from the torso per unit of step length (turns every step)
    float rotSpeed = 3;   ///< degrees per step

    void shield(bool on);
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;

private:
    void setAlpha(float a);
};

class teleportShield : public eng::Component {
public:
    static void describe(eng::Describe<teleportShield>& d);

    eng::Ref<UnitLife> charac;
    float speed = 1;  ///< jump factor
    eng::Ref<eng::ShapeRenderer> sp;
    eng::Ref<eng::Collider2D> cc;
    int disabled = -1;

    void shield(bool on);
    /// The way from `start` along `delta` is blocked by ground (a loose object does not block).
    bool traceRay(eng::Vec2 start, eng::Vec2 delta) const;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;
};

class illusionHit : public eng::Component {
public:
    static void describe(eng::Describe<illusionHit>& d);

    eng::TemplateRef instanceCopy;
    eng::Ref<UnitLife> charac;
    eng::Ref<eng::Collider2D> cc;
    int disabled = -1;

    void shield(bool on);
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;
};

/// On the illusion copy: 0.7 s after the copy first runs it turns red and transparent, shows its
/// vanish effect and goes. It leaves the level's registries then, so that it never holds a level open.
class illusionDisapear : public eng::Component {
public:
    static void describe(eng::Describe<illusionDisapear>& d);

    eng::Ref<eng::GameObject> effect;
    eng::Ref<UnitLife> perso;
    std::vector<eng::Ref<eng::GameObject>> desactObj;
    /// How long the vanish effect stays before it goes with the copy (seconds).
    float effectLife = 1;

    void onEnable() override;
    void fixedUpdate() override;
    void explos();

private:
    bool detached_ = false;
};

}  // namespace knockabout
