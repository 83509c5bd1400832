#pragma once
// The toxic boss: its face (`ToxicBossManag`: eyes that follow the aim, a mouth that jitters while
// idle and opens for a volley or a summon), its ranged attacks (`ToxicProjBoss`, a volley from the
// mouth that grows as the boss loses life; `toxicShot`, a fan of every free projectile; `ToxicNewBoss`,
// a fighter summoned from the head a limited number of times) and its leaps (`ToxicFallBoss`, straight
// up and a slam that bursts two projectiles sideways; `ToxicJump`, a hop and a dive; `sautToxic`, a
// pounce along a fixed diagonal). Every attack ends by itself, after a hit's recovery or on a stun.
#include <vector>

#include "engine/assets/assets.h"
#include "engine/render/shapes.h"
#include "game/combat/launch_pool.h"
#include "game/enemies/enemy_attack.h"

namespace knockabout {

class UnitLife;
class ennemyManag;

/// A marker on the boss's parts; it does nothing.
class toxicStick : public eng::Component {
public:
    static void describe(eng::Describe<toxicStick>&) {}
};

class ToxicBossManag : public eng::Component {
public:
    static void describe(eng::Describe<ToxicBossManag>& d);

    eng::Ref<eng::GameObject> cible;
    std::vector<eng::Ref<eng::GameObject>> eye;
    eng::Ref<UnitLife> unit;
    eng::Ref<ennemyManag> behavior;
    bool init = false;
    eng::Ref<eng::LineRenderer> mouth;
    int pos = 0;
    std::vector<eng::Vec2> open;
    std::vector<eng::Vec2> closed;

    void openMouth();
    void closeMouth();
    /// Reached by name, 1 s after the face is first enabled: the eyes start following the aim.
    void Init();
    /// Full life over current life: 1 at full life, 2 at half; 0 when the boss has no life left or
    /// the ratio is not a number.
    float lifeRatio() const;

    void onEnable() override;
    void fixedUpdate() override;

private:
    bool asked_ = false;
};

/// What the six toxic attacks share: the mouth they open, the stun-free balance toggle of their shots
/// and the blow of a leap that lands on a fighter.
class ToxicAttack : public EnemyMove {
public:
    template <class T>
    static void describeToxic(eng::Describe<T>& d);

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

class ToxicProjBoss : public ToxicAttack {
public:
    static void describe(eng::Describe<ToxicProjBoss>& d);
    ToxicProjBoss();

    LaunchPool Shots;
    int numShot = 0;
    bool Shot = false;
    eng::Ref<eng::GameObject> eye;

    /// Projectiles in a volley at this life ratio (full over current life): 2 down to 2/3 of full life,
    /// 3 down to half, 4 below; 1 when healed above full life or when the ratio is not a number.
    static int volleySize(float ratio);
    void onDestroy() override;

protected:
    void init() override;
    void begin() override;
    void afterMotion() override;
    int endStep() const override;
    void giveBack(bool byStun) override;

private:
    void launch();
};

class toxicShot : public ToxicAttack {
public:
    static void describe(eng::Describe<toxicShot>& d);
    toxicShot();

    LaunchPool Shots;
    eng::Ref<eng::GameObject> indic;

    void onDestroy() override;

protected:
    void init() override;
    void begin() override;
    void afterMotion() override;
    void giveBack(bool byStun) override;

private:
    void fan();
    bool fired_ = false;
};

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

class ToxicFallBoss : public ToxicAttack {
public:
    static void describe(eng::Describe<ToxicFallBoss>& d);
    ToxicFallBoss();

    bool hitSol = false;
    LaunchPool Shots;  ///< the landing burst; entries 0 and 1 are thrown sideways
    eng::Ref<ToxicProjBoss> otherAb;

    void contactObject(eng::Rigidbody2D& body) override;
    void contactSol(eng::Vec2 point, eng::Rigidbody2D* body) override;
    void onDestroy() override;

protected:
    void init() override;
    void begin() override;
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void strikeEnd() override;
    void setHitbox(bool on) override;
    /// The rise is never broken by a stun.
    bool mustAbort() const override { return ownerStunned() && time >= data().PrepTime; }
    void giveBack(bool byStun) override;

private:
    void burst();
};

class ToxicJump : public ToxicAttack {
public:
    static void describe(eng::Describe<ToxicJump>& d);
    ToxicJump();
    /// The crouch lasts this many steps; the jump starts after it.
    static constexpr int kCrouchSteps = 9;

protected:
    void begin() override;
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void strikeEnd() override;
    void recovering() override { recovered_ = true; }
    void giveBack(bool byStun) override;

private:
    bool recovered_ = false;
};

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
