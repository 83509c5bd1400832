// The toxic boss on its shipped template: each attack's timeline ends by itself, after a hit's recovery
// or on a stun at each of its phases and gives the body back; the volley grows with the life lost; a
// fan spreads from the aim; a summoned fighter joins its side and holds the level open; the landing
// burst; the pounce's diagonal; the face follows the aim and opens its mouth. The template's rules and
// the boss as a fight are in bosses_test.cpp with the other bosses.
#include <algorithm>
#include <string>

#include "engine/render/shapes.h"
#include "game/abilities/destroy_in_time.h"
#include "game/abilities/power_up.h"
#include "game/combat/combat_control.h"
#include "game/enemies/toxic_boss.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/shell/scenario_duel.h"
#include "tests/fixtures/game_test.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::Punch;
using knockabout::sautToxic;
using knockabout::ToxicAttack;
using knockabout::ToxicBossManag;
using knockabout::ToxicFallBoss;
using knockabout::ToxicNewBoss;
using knockabout::ToxicProjBoss;
using knockabout::toxicShot;
using knockabout::UnitLife;

constexpr const char* kToxic = "template/boss/toxic";

class ToxicBoss : public EnemyAttack {
protected:
    void SetUp() override {
        EnemyAttack::SetUp();
        boss = owner(kToxic);
        face = boss->getComponent<ToxicBossManag>();
        ASSERT_TRUE(face);
    }
    template <class T>
    T* attack(const char* child) {
        return dynamic_cast<T*>(move(boss, child));
    }
    void start(StepAttack* a, eng::Vec2 aim = {1, 0}) {
        boss->direction = aim;
        a->setEnabled(true);
    }
    /// Entries launched since the pool was made: in flight, or back after flying (a glob that met the
    /// floor is back already).
    static int launched(const knockabout::LaunchPool& pool) {
        return int(std::count_if(pool.begin(), pool.end(), [](const auto& s) {
            auto* life = s ? s->template getComponent<knockabout::DestroyInTime>() : nullptr;
            return s && (s->gameObject().activeSelf() || (life && life->time > 0));
        }));
    }
    bool mouthIs(const std::vector<eng::Vec2>& shape) const { return face->mouth->positions == shape; }

    PlayerDirection* boss = nullptr;
    ToxicBossManag* face = nullptr;
};

// How an attack is driven to its end, and the step it must be disabled at.
enum class Drive { Alone, Hit, Ground, StunAt };
enum class Expect {
    DataEnd,        ///< the data's AttackTime
    Volley2,        ///< two shots at AttackTime steps, then the recovery
    FanEnd,         ///< the fan at AttackTime, then the recovery
    AtStep,         ///< the step that follows the stun or the ground contact
    AfterRecovery,  ///< the step that follows a fighter contact, then the recovery
    ByItself,       ///< some step up to AttackTime (a leap that lands on its own)
};
struct TimelineCase {
    const char* name;
    const char* child;
    Drive drive;
    int at;
    Expect expect;
};

