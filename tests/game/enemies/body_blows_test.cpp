// The inflater's two moves on real fighters: the punch whose hand swells while drawn back and lands
// one step after its contact, and the whole-body launch that always lands in a recovery and wounds
// every fighter its flight meets.
#include <cmath>

#include "game/enemies/body_blows.h"
#include "game/enemies/roster.h"
#include "game/enemies/shots.h"
#include "game/fighters/jambe.h"
#include "game/levels/map_generator.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::Hit_Two;
using knockabout::Punch;
using knockabout::TIredHit;

// Drives the punch and the launch step by step: a test enables a move, advances the world by a
// known count of steps and, where it needs a hit, reports the contact itself through contactEnnemy
// or contactObject. A contact is only recorded when reported; the move acts on it in its next
// step, so at least one step runs before life or velocity is read. Expected times are computed
// from the move's own DataPunch, so retuned data shifts them along. The last two tests work
// differently: one lets the brain pick its moves against a foe, the other checks that the game's
// data is wired up.
constexpr const char* kInflater = "template/enemy/inflater";

// The launch has no Miss row, because its miss does not end at AttackTime: it runs on through the
// recovery, which TheLaunchAlwaysRecovers checks by its own count.
INSTANTIATE_TEST_SUITE_P(BodyBlows, EnemyAttackLiveness,
                         ::testing::Values(LiveCase{kInflater, "Punch", End::Miss, kickHands},
                                           LiveCase{kInflater, "Punch", End::Stun, kickHands},
                                           LiveCase{kInflater, "Launch", End::Stun, kickHands},
                                           LiveCase{kInflater, "Punch", End::StunAtEnd, kickHands}),
                         liveName);

// Holds one inflater and its two moves for each test. The pointers are borrowed from the world and
// are not deleted here.
class Inflater : public EnemyAttack {
protected:
    // The base SetUp comes first, since owner and move work on the world it prepares. The casts
    // give null if a child carries another attack type, and the fatal assertion then keeps the
    // test body from running.
    void SetUp() override {
        EnemyAttack::SetUp();
        pd = owner(kInflater);
        punch = dynamic_cast<Hit_Two*>(move(pd, "Punch"));
        launch = dynamic_cast<TIredHit*>(move(pd, "Launch"));
        ASSERT_TRUE(punch && launch);
        pd->direction = {1, 0.1f};
    }
    // Reads x alone, which is enough while the hand is scaled equally on both axes.
    float handX() const { return pd->main_1->gameObject().transform.localScale().x; }
    /// Steps until `pred` holds (at most `limit`); the step count, or -1.
    template <class F>
    int stepUntil(F pred, int limit) {
        for (int i = 1; i <= limit; ++i) {
            world->runSteps(1);
            if (pred()) return i;
        }
        return -1;
    }

    PlayerDirection* pd = nullptr;
    Hit_Two* punch = nullptr;
    TIredHit* launch = nullptr;
};

// Replays the growth beside the move and compares at every step of the wind-up, so a wrong rate
// shows at the step where it starts.
TEST_F(Inflater, TheHandSwellsByFivePercentAStepUpToItsLimitAndIsItsOwnSizeAfterTheMiss) {
    const Punch& p = *punch->DataPunch;
    const float s0 = handX();
    punch->setEnabled(true);
    float expected = s0;
    for (int t = 1; t < p.PrepTime; ++t) {
        // The limit is tested before multiplying, so the last growth may pass it. With s0 = 1 and
        // a SizeMax of 1.2 the sizes would be 1.05, 1.1025, 1.158 and 1.216, then stay there.
        if (expected < s0 * p.SizeMax) expected *= 1.05f;
        world->runSteps(1);
        ASSERT_NEAR(handX(), expected, 1e-4) << "step " << t;
    }
    EXPECT_GE(handX(), s0 * p.SizeMax);
    // One growth step is the furthest the hand can overshoot, hence the factor 1.05 on the upper
    // bound.
    EXPECT_LE(handX(), s0 * p.SizeMax * 1.05f);
    ASSERT_TRUE(runOut(*world, punch, p.AttackTime));
    EXPECT_FLOAT_EQ(handX(), s0);
    EXPECT_TRUE(pd->mainH_1->useLimits());
}

