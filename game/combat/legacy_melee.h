#pragma once
// Small melee moves with their own step counters, outside the attack skeleton, and two hurt boxes.
// Nothing in the game's code switches them on: a scene does (the playground's buttons), and the hurt
// boxes act on contact.
//   Head_hit   a headbutt: the head swells on the wind-up, then butts along the aim; a fighter met
//              stuns for 2 (no damage). `head_to` on the head reports its contacts.
//   hit_pied   a kick motion with the legs together; hit_pied1 a lighter one on the live aim. Their
//              strike stage never had a relay feeding it, so they only move.
//   HurtPoint  a trigger on a fighter that hurts, stuns and flings a player-side body that touches it,
//              then rests for 1 s.
//   HurtBoxRotate  a collider on a fighter whose component wakes on a player-side contact and, in the
//              next step, hurts and pushes that fighter away.
#include <vector>

#include "engine/audio/source.h"
#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "engine/render/particles.h"
#include "game/combat/punch.h"

namespace knockabout {

class PlayerDirection;
class UnitLife;
class Cam;
class grab_ab;

/// What the headbutt and the two kicks share: their data and the body they drive.
class LegacyMelee : public eng::Component {
public:
    static void describe(eng::Describe<LegacyMelee>& d);

    eng::Ref<PlayerDirection> playMove;
    int time = 0;
    float angle = 0;
    eng::Vec2 dirHit;
    float dashPower = 0;
    float interM = 0;
    bool hitthings = false;
    bool hittobj = false;
    bool hitArme = false;
    eng::Ref<eng::Rigidbody2D> knockBody;
    eng::Ref<UnitLife> objectInfo;
    eng::Ref<eng::AudioSource> source;
    std::vector<eng::Asset<SoundClip>> punch;
    eng::Ref<Cam> camData;
    std::vector<eng::Ref<eng::ParticleSystem>> partPunch;
    eng::Vec2 size{1, 1};
    float size_Y = 1;
    eng::Ref<eng::Rigidbody2D> AEnlever;

    /// Reached by name (the playground's buttons): starts the move unless it runs already.
    void Begin() { setEnabled(true); }
    void onEnable() override;

protected:
    /// The first foot's scale, as both kicks keep it.
    void keepFootSize();
    /// The move's last step: the body back to its balance scripts.
    void endMotion(bool balanceAndLegs);
};

class Head_hit : public LegacyMelee {
public:
    static void describe(eng::Describe<Head_hit>& d);
    eng::Ref<grab_ab> grabScript;

    void fixedUpdate() override;
    /// A contact of the head (from head_to) while the butt can still land.
    bool contactWindow() const { return time >= 4 && time <= 48; }

private:
    void finish();
    int headLayer_ = 0;
};

/// On the head: reports the headbutt's contacts.
class head_to : public eng::Component {
public:
    static void describe(eng::Describe<head_to>& d);
    eng::Ref<Head_hit> head_data;
    void onCollisionEnter(const eng::Collision& c) override;
};

class hit_pied : public LegacyMelee {
public:
    static void describe(eng::Describe<hit_pied>& d);
    void fixedUpdate() override;
};

class hit_pied1 : public LegacyMelee {
public:
    static void describe(eng::Describe<hit_pied1>& d);
    void fixedUpdate() override;
};

class HurtPoint : public eng::Component {
public:
    static void describe(eng::Describe<HurtPoint>& d);
    eng::Ref<UnitLife> mainChar;
    eng::Ref<UnitLife> charac;
    eng::Ref<eng::Collider2D> cc;
    eng::Ref<eng::GameObject> tran;
    bool attack = false;
    bool attackTime = false;

    void onTriggerEnter(eng::Collider2D& other) override;
    void fixedUpdate() override;
    /// Reached by name, 1 s after a hurt: the trigger is live again.
    void activate();
};

class HurtBoxRotate : public eng::Component {
public:
    static void describe(eng::Describe<HurtBoxRotate>& d);
    eng::Ref<UnitLife> charac;

    void onCollisionEnter(const eng::Collision& c) override;
    void fixedUpdate() override;
};

/// A player-side body part (layer 9, body-part tag) of a fighter other than `self`: that fighter.
UnitLife* playerSideFighter(eng::GameObject& touched, const UnitLife* self);
/// Hurts, stuns and flings every body of `victim` with `speed` × (`from` - `at`) (the hurt boxes).
void hurtAndFling(UnitLife& victim, float damage, float stun, eng::Vec2 fling);

}  // namespace knockabout