class ToxicTimeline : public ToxicBoss, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(ToxicTimeline, EndsWhenItsTimelineSaysAndGivesTheBodyBack) {
    const TimelineCase& c = GetParam();
    auto* a = dynamic_cast<ToxicAttack*>(move(boss, c.child));
    ASSERT_TRUE(a) << c.child;
    const Punch& p = *a->DataPunch;
    PlayerDirection* victim = foe(8);
    start(a);
    int endedAt = -1;
    const int limit = 2 * p.AttackTime + p.RecoveryTime + 10;
    for (int s = 1; s <= limit && endedAt < 0; ++s) {
        if (s == c.at) {
            if (c.drive == Drive::StunAt) lifeOf(boss)->StunActivate(1);
            if (c.drive == Drive::Hit) a->contactEnnemy(lifeOf(victim), *victim->rb);
            if (c.drive == Drive::Ground) a->contactSol({0, 0}, nullptr);
        }
        world->runSteps(1);
        if (!a->enabled()) endedAt = s;
    }
    ASSERT_GT(endedAt, 0) << c.name << " never ended";
    switch (c.expect) {
        case Expect::DataEnd: EXPECT_EQ(endedAt, p.AttackTime); break;
        case Expect::Volley2: EXPECT_EQ(endedAt, 2 * p.AttackTime + p.RecoveryTime - 2); break;
        case Expect::FanEnd: EXPECT_EQ(endedAt, p.AttackTime + p.RecoveryTime - 2); break;
        case Expect::AtStep: EXPECT_EQ(endedAt, c.at); break;
        case Expect::AfterRecovery: EXPECT_EQ(endedAt, c.at + p.RecoveryTime - 2); break;
        case Expect::ByItself: EXPECT_LE(endedAt, p.AttackTime); break;
    }
    EXPECT_EQ(a->time, 0);
    EXPECT_FALSE(boss->Combat);
    EXPECT_TRUE(boss->controlBras);
    EXPECT_TRUE(boss->controlBras2);
    // A stun holds the legs (and, for the leap, the balance) itself until it wears off.
    if (c.drive != Drive::StunAt) {
        EXPECT_TRUE(boss->corpsScript1->enabled() && boss->corpsScript2->enabled());
        EXPECT_TRUE(boss->jambe_1->enabled() && boss->jambe_2->enabled());
    }
    EXPECT_FALSE(mouthIs(face->open)) << "the mouth closes with every ending";
    if (auto* fall = dynamic_cast<ToxicFallBoss*>(a)) {
        EXPECT_FALSE(fall->hitBox->gameObject().activeSelf());
    }
    if (auto* pounce = dynamic_cast<sautToxic*>(a)) {
        EXPECT_FALSE(pounce->hitbox->activeSelf());
    }
    if (c.drive == Drive::Hit) {
        EXPECT_LT(lifeOf(victim)->MaxHp, 100) << "the blow landed";
    }
    if (c.drive == Drive::StunAt || c.drive == Drive::Hit) lifeOf(boss)->stun = false;
    // Nothing is left behind for the next use: it runs its whole course again.
    start(a);
    world->runSteps(1);
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(boss->Combat);
}