// The hand's size is remembered by the move and not read again at each start. Otherwise a hand
// that is swollen for some other reason when a punch begins would be taken as normal and grow from
// there.
TEST_F(Inflater, ASecondPunchStartsFromTheRememberedSize) {
    const float s0 = handX();
    punch->setEnabled(true);
    world->runSteps(3);
    lifeOf(pd)->StunActivate(0.1f);
    world->runSteps(1);
    ASSERT_FALSE(punch->enabled());
    EXPECT_FLOAT_EQ(handX(), s0) << "a stun gives the hand its size back";
    // Lets the 0.1 s stun, about 5 steps of 1/50 s, run out before the next punch.
    world->runSteps(20);
    // Enlarges the hand from outside the move, so that a size read afresh would give 1.5 times s0
    // and fail below.
    pd->main_1->gameObject().transform.setLocalScale({s0 * 1.5f, s0 * 1.5f});
    punch->setEnabled(true);
    world->runSteps(2);
    EXPECT_FLOAT_EQ(punch->size.x, s0);
}

// MaxHp is the running life here: it starts at 100 and drops by Damage.
TEST_F(Inflater, APunchLandsTheStepAfterItsContactAndRecovers) {
    PlayerDirection* victim = foe(30);
    const Punch& p = *punch->DataPunch;
    punch->setEnabled(true);
    // One step past the wind-up, so the punch is in its striking phase and accepts the contact.
    world->runSteps(p.PrepTime + 1);
    punch->contactEnnemy(lifeOf(victim), *victim->rb);
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100) << "not yet";
    world->runSteps(1);
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - p.Damage);
    EXPECT_TRUE(lifeOf(victim)->stun);
    EXPECT_GT(victim->rb->velocity().x, 2) << "thrown along the aim";
    auto ran = runOut(*world, punch, p.RecoveryTime + 2);
    ASSERT_TRUE(ran);
    // Counted from the step after the blow landed: a RecoveryTime of 20 would give 18 more steps.
    EXPECT_EQ(*ran, p.RecoveryTime - 2) << "the countdown runs out RecoveryTime - 2 steps later";
    EXPECT_TRUE(pd->controlBras);
    EXPECT_FALSE(pd->Combat);
}

// Unlike a fighter, a loose object cuts the punch short: it ends on the very step that throws the
// object, so runOut reports 1.
TEST_F(Inflater, APunchedLooseObjectFliesAtThirtyAlongTheAimAndThePunchEndsWithoutRecovery) {
    eng::GameObject* box = world->instantiate("template/prop/throwable", {30, 1});
    auto* body = box->getComponent<eng::Rigidbody2D>();
    ASSERT_TRUE(body);
    const Punch& p = *punch->DataPunch;
    punch->setEnabled(true);
    world->runSteps(p.PrepTime + 1);
    punch->contactObject(*body);
    auto ran = runOut(*world, punch, 3);
    ASSERT_TRUE(ran);
    EXPECT_EQ(*ran, 1);
    // The speed is read after a physics step has run, so it is compared with some tolerance.
    EXPECT_NEAR(body->velocity().x, 30 * punch->dirHit.x, 1.5);
}

// A null life means that no fighter owns the body. The contact must neither end the punch nor send
// it into a recovery.
TEST_F(Inflater, ABodyThatBelongsToNobodyIsNoHit) {
    PlayerDirection* victim = foe(30);
    const Punch& p = *punch->DataPunch;
    punch->setEnabled(true);
    world->runSteps(p.PrepTime + 1);
    punch->contactEnnemy(nullptr, *victim->rb);
    auto ran = runOut(*world, punch, p.AttackTime);
    ASSERT_TRUE(ran);
    // runOut counts only its own steps, so the PrepTime + 1 steps already run are added to get the
    // whole length.
    EXPECT_EQ(*ran + p.PrepTime + 1, p.AttackTime) << "it goes on to its miss";
}

// Enabling the move does not run its first step, so a contact can arrive in between. It must be
// dropped: if it were kept, the punch would go straight to its hit without having been set up.
TEST_F(Inflater, AContactBeforeThePunchsFirstStepDoesNotSkipItsStart) {
    PlayerDirection* victim = foe(30);
    punch->setEnabled(true);
    punch->contactEnnemy(lifeOf(victim), *victim->rb);
    auto ran = runOut(*world, punch, 200);
    ASSERT_TRUE(ran) << "the punch must still run and end";
    // No step ran before runOut, so its count is the full length of a punch that missed.
    EXPECT_EQ(*ran, punch->DataPunch->AttackTime) << "a miss";
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100);
}

