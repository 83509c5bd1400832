#pragma once
// The kick boots (`Hit_one1`): a flying two-foot kick. The body leans back, then both feet are driven
// along the aim while the body goes limp; a contact ends the kick in the next step. Released, the
// kick strikes and bounces off; held, the body stays limp and carries what the feet struck (an enemy
// or a loose object) at the boot tip, and throws it when the button is let go.
// `rebonSc` sits on the boots' hit boxes: the first ground contact of a kick bounces the dash off it.
// `Hit_one2` (hit_one2.h) is their twin; it changes only what `Tuning` and the hooks below hold.
#include <vector>

#include "engine/physics/physics.h"
#include "game/combat/attack_class.h"

namespace knockabout {

class Hit_one1 : public PlayerWeapon {
public:
    static void describe(eng::Describe<Hit_one1>& d);
    Hit_one1();

    float angle = 0;
    float dashPowerAdd = 0;
    float ration = 1;
    float test1 = 1;
    float test4 = 1;
    float val = 0;
    bool ragdoll = false;
    bool end = false;
    bool GrabEnnemy = false;
    bool GrabObject = false;
    float autoKnockback = 0;
    // Written by the ground bounce; Bounce is cleared at each kick so that every kick bounces once.
    bool Bounce = false;
    bool bounceTap = false;
    int bounceTime = 0;
    std::vector<eng::Ref<eng::GameObject>> Hitbox;
    std::vector<eng::Ref<eng::GameObject>> partTrail;
    std::vector<eng::Ref<eng::GameObject>> piedSkin;

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void contactObject(eng::Rigidbody2D& body) override;
    void weaponInit() override;
    void weaponRemove() override;

    /// The step at which the dash ends: the data's AttackTime scaled by test4, truncated.
    int endStep() const override;
    /// The ground bounce: restarts the dash along the aim reflected on `normal`, once per kick.
    void bounce(eng::Vec2 normal);

protected:
    void init() override;
    void begin() override;
    void hitboxOn() override { hitthings = false; }
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void strikeEnd() override;
    void recovering() override;
    bool holds() const override { return ragdoll; }
    bool mustAbort() const override;
    void resolveObject() override {}
    void giveBack(bool byStun) override;
    void setHitbox(bool on) override;

    /// The values the twin changes; these are the boots' own.
    struct Tuning {
        float kickCost = 0.15f;   ///< stamina of each kick, without a floor
        bool startSound = true;   ///< the kick sound at the start
        bool samplesHold = true;  ///< the hold follows the attack button every step
        float aimSteer = 0.5f;    ///< share of the live aim in the feet's dash
        int endLock = 20;         ///< walking lock at the end of a held kick
        int limpLock = 20;        ///< walking lock in the limp hold and after an abort
        float grabStun = 5;       ///< stun of a grabbed enemy
        float tipReach = 10;      ///< the load sits this many tip offsets beyond foot 1
        bool freeOnWake = true;   ///< a carried enemy whose stun ends breaks free
    };
    Tuning tuning;

    /// At the start: a kick along the run is a running kick.
    virtual void runningKick();
    /// Scale of the backward pull on the hands during the dash.
    virtual float handForceScale() const { return 1; }
    virtual void blowSound();
    virtual eng::Color particleColor(const UnitLife& v) const;
    /// The end of a kick that landed (nothing lands on a stunned wielder); `fighterStruck` tells a hit.
    virtual void kickLanded(bool /*fighterStruck*/) {}
    /// The object whose offset from foot 1 points to the boot tip.
    virtual eng::GameObject* tipMarker() const;
    /// An abort lets a carried enemy go.
    virtual void letGoOnAbort() { releaseEnemy(); }
    void releaseEnemy();
    /// The struck fighter is still a live target (it may have been destroyed).
    UnitLife* victim() const;

private:
    /// Past the dash: contacts no longer land.
    bool dashOver() const { return end || phaseOver_; }
    eng::Vec2 bootTip() const;
    void swing();
    void carry();
    void feetTakeTorsoRotation();
    void carryEnemy();
    void carryObject();
    /// The end-of-kick blocks: the body, a struck object, a struck fighter (true when one was struck).
    void endPose();
    void landOnObject();
    bool landOnFighter();
    /// The carried object is a loose object again; `push` recoils the body off it.
    void dropObject(bool push);
    void recoil(float speed);
    bool phaseOver_ = false;
};

class rebonSc : public eng::Component {
public:
    static void describe(eng::Describe<rebonSc>& d);
    eng::Ref<Hit_one1> kickData;
    void onCollisionEnter(const eng::Collision& c) override;
};

}  // namespace knockabout
