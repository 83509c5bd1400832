#pragma once
// `bombBoss`: the bomb boss's own pieces: every 4 s, once it has lost more than 5 % of its life, it
// throws its bomb along its aim; and it raises a push shield that acts on the other side.
#include "engine/core/object.h"
#include "engine/physics/bodies.h"

namespace knockabout {

class UnitLife;
class StepAttack;

class bombBoss : public eng::Component {
public:
    static void describe(eng::Describe<bombBoss>& d);

    static constexpr float kEvery = 4;          ///< s between bomb throws, and before the first
    static constexpr float kBelowLife = 0.95f;  ///< share of its life under which it throws
    static constexpr float kThrow = 15;         ///< impulse along its aim
    static constexpr int kBombSound = 4, kShieldSound = 5;

    eng::Ref<UnitLife> chara;
    eng::Ref<eng::Rigidbody2D> bombs;
    eng::Ref<eng::GameObject> Shield;
    eng::Ref<eng::PointEffector2D> ae;
    /// The attack whose sounds (entries 4 and 5), source and owner these throws use.
    eng::Ref<StepAttack> scriptPlafonder;
    /// Seconds between two shields, by a repeating call of shieldCreate (0: never raised).
    float shieldEvery = 0;

    void onEnable() override;
    /// Reached by name, repeating: the bomb throw.
    void bombCreate();
    /// Reached by name: the shield.
    void shieldCreate();

private:
    bool dead() const;
    void sound(int i);
    bool started_ = false;
};

}  // namespace knockabout