TEST_F(Inflater, TheLaunchAlwaysRecoversAndGivesLegsFeetAndHandsTheirLimitsBack) {
    const Punch& p = *launch->DataPunch;
    launch->setEnabled(true);
    world->runSteps(2);
    // Two steps in, the legs are already limp and their own control is off, so the checks at the
    // end prove a return and not a state that never changed.
    EXPECT_FALSE(launch->jambeH_1->useLimits());
    EXPECT_FALSE(pd->jambe_1->enabled());
    auto ran = runOut(*world, launch, p.AttackTime + p.RecoveryTime);
    ASSERT_TRUE(ran);
    // The 2 steps above are added back. With an AttackTime of 50 and a RecoveryTime of 20 the
    // launch would last 68 steps, of which runOut reports 66.
    EXPECT_EQ(*ran + 2, p.AttackTime + p.RecoveryTime - 2) << "a miss recovers too";
    for (auto* h : {launch->jambeH_1.get(), launch->jambeH_2.get(), launch->piedH_1.get(), launch->piedH_2.get(),
                    pd->mainH_2.get()})
        EXPECT_TRUE(h->useLimits()) << h->gameObject().name;
    EXPECT_TRUE(pd->jambe_1->enabled());
    EXPECT_TRUE(pd->jambe_2->enabled());
    EXPECT_TRUE(pd->controlBras) << "no weapon in hand";
    EXPECT_TRUE(pd->controlBras2);
    EXPECT_FALSE(launch->hitbox[0]->activeSelf());
}

// The hit box opens on the same step that throws the body, and not one step sooner.
TEST_F(Inflater, TheLaunchThrowsTheBodyAlongTheAimAtHitboxTime) {
    const Punch& p = *launch->DataPunch;
    launch->setEnabled(true);
    world->runSteps(p.HitboxTime - 1);
    EXPECT_FALSE(launch->hitbox[0]->activeSelf());
    world->runSteps(1);
    EXPECT_TRUE(launch->hitbox[0]->activeSelf());
    EXPECT_EQ(launch->hitbox[0]->layer(), 12);
    // Half of DashForce is only a lower bound: the test asks for a strong throw to the right, not
    // an exact speed.
    EXPECT_GT(pd->rb->velocity().x, p.DashForce * 0.5f);
}

// The contacts come one after the other, the second once the first has landed, so the move has to
// keep accepting hits after it has struck.
TEST_F(Inflater, AFlightThroughTwoFightersWoundsBothAndFliesOnToAttackTime) {
    PlayerDirection* a = foe(20);
    PlayerDirection* b = foe(25);
    const Punch& p = *launch->DataPunch;
    launch->setEnabled(true);
    world->runSteps(p.HitboxTime + 2);
    launch->contactEnnemy(lifeOf(a), *a->rb);
    world->runSteps(1);
    EXPECT_FLOAT_EQ(lifeOf(a)->MaxHp, 100 - p.Damage) << "the step after its contact";
    EXPECT_EQ(launch->time, p.HitboxTime + 3) << "a fighter does not cut the flight short";
    launch->contactEnnemy(lifeOf(b), *b->rb);
    world->runSteps(1);
    EXPECT_FLOAT_EQ(lifeOf(b)->MaxHp, 100 - p.Damage);
    EXPECT_EQ(launch->struck, 2);
    auto ran = runOut(*world, launch, p.AttackTime + p.RecoveryTime);
    ASSERT_TRUE(ran);
    // The 4 steps are the two before the first contact and one after each contact. The total
    // equals that of a launch that missed, so hits add no time.
    EXPECT_EQ(*ran + p.HitboxTime + 4, p.AttackTime + p.RecoveryTime - 2);
}