// A summon is never broken by a stun; the leap's rise ignores one. Shot attacks resolve nothing, so a
// fighter contact only brings their next shot forward.
INSTANTIATE_TEST_SUITE_P(
    Timelines, ToxicTimeline,
    ::testing::Values(TimelineCase{"VolleyAlone", "Volley", Drive::Alone, 0, Expect::Volley2},
                      TimelineCase{"VolleyStunFirstStep", "Volley", Drive::StunAt, 1, Expect::AtStep},
                      TimelineCase{"VolleyStunBetweenShots", "Volley", Drive::StunAt, 18, Expect::AtStep},
                      TimelineCase{"VolleyStunInRecovery", "Volley", Drive::StunAt, 40, Expect::AtStep},
                      TimelineCase{"FanAlone", "Fan", Drive::Alone, 0, Expect::FanEnd},
                      TimelineCase{"FanStunAiming", "Fan", Drive::StunAt, 3, Expect::AtStep},
                      TimelineCase{"FanStunIndicated", "Fan", Drive::StunAt, 12, Expect::AtStep},
                      TimelineCase{"FanStunInRecovery", "Fan", Drive::StunAt, 40, Expect::AtStep},
                      TimelineCase{"SummonAlone", "Summon", Drive::Alone, 0, Expect::FanEnd},
                      TimelineCase{"SummonStunned", "Summon", Drive::StunAt, 10, Expect::FanEnd},
                      TimelineCase{"SummonStunnedInRecovery", "Summon", Drive::StunAt, 50, Expect::FanEnd},
                      TimelineCase{"FallAlone", "Fall", Drive::Alone, 0, Expect::ByItself},
                      TimelineCase{"FallLanding", "Fall", Drive::Ground, 24, Expect::AtStep},
                      TimelineCase{"FallHit", "Fall", Drive::Hit, 24, Expect::AfterRecovery},
                      TimelineCase{"FallStunInRise", "Fall", Drive::StunAt, 8, Expect::ByItself},
                      TimelineCase{"FallStunInSlam", "Fall", Drive::StunAt, 24, Expect::AtStep},
                      TimelineCase{"HopAlone", "Hop", Drive::Alone, 0, Expect::DataEnd},
                      TimelineCase{"HopHit", "Hop", Drive::Hit, 30, Expect::AfterRecovery},
                      TimelineCase{"HopStunCrouch", "Hop", Drive::StunAt, 5, Expect::AtStep},
                      TimelineCase{"HopStunJump", "Hop", Drive::StunAt, 15, Expect::AtStep},
                      TimelineCase{"HopStunDive", "Hop", Drive::StunAt, 30, Expect::AtStep},
                      TimelineCase{"PounceAlone", "Pounce", Drive::Alone, 0, Expect::ByItself},
                      TimelineCase{"PounceLanding", "Pounce", Drive::Ground, 16, Expect::AtStep},
                      TimelineCase{"PounceHit", "Pounce", Drive::Hit, 16, Expect::AfterRecovery},
                      TimelineCase{"PounceStunCrouch", "Pounce", Drive::StunAt, 4, Expect::AtStep},
                      TimelineCase{"PounceStunFlight", "Pounce", Drive::StunAt, 14, Expect::AtStep}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ToxicBoss, TheLeapsRiseIgnoresAStunThatIsStillOnWhenItSlams) {
    // The rise runs through a stun; the slam, still stunned, aborts at its first step.
    auto* fall = attack<ToxicFallBoss>("Fall");
    const int prep = fall->DataPunch->PrepTime;
    start(fall);
    world->runSteps(3);
    lifeOf(boss)->StunActivate(5);
    world->runSteps(prep - 4);
    EXPECT_TRUE(fall->enabled());
    world->runSteps(1);
    EXPECT_FALSE(fall->enabled());
}

// ---- volleys ----

struct LifeCase {
    float fraction;  ///< current life over full life
    int shots;
};

class ToxicVolley : public ToxicBoss, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(ToxicVolley, FiresMoreTheMoreTheBossIsHurt) {
    const LifeCase& c = GetParam();
    UnitLife* life = lifeOf(boss);
    life->MaxHp = life->MAXHPt * c.fraction;
    auto* volley = attack<ToxicProjBoss>("Volley");
    EXPECT_EQ(ToxicProjBoss::volleySize(face->lifeRatio()), c.shots);
    if (c.fraction <= 0) return;  // a dead boss attacks no more; the size above is still safe
    const Punch& p = *volley->DataPunch;
    // Aimed up, no glob comes back to be fired again before the volley is over.
    start(volley, {0, 1});
    world->runSteps(1);
    EXPECT_TRUE(mouthIs(face->open));
    world->runSteps(c.shots * p.AttackTime - 1);
    EXPECT_EQ(launched(volley->Shots), c.shots) << "one shot every AttackTime steps";
    EXPECT_TRUE(volley->Shot);
    world->runSteps(p.RecoveryTime);
    EXPECT_FALSE(volley->enabled());
    EXPECT_EQ(launched(volley->Shots), c.shots);
}

// The boundaries are exact in binary: 3/4 and 5/8 of the full life stand for "above 2/3" and "below".
INSTANTIATE_TEST_SUITE_P(ByLife, ToxicVolley,
                         ::testing::Values(LifeCase{1, 2}, LifeCase{0.75f, 2}, LifeCase{0.625f, 3},
                                           LifeCase{0.5f, 4}, LifeCase{0.4f, 4}, LifeCase{1.25f, 1},
                                           LifeCase{0, 1}, LifeCase{-0.5f, 1}),
                         [](const auto& i) { return (i.param.fraction < 0 ? "LifeMinus" : "Life") + std::to_string(int(std::abs(i.param.fraction) * 1000)); });

TEST_F(ToxicBoss, AContactBringsTheNextShotForward) {
    auto* volley = attack<ToxicProjBoss>("Volley");
    PlayerDirection* victim = foe(8);
    start(volley, {0, 1});
    world->runSteps(5);
    EXPECT_EQ(launched(volley->Shots), 0);
    volley->contactEnnemy(lifeOf(victim), *victim->rb);
    world->runSteps(1);
    EXPECT_EQ(launched(volley->Shots), 1);
}

TEST_F(ToxicBoss, TheFanLeavesFromTheAimOutwardOneSpreadApart) {
    auto* fan = attack<toxicShot>("Fan");
    const Punch& p = *fan->DataPunch;
    ASSERT_EQ(fan->Shots.size(), 3u);
    start(fan, {0, 1});
    world->runSteps(p.HitboxTime);
    EXPECT_TRUE(fan->indic->activeSelf());
    world->runSteps(p.AttackTime - p.HitboxTime);
    EXPECT_FALSE(fan->indic->activeSelf());
    // Aim straight up (90 degrees): the free entries leave at 90 - C, 90, 90 + C, in list order.
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(fan->Shots[i]->gameObject().activeSelf());
        const eng::Vec2 v = fan->Shots[i]->velocity();
        const float deg = std::atan2(v.y, v.x) * eng::kRad2Deg;
        EXPECT_NEAR(deg, 90 - p.CheckTime + float(i) * p.CheckTime, 3) << "entry " << i;
    }
}

