#pragma once
// Hit relays: weapons and hit boxes receive the contact events and sort them by the other object's
// tag into the contact operations of the attack behaviours that are running. Also the two small
// weapon helpers `ActiveWeapon` and `grab_ab`.
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bodies.h"

namespace knockabout {

class ATTACK_CLASS;
class UnitLife;

/// On every weapon object. Relays to the enabled behaviours of `Ability`; a fighter struck once is not
/// relayed again until RecupSound clears the memory (0.4 s after each relayed contact).
class arme : public eng::Component {
public:
    static void describe(eng::Describe<arme>& d);

    eng::Ref<eng::Rigidbody2D> rb;
    std::vector<eng::Ref<ATTACK_CLASS>> Ability;
    eng::Ref<eng::GameObject> trail;
    eng::Ref<eng::GameObject> SlicedBody1;
    eng::Ref<eng::GameObject> SlicedBody2;
    bool solContact = false;

    void RecupSound();
    void equipAuto() {}

    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider2D& other) override;

private:
    void touched(eng::GameObject& other, eng::Rigidbody2D* body);
};

/// On an attack's own hit box: relays to the one attack it serves while it sits on an attack layer.
class HitBoxDefault : public eng::Component {
public:
    static void describe(eng::Describe<HitBoxDefault>& d);

    eng::Ref<ATTACK_CLASS> Ability;
    bool hitSol = false;
    int AttackType = 0;
    int param = 0;
    int ColType = 0;

    void onCollisionEnter(const eng::Collision& c) override;
};

class ActiveWeapon : public eng::Component {
public:
    static void describe(eng::Describe<ActiveWeapon>& d) { d.field("Weapon", &ActiveWeapon::Weapon); }
    eng::Ref<arme> Weapon;
    void onEnable() override;

private:
    bool done_ = false;
};

/// Carries a held body with the hand that grabbed it.
class grab_ab : public eng::Component {
public:
    static void describe(eng::Describe<grab_ab>& d);

    eng::Ref<eng::Rigidbody2D> grabObject;
    eng::Ref<eng::Rigidbody2D> main;
    float diff = 0;
    float actualDiff = 0;

    void fixedUpdate() override;
};

/// Relays act only from the attack layers (11 player side, 12 enemy side).
inline bool onAttackLayer(const eng::GameObject& g) { return g.layer() == 11 || g.layer() == 12; }
/// The fighter a touched body belongs to, or null (a prop tagged as a body part).
UnitLife* fighterOf(eng::GameObject& touched);

}  // namespace knockabout
