// The flying kick on real fighters: the brain starts it in range, the feet strike from the attack
// layer of the kicker's side and come back to the body after a hit, or when the kick's stop comes.
#include "game/enemies/kicks.h"

#include <string>

#include "engine/core/math.h"
#include "game/enemies/enemy_attack.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace enemy_test {
namespace {

using knockabout::Hit_one;
using knockabout::PlayerDirection;

class FlyingKick : public EnemyWorld {
protected:
    PlayerDirection* kicker(float x, bool ally = false, bool brain = false) {
        PlayerDirection* pd = place("template/enemy/kicker", x, ally);
        world->runSteps(1);
        if (!brain) {
            brainOf(pd)->cancelInvoke("Analyse");
            brainOf(pd)->setEnabled(false);
        }
        return pd;
    }
    PlayerDirection* foe(float x, bool ally = true) {
        PlayerDirection* pd = place("template/fighter/enemy", x, ally);
        world->runSteps(1);
        return pd;
    }
    static Hit_one* kick(PlayerDirection* pd) {
        return pd->gameObject().find("FlyingKick")->getComponent<Hit_one>();
    }
    static int footLayer(PlayerDirection* pd) { return pd->Pied1->gameObject().layer(); }
};

TEST_F(FlyingKick, TheBrainKicksAFoeInRangeAndTheBlowLands) {
    PlayerDirection* k = kicker(0, false, true);
    PlayerDirection* victim = foe(3.5f);
    bool kicked = false;
    for (int i = 0; i < 500 && lifeOf(victim)->MaxHp >= 100; ++i) {
        world->runSteps(1);
        kicked = kicked || kick(k)->enabled();
    }
    EXPECT_TRUE(kicked);
    EXPECT_LT(lifeOf(victim)->MaxHp, 100);
}

// The kick starts with the feet joined: normally the foot further right goes onto the other, foot 1
// when both stand at one x; from a forward run with the feet over 0.8 apart, the one further left.
struct JoinCase {
    const char* name;
    float x1, x2;  ///< the feet's x, from the kicker's
    float angle;   ///< between the run and the aim
    bool firstMoved;
};

class FeetJoin : public FlyingKick, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(FeetJoin, MovesTheFootTheRuleNames) {
    const JoinCase& c = GetParam();
    PlayerDirection* k = kicker(0);
    // Free feet where the case puts them (a body takes its object's place when it is made).
    auto foot = [&](float x, float y, float rot) {
        eng::GameObject* g = world->createObject("foot");
        g->transform.setPosition({x, y});
        g->transform.setRotation(rot);
        auto* b = g->addComponent<eng::Rigidbody2D>();
        b->gravityScale = 0;
        return b;
    };
    k->Pied1 = foot(c.x1, 0.3f, 10);
    k->Pied2 = foot(c.x2, 0.1f, -10);
    const eng::Vec2 p1 = k->Pied1->position(), p2 = k->Pied2->position();
    ASSERT_FLOAT_EQ(p1.x, c.x1);
    knockabout::enemy::joinFeet(*k, c.angle);
    eng::Transform& moved = (c.firstMoved ? k->Pied1 : k->Pied2)->gameObject().transform;
    eng::Transform& kept = (c.firstMoved ? k->Pied2 : k->Pied1)->gameObject().transform;
    const eng::Vec2 onto = c.firstMoved ? p2 : p1;
    EXPECT_NEAR((moved.position() - onto).magnitude(), 0, 1e-5);
    EXPECT_NEAR(eng::wrap180(moved.rotation() - (c.firstMoved ? -10.0f : 10.0f)), 0, 1e-3)
        << "the moved foot takes the other's turn";
    EXPECT_NEAR((kept.position() - onto).magnitude(), 0, 1e-5) << "the other stays";
}

INSTANTIATE_TEST_SUITE_P(Kick, FeetJoin,
                         ::testing::Values(JoinCase{"EqualX", 0.1f, 0.1f, 0, true},
                                           JoinCase{"RightFoot1", 0.3f, -0.1f, 0, true},
                                           JoinCase{"RightFoot2", -0.1f, 0.3f, 0, false},
                                           JoinCase{"RunWideLeftFoot1", -0.5f, 0.5f, 30, true},
                                           JoinCase{"RunWideLeftFoot2", 0.5f, -0.5f, 30, false},
                                           JoinCase{"BackwardWide", -0.5f, 0.5f, 120, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(FlyingKick, AHitPutsTheFeetBackOnTheBodyAndLeavesTheKickerBouncingOff) {
    PlayerDirection* k = kicker(0);
    PlayerDirection* victim = foe(3);
    k->direction = {1, 0.1f};
    kick(k)->setEnabled(true);
    world->runSteps(3);
    EXPECT_EQ(footLayer(k), 12) << "an enemy kicks on the enemy attack layer";
    for (int i = 0; i < 40 && kick(k)->enabled(); ++i) world->runSteps(1);
    ASSERT_FALSE(kick(k)->enabled());
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - kick(k)->DataPunch->Damage);
    EXPECT_TRUE(lifeOf(victim)->stun);
    EXPECT_EQ(footLayer(k), 10);
    EXPECT_FALSE(k->Combat);
    EXPECT_FALSE(k->Dash);
}

TEST_F(FlyingKick, AMissKeepsTheFeetOnTheAttackLayerUntilTheStopAndAQuickSecondKickIsNotCutShort) {
    PlayerDirection* k = kicker(0);
    k->direction = {1, 0};
    Hit_one* h = kick(k);
    h->setEnabled(true);
    const int A = h->DataPunch->AttackTime;
    world->runSteps(A + 1);
    ASSERT_FALSE(h->enabled());
    EXPECT_EQ(footLayer(k), 12);
    // The second kick starts before the first one's stop (A / 15 s after the first step) is due.
    const int stopStep = int(std::lround(A / 15.0 * 50));
    world->runSteps(stopStep - A - 10);
    h->setEnabled(true);
    world->runSteps(12);
    EXPECT_TRUE(h->enabled());
    EXPECT_EQ(footLayer(k), 12) << "the first kick's stop must not pull the second one's feet back";
    world->runSteps(stopStep + 5);
    EXPECT_EQ(footLayer(k), 10);
}

TEST_F(FlyingKick, AConvertedKickerStrikesFromThePlayerSideAndItsFeetComeBackToItsNewBody) {
    PlayerDirection* k = kicker(0, true);
    PlayerDirection* victim = foe(3, false);
    k->direction = {1, 0.1f};
    kick(k)->setEnabled(true);
    world->runSteps(3);
    EXPECT_EQ(footLayer(k), 11);
    for (int i = 0; i < 40 && kick(k)->enabled(); ++i) world->runSteps(1);
    EXPECT_LT(lifeOf(victim)->MaxHp, 100);
    EXPECT_EQ(footLayer(k), 9);
}

TEST_F(FlyingKick, AKickerWithoutAbilitySlotsStunsItselfAfterAMiss) {
    PlayerDirection* k = kicker(0);
    k->numAbilities = 0;
    k->direction = {1, 0};
    kick(k)->setEnabled(true);
    world->runSteps(kick(k)->DataPunch->AttackTime + 1);
    EXPECT_FALSE(kick(k)->enabled());
    EXPECT_TRUE(lifeOf(k)->stun);
}

}  // namespace
}  // namespace enemy_test
