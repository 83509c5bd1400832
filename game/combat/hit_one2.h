#pragma once
// The kick boots' twin (`Hit_one2`): every kick grabs what it strikes and the body stays limp with its
// load until an abort; kicks cost no stamina, and hits and running kicks feed the rage gauge. Nothing
// equips it: a scene carries it with its template, names its controller in `cc` and starts it by name.
#include <vector>

#include "game/combat/hit_one1.h"

namespace knockabout {

class rageManag;

class Hit_one2 : public Hit_one1 {
public:
    static void describe(eng::Describe<Hit_one2>& d);
    Hit_one2();

    /// Scale of the hands' pull during the dash.
    float test3 = 1;
    /// Entry 0 marks the boot tip on foot 1 (it rides on the boot sprite).
    std::vector<eng::Ref<eng::GameObject>> boutPiedPos;
    eng::Ref<rageManag> rage;

    /// Reached by name (the playground's button): starts a kick unless one runs.
    void Begin() { setEnabled(true); }

    void awake() override;

protected:
    void begin() override;
    void runningKick() override;
    float handForceScale() const override { return test3; }
    void blowSound() override;
    eng::Color particleColor(const UnitLife& v) const override;
    void kickLanded(bool fighterStruck) override;
    eng::GameObject* tipMarker() const override;
    void letGoOnAbort() override;
};

}  // namespace knockabout
