#pragma once
// The toxic boss's summon (`ToxicNewBoss`): a fighter sent out of the head, a limited number of times.
#include <vector>

#include "engine/assets/assets.h"
#include "game/enemies/toxic_attack.h"

namespace knockabout {

class ToxicNewBoss : public ToxicAttack {
public:
    static void describe(eng::Describe<ToxicNewBoss>& d);
    ToxicNewBoss();

    eng::TemplateRef NewUnit;
    int numShot = 0;  ///< activations left; the last one summons nothing
    eng::Ref<eng::GameObject> eye;
    /// The fighters summoned so far.
    std::vector<eng::Ref<eng::GameObject>> summoned;

protected:
    bool canStart() const override { return numShot > 0; }
    void begin() override;
    void afterMotion() override;
    /// A stun does not break a summon.
    bool mustAbort() const override { return false; }
    void giveBack(bool byStun) override;

private:
    void summon();
    bool done_ = false;
};

}  // namespace knockabout
