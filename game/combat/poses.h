#pragma once
// Pose moves: plain behaviours that take the whole body for a while and hold it in a posture.
// `Medite` is the player's meditation (hover, slow heal paid with stamina) that the combat controller
// starts and ends; `provok1` is an enemy's taunt (three waves of one hand); `PowerUnleasehed` is the
// burst move (a crouch that heals half the missing life, then a damage zone and the limbs flung out).
// Each gives the body back however it stops: at its own end, by a stun, or switched off from outside.
#include <array>
#include <utility>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/source.h"
#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "game/combat/punch.h"

namespace knockabout {

class PlayerDirection;
class UnitLife;
class combatControl;
class explosion;

/// What the meditation and the taunt share: the pose angles (degrees), the six joints whose limits
/// the pose lifts (both elbows from the fighter, hips and knees from the template) and the hand-back.
class PoseMove : public eng::Component {
public:
    template <class P>
    static void describePose(eng::Describe<P>& d) {
        d.field("playMove", &PoseMove::playMove)
            .field("time", &PoseMove::time)
            .field("numTime", &PoseMove::numTime)
            .field("source", &PoseMove::source)
            .field("punch", &PoseMove::punch)
            .field("jambe1rot", &PoseMove::jambe1rot)
            .field("jambe2rot", &PoseMove::jambe2rot)
            .field("pied1rot", &PoseMove::pied1rot)
            .field("pied2rot", &PoseMove::pied2rot)
            .field("bras1rot", &PoseMove::bras1rot)
            .field("bras2rot", &PoseMove::bras2rot)
            .field("main1rot", &PoseMove::main1rot)
            .field("main2rot", &PoseMove::main2rot)
            .field("jambeH_1", &PoseMove::jambeH_1)
            .field("jambeH_2", &PoseMove::jambeH_2)
            .field("piedH_1", &PoseMove::piedH_1)
            .field("piedH_2", &PoseMove::piedH_2)
            .field("dir", &PoseMove::dir)
            .method("StunInCombat", &P::StunInCombat)
            .method("PunchSound", &PoseMove::PunchSound);
    }

    eng::Ref<PlayerDirection> playMove;
    int time = 0;
    int numTime = 2;  ///< extra cycles before the end
    eng::Ref<eng::AudioSource> source;
    std::vector<eng::Asset<SoundClip>> punch;
    float jambe1rot = 0, jambe2rot = 0, pied1rot = 0, pied2rot = 0;
    float bras1rot = 90, bras2rot = -90, main1rot = 90, main2rot = -190;
    eng::Ref<eng::HingeJoint2D> jambeH_1, jambeH_2, piedH_1, piedH_2;
    float dir = 1;  ///< facing factor of the pose

    /// One clip of `punch` when sound effects are on.
    void PunchSound();
    void awake() override;
    void onDisable() override;

protected:
    /// The body taken: Combat, no walking control, no arm control, legs off, six limits off.
    void takeBody();
    /// The body given back (the reverse of takeBody, and the torso's rotation freeze cleared); then
    /// the component switches off with its counters reset.
    void giveBack();
    virtual void extraGiveBack() {}
    void setLimits(bool on);
    bool ownerStunned() const;
    bool running() const { return time != 0; }

private:
    bool ending_ = false;
};

/// The player's meditation: held while `meditate` (the controller sets it when it starts the move and
/// clears it when the button is released or an attack starts), then two more steps.
class Medite : public PoseMove {
public:
    static void describe(eng::Describe<Medite>& d);

    bool meditate = false;  ///< the button is held
    eng::Ref<combatControl> cc;
    eng::Ref<eng::GameObject> Explosion;  ///< the effect shown while healing

    void fixedUpdate() override;
    void StunInCombat() { giveBack(); }

protected:
    void extraGiveBack() override;

private:
    bool wounded() const;
    /// The held posture: each body and its angle.
    std::array<std::pair<eng::Rigidbody2D*, float>, 10> pose(const PlayerDirection& pm) const;
};

/// An enemy's taunt: a held pose and three waves of the first hand (40, 39 and 39 steps).
class provok1 : public PoseMove {
public:
    static void describe(eng::Describe<provok1>& d);

    void fixedUpdate() override;
    void StunInCombat() { giveBack(); }
    /// Time back to normal speed.
    void timeNorm();
};

/// The burst move.
class PowerUnleasehed : public eng::Component {
public:
    static void describe(eng::Describe<PowerUnleasehed>& d);

    eng::Asset<Punch> DataPunch;
    int time = 0;
    eng::Ref<PlayerDirection> playMove;
    eng::Ref<UnitLife> objectInfo;
    eng::Ref<eng::AudioSource> source;
    std::vector<eng::Asset<SoundClip>> punch;
    bool sens = false;  ///< the first leg walked toward negative x when the move began
    eng::Ref<eng::GameObject> Explosion;
    eng::Ref<explosion> expData;

    void fixedUpdate() override;
    void onDisable() override;
    /// Stops the move and gives the body back.
    void StunInCombat();
    void PowerSound();
    void retournLayer() {}

private:
    void begin();
    void setOff();
    void end();
    bool ending_ = false;
};

}  // namespace knockabout
