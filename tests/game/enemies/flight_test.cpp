// The toxic flyer's two moves on real fighters: the lift and float of its flight, and its
// self-destruct, which hurts the fighter it touched, sets its cloud off at its torso and kills it.
#include "game/combat/damage_zones.h"
#include "game/enemies/flight.h"
#include "game/fighters/jambe.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::booFly;
using knockabout::exploseToxic;

// Starts the flyer's Fly and Blast moves by hand, setting the direction first and then enabling
// the move's component, and steps the physics until the move disables itself. The direction
// decides where the flyer pushes, so it has to be set before the start. Results are read from the
// torso's motion, the legs, the effect objects and the life of everyone near. The last test lets
// the flyer's own brain choose the moves instead.
inline constexpr const char* kToxic = "template/enemy/toxic";

// Neither move touches the arms it found (the flyer carries no weapon); both give both arms back.
INSTANTIATE_TEST_SUITE_P(Flight, EnemyAttackLiveness,
                         ::testing::Values(LiveCase{kToxic, "Fly", End::Miss, kickHands},
                                           LiveCase{kToxic, "Fly", End::Stun, kickHands},
                                           LiveCase{kToxic, "Blast", End::Miss, kickHands},
                                           LiveCase{kToxic, "Blast", End::Stun, kickHands},
                                           LiveCase{kToxic, "Fly", End::StunAtEnd, kickHands},
                                           LiveCase{kToxic, "Blast", End::StunAtEnd, kickHands}),
                         liveName);

// Finds the flyer's parts by move name, then casts to the concrete type; the cast gives null if
// the move of that name is of another type.
class ToxicFlyer : public EnemyAttack {
protected:
    booFly* fly(PlayerDirection* pd) { return dynamic_cast<booFly*>(move(pd, "Fly")); }
    exploseToxic* blast(PlayerDirection* pd) { return dynamic_cast<exploseToxic*>(move(pd, "Blast")); }
    // Goes through the reference the blast holds. The cloud leaves the fighter's hierarchy when it
    // goes off, so a search among the fighter's children would no longer find it.
    knockabout::explosion* cloud(PlayerDirection* pd) { return blast(pd)->explos->getComponent<knockabout::explosion>(); }
    // Life lost so far: MAXHPt is the full life and MaxHp, despite its name, what is left. With
    // 100 and 60 the result is 40.
    float lost(PlayerDirection* pd) { return lifeOf(pd)->MAXHPt - lifeOf(pd)->MaxHp; }
};

TEST_F(ToxicFlyer, TheFlightLiftsWhileItPushesThenFloatsWithoutLegsAndGivesThemBack) {
    PlayerDirection* pd = owner(kToxic);
    booFly* f = fly(pd);
    const knockabout::Punch& p = *f->DataPunch;
    // Taken before the start, so the height reached is measured from where the flyer stood.
    const float y0 = pd->rb->position().y;
    pd->direction = {1, 0};
    f->setEnabled(true);
    world->runSteps(p.PrepTime);
    EXPECT_FALSE(pd->jambe_1->enabled());
    EXPECT_TRUE(f->particle[0]->activeSelf());
    EXPECT_GT(pd->rb->velocity().y, 3) << "pushed up";
    // Two speed samples taken after the push has ended. If the push still acted, the second would
    // not be lower than the first.
    world->runSteps(3);
    const float rising = pd->rb->velocity().y;
    world->runSteps(5);
    EXPECT_LT(pd->rb->velocity().y, rising) << "after the push it only coasts";
    float top = 0;
    // PrepTime and eight more steps have already gone by, so AttackTime further steps are more
    // than the flight has left. The loop stops early once the move switches itself off.
    for (int i = 0; i < p.AttackTime && f->enabled(); ++i) {
        world->runSteps(1);
        top = std::max(top, pd->rb->position().y - y0);
    }
    EXPECT_GT(top, 1.5f) << "off the ground";
    EXPECT_FALSE(f->enabled());
    EXPECT_TRUE(pd->jambe_1->enabled());
    EXPECT_TRUE(pd->jambe_2->enabled());
    EXPECT_FALSE(f->particle[0]->activeSelf());
    EXPECT_FALSE(f->particle[1]->activeSelf());
}

