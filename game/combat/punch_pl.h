#pragma once
// The player's bare-fist punch, the controller's fallback whenever no weapon is equipped: the arms
// cock toward the aim, then hand 1 is driven along it while the hit box is out. The fist carries the
// loose-object tag for the length of the punch.
#include "game/combat/attack_class.h"

namespace knockabout {

class PunchPl : public StepAttack {
public:
    static void describe(eng::Describe<PunchPl>& d);
    PunchPl();

    eng::Ref<eng::GameObject> Hitbox;
    float autoKnockback = 0;  ///< speed of the puncher's own body along the aim when a blow lands
    bool resetHit = false;    ///< contacts are ignored for 0.05 s after a blow
    eng::Vec2 size;

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void contactObject(eng::Rigidbody2D& body) override;

    void resetHitFu() { resetHit = false; }
    /// The hit sound, louder the nearer the camera.
    void PunchSound();

protected:
    void init() override;
    void begin() override;
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void resolveContact() override;
    void resolveObject() override;
    void giveBack(bool byStun) override;
    void setHitbox(bool on) override;

private:
    bool sized_ = false;
};

}  // namespace knockabout
