#pragma once
// The katana (power 11): a quick press gives a plain slash whose spin alternates from one slash to
// the next. Held for more than 30 steps it charges: the enemies within reach are gathered, the blade
// leaves the hand and visits each of them in turn, each then takes full damage and stun, and the
// wielder is carried to where the blade ended. Each slash costs stamina; blows do not refill it.
#include "game/combat/sword_family.h"

namespace knockabout {

class GameManage;

class KatanaPl : public SwordFamily {
public:
    static void describe(eng::Describe<KatanaPl>& d);
    KatanaPl();

    float ord = 1;        ///< spin sense, negated at every slash
    int AttackTime = 0;   ///< this slash's end step (the data's is not used)
    eng::Ref<GameManage> gm;
    std::vector<eng::Ref<PlayerDirection>> ennemy;  ///< targets of a charged slash, the farthest first
    int timePerHit = 5;
    int timeMax = 0;  ///< flight steps left; -1 ends the slash
    eng::Ref<eng::GameObject> spHit;
    eng::Ref<eng::HingeJoint2D> hj;

    /// Targets lie within this squared distance of the wielder's torso.
    static constexpr float reach2 = 450;
    static constexpr float stamina = 0.1f;
    /// The wielder lands this far short of where the blade ended.
    static constexpr float arriveShort = 1.2f;

    void weaponInit() override;
    void weaponRemove() override;
    void desactive() { finish(false); }
    /// Reached by name after a flight: the blade is hinged to the hand again.
    void rejoin();
    /// Gathers the fighters of `registry` within reach of `from`, in registry order, the farthest
    /// swapped to the front.
    static std::vector<eng::Ref<PlayerDirection>> gather(const std::vector<PlayerDirection*>& registry, eng::Vec2 from);

protected:
    bool canStart() const override { return dataOk_; }
    void begin() override;
    void hitboxOn() override;
    void windUp() override { chargeWindUp(); }
    void strike() override;
    int endStep() const override { return timeMax == -1 ? 0 : AttackTime; }
    void strikeEnd() override;
    bool resolvesNow() const override { return !SuperHit; }
    void resolveContact() override;
    void firstBlow(UnitLife& victim, eng::Rigidbody2D& touched) override;
    void giveBack(bool byStun) override;

private:
    std::vector<PlayerDirection*> registry() const;
    void superHit();
    void bladeToHand();
    bool dataOk_ = true;
};

/// The katana template's companion: switched on shortly after the katana is made; does nothing else.
class katanaOrientCont : public eng::Component {
public:
    static void describe(eng::Describe<katanaOrientCont>& d);
    eng::Ref<KatanaPl> att;
    float angle = 0;
    void awake() override { invoke("activate", 0.02f); }
    void activate() { setEnabled(true); }
};

}  // namespace knockabout
