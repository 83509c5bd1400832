#pragma once
// The enemies' footwork: `roulade` (a leap and a forward roll that strikes what it meets), `esquive`
// (a dodge hop past a far target or back from a near one), `dash` (a hop away from the aim), `Jump`
// (along the fighter's direction; the brain's jump while searching), `FearRun` (flight with the
// hands up; running into a prop or the ground hurts the runner) and the empty `zombieGrab`.
#include <vector>

#include "engine/core/object.h"
#include "game/enemies/enemy_attack.h"

namespace knockabout {

class ennemyManag;

class roulade : public EnemyMove {
public:
    static void describe(eng::Describe<roulade>& d);
    roulade();

    std::vector<eng::Ref<eng::GameObject>> hitbox;    ///< the two hit-box objects
    std::vector<eng::Ref<eng::GameObject>> particle;  ///< effects shown during the roll

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    /// The rolling body bounces off the ground.
    void contactSol(eng::Vec2 point, eng::Rigidbody2D* body) override;

protected:
    void begin() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void recovering() override;
    void setHitbox(bool on) override;
    void giveBack(bool byStun) override;

private:
    void showParticles(bool on);
    void setBodyScripts(bool on);
};

class esquive : public EnemyMove {
public:
    static void describe(eng::Describe<esquive>& d);
    esquive();

    /// The owner's brain, whose target decides between dodging on and dodging back.
    eng::Ref<ennemyManag> ctr;

    void contactEnnemy(UnitLife*, eng::Rigidbody2D&) override {}
    void contactObject(eng::Rigidbody2D&) override {}

protected:
    void begin() override;
    void windUp() override;
    void strike() override;
    void giveBack(bool byStun) override;
};

class dash : public EnemyMove {
public:
    static void describe(eng::Describe<dash>& d);
    dash();

    eng::Vec2 dirsec;  ///< the owner's direction at the start, held during the hop

    void contactEnnemy(UnitLife*, eng::Rigidbody2D&) override {}
    void contactObject(eng::Rigidbody2D&) override {}

protected:
    void begin() override;
    void windUp() override;
    void strike() override;
    void giveBack(bool byStun) override;

private:
    void hold();
    void afterStep();
};

class Jump : public EnemyMove {
public:
    static void describe(eng::Describe<Jump>& d);
    Jump();

    /// Touching a fighter cuts the jump short.
    void contactEnnemy(UnitLife*, eng::Rigidbody2D&) override { endWindUp(); }
    void contactObject(eng::Rigidbody2D&) override {}

protected:
    void begin() override;
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void giveBack(bool byStun) override;
};

class FearRun : public EnemyMove {
public:
    static void describe(eng::Describe<FearRun>& d);
    FearRun();

    float angle = 0;  ///< slope of the run, degrees
    eng::Ref<eng::GameObject> Hitbox;
    /// The tuning found at the start: leg 1's multSpeedJambe and multRatioJambe, and maxSpeed.
    std::vector<float> jambeValue;

    void contactEnnemy(UnitLife*, eng::Rigidbody2D&) override {}
    void contactObject(eng::Rigidbody2D& body) override;
    void contactSol(eng::Vec2 point, eng::Rigidbody2D* body) override;

protected:
    void begin() override;
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void resolveObject() override {}
    void setHitbox(bool on) override;
    void giveBack(bool byStun) override;

private:
    void stumble(eng::Rigidbody2D* body);
    void handsUp();
    void setLegs(float speed, float ratio);
    bool hurtSelf_ = false;
};

/// Carried unchanged by some templates.
class zombieGrab : public eng::Component {
public:
    static void describe(eng::Describe<zombieGrab>&) {}
};

}  // namespace knockabout