// No contact is reported by hand here: the brain's choice, the move and the real collision must
// together cost the foe some life.
TEST_F(Inflater, TheBrainPunchesAndLaunchesAtAFoeUntilItIsHurt) {
    PlayerDirection* s = place(kInflater, 0);
    PlayerDirection* victim = foe(5);
    world->runSteps(1);
    auto* hit = dynamic_cast<Hit_Two*>(move(s, "Punch"));
    auto* fly = dynamic_cast<TIredHit*>(move(s, "Launch"));
    bool used = false;
    // At most 1000 steps, or 20 s, and the loop leaves as soon as the foe loses life.
    for (int i = 0; i < 50 * 20 && lifeOf(victim)->MaxHp >= 100; ++i) {
        world->runSteps(1);
        // A move switches itself off when it ends, so its use is gathered at each step and not
        // read after the loop.
        used = used || hit->enabled() || fly->enabled();
    }
    EXPECT_TRUE(used);
    EXPECT_LT(lifeOf(victim)->MaxHp, 100);
}

// The shipped game: both level scenes and the roster put the two kinds in slots 7 and 8, and each
// kind's brain holds its moves, all ready to run.
TEST(ShippedKinds, TheShooterAndTheInflaterStandInTheirSlotsWithMovesReadyToRun) {
    // One table is held against both level scenes and the roster, since a slot number must mean
    // the same kind in all of them.
    const std::pair<int, const char*> kinds[] = {{7, "template/enemy/shooter"}, {8, kInflater}};
    for (const char* scene : {"scene/game", "scene/level"}) {
        SCOPED_TRACE(scene);
        auto w = testing_support::gameWorld();
        w->loadScene(scene);
        auto* gen = w->findObjectOfType<knockabout::MapGenerator>(true);
        ASSERT_TRUE(gen);
        for (auto [slot, address] : kinds) {
            ASSERT_GT(gen->Enemys_addres.size(), size_t(slot));
            EXPECT_EQ(gen->Enemys_addres[size_t(slot)].address, address);
        }
    }
    auto w = testing_support::gameWorld();
    const auto* roster = w->assets().load<knockabout::EnemyRoster>(knockabout::EnemyRoster::address);
    for (auto [slot, address] : kinds) {
        SCOPED_TRACE(address);
        ASSERT_GT(roster->PowerUp.size(), size_t(slot));
        EXPECT_EQ(roster->PowerUp[size_t(slot)].address, address);
        // Ten units per slot puts them at x = 70 and x = 80, apart from each other.
        eng::GameObject* g = w->instantiate(roster->PowerUp[size_t(slot)], {float(slot) * 10, 0});
        auto* brain = g->getComponent<knockabout::ennemyManag>();
        ASSERT_TRUE(brain);
        // The brain carries its own slot number, which has to agree with its place in the roster.
        EXPECT_EQ(brain->index, slot);
        ASSERT_EQ(brain->abilities.size(), 3u);
        for (auto& a : brain->abilities) {
            auto* move = dynamic_cast<knockabout::StepAttack*>(a.get());
            ASSERT_TRUE(move);
            EXPECT_TRUE(move->DataPunch && move->playMove) << move->gameObject().name;
        }
    }
    w->runSteps(1);
    auto* shooter = w->find("ShooterEnemy");
    ASSERT_TRUE(shooter);
    auto* swing = shooter->find("Swing")->getComponent<knockabout::sliceProj>();
    auto* aim = shooter->find("Aim")->getComponent<knockabout::smallShot>();
    EXPECT_TRUE(swing->rb && swing->hitBox && swing->Trail && swing->sp && swing->Projectile.size() > 1);
    EXPECT_TRUE(aim->target && aim->PrepShot && aim->ennemyData && aim->Projectile.size() > 1);
    auto* inflater = w->find("InflaterEnemy");
    ASSERT_TRUE(inflater);
    auto* punch = inflater->find("Punch")->getComponent<Hit_Two>();
    auto* launch = inflater->find("Launch")->getComponent<TIredHit>();
    EXPECT_TRUE(punch->Hitbox && punch->indic && punch->mainSp.size() == 2 && !punch->punch.empty());
    // Clips are picked by index, so playing clip 3 needs at least four entries.
    EXPECT_GE(punch->DataPunch->sounds.size(), 4u) << "the punch plays clips 0, 1 and 3";
    EXPECT_TRUE(launch->piedH_1 && launch->piedH_2 && launch->jambeH_1 && launch->jambeH_2);
    // Fatal, because the next line indexes both entries.
    ASSERT_EQ(launch->hitbox.size(), 2u);
    EXPECT_TRUE(launch->hitbox[0] && launch->hitbox[1]);
}

}  // namespace
}  // namespace enemy_test