// ---- summons ----

TEST_F(ToxicBoss, SummonsOneFighterFewerThanItsCountAndThenNothing) {
    auto* summon = attack<ToxicNewBoss>("Summon");
    const Punch& p = *summon->DataPunch;
    const int count = summon->numShot;
    ASSERT_GE(count, 2);
    for (int use = 1; use <= count + 2; ++use) {
        start(summon);
        auto ran = runOut(*world, summon, p.AttackTime + p.RecoveryTime + 5);
        if (use <= count) {
            EXPECT_EQ(ran, p.AttackTime + p.RecoveryTime - 2) << "use " << use;
        } else {
            // Spent: the use stops in its first step, untouched, with nothing left for the next.
            EXPECT_EQ(ran, 1) << "use " << use;
            EXPECT_EQ(summon->time, 0);
            EXPECT_FALSE(boss->Combat);
        }
    }
    EXPECT_EQ(summon->summoned.size(), size_t(count - 1));
    for (const auto& o : summon->summoned) {
        ASSERT_TRUE(o);
        auto* life = o->getComponent<UnitLife>();
        EXPECT_FALSE(life->Ally);
        auto* pd = o->getComponent<PlayerDirection>();
        EXPECT_NE(std::find_if(gm->ennemy.begin(), gm->ennemy.end(), [&](const auto& r) { return r.get() == pd; }),
                  gm->ennemy.end())
            << "the summoned fighter is counted as an enemy";
    }
}

TEST_F(ToxicBoss, AConvertedBossSummonsForThePlayersSide) {
    lifeOf(boss)->changeFaction(9);
    auto* summon = attack<ToxicNewBoss>("Summon");
    start(summon);
    runOut(*world, summon, 200);
    ASSERT_EQ(summon->summoned.size(), 1u);
    world->runSteps(2);
    auto* pd = summon->summoned[0]->getComponent<PlayerDirection>();
    EXPECT_TRUE(summon->summoned[0]->getComponent<UnitLife>()->Ally);
    EXPECT_NE(std::find_if(gm->ally.begin(), gm->ally.end(), [&](const auto& r) { return r.get() == pd; }), gm->ally.end());
}

TEST_F(ToxicBoss, ABossThatDiesWhileSummoningCallsNobody) {
    auto* summon = attack<ToxicNewBoss>("Summon");
    start(summon);
    world->runSteps(5);
    lifeOf(boss)->ApplyDamage(1e6f);
    runOut(*world, summon, 200);
    EXPECT_TRUE(summon->summoned.empty());
}

// ---- leaps ----

