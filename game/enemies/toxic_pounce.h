#pragma once
// The toxic boss's pounce (`sautToxic`): a leap along a fixed diagonal that lands on what it meets.
#include "game/enemies/toxic_attack.h"

namespace knockabout {

class sautToxic : public ToxicAttack {
public:
    static void describe(eng::Describe<sautToxic>& d);
    sautToxic();
    /// The launch lasts this many flight steps, balance off; the flight goes on free after it.
    static constexpr int kLaunchSteps = 10;
    static constexpr float kFall = 60;

    eng::Ref<eng::GameObject> hitbox;
    float hl = 0;

    void contactSol(eng::Vec2 point, eng::Rigidbody2D* body) override;

protected:
    void begin() override;
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void strikeEnd() override;
    void setHitbox(bool on) override;
    void giveBack(bool byStun) override;

private:
    int flight_ = 0;  ///< flight steps so far
};

}  // namespace knockabout
