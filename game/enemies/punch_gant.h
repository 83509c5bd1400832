#pragma once
// `PunchGant`, an enemy's gauntlet punch: the arm draws back, then the gauntlet is pushed along the
// aim while the fighter glides after it, and the struck fighter is thrown by the gauntlet's speed. It
// is built on the lunge: an `invincible` one is never broken by a stun and keeps its hit box live once
// it has been used. A gauntlet that meets a weapon changes nothing: the punch goes on.
#include "game/enemies/slices.h"

namespace knockabout {

class PunchGant : public slice2 {
public:
    static void describe(eng::Describe<PunchGant>& d);

    eng::Ref<eng::Rigidbody2D> rb;     ///< the gauntlet
    eng::Ref<eng::GameObject> Trail;  ///< the gauntlet's trail

protected:
    void init() override;
    void begin() override;
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void resolveContact() override;
    void giveBack(bool byStun) override;
    eng::GameObject* trailObject() const override { return Trail.get(); }

private:
    void aim();
    void quietSound(size_t i);
};

}  // namespace knockabout
