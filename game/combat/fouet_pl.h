#pragma once
// The player's whip (power 9): at rest its rope hangs from hand 1 and sways; a lash draws the arm
// back, then swings the hand along its curve while the rope is drawn as a fixed bent shape about
// eleven units long. The striking tip, a body of its own, rides between the rope's fifth and sixth
// points; fighters it touches are hurt, stunned and flung with the tip's speed. Weapons do not stop
// it. It leaves the Combat flag alone.
#include "engine/core/curves.h"
#include "engine/render/shapes.h"
#include "game/combat/attack_class.h"
#include "game/combat/rope.h"

namespace knockabout {

class fouetPl : public PlayerWeapon {
public:
    static void describe(eng::Describe<fouetPl>& d);
    fouetPl();

    eng::Ref<eng::Rigidbody2D> rb;  ///< the tip
    eng::Ref<eng::LineRenderer> whip;
    eng::Ref<jiggletesst> fouet;
    eng::Color TrailColor;
    eng::AnimationCurve curves;
    float rotPower = 0;
    float curveValue = 0;
    float defLenght = -2.59f;
    /// The drawn rope's size: 1 draws it eleven units long; templates scale it to their fighters.
    float ropeScale = 1;
    eng::Vec2 pos;  ///< the tip's position a step ago
    bool sound = false;

    /// The drawn rope has this many points.
    static constexpr int ropePoints = 7;
    static constexpr float stamina = 0.2f;

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void weaponInit() override;
    void weaponRemove() override;
    void PunchSound() {}

    void awake() override { curves.sort(); }
    /// The rope's points for a hand at `hand` whose right axis is `right`, swinging with `sense` (−60
    /// for an aim to the right, 60 otherwise).
    static std::array<eng::Vec2, ropePoints> ropeShape(eng::Vec2 hand, eng::Vec2 right, float sense,
                                                       float scale = 1);
    /// A sideways aim is tilted 45° down.
    static eng::Vec2 tiltAim(eng::Vec2 aim);

protected:
    void begin() override;
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void strikeEnd() override;
    void resolveContact() override;
    void resolveObject() override;
    void giveBack(bool byStun) override;

private:
    void ropeColour(eng::Color c);
    eng::Vec2 moved_;  ///< the tip's displacement over the last step
};

}  // namespace knockabout