TEST_F(ToxicBoss, ALandingBurstsTwoGlobsSidewaysWithoutTheirOldSpeed) {
    auto* fall = attack<ToxicFallBoss>("Fall");
    const Punch& p = *fall->DataPunch;
    ASSERT_GE(fall->Shots.size(), 2u);
    start(fall);
    world->runSteps(p.PrepTime + 1);
    ASSERT_TRUE(fall->enabled());
    fall->Shots[0]->gameObject().setActive(true);
    fall->Shots[0]->setVelocity({-50, -50});  // still flying from an earlier burst
    fall->contactSol({0, 0}, nullptr);
    world->runSteps(1);
    EXPECT_FALSE(fall->enabled()) << "no recovery after a landing";
    const float m = fall->Shots[0]->mass();
    const eng::Vec2 v0 = fall->Shots[0]->velocity(), v1 = fall->Shots[1]->velocity();
    EXPECT_NEAR(v0.x, 2 * p.PowerCheck / m, 0.5f);
    EXPECT_NEAR(v1.x, -2 * p.PowerCheck / m, 0.5f);
    EXPECT_GT(v0.y, 0);
    EXPECT_GT(v1.y, 0);
    EXPECT_NE(fall->Shots[0]->gameObject().layer(), boss->main_1->gameObject().layer());
}

TEST_F(ToxicBoss, AFighterHitBeforeALandingIsTheOneKnockedBack) {
    auto* fall = attack<ToxicFallBoss>("Fall");
    PlayerDirection* victim = foe(8);
    start(fall);
    world->runSteps(fall->DataPunch->PrepTime + 1);
    fall->contactEnnemy(lifeOf(victim), *victim->rb);
    fall->contactSol({0, 0}, nullptr);
    EXPECT_EQ(fall->knockBody.get(), victim->rb.get());
}

TEST_F(ToxicBoss, ThePounceLeapsAlongAFixedDiagonalToTheAimsSideWithASpeedOfTwentyPercentEitherWay) {
    auto* pounce = attack<sautToxic>("Pounce");
    const Punch& p = *pounce->DataPunch;
    const struct {
        eng::Vec2 aim;
        float x;
    } aims[] = {{{1, -1}, 0.5f}, {{0.2f, 1}, 0.5f}, {{-1, 0}, -0.5f}, {{0, 1}, -0.5f}};
    float lo = 10, hi = 0;
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : aims) {
            start(pounce, c.aim);
            world->runSteps(1);
            EXPECT_FLOAT_EQ(pounce->dirHit.x, c.x);
            EXPECT_FLOAT_EQ(pounce->dirHit.y, 0.7f);
            EXPECT_FALSE(boss->jambe_1->enabled());
            lo = std::min(lo, pounce->hl / p.DashForce);
            hi = std::max(hi, pounce->hl / p.DashForce);
            pounce->StunInCombat();
        }
    }
    EXPECT_GE(lo, 0.8f);
    EXPECT_LE(hi, 1.2f);
    EXPECT_LT(lo, hi) << "the speed is drawn anew each time";
}

// ---- face ----

TEST_F(ToxicBoss, TheEyesFollowTheAimAfterTheirFirstSecond) {
    const float before = face->eye[0]->transform.localRotation();
    boss->direction = {1, 0};
    world->runSteps(45);
    EXPECT_FLOAT_EQ(face->eye[0]->transform.localRotation(), before) << "the eyes wait for Init";
    world->runSteps(10);
    ASSERT_TRUE(face->init);
    const struct {
        eng::Vec2 aim;
        float deg;
    } aims[] = {{{0, 1}, 0}, {{1, 0}, 90}, {{-1, 0}, -90}, {{0, -1}, 180}, {{0, 0}, 0}, {{3, 3}, 45}};
    const eng::Transform& head = face->eye[0]->transform.parent()->transform;
    for (const auto& c : aims) {
        boss->direction = c.aim;
        const float headBefore = head.rotation();
        world->runSteps(1);
        // The eyes are turned before the step; the head they ride on turns them on by its own turn.
        const float drift = head.rotation() - headBefore;
        for (const auto& e : face->eye) {
            const float off = std::remainder(e->transform.rotation() - drift - c.deg, 360.0f);
            EXPECT_NEAR(off, 0, 0.01) << c.aim.x << "," << c.aim.y;
        }
    }
}

