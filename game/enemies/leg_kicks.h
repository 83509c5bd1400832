#pragma once
// The enemies' leg work: `KickGeant` (a leap that folds the legs while rising, then swings them
// straight along the aim), `multipleKick` (a hop to the left or right with the arms beating while a
// hit box is live), `MultiplePied` (leg 1 cocks back, then its foot shoots out along the aim) and
// `KickPose` (a kicking pose held for about 2.4 s that strikes nothing).
//
// The three strikes share one frame: a contact with a fighter or a loose object brings the strike
// forward to AttackTime, where the blow is resolved; a hit is followed by a recovery.
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "game/enemies/enemy_attack.h"

namespace knockabout {

class LegKick : public EnemyMove {
public:
    static void describe(eng::Describe<LegKick>& d);

    /// The hinges of the feet (knees) and of the legs (hips).
    eng::Ref<eng::HingeJoint2D> piedH_1, piedH_2, jambeH_1, jambeH_2;
    /// The object that holds the hit box and its relay.
    eng::Ref<eng::GameObject> hitbox;

    /// Any fighter's body counts (no weapon test); a body that belongs to nobody does not.
    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void contactObject(eng::Rigidbody2D& body) override;

protected:
    LegKick();
    /// What every first step does: the contact flags of an earlier kick dropped, the arms taken.
    void takeLegs();
    /// The first step of a kick that takes both legs, the hands and the knees.
    void takeBothLegs();
    /// AttackTime of a kick that took both legs: gaits, knees and balance back, then the blow on a
    /// struck fighter (see land) and the throw of a loose object.
    void legsBack(bool wholeParts);
    /// Both legs' gait on or off.
    void gaits(bool on);
    /// The hands', legs' and feet's limits off; what the hands and legs had is put back at the end.
    void loosenLimbs();
    /// The blow at AttackTime on a struck fighter: `wholeParts` throws the victim's trunk and head
    /// (else its centre body).
    void land(bool wholeParts);
    void recovering() override;
    void setHitbox(bool on) override;
    void giveBack(bool byStun) override;

    /// Joints loosened by this kick with the limit flag each had.
    std::vector<std::pair<eng::Ref<eng::HingeJoint2D>, bool>> loosened_;
};

class KickGeant : public LegKick {
public:
    static void describe(eng::Describe<KickGeant>& d);

    /// The warning sign shown while the kick runs.
    eng::Ref<eng::GameObject> indic;

protected:
    void begin() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void giveBack(bool byStun) override;

private:
    void pose(bool folded);
    bool swingSound_ = false;
};

class multipleKick : public LegKick {
public:
    static void describe(eng::Describe<multipleKick>& d);

protected:
    void begin() override;
    void windUp() override { beatArms(); }
    void strike() override { beatArms(); }
    void strikeEnd() override;

private:
    void beatArms();
};

class MultiplePied : public LegKick {
public:
    static void describe(eng::Describe<MultiplePied>& d);
    MultiplePied();

    /// Joints that lose their limits during the kick.
    std::vector<eng::Ref<eng::HingeJoint2D>> des;

    /// Loose objects are not this kick's business.
    void contactObject(eng::Rigidbody2D&) override {}

protected:
    void begin() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void giveBack(bool byStun) override;

private:
    void desLimits(bool on);
};

/// A held kicking pose: no hit box, no damage; the brain starts it like any of its moves.
class KickPose : public eng::Component {
public:
    static void describe(eng::Describe<KickPose>& d);

    eng::Ref<PlayerDirection> playMove;
    int time = 0;
    int numTime = 2;  ///< holds left after the first
    float jambe1rot = 0, jambe2rot = 0, pied1rot = 0, pied2rot = 0;
    float bras1rot = 90, bras2rot = -90, main1rot = 90, main2rot = -190;
    eng::Ref<eng::HingeJoint2D> piedH_1, piedH_2, jambeH_1, jambeH_2;
    float dir = 1;
    eng::Vec2 dirHit;
    std::vector<eng::Asset<SoundClip>> punch;
    eng::Ref<eng::AudioSource> source;

    void fixedUpdate() override;
    void onDisable() override;
    /// Reached by name: one clip of `punch` at full volume.
    void PunchSound();
    void StunInCombat() { end(); }
    void combo() { setEnabled(true); }

    /// Steps in one hold.
    static constexpr int kHold = 40;
    /// The hand flicks from this step of each hold on.
    static constexpr int kFlick = 20;

private:
    void begin();
    void end();
    void limits(bool on);
};

}  // namespace knockabout
