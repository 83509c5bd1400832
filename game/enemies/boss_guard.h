#pragma once
// What makes a boss harder than an ordinary enemy besides its attacks, wired to its UnitLife:
// `WeakPoint`, a glowing spot whose touch opens a short full-damage window; `BossAntiStun`, which makes
// the boss stun-immune for a while after each change of its life; `elecActive`, a hazard collider that
// comes alive a second after its object is enabled; `morsure` and `BellyAttack`, plain markers.
//
// Both guards treat a life of 0 as dead, so nothing of them comes back on a corpse.
#include "engine/core/curves.h"
#include "engine/core/object.h"
#include "engine/physics/bodies.h"

namespace eng {
class ShapeRenderer;
}

namespace knockabout {

class UnitLife;
class BossAntiStun;

class WeakPoint : public eng::Component {
public:
    static void describe(eng::Describe<WeakPoint>& d);

    /// Steps of the full-damage window, and what a touch deals.
    static constexpr int kWindow = 30;
    static constexpr float kTouchDamage = 5;
    static constexpr float kTouchStun = 2;
    /// The spot hides this long after a touch, and this long after any other change of life.
    static constexpr float kRearm = 3;
    static constexpr float kRearmAfterLife = 0.5f;

    eng::Ref<UnitLife> charac;
    int time = 0;  ///< steps left in the window
    eng::Ref<eng::GameObject> Effect;
    eng::Ref<eng::ShapeRenderer> sp;
    float sign = 0;
    float speed = 0.02f;  ///< pulse advance per physics step
    float intensity = 0;
    bool Damaged = false;  ///< the full-damage window is open
    eng::AnimationCurve curve;
    float hpMemo = 0;
    eng::Ref<eng::Collider2D> cc;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onCollisionEnter(const eng::Collision& c) override;

    void TouchWeakPoint();
    /// Reached by name: shows the spot again.
    void WeakPointAct();
    /// Whether a body or weapon on `layer` with `tag` counts as a touch: the other side's body parts
    /// and the other side's weapons, so the boss's own limbs and blades never set it off.
    bool counts(const std::string& tag, int layer) const;
    /// The spot can be touched now.
    bool shown() const;

private:
    bool dead() const;
    void show(bool on);
    void closeWindow();
    float resBefore_ = 1;  ///< the boss's damage divisor before the touch, given back at the window's end
};

class BossAntiStun : public eng::Component {
public:
    static void describe(eng::Describe<BossAntiStun>& d);

    /// A change of life makes the boss immune from this long after it...
    static constexpr float kFrom = 1.5f;
    /// ...to this long after it.
    static constexpr float kTo = 4.5f;

    eng::Ref<UnitLife> chara;
    eng::Ref<eng::GameObject> effect;
    bool AngryAntiStun = false;  ///< a guard cycle is pending or running
    float hpAct = 0;
    float hpPast = 0;

    void start() override;
    void fixedUpdate() override;

    void activateAntiStun();
    void AntiStunEffect();
    void RemoveAntiStun();
};

class elecActive : public eng::Component {
public:
    static void describe(eng::Describe<elecActive>& d);
    static constexpr float kDelay = 1;

    eng::Ref<eng::Collider2D> cc;

    void onEnable() override;
    void onDisable() override;
    /// Reached by name: arms the collider.
    void enab();
};

/// Markers that boss templates carry; they do nothing.
class morsure : public eng::Component {
public:
    static void describe(eng::Describe<morsure>&) {}
};
class BellyAttack : public eng::Component {
public:
    static void describe(eng::Describe<BellyAttack>&) {}
};

}  // namespace knockabout
