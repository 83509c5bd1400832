#pragma once
// Enemy attacks that strike with the body: `Hit_Two`, a punch whose hand swells while it is drawn
// back and then hits the harder the bigger it grew; `TIredHit`, the whole fighter curled up and
// thrown along the aim, stretched out in flight, hurting whatever its two hit boxes meet.
#include <vector>

#include "engine/render/shapes.h"
#include "game/enemies/enemy_attack.h"

namespace knockabout {

class Hit_Two : public EnemyMove {
public:
    static void describe(eng::Describe<Hit_Two>& d);
    Hit_Two();

    std::vector<eng::Asset<SoundClip>> punch;  ///< impact sounds
    eng::Vec2 size;                            ///< hand 1's own scale, taken at the first punch
    eng::Ref<eng::GameObject> Hitbox;
    eng::Ref<eng::GameObject> indic;
    float autoKnockback = 0;  ///< the puncher's own recoil speed
    std::vector<eng::Ref<eng::ShapeRenderer>> mainSp;
    eng::Color defaultColor;

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void contactObject(eng::Rigidbody2D& body) override;
    /// One impact clip drawn at random, at full volume.
    void PunchSound();

protected:
    void init() override;
    void begin() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void recovering() override;
    void resolveObject() override {}
    void setHitbox(bool on) override;
    void giveBack(bool byStun) override;

private:
    void tint(eng::Color c);
    void handScale(eng::Vec2 s);
    /// The swelling so far, times SizeMax: SizeMax for a hand that has not grown.
    float growth() const;
};

class TIredHit : public EnemyMove {
public:
    static void describe(eng::Describe<TIredHit>& d);
    TIredHit();

    eng::Ref<eng::HingeJoint2D> piedH_1, piedH_2, jambeH_1, jambeH_2;
    std::vector<eng::Ref<eng::GameObject>> hitbox;
    /// Fighters struck during this flight (read by tests and the report).
    int struck = 0;

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void contactObject(eng::Rigidbody2D& body) override;

protected:
    void begin() override;
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void recovering() override;
    void resolveObject() override {}
    void setHitbox(bool on) override;
    void giveBack(bool byStun) override;

private:
    void resolveHit();
    void legLimits(bool on);
};

}  // namespace knockabout