TEST_F(ToxicFlyer, AFlightThatMeetsAFighterEndsInTheNextStepAndHurtsNoOne) {
    PlayerDirection* pd = owner(kToxic);
    PlayerDirection* other = foe(0.75f);
    booFly* f = fly(pd);
    // A few steps for the bodies to settle before the move starts.
    world->runSteps(5);
    pd->direction = {1, 0};
    f->setEnabled(true);
    const auto ran = runOut(*world, f, f->DataPunch->AttackTime);
    ASSERT_TRUE(ran.has_value());
    // The flight ended before its push was over, so the touch stopped it and not its own clock.
    EXPECT_LT(*ran, f->DataPunch->PrepTime) << "cut short by the touch";
    // The touch may be recorded in either of the two fields, so one of them is enough.
    EXPECT_TRUE(f->hitthings || f->objectInfo) << "a fighter was met";
    EXPECT_FLOAT_EQ(lifeOf(other)->MaxHp, 100);
    EXPECT_FALSE(lifeOf(other)->stun);
    EXPECT_FALSE(pd->Combat);
}

TEST_F(ToxicFlyer, ATouchedFighterSetsItOffAtOnceAndTheCloudHurtsEveryFighterInReachOnce) {
    PlayerDirection* pd = owner(kToxic);
    PlayerDirection* touched = foe(0.75f);
    // Stands behind the flyer, which heads the other way, so only the cloud can account for the
    // life it loses. The fighter at 9 is the control that must lose nothing.
    PlayerDirection* near = foe(-2.2f);
    PlayerDirection* far = foe(9);
    exploseToxic* b = blast(pd);
    const knockabout::Punch& p = *b->DataPunch;
    world->runSteps(5);
    pd->direction = {1, 0};
    b->setEnabled(true);
    world->runSteps(2);
    EXPECT_TRUE(b->indic->activeSelf()) << "the warning is up through the wind-up";
    const auto ran = runOut(*world, b, p.AttackTime);
    ASSERT_TRUE(ran.has_value());
    // Two steps were run before runOut began counting, so they are added back to get the time
    // since the start.
    EXPECT_LT(*ran + 2, p.AttackTime) << "the touch cut the wind-up short";
    EXPECT_FALSE(b->indic->activeSelf());
    EXPECT_TRUE(cloud(pd)->gameObject().activeSelf());
    EXPECT_LT((cloud(pd)->transform().position() - pd->rb->position()).magnitude(), 1) << "at the torso";
    // Gives the cloud 0.7 s to spread. Both fighters in reach must have been hit by then, each no
    // more than once.
    world->runSteps(35);
    EXPECT_GE(lost(touched), p.Damage) << "the blow, then the cloud";
    EXPECT_GT(lost(near), 0) << "the cloud reached it";
    // The cloud's damage shrinks as it spreads, so a fighter 2.2 away takes less than the full
    // MaxDam. Repeated hits would add up to more.
    EXPECT_LT(lost(near), cloud(pd)->MaxDam) << "once, with the damage left when it got there";
    EXPECT_FLOAT_EQ(lost(far), 0);
    EXPECT_TRUE(cloud(pd)->pastTouchBody) << "it keeps the last fighter it recorded";
    EXPECT_LE(lifeOf(pd)->MaxHp, 0) << "the flyer is gone with its blast";
    EXPECT_FALSE(pd->Combat);
    EXPECT_EQ(cloud(pd)->gameObject().parent(), nullptr) << "the cloud outlives the fighter on its own";
    world->runSteps(10);
    EXPECT_FALSE(cloud(pd)->gameObject().activeSelf()) << "its lifetime is over";
}

