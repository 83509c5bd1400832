#pragma once
// The magnet user's attacks, both resolved once at AttackTime: `magnet` (the fighter floats with its
// arms spread along the aim inside a force field of random polarity; a fighter caught in it is struck,
// and the user takes half the blow and the same stun) and `exempleAbiltiy`, the plain strike (a hit box
// shown from HitboxTime, one knockback, damage and stun).
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "engine/render/shapes.h"
#include "game/enemies/enemy_attack.h"

namespace knockabout {

/// What both share: a touched fighter moves the blow to the next step.
class OneBlowAttack : public EnemyMove {
public:
    static void describe(eng::Describe<OneBlowAttack>& d);
    OneBlowAttack();
    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void contactObject(eng::Rigidbody2D&) override {}

protected:
    bool canStart() const override;
    /// Knockback along the aim, damage and stun on the touched fighter, and its hit particle.
    void strikeVictim(UnitLife& victim);
};

class magnet : public OneBlowAttack {
public:
    static void describe(eng::Describe<magnet>& d);

    eng::Ref<eng::HingeJoint2D> piedH_1, piedH_2, jambeH_1, jambeH_2;
    float dir = 1;
    eng::Ref<eng::GameObject> aimant;
    eng::Ref<eng::GameObject> colisionObj;
    eng::Ref<eng::AreaEffector2D> champ;
    eng::Ref<eng::ShapeRenderer> champSP;
    std::vector<eng::Ref<eng::GameObject>> champType;

protected:
    void begin() override;
    void hitboxOn() override;
    void windUp() override;
    void strikeEnd() override;
    void giveBack(bool byStun) override;

private:
    void limits(bool on);
    void showField(bool on);
};

class exempleAbiltiy : public OneBlowAttack {
public:
    static void describe(eng::Describe<exempleAbiltiy>& d);

    eng::Ref<eng::GameObject> hitbox;

protected:
    void begin() override;
    void hitboxOn() override;
    void strikeEnd() override;
    void recovering() override { recovered_ = true; }
    void giveBack(bool byStun) override;

private:
    bool recovered_ = false;
};

}  // namespace knockabout
