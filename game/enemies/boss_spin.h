#pragma once
// The spinning boss (`rotBoss`): a blade in each hand, 180 degrees apart, spun like a propeller. A
// spin that hits nothing is followed 6 times in 10 by another in the same sense; otherwise the
// sense flips.
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "engine/render/shapes.h"
#include "game/enemies/enemy_attack.h"

namespace knockabout {

class rotBoss : public EnemyMove {
public:
    static void describe(eng::Describe<rotBoss>& d);
    rotBoss();

    std::vector<eng::Ref<eng::GameObject>> Trail;
    eng::Color TrailColor{1, 1, 1, 1};
    std::vector<eng::Ref<eng::Collider2D>> hitBoxes;  ///< the blades' hit boxes
    std::vector<eng::Ref<eng::Rigidbody2D>> arme;     ///< the blades
    std::vector<eng::Ref<eng::ShapeRenderer>> spriteArme;
    float orient = 0;  ///< spin angle, degrees
    int select = 0;    ///< 0 counter-clockwise, 1 clockwise

    /// Reached by name a moment after a spin that hit nothing: the next spin, unless the boss is
    /// dead, stunned or already busy by then.
    void combo();
    void SliceBody() { SliceBodyv = true; }
    void PunchSound() {}
    void contactObject(eng::Rigidbody2D& body) override;

    /// Chance out of 10 that a spin which hit nothing is chained.
    static constexpr int kChainDraw = 3;  ///< a draw in [0, 10) above this chains
    static constexpr float kChainDelay = 0.05f;

protected:
    void begin() override;
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void strikeEnd() override;
    void giveBack(bool byStun) override;
    void setHitbox(bool on) override;
    void resolveContact() override;
    void resolveObject() override;

private:
    void pose();
    void trails(bool on);
    eng::Rigidbody2D* blade(size_t i) const { return i < arme.size() ? arme[i].get() : nullptr; }
    void flip() { select = select == 0 ? 1 : 0; }
    bool recovered_ = false;  // the ending spin hit something
};

}  // namespace knockabout
