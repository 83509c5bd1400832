#pragma once
// What the toxic boss's six attacks share. Every attack ends by itself, after a hit's recovery or on a
// stun.
#include "game/enemies/enemy_attack.h"
#include "game/enemies/toxic_face.h"

namespace knockabout {

class UnitLife;

/// What the six toxic attacks share: the mouth they open, the stun-free balance toggle of their shots
/// and the blow of a leap that lands on a fighter.
class ToxicAttack : public EnemyMove {
public:
    template <class T>
    static void describeToxic(eng::Describe<T>& d) {
        d.template base<EnemyMove>().field("managface", &ToxicAttack::managface);
    }

    eng::Ref<ToxicBossManag> managface;

    /// A touched fighter brings the next shot, fan, summon or landing forward to the next step.
    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void contactObject(eng::Rigidbody2D&) override {}

protected:
    /// Both torso balances off, then the chest's on again.
    void balanceToggle();
    void mouth(bool open);
    /// Damage, stun, a particle in the victim's colour at the struck body and the recovery; `centre`
    /// and `touch` are the velocities given to the victim's centre (when whole) and the struck body.
    void land(UnitLife& victim, eng::Vec2 centre, eng::Vec2 touch);
    /// The common ending: Combat off, both arms and hand-1 limits back, both balances on.
    void release(bool mouthToo);
    /// The fighter last touched (kept apart from ground and objects touched later).
    eng::Ref<eng::Rigidbody2D> fighterBody_;
};

}  // namespace knockabout
