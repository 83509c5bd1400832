// The magnet user's attacks on real fighters: the field's polarity and what it does to a foe in it,
// the blow that hurts both ends of the field, and the plain strike that hurts only its victim.
#include <cmath>

#include "engine/core/world.h"
#include "game/enemies/magnet.h"
#include "game/fighters/jambe.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::exempleAbiltiy;
using knockabout::magnet;

// The constant names the template that each test below hands to owner.
constexpr const char* kMagnet = "template/enemy/magnet";
// Both give the body back whole; the magnet user has no weapon hand.
const Hands open{true, true, false};

// Neither move has a case here that ends in a hit. Hits are covered by the tests below, which call
// contactEnnemy themselves or put a foe within reach.
INSTANTIATE_TEST_SUITE_P(Magnet, EnemyAttackLiveness,
                         ::testing::Values(LiveCase{kMagnet, "Strike", End::Miss, open},
                                           LiveCase{kMagnet, "Strike", End::Stun, open},
                                           LiveCase{kMagnet, "Magnet", End::Miss, open},
                                           LiveCase{kMagnet, "Magnet", End::Stun, open},
                                           LiveCase{kMagnet, "Strike", End::StunAtEnd, open},
                                           LiveCase{kMagnet, "Magnet", End::StunAtEnd, open}),
                         liveName);

class Magnet : public EnemyAttack {
protected:
    // The cast gives null if the attack under "Magnet" is of another type, and the tests use the
    // result unchecked, so the template must keep that child a magnet.
    static magnet* field(PlayerDirection* pd) { return dynamic_cast<magnet*>(move(pd, "Magnet")); }
    // The two hand joints belong to the body and the four leg joints to the attack. A missing
    // joint counts as a failure, so true means that the six exist and have their limits on.
    static bool limitsAllOn(PlayerDirection* pd, magnet* m) {
        for (eng::HingeJoint2D* j : {pd->mainH_1.get(), pd->mainH_2.get(), m->jambeH_1.get(), m->jambeH_2.get(),
                                     m->piedH_1.get(), m->piedH_2.get()})
            if (!j || !j->useLimits()) return false;
        return true;
    }
};

// At seven in ten, 100 tries give 70 pushes on average with a standard deviation of about 4.6. The
// accepted range of 59 to 81 is therefore some two and a half deviations either way.
TEST_F(Magnet, SevenFieldsInTenPushInBlueAndTheOthersPullInRed) {
    PlayerDirection* pd = owner(kMagnet);
    magnet* m = field(pd);
    int push = 0;
    const int tries = 100;
    for (int i = 0; i < tries; ++i) {
        pd->direction = {1, 0};
        m->setEnabled(true);
        world->runSteps(1);
        // The sign of the force is the polarity: above zero the field pushes and is blue,
        // otherwise it pulls and is red. The size is 100 in both cases.
        const bool blue = m->champ->forceMagnitude > 0;
        push += blue;
        EXPECT_FLOAT_EQ(std::abs(m->champ->forceMagnitude), 100);
        EXPECT_EQ(m->champSP->color, blue ? (eng::Color{0, 0, 1, 0.3f}) : (eng::Color{1, 0, 0, 0.3f}));
        EXPECT_EQ(m->champType[0]->activeSelf(), blue);
        EXPECT_EQ(m->champType[1]->activeSelf(), !blue);
        // Switching the attack off makes the next setEnabled(true) a real start, so each pass gets
        // a field of its own.
        m->setEnabled(false);
    }
    EXPECT_GT(push, 58);
    EXPECT_LT(push, 82);
}

