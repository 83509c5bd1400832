#pragma once
// The two-blade boss's attacks, a blade in each hand: `slice_1_boss`, a lunging slash with one blade
// (the blades take turns), and `fallBoss`, a leap at the target with both blades spread and a slam
// straight down. Both are held in the boss's brain and end by themselves, after a hit's recovery or
// on a stun (the slam only once its leap is over).
#include <vector>

#include "engine/core/curves.h"
#include "engine/render/shapes.h"
#include "game/combat/attack_class.h"

namespace knockabout {

class ennemyManag;

/// What both blade attacks share: the blades (index 0 on hand 1's side), their hit boxes, sprites,
/// trails and wind-up marks, and the clash.
class TwoBladeAttack : public StepAttack {
public:
    template <class T>
    static void describeBlades(eng::Describe<T>& d);

    eng::Color TrailColor{1, 0.3f, 0.2f, 1};  ///< a blade in use
    std::vector<eng::Ref<eng::Collider2D>> hitBoxes;  ///< "hitBox" in data: the blades' hit boxes
    std::vector<eng::Ref<eng::Rigidbody2D>> arme;
    std::vector<eng::Ref<eng::ShapeRenderer>> spriteArme;
    std::vector<eng::Ref<eng::GameObject>> Trail;
    std::vector<eng::Ref<eng::GameObject>> prepHit;

    void PunchSound() {}

protected:
    TwoBladeAttack();
    void init() override;
    /// Clears what an earlier, aborted attack may have left recorded; puts every blade on the attack layer.
    void prepareBlades();
    eng::Rigidbody2D* blade(int i) const;
    void tint(int i, eng::Color c);
    void show(const std::vector<eng::Ref<eng::GameObject>>& list, int i, bool on);
    void enableBox(int i, bool on);
    /// Clip i of DataPunch.sounds by the distance rule; nothing when the list is shorter.
    void sound(int i);
    /// A blade met a weapon: the cut stops and the boss's torso flies back against its aim.
    void clash();
    /// The camera shake and the victim-coloured particle of a blow, for the first one only.
    void firstBlowEffects(const UnitLife& victim);
    void resolveContact() final;
    /// What a blow of the cut does to its victim before the damage.
    virtual void blowPush(UnitLife& victim) = 0;
    /// The clip of DataPunch.sounds played on a hit.
    virtual int hitClip() const = 0;
};

class slice_1_boss : public TwoBladeAttack {
public:
    static void describe(eng::Describe<slice_1_boss>& d);
    slice_1_boss();

    std::vector<eng::Ref<eng::Rigidbody2D>> mains;
    std::vector<eng::Ref<eng::Rigidbody2D>> bras;
    int select = 0;  ///< the blade in use; the first slash takes blade 1
    float curveValue = 0;
    float rotPower = 0;  ///< sweep speed in degrees per second at curve value 1
    eng::AnimationCurve curve;

    void awake() override;
    void onEnable() override;
    void contactObject(eng::Rigidbody2D& body) override;
    void knockbackFunction(float factor);

protected:
    void begin() override;
    void setHitbox(bool on) override;
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void strikeEnd() override;
    void blowPush(UnitLife& victim) override;
    int hitClip() const override { return 1; }
    void resolveObject() override;
    void giveBack(bool byStun) override;

private:
    void readCurve();
    bool hand1Limits_ = true;  ///< hand 1's limits when enabled: a slash of blade 1 leaves them
};

class fallBoss : public TwoBladeAttack {
public:
    static void describe(eng::Describe<fallBoss>& d);
    static constexpr float kLeapSpeed = 20;

    eng::Ref<ennemyManag> enManaj;

    /// The leap's horizontal speed: toward the target, to the right when it stands straight above, and
    /// by the aim when the brain has no target left.
    float leapX() const;

protected:
    void begin() override;
    void setHitbox(bool on) override;
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void strikeEnd() override;
    void recovering() override { recovered_ = true; }
    void blowPush(UnitLife& victim) override;
    int hitClip() const override { return 2; }
    void resolveObject() override;
    void giveBack(bool byStun) override;
    /// The leap itself is never broken by a stun.
    bool mustAbort() const override { return ownerStunned() && time >= data().PrepTime; }

private:
    void spread();
    bool recovered_ = false;
};

}  // namespace knockabout
