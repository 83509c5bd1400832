#pragma once
// The kicking boss's flying kick (`DashBoss`) with its wall bounce (`RebonBoss`), and the charging
// boss's run (`chargeBoss`).
#include <vector>

#include "engine/core/object.h"
#include "engine/render/particles.h"
#include "game/enemies/enemy_attack.h"

namespace knockabout {

class ennemyManag;

/// Joined feet driven along a fixed upward-forward aim, the torso turned feet first. The first
/// fighter touched ends the kick; it lands at `AttackTime` counted from the set-up (`realTime`), so
/// bounces, which send `time` back into the wind-up, never push the landing later.
class DashBoss : public EnemyMove {
public:
    static void describe(eng::Describe<DashBoss>& d);
    DashBoss();

    int realTime = 0;
    float angle = 0;
    eng::Ref<eng::Rigidbody2D> body, body2;
    float dashPowerAdd = 0;
    std::vector<eng::Ref<eng::ParticleSystem>> partTrail;
    float ration = 1;
    int BounceTime = 0;
    std::vector<eng::Ref<eng::GameObject>> Hitbox;
    bool end = false;
    std::vector<eng::Ref<eng::GameObject>> prepHit;
    eng::Ref<ennemyManag> ctr;

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void contactObject(eng::Rigidbody2D&) override {}
    void timeNorm();

    /// Between the set-up and the landing: the only time a bounce may restart the kick.
    bool kicking() const { return running() && !end && !landed_; }
    /// Sends the kick back into its wind-up toward `target` (RebonBoss).
    void bounce(eng::Vec2 from, eng::Vec2 target);

protected:
    void begin() override;
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void strikeEnd() override;
    int endStep() const override;
    void giveBack(bool byStun) override;
    void setHitbox(bool on) override;
    void resolveAborted(const Pending& p) override;

private:
    /// The blow on the fighter the kick touched, at its landing; false when none was touched.
    bool landBlow();
    void showWarning(bool on);
    void tintFeet(eng::Color c);
    void feetScripts(bool on);
    bool landed_ = false;  // resolved: only the recovery countdown runs now
};

/// On one body of the kicking boss (the chest): a solid touch of ground or a loose object during the
/// kick bounces it toward the brain's target.
class RebonBoss : public eng::Component {
public:
    static void describe(eng::Describe<RebonBoss>& d);
    eng::Ref<DashBoss> kickData;
    eng::Ref<ennemyManag> Dr;
    void onCollisionEnter(const eng::Collision& c) override;
};

/// A hopping wind-up, then a run at the target with retuned legs; the first contact ends the run
/// on the next step. Every ending gives back the leg tuning and top speed found at the set-up.
class chargeBoss : public EnemyMove {
public:
    static void describe(eng::Describe<chargeBoss>& d);

    float angle = 0;  ///< climb of the run, degrees
    eng::Ref<eng::GameObject> Hitbox;
    float autoKnockback = 0;
    eng::Ref<eng::GameObject> prepHit;

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void contactObject(eng::Rigidbody2D& body) override;

protected:
    void begin() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void giveBack(bool byStun) override;
    void setHitbox(bool on) override;
    void resolveObject() override {}

private:
    void tuneLegs(float speed, float ratio);
    struct Saved {
        float multSpeedJambe = 200, multRatioJambe = 1680, maxSpeed = 4;
    };
    Saved saved_;
    bool taken_ = false;
};

}  // namespace knockabout
