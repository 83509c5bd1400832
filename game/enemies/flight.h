#pragma once
// Two short moves of the toxic flyer: `booFly`, a lift into the air (an upward push that brakes the
// run) and a float on its momentum, and `exploseToxic`, a self-destruct: arms spread and legs straight
// through a wind-up, then a blow to whoever its hit box touched, its explosion set off at the torso
// and 200 damage to itself.
#include <vector>

#include "engine/core/object.h"
#include "game/enemies/enemy_attack.h"

namespace knockabout {

/// A move whose touch of a fighter brings its end to the next step, with nothing after the end.
class TouchEndsMove : public EnemyMove {
public:
    TouchEndsMove();
    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void contactObject(eng::Rigidbody2D&) override {}
};

/// A touched fighter only ends the flight, unhurt.
class booFly : public TouchEndsMove {
public:
    static void describe(eng::Describe<booFly>& d);

    /// The two flight effects, shown while it flies.
    std::vector<eng::Ref<eng::GameObject>> particle;

protected:
    void begin() override;
    void windUp() override;
    void giveBack(bool byStun) override;

private:
    void showEffects(bool on);
};

/// A touched fighter makes it blow up in the next step.
class exploseToxic : public TouchEndsMove {
public:
    static void describe(eng::Describe<exploseToxic>& d);

    eng::Ref<eng::GameObject> explos;  ///< set off once, at the torso
    eng::Ref<eng::GameObject> indic;   ///< the warning shown through the wind-up

protected:
    void begin() override;
    void windUp() override;
    void strikeEnd() override;
    void giveBack(bool byStun) override;

private:
    void blast(UnitLife* victim, eng::Rigidbody2D* struck);
};

}  // namespace knockabout
