// The shooting boss's shots on the shipped boss: when they fire, from where, on which layer, which
// pool entries they take, and how each ends or aborts.
#include <string>

#include "game/combat/punch.h"
#include "game/enemies/boss_shots.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::BossShot;
using knockabout::doubleShotBoss;
using knockabout::LaunchPool;

constexpr const char* kGunner = "template/boss/gunner";

// Sets up the shooting boss with its two attacks, the two-handed shot and the head shot. The tests
// start one, step the world and count which pool entries become active, since an active entry is a
// shot in flight.
class GunnerBoss : public EnemyAttack {
protected:
    void SetUp() override {
        EnemyAttack::SetUp();
        boss = owner(kGunner);
        // A child of another type gives null here, which the assertion below turns into a failed
        // set-up instead of a crash in the tests.
        dbl = dynamic_cast<doubleShotBoss*>(move(boss, "Double"));
        shot = dynamic_cast<BossShot*>(move(boss, "Shot"));
        ASSERT_TRUE(dbl && shot);
    }
    // The aim is set before the attack is enabled. By default it points along x, which is why the
    // tests can judge a shot by its x velocity alone.
    void start(StepAttack* a, eng::Vec2 aim = {1, 0}) {
        boss->direction = aim;
        a->setEnabled(true);
    }
    static int active(const LaunchPool& pool) {
        int n = 0;
        // Adds 0 or 1 per entry; the null test comes first because a pool may hold empty entries.
        for (auto& e : pool) n += e && e->gameObject().activeSelf();
        return n;
    }
    /// Steps until `n` entries of the pool are in flight, or -1.
    int stepsToFire(const LaunchPool& pool, int n, int limit) {
        for (int s = 1; s <= limit; ++s) {
            world->runSteps(1);
            // Entries already active before the call count too, so a caller must include them in
            // n.
            if (active(pool) >= n) return s;
        }
        return -1;
    }

    PlayerDirection* boss = nullptr;
    doubleShotBoss* dbl = nullptr;
    BossShot* shot = nullptr;
};

TEST_F(GunnerBoss, TheDoubleShotFiresFromBothHandsAtItsStepAndEndsAtItsEndStep) {
    const knockabout::Punch& p = *dbl->DataPunch;
    // Read before the start, because the attack overwrites both drags while it aims and has to
    // restore these values.
    const float handDrag = boss->main_1->linearDrag, bladeDrag = dbl->arme[0]->linearDrag;
    start(dbl);
    world->runSteps(2);
    EXPECT_FLOAT_EQ(boss->main_1->linearDrag, doubleShotBoss::kAimDrag);
    EXPECT_FLOAT_EQ(dbl->arme[1]->linearDrag, doubleShotBoss::kAimDrag);
    EXPECT_TRUE(dbl->target[0]->gameObject().activeSelf());
    ASSERT_GE(dbl->Projectile.size(), 2u);
    // The two steps already run are added back, so that the count is from the attack's start.
    EXPECT_EQ(stepsToFire(dbl->Projectile, 2, 100) + 2, p.AttackTime);
    EXPECT_EQ(active(dbl->Projectile), 2);
    for (int i = 0; i < 2; ++i) {
        eng::GameObject& o = dbl->Projectile[size_t(i)]->gameObject();
        // Body layer 10 plus 2 gives 12 for an enemy; a boss on the player's side goes from 9 to
        // 11.
        EXPECT_EQ(o.layer(), boss->main_1->gameObject().layer() + 2) << "the side's attack layer";
        EXPECT_GT(dbl->Projectile[size_t(i)]->velocity().x, 5) << "along the aim";
    }
    EXPECT_FALSE(dbl->target[0]->gameObject().activeSelf());
    const auto ran = runOut(*world, dbl, 200);
    ASSERT_TRUE(ran);
    // The run-out is counted from the firing step, so the sum is the attack's full length.
    EXPECT_EQ(p.AttackTime + *ran, p.RecoveryTime);
    EXPECT_FLOAT_EQ(boss->main_1->linearDrag, handDrag);
    EXPECT_FLOAT_EQ(dbl->arme[0]->linearDrag, bladeDrag);
    EXPECT_FALSE(boss->Combat);
    EXPECT_TRUE(boss->controlBras);
}

TEST_F(GunnerBoss, TheDoubleShotTakesTheFirstFreeEntriesAndSkipsEmptyOnes) {
    start(dbl);
    world->runSteps(1);  // the pool is filled when the attack is first enabled
    ASSERT_GE(dbl->Projectile.size(), 4u);
    eng::Rigidbody2D* inFlight = dbl->Projectile[0].get();
    inFlight->gameObject().setActive(true);
    const eng::Vec2 flying = inFlight->position();
    dbl->Projectile[1] = nullptr;
    // Three active entries: the one put in flight by hand plus the two new shots. With 0 busy and
    // 1 empty, these must be 2 and 3.
    ASSERT_GT(stepsToFire(dbl->Projectile, 3, 100), 0);
    EXPECT_TRUE(dbl->Projectile[2]->gameObject().activeSelf());
    EXPECT_TRUE(dbl->Projectile[3]->gameObject().activeSelf());
    EXPECT_EQ(inFlight->position(), flying) << "a shot in flight is not pulled back";
}

