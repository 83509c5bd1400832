#pragma once
// Enemy attacks that reach far and catch: `BrasAlong` stretches both arms along the aim and each hand
// holds the body part it touched (through its `HitBoxGrab`) while the arms shrink back; `spiderGrab`
// throws one hand off its arm on a thread, and `spiderTouch` (on that hand) sticks it to what it meets,
// pulls the owner toward it and reels it back.
#include <vector>

#include "engine/core/object.h"
#include "engine/render/shapes.h"
#include "game/enemies/enemy_attack.h"
#include "game/enemies/spins.h"

namespace knockabout {

class adaptRond;
class spiderTouch;

class BrasAlong : public EnemyMove {
public:
    static void describe(eng::Describe<BrasAlong>& d);
    BrasAlong();

    float along = 0;  ///< stretch added to the arm segments' y scale
    eng::Vec2 size;   ///< hand 1's scale, taken at the first use: the segments' rest scale
    std::vector<eng::Ref<adaptRond>> bout;
    float autoKnockback = 0;
    bool grab_Main1 = false, grab_Main2 = false;
    eng::Ref<eng::Rigidbody2D> Grab1, Grab2;
    /// The two hand hit boxes (entry 0 on hand 1), each with a HitBoxGrab.
    std::vector<eng::Ref<eng::GameObject>> hitbox;

    // Its contacts come through HitBoxGrab only.
    void contactEnnemy(UnitLife*, eng::Rigidbody2D&) override {}
    void contactObject(eng::Rigidbody2D&) override {}

protected:
    void init() override;
    void begin() override;
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void strikeEnd() override;
    void recovering() override;
    void giveBack(bool byStun) override;
    void setHitbox(bool on) override;

private:
    /// Sets the four arm segments to the rest scale plus `stretch` in y, with their hinges at the ends.
    void refit(float stretch);
    bool prepSounded_ = false;
};

/// On each hand of BrasAlong: a body part touched from an attack layer is seized by that hand.
class HitBoxGrab : public eng::Component {
public:
    static void describe(eng::Describe<HitBoxGrab>& d);

    eng::Ref<BrasAlong> brasAlon;
    int param = 0;    ///< 0 hand 1, 1 hand 2
    int ColType = 0;  ///< 0 a fighter was touched, 1 a body that belongs to no fighter
    int AttackType = 0;

    void onCollisionEnter(const eng::Collision& c) override;
    /// Writes the kept contact into the grab.
    void attack();

private:
    eng::Ref<eng::GameObject> touched_;
    eng::Ref<eng::Rigidbody2D> body_;
};

class spiderGrab : public CutShortMove {
public:
    static void describe(eng::Describe<spiderGrab>& d);
    spiderGrab();

    eng::Ref<eng::Collider2D> boxMain;           ///< the thrown hand's hit box, switched as a component
    std::vector<eng::Ref<spiderTouch>> grabArm;  ///< entry 0: the thrown hand
    bool mainType = false;                       ///< false throws hand 1, true hand 2
    eng::Ref<eng::LineRenderer> line;
    eng::Ref<eng::ShapeRenderer> sp;
    eng::Ref<eng::GameObject> PrepHit;

    void contactObject(eng::Rigidbody2D&) override {}

    eng::Rigidbody2D* thrownHand() const;
    eng::Rigidbody2D* thrownArm() const;
    eng::HingeJoint2D* thrownJoint() const;
    /// The thrown hand is back at the body: the grab ends in its next step, whether it is still
    /// reeling the hand in or recovering after a hit. A grab that does not run is left alone.
    void handBack();
    /// Clip i of the grab's sounds at the owner's torso (the hand plays its sticking and catching).
    void threadSound(int i, float max, float range) {
        if (DataPunch) sound(i, 0, max, range);
    }

protected:
    void begin() override;
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void giveBack(bool byStun) override;
    void setHitbox(bool on) override;

private:
    void aimHand(eng::Vec2 d);
    void drawThread();
    void setLine(bool on);
    float handDrag_ = 0;
    bool dragTaken_ = false;
    bool struck_ = false;
};

class spiderTouch : public eng::Component {
public:
    static void describe(eng::Describe<spiderTouch>& d);

    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<eng::Rigidbody2D> corps, corps2;
    bool contact = false;
    bool contactPlayer = false;
    eng::Ref<spiderGrab> spGrab;
    float force = 0;
    float forceReturn = 0;
    eng::Ref<UnitLife> chara;
    bool shoot = false;
    float time = 0;
    bool num = false;

    /// Ready for a throw: out, not stuck, not counted as back for 50 steps.
    void reset();
    /// Rides its hand: the object is put on `rb` at its own position there.
    void start() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void fixedUpdate() override;

private:
    void stick();
};

}  // namespace knockabout