TEST_F(Magnet, ABlueFieldPushesAFoeAwayAlongTheAimAndARedOnePullsItIn) {
    // Index 0 stands for a pull and index 1 for a push. The loop stops once both have turned up.
    bool seen[2] = {false, false};
    for (int round = 0; round < 12 && !(seen[0] && seen[1]); ++round) {
        // Each round gets fresh ground: round 3 puts the user at 120 and the foe at 122.2, ahead
        // of it on the aim. A push therefore raises the foe's x velocity and a pull lowers it.
        PlayerDirection* pd = owner(kMagnet, float(round) * 40);
        PlayerDirection* victim = foe(float(round) * 40 + 2.2f);
        magnet* m = field(pd);
        pd->direction = {1, 0};
        m->setEnabled(true);
        world->runSteps(1);
        const bool pushes = m->champ->forceMagnitude > 0;
        while (m->time < m->DataPunch->HitboxTime) world->runSteps(1);
        world->runSteps(1);
        // The test compares velocities four steps apart, so speed the foe already had does not
        // count as the field's work.
        const float before = victim->rb->velocity().x;
        world->runSteps(4);
        const float dv = victim->rb->velocity().x - before;
        seen[pushes] = true;
        SCOPED_TRACE(pushes ? "push" : "pull");
        if (pushes)
            EXPECT_GT(dv, 0.5f) << "away from the user";
        else
            EXPECT_LT(dv, -0.5f) << "toward the user";
        m->setEnabled(false);
        lifeOf(victim)->gameObject().setActive(false);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(Magnet, ACaughtFoeTakesTheBlowTheUserHalfOfItBothAreStunnedAndTheAttackEndsAtOnce) {
    // At 30 units the foe is far from the user, and the catch is reported by hand below.
    PlayerDirection* pd = owner(kMagnet);
    PlayerDirection* victim = foe(30);
    magnet* m = field(pd);
    const knockabout::Punch& p = *m->DataPunch;
    pd->direction = {1, 0};
    m->setEnabled(true);
    while (m->time < p.HitboxTime + 2) world->runSteps(1);
    // The legs and limits are still given up at this point, so the checks after the blow show that
    // the blow itself restored them.
    ASSERT_LT(m->time, p.PrepTime) << "still in the float pose";
    m->contactEnnemy(lifeOf(victim), *victim->rb);
    world->runSteps(1);
    EXPECT_FALSE(m->enabled()) << "the blow resolves in the next step and ends the attack";
    // MaxHp goes down with damage and so acts as the remaining health. With a Damage of 20 the
    // victim would stand at 80 and the user at 90.
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - p.Damage);
    EXPECT_FLOAT_EQ(lifeOf(pd)->MaxHp, 100 - p.Damage * 0.5f);
    EXPECT_TRUE(lifeOf(victim)->stun);
    EXPECT_TRUE(lifeOf(pd)->stun);
    EXPECT_TRUE(limitsAllOn(pd, m));
    EXPECT_TRUE(pd->jambe_1->enabled() && pd->jambe_2->enabled());
    EXPECT_FALSE(m->aimant->activeSelf());
    EXPECT_FALSE(m->colisionObj->activeSelf());
    EXPECT_TRUE(pd->control);
    EXPECT_FALSE(pd->Combat);
}

TEST_F(Magnet, TheFloatPoseTakesTheLegsAndEveryJointsLimits) {
    PlayerDirection* pd = owner(kMagnet);
    magnet* m = field(pd);
    pd->direction = {-1, 0};
    m->setEnabled(true);
    world->runSteps(3);
    // The attack keeps the side of the aim as a sign, here -1 for an aim to the left.
    EXPECT_FLOAT_EQ(m->dir, -1);
    EXPECT_FALSE(pd->jambe_1->enabled() || pd->jambe_2->enabled());
    EXPECT_FALSE(pd->mainH_1->useLimits() || pd->mainH_2->useLimits() || m->jambeH_1->useLimits() ||
                 m->jambeH_2->useLimits() || m->piedH_1->useLimits() || m->piedH_2->useLimits());
    // An empty result would mean that the attack was still running after 100 steps.
    ASSERT_TRUE(runOut(*world, m, 100).has_value());
    EXPECT_TRUE(limitsAllOn(pd, m));
    EXPECT_TRUE(pd->jambe_1->enabled() && pd->jambe_2->enabled());
}

TEST_F(Magnet, ThePlainStrikeHurtsItsVictimOnlyAndATouchInTheWindUpResolvesNextStep) {
    PlayerDirection* pd = owner(kMagnet);
    PlayerDirection* victim = foe(30);
    auto* s = dynamic_cast<exempleAbiltiy*>(move(pd, "Strike"));
    const knockabout::Punch& p = *s->DataPunch;
    pd->direction = {1, 0};
    s->setEnabled(true);
    world->runSteps(2);
    // The touch has to fall in the wind-up, or the test would only show an ordinary hit in the
    // stroke.
    ASSERT_LT(s->time, p.PrepTime);
    s->contactEnnemy(lifeOf(victim), *victim->rb);
    world->runSteps(1);
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - p.Damage) << "struck at once";
    EXPECT_TRUE(lifeOf(victim)->stun);
    EXPECT_FLOAT_EQ(lifeOf(pd)->MaxHp, 100) << "unlike the magnet, the strike spares its user";
    EXPECT_GT(victim->rb->velocity().x, 1) << "knocked along the aim";
    EXPECT_FALSE(s->hitbox->activeSelf());
    const auto ran = runOut(*world, s, 20);
    ASSERT_TRUE(ran.has_value());
    // The count starts after the step that resolved the blow: a RecoveryTime of 10 would leave 8
    // steps. The limit of 20 passed to runOut has to leave room for that.
    EXPECT_EQ(*ran, p.RecoveryTime - 2) << "then the recovery";
    EXPECT_FALSE(pd->Combat);
    // The strike ends with control off, whereas the magnet's blow above ends with it on.
    EXPECT_FALSE(pd->control);
}

TEST_F(Magnet, ThePlainStrikeLandsOnAFoeWithinReach) {
    PlayerDirection* pd = owner(kMagnet);
    // No contact is reported by hand here, so the damage has to come from the strike's own hitbox
    // meeting the foe.
    PlayerDirection* victim = foe(1.2f);
    auto* s = dynamic_cast<exempleAbiltiy*>(move(pd, "Strike"));
    pd->direction = {1, 0};
    s->setEnabled(true);
    ASSERT_TRUE(runOut(*world, s, 40).has_value());
    EXPECT_LT(lifeOf(victim)->MaxHp, 100);
}

}  // namespace
}  // namespace enemy_test