TEST_F(ToxicBoss, TheIdleMouthJittersOnePointAStepAndHoldsItsShapeInAnAttack) {
    eng::LineRenderer* m = face->mouth.get();
    ASSERT_EQ(m->positionCount(), 5);
    const auto xs = m->positions;
    for (int round = 0; round < 3; ++round) {
        const int first = face->pos;
        for (int i = 0; i < 5; ++i) {
            const int at = face->pos;
            const auto before = m->positions;
            world->runSteps(1);
            for (int j = 0; j < 5; ++j) {
                if (j == at) continue;
                EXPECT_EQ(m->positions[size_t(j)], before[size_t(j)]) << "one point a step";
            }
            EXPECT_EQ(m->positions[size_t(at)].x, xs[size_t(at)].x);
            EXPECT_GE(m->positions[size_t(at)].y, -2.05f);
            EXPECT_LE(m->positions[size_t(at)].y, -1.41f);
        }
        EXPECT_EQ(face->pos, first) << "each point once every 5 steps";
    }
    auto* volley = attack<ToxicProjBoss>("Volley");
    start(volley);
    world->runSteps(3);
    EXPECT_TRUE(mouthIs(face->open));
    world->runSteps(5);
    EXPECT_TRUE(mouthIs(face->open)) << "no jitter while the boss is in an attack";
}

// ---- the shipped boss ----

// A volley waits for a free glob, so every glob must come back to its pool by itself.
TEST_F(ToxicBoss, EveryGlobGoesBackToItsPoolByItself) {
    auto* volley = attack<ToxicProjBoss>("Volley");
    auto* fan = attack<toxicShot>("Fan");
    auto* fall = attack<ToxicFallBoss>("Fall");
    for (StepAttack* a : {static_cast<StepAttack*>(volley), static_cast<StepAttack*>(fan), static_cast<StepAttack*>(fall)}) {
        a->setEnabled(true);
        a->StunInCombat();
    }
    for (const knockabout::LaunchPool* pool : {&volley->Shots, &fan->Shots, &fall->Shots}) {
        ASSERT_FALSE(pool->empty());
        for (const auto& s : *pool) {
            ASSERT_TRUE(s);
            EXPECT_TRUE(s->getComponent<knockabout::DestroyInTime>()) << s->gameObject().path();
        }
    }
}

TEST(ToxicBossList, TheHardestBossListHoldsTheToxicBoss) {
    auto w = testing_support::gameWorld();
    const auto& list = w->assets().load<knockabout::poweUpCont>("bosses/list3")->PowerUp;
    EXPECT_NE(std::find_if(list.begin(), list.end(), [](const auto& t) { return t.address == kToxic; }), list.end());
}

// In the shipped boss scene: the summoned fighters keep the fight open after the boss is gone.
TEST(ToxicBossScene, ASummonedFighterHoldsTheRoomOpenUntilItDies) {
    auto world = testing_support::gameWorld(1);
    world->loadScene("scenario/boss-toxic");
    world->runSteps(2);
    auto* gm = world->findObjectOfType<knockabout::GameManage>();
    ASSERT_TRUE(gm);
    eng::GameObject* bossObj = world->find("Boss");
    ASSERT_TRUE(bossObj);
    auto* brain = bossObj->getComponent<knockabout::ennemyManag>();
    brain->cancelInvoke("Analyse");
    brain->setEnabled(false);
    auto* summon = bossObj->find("Summon")->getComponent<ToxicNewBoss>();
    summon->setEnabled(true);
    world->runSteps(summon->DataPunch->AttackTime + 2);
    ASSERT_EQ(summon->summoned.size(), 1u);
    // The scripted player would go for the summoned fighter next.
    auto* duel = world->find("Duel")->getComponent<knockabout::ScenarioDuel>();
    duel->setEnabled(false);
    duel->controller->playDir->direction = {};
    bossObj->getComponent<UnitLife>()->ApplyDamage(1e6f);
    world->runSeconds(3);
    EXPECT_TRUE(gm->enabled()) << "the level is not cleared while the summoned fighter lives";
    EXPECT_FALSE(gm->ennemy.empty());
    for (const auto& o : summon->summoned) o->getComponent<UnitLife>()->ApplyDamage(1e6f);
    world->runSeconds(8);
    EXPECT_TRUE(gm->ennemy.empty());
}

}  // namespace
}  // namespace enemy_test