struct SelfCase {
    const char* name;
    float life;        // the owner's life when the blast comes
    bool cloud;        // the cloud goes off
    // The life before less 200: 70 ends at -130 and 500 at 300. An owner already at 0 still pays
    // and ends at -200, but its cloud stays down.
    float lifeAfter;
};

class ToxicSelfDamage : public ToxicFlyer, public ::testing::WithParamInterface<SelfCase> {};

TEST_P(ToxicSelfDamage, TheBlastCostsTheOwner200AndSetsTheCloudOffOnlyWhileItLives) {
    const SelfCase k = GetParam();
    PlayerDirection* pd = owner(kToxic);
    exploseToxic* b = blast(pd);
    pd->direction = {1, 0};
    b->setEnabled(true);
    // Stops one step short of the end, so the life written below is what the blast finds when it
    // goes off in the next step.
    world->runSteps(b->DataPunch->AttackTime - 1);
    // Keeps the full life at 1 or more in the case where the life left is 0.
    lifeOf(pd)->MAXHPt = std::max(k.life, 1.0f);
    lifeOf(pd)->MaxHp = k.life;
    world->runSteps(1);
    ASSERT_FALSE(b->enabled());
    EXPECT_EQ(cloud(pd)->gameObject().activeSelf(), k.cloud);
    EXPECT_FLOAT_EQ(lifeOf(pd)->MaxHp, k.lifeAfter);
    // One that outlives its blast is not left in the middle of an attack.
    EXPECT_FALSE(pd->Combat);
    // Both arms and the limits of both hand joints must be given back in every case, including
    // those where the owner dies.
    EXPECT_TRUE(pd->controlBras && pd->controlBras2);
    EXPECT_TRUE(pd->mainH_1->useLimits() && pd->mainH_2->useLimits());
}

INSTANTIATE_TEST_SUITE_P(Life, ToxicSelfDamage,
                         ::testing::Values(SelfCase{"Living", 70, true, -130}, SelfCase{"AlreadyAtZero", 0, false, -200},
                                           SelfCase{"Outlives", 500, true, 300}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ToxicFlyer, AStunInTheWindUpCancelsTheBlastAndTakesTheWarningDown) {
    PlayerDirection* pd = owner(kToxic);
    exploseToxic* b = blast(pd);
    pd->direction = {1, 0};
    b->setEnabled(true);
    // Five steps before the wind-up is over, so the stun comes while the warning is still showing.
    world->runSteps(b->DataPunch->PrepTime - 5);
    lifeOf(pd)->StunActivate(1);
    world->runSteps(1);
    EXPECT_FALSE(b->enabled());
    EXPECT_FALSE(b->indic->activeSelf());
    // Longer than the rest of the move would have taken, so a blast that was only delayed would
    // show up here.
    world->runSteps(b->DataPunch->AttackTime);
    EXPECT_FALSE(cloud(pd)->gameObject().activeSelf());
    // A full life shows that a cancelled blast does not charge the owner its 200 either.
    EXPECT_FLOAT_EQ(lifeOf(pd)->MaxHp, lifeOf(pd)->MAXHPt);
}

TEST_F(ToxicFlyer, ItsBrainFliesAtAFoeAndBlowsItselfUpNextToIt) {
    PlayerDirection* pd = place(kToxic, 0);
    PlayerDirection* other = foe(5);
    // Up to 20 s for the brain to close the gap of 5 and choose the blast. The loop ends with the
    // flyer's death, and the foe must already have been hurt by then.
    for (int i = 0; i < 20 * 50 && lifeOf(pd)->MaxHp > 0; ++i) world->runSteps(1);
    EXPECT_LE(lifeOf(pd)->MaxHp, 0) << "it went off";
    EXPECT_LT(lifeOf(other)->MaxHp, 100);
}

}  // namespace
}  // namespace enemy_test
