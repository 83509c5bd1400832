// Hit relays in real physics: a kinematic blade swept through a standing fighter and a loose prop.
#include "game/combat/relays.h"

#include "game/fighters/tags.h"
#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

/// The attack end of a relay: counts what it is handed.
class Counter : public knockabout::ATTACK_CLASS {
public:
    static void describe(eng::Describe<Counter>&) {}
    int fighters = 0, weapons = 0, objects = 0, ground = 0;
    knockabout::UnitLife* lastFighter = nullptr;
    void contactEnnemy(knockabout::UnitLife* u, eng::Rigidbody2D& body) override {
        if (body.gameObject().tag == knockabout::tags::Weapon)
            ++weapons;
        else
            ++fighters;
        lastFighter = u;
    }
    void contactSol(eng::Vec2, eng::Rigidbody2D*) override { ++ground; }
    void contactObject(eng::Rigidbody2D&) override { ++objects; }
    void StunInCombat() override {}
    void SoundCalcul(float, float, float, eng::Vec2, const knockabout::SoundClip&, bool) override {}
};

class Relays : public CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        loadDuel(2);
        counter = world->createObject("Attack")->addComponent<Counter>();
    }
    /// A kinematic blade on `layer`, relaying to the counter, swept along x at the enemy's chest height.
    /// A trigger blade passes through without pushing the fighter away (relays take triggers alike).
    eng::GameObject* blade(int layer, float y = 1.5f, bool trigger = true) {
        eng::GameObject* g = world->createObject("Blade");
        g->tag = knockabout::tags::Weapon;
        g->setLayer(layer);
        g->transform.setPosition({0.6f, y});
        auto* rb = g->addComponent<eng::Rigidbody2D>();
        rb->setBodyType(eng::BodyType::Kinematic);
        auto* box = g->addComponent<eng::BoxCollider2D>();
        box->size = {0.1f, 0.9f};
        box->setTrigger(trigger);
        auto* relay = g->addComponent<knockabout::arme>();
        relay->Ability.push_back(counter);
        return g;
    }
    void sweep(eng::GameObject* b, float speed, int steps) {
        b->getComponent<eng::Rigidbody2D>()->setVelocity({speed, 0});
        world->runSteps(steps);
    }
    eng::GameObject* looseBox(eng::Vec2 at) {
        eng::GameObject* g = world->createObject("Crate");
        g->tag = knockabout::tags::Loose;
        g->setLayer(8);
        g->transform.setPosition(at);
        g->addComponent<eng::Rigidbody2D>()->gravityScale = 0;
        g->addComponent<eng::BoxCollider2D>()->size = {0.3f, 0.3f};
        return g;
    }
    Counter* counter = nullptr;
};

TEST_F(Relays, TwoBodyPartsOfOneFighterInQuickSuccessionRelayOnce) {
    // Chest height: the blade crosses the arms and the chest within a few steps.
    eng::GameObject* b = blade(11);
    sweep(b, 8, 20);
    EXPECT_EQ(counter->fighters, 1);
    EXPECT_EQ(counter->lastFighter, enemy());
    // RecupSound, 0.4 s after the contact, lets the same fighter be struck again.
    b->getComponent<eng::Rigidbody2D>()->setVelocity({});
    b->transform.setPosition({0.6f, 1.5f});
    world->runSteps(25);
    sweep(b, 8, 20);
    EXPECT_EQ(counter->fighters, 2);
}

TEST_F(Relays, OnlyEnabledAttacksHearTheirWeapon) {
    counter->setEnabled(false);
    sweep(blade(11), 8, 20);
    EXPECT_EQ(counter->fighters, 0);
}

TEST_F(Relays, AWeaponOnTheLooseLayerRelaysOnlyLooseObjects) {
    looseBox({3.6f, 1.5f});
    eng::GameObject* other = blade(12, 1.5f);
    other->transform.setPosition({4.4f, 1.5f});
    other->getComponent<knockabout::arme>()->Ability.clear();
    sweep(blade(8), 10, 40);
    EXPECT_EQ(counter->fighters, 0);
    EXPECT_EQ(counter->weapons, 0);
    EXPECT_EQ(counter->objects, 1);
}

TEST_F(Relays, ABodyPartWithNoFighterAboveItIsIgnored) {
    // A prop wearing the body-part tag: there is no UnitLife to hand over.
    enemyRoot()->transform.setPosition({30, 0});
    world->runSteps(1);
    eng::GameObject* g = looseBox({2.5f, 1.5f});
    g->tag = knockabout::tags::BodyPart;
    g->setLayer(10);
    sweep(blade(11), 8, 20);
    EXPECT_EQ(counter->fighters, 0);
}

TEST_F(Relays, AHitBoxRelaysBodiesAndLooseObjectsOnlyFromAnAttackLayer) {
    for (int layer : {11, 9}) {
        SCOPED_TRACE(layer);
        counter->fighters = counter->objects = 0;
        eng::GameObject* box = blade(layer, 1.5f, false);
        box->tag.clear();
        box->getComponent<knockabout::arme>()->setEnabled(false);
        box->getComponent<knockabout::arme>()->Ability.clear();
        box->addComponent<knockabout::HitBoxDefault>()->Ability = counter;
        looseBox({4.2f, 1.5f});
        sweep(box, 8, 30);
        EXPECT_EQ(counter->fighters > 0, layer == 11);
        world->destroy(box);
        world->runSteps(1);
    }
}

}  // namespace
}  // namespace combat_test