TEST_F(GunnerBoss, AStunAbortsTheDoubleShotAndGivesTheDragsBack) {
    const float handDrag = boss->main_1->linearDrag;
    start(dbl);
    // Ten steps in, the attack is still aiming: the drags are raised and nothing has been fired.
    world->runSteps(10);
    lifeOf(boss)->StunActivate(1);
    world->runSteps(1);
    EXPECT_FALSE(dbl->enabled());
    EXPECT_EQ(dbl->time, 0);
    EXPECT_FLOAT_EQ(boss->main_1->linearDrag, handDrag);
    EXPECT_FALSE(dbl->PrepShot[0]->gameObject().activeSelf());
    EXPECT_FALSE(dbl->target[1]->gameObject().activeSelf());
    EXPECT_TRUE(boss->controlBras);
    EXPECT_TRUE(boss->controlArme);
    EXPECT_EQ(active(dbl->Projectile), 0) << "nothing fired";
}

// Data whose end step is not after the shot must still end the attack (at its shot step).
TEST_F(GunnerBoss, ShotsWhoseEndComesBeforeTheirShotEndAtTheShot) {
    for (StepAttack* a : {static_cast<StepAttack*>(dbl), static_cast<StepAttack*>(shot)}) {
        // A copy, so that the changed end step does not reach the data the attack normally uses.
        knockabout::Punch early = *a->DataPunch;
        early.RecoveryTime = early.AttackTime - 5;
        // The attack now points into a local of this loop pass, so the pointer has to be cleared
        // before the pass ends.
        a->DataPunch.ptr = &early;
        start(a);
        const auto ran = runOut(*world, a, 300);
        ASSERT_TRUE(ran) << a->gameObject().name;
        // The end step lies five before the shot, yet the attack must last until the shot.
        EXPECT_EQ(*ran, early.AttackTime);
        EXPECT_FALSE(boss->Combat);
        a->DataPunch.ptr = nullptr;
    }
}

TEST_F(GunnerBoss, TheHeadShotFiresTheFirstFreeEntryAndNothingWhenAllFly) {
    const knockabout::Punch& p = *shot->DataPunch;
    start(shot);
    // No step has run since the start, so unlike in the double shot's test nothing is added.
    EXPECT_EQ(stepsToFire(shot->Projectile, 1, 100), p.AttackTime);
    ASSERT_GE(shot->Projectile.size(), 2u);
    EXPECT_TRUE(shot->Projectile[0]->gameObject().activeSelf());
    EXPECT_EQ(shot->Projectile[0]->gameObject().layer(), 12);
    EXPECT_GT(shot->Projectile[0]->velocity().x, 5);
    ASSERT_TRUE(runOut(*world, shot, 200));
    EXPECT_FALSE(boss->Combat);

    for (auto& e : shot->Projectile)
        if (e) e->gameObject().setActive(true);
    // With the others all active and this one empty, the pool has nothing to offer, and the search
    // must cope with both kinds of unusable entry.
    shot->Projectile[1] = nullptr;
    const auto before = shot->Projectile[0]->position();
    start(shot);
    ASSERT_TRUE(runOut(*world, shot, 200)) << "it ends without a free entry";
    EXPECT_NE(shot->Projectile[0]->position(), before) << "the one in flight flew on";
}

TEST_F(GunnerBoss, AnAllyBossShootsOnThePlayersAttackLayer) {
    lifeOf(boss)->changeFaction(9);
    start(shot);
    // Also makes sure that a shot was fired; otherwise the layer below would be read from an entry
    // that was not launched.
    ASSERT_GT(stepsToFire(shot->Projectile, 1, 100), 0);
    EXPECT_EQ(shot->Projectile[0]->gameObject().layer(), 11);
}

TEST_F(GunnerBoss, AStunAbortsTheHeadShotBeforeItFires) {
    start(shot);
    world->runSteps(5);
    lifeOf(boss)->StunActivate(1);
    world->runSteps(1);
    EXPECT_FALSE(shot->enabled());
    EXPECT_FALSE(shot->PrepShot->activeSelf());
    EXPECT_FALSE(boss->Combat);
    // Sixty more steps would bring out a shot that the abort had left pending.
    world->runSteps(60);
    EXPECT_EQ(active(shot->Projectile), 0);
}

}  // namespace
}  // namespace enemy_test
