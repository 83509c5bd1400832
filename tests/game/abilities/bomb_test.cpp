// The bomber's throw and its pooled timed bombs, and the thought projectile, on their shipped
// templates with real physics.
#include <gtest/gtest.h>

#include "engine/audio/device.h"
#include "engine/core/world.h"
#include "game/abilities/bomb.h"
#include "game/combat/damage_zones.h"
#include "game/core/list_sounds.h"
#include "game/enemies/bomb_launch.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "tests/game/enemies/attack_fixture.h"

namespace {

using knockabout::BombTimer;
using knockabout::bombLaunch;
using knockabout::PlayerDirection;
using knockabout::thought;

// Puts a bomber in the world, aims it along positive x and keeps its throw at hand. The bombs are
// the entries of the move's elecBall list, and an entry counts as in use while its object is
// active.
class Bomber : public enemy_test::EnemyAttack {
protected:
    void SetUp() override {
        EnemyAttack::SetUp();
        pd = owner("template/enemy/bomber");
        pd->direction = {1, 0};
        throwMove = dynamic_cast<bombLaunch*>(move(pd, "Throw"));
    }
    BombTimer* bomb(size_t i) { return throwMove->elecBall[i]->getComponent<BombTimer>(); }
    int activeBombs() {
        int n = 0;
        for (auto& e : throwMove->elecBall) n += e->gameObject().activeSelf();
        return n;
    }
    PlayerDirection* pd = nullptr;
    bombLaunch* throwMove = nullptr;
};

TEST_F(Bomber, AThrownBombExplodesAfterItsTimerAndGoesBackOnceItsExplosionIsOut) {
    const knockabout::Punch& p = *throwMove->DataPunch;
    throwMove->setEnabled(true);
    world->runSteps(p.HitboxTime);
    ASSERT_EQ(activeBombs(), 1) << "taken at the hit-box step";
    BombTimer* b = bomb(0);
    EXPECT_EQ(b->gameObject().layer(), 12) << "on the enemy side's attack layer";
    EXPECT_EQ(b->time, 0);
    // runOut gives the number of steps until the move ends. The bomb was taken at HitboxTime, so
    // what is left of the throw is AttackTime - HitboxTime.
    ASSERT_EQ(runOut(*world, throwMove, 100), p.AttackTime - p.HitboxTime);
    EXPECT_GT(b->rb->velocity().x, 1) << "thrown along the aim";
    EXPECT_FALSE(pd->Combat);
    EXPECT_TRUE(pd->controlBras && pd->controlBras2);

    // The bomb has been counting since it was enabled, so the steps of the throw come off its
    // timer. If the timer were 100 and the throw had 30 steps left at the launch, 70 would remain.
    const int toGo = b->timeToDesactive - (p.AttackTime - p.HitboxTime);
    // Stopping one step short and then taking one more pins the explosion to a single step instead
    // of a range.
    world->runSteps(toGo - 1);
    EXPECT_FALSE(b->DestroyFunc);
    world->runSteps(1);
    EXPECT_TRUE(b->DestroyFunc) << "exactly timeToDesactive steps after its enabling";
    EXPECT_TRUE(b->explosion->activeSelf());
    EXPECT_FALSE(b->sp->enabled());
    world->runSteps(40);
    EXPECT_FALSE(b->explosion->activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf()) << "back in the pool";
}

TEST_F(Bomber, TheExplosionHurtsAPlayerSideFighterNearIt) {
    PlayerDirection* f = foe(1.5f);
    BombTimer* b = bomb(0);
    // Set by hand because this bomb skips the throw, which would otherwise put it on that layer.
    b->gameObject().setLayer(12);
    b->rb->setPose(f->rb->position() + eng::Vec2{-0.6f, 0}, 0);
    b->gameObject().setActive(true);
    // Called directly, so the test does not wait for the timer. The pose and the activation come
    // first, so the explosion starts beside the fighter.
    b->Destroy();
    world->runSteps(20);
    EXPECT_LT(lifeOf(f)->MaxHp, lifeOf(f)->MAXHPt);
}

TEST_F(Bomber, ThrowsFromThePoolMakeAndDestroyNoObjectAfterTheFirst) {
    const knockabout::Punch& p = *throwMove->DataPunch;
    size_t objects = 0;
    for (int use = 0; use < 4; ++use) {
        SCOPED_TRACE(use);
        throwMove->setEnabled(true);
        ASSERT_TRUE(runOut(*world, throwMove, 100));
        BombTimer* b = nullptr;
        // Looks for the active bomb rather than assuming an index, since a throw may take any
        // entry of the pool.
        for (size_t i = 0; i < throwMove->elecBall.size(); ++i)
            if (bomb(i)->gameObject().activeSelf()) b = bomb(i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->time, p.AttackTime - p.HitboxTime) << "a reused bomb counts from its new launch";
        // The last explosion left this flag set and the sprite off, so each launch must put them
        // back or a reused bomb would be invisible and already spent.
        EXPECT_FALSE(b->DestroyFunc);
        EXPECT_TRUE(b->sp->enabled());
        EXPECT_TRUE(b->cl->enabled());
        world->runSteps(b->timeToDesactive + 40);
        EXPECT_EQ(activeBombs(), 0);
        // The first throw may still create objects; the count after it is the mark that the later
        // throws must meet exactly.
        if (use == 0) objects = world->objectCount();
        EXPECT_EQ(world->objectCount(), objects);
    }
}

TEST_F(Bomber, AStunAtEachPhaseOfTheThrowGivesTheBodyBack) {
    const knockabout::Punch& p = *throwMove->DataPunch;
    // Stuns early in the throw, just after the bomb is taken, and just after PrepTime, since the
    // body is in a different state at each.
    for (int at : {2, p.HitboxTime + 2, p.PrepTime + 1}) {
        SCOPED_TRACE(at);
        throwMove->setEnabled(true);
        world->runSteps(at);
        ASSERT_TRUE(throwMove->enabled());
        lifeOf(pd)->StunActivate(1);
        // The limit is two steps but one is expected: the throw must end on the first step after
        // the stun.
        EXPECT_EQ(runOut(*world, throwMove, 2), 1);
        EXPECT_FALSE(pd->Combat);
        EXPECT_TRUE(pd->controlBras && pd->controlBras2);
        EXPECT_TRUE(pd->mainH_1->useLimits());
        lifeOf(pd)->RemoveStun();
        world->runSteps(200);
    }
}

class BombSounds : public enemy_test::EnemyAttack {};

TEST_F(BombSounds, TwoBlowsWithinASecondGiveOneHitSound) {
    auto d = std::make_unique<eng::NullAudioDevice>();
    eng::NullAudioDevice& dev = *d;
    eng::audio::setDevice(std::move(d));
    world->build({{"name", "Sound"}, {"components", {{{"type", "AudioSource"}}}}}, "test sound");
    eng::GameObject* g = world->instantiate("template/ability/bomb", {0, 3});
    auto* b = g->getComponent<BombTimer>();
    g->setActive(true);
    world->runSteps(1);
    // A blade out of the bomb's way: only the contacts handed below reach it.
    eng::GameObject* blade = world->createObject("Blade");
    blade->transform.setPosition({20, 20});
    blade->setLayer(11);
    auto* edge = blade->addComponent<eng::BoxCollider2D>();
    // Counts only clips from the bomb's own hit list. Any of them may be the one played, and other
    // sounds at the device must not add to the number.
    auto hitSounds = [&] {
        int n = 0;
        for (const auto& p : dev.plays)
            for (const auto& clip : b->soundHitWeapon->AllSounds) n += p.clip == clip->id();
        return n;
    };
    b->onTriggerEnter(*edge);
    world->runSeconds(0.5f);
    b->onTriggerEnter(*edge);
    EXPECT_EQ(hitSounds(), 1);
    // 0.5 s and 0.6 s make 1.1 s since the first blow, just past the second for which the sound
    // stays off.
    world->runSeconds(0.6f);
    EXPECT_TRUE(b->SoundEn);
    b->onTriggerEnter(*edge);
    EXPECT_EQ(hitSounds(), 2) << "armed again a second after the first";
}

// ---- thought ----

class Thoughts : public enemy_test::EnemyAttack {
protected:
    // The sender stands at x -20, far from where the thoughts fly, so it cannot be hit itself.
    // This must run before launch(), which uses the thought stored here.
    thought* make(bool playerSideSender) {
        sender = place("template/fighter/enemy", -20, playerSideSender);
        world->runSteps(1);
        eng::GameObject* g = world->instantiate("template/ability/thought", {0, 5});
        t = g->getComponent<thought>();
        t->sender = lifeOf(sender);
        return t;
    }
    /// Launched from `from` at `v`; the hit box arms timeHitBox later.
    void launch(eng::Vec2 from, eng::Vec2 v) {
        auto* b = t->getComponent<eng::Rigidbody2D>();
        // Posed before it is switched on, so that it enters the world at its starting point and
        // touches nothing at its old one.
        b->setPose(from, 0);
        t->gameObject().setActive(true);
        b->setVelocity(v);
    }
    PlayerDirection* sender = nullptr;
    thought* t = nullptr;
};

// harmed is true exactly when sender and victim are on different sides; the four cases at the end
// cover every pairing.
struct SideCase {
    bool playerSideSender, playerSideVictim, harmed;
};
class ThoughtSides : public Thoughts, public ::testing::WithParamInterface<SideCase> {};

TEST_P(ThoughtSides, HarmsTheOpposedSideAndStrengthensTheSendersOwn) {
    const SideCase c = GetParam();
    make(c.playerSideSender);
    PlayerDirection* v = place("template/fighter/enemy", 3, c.playerSideVictim);
    world->runSteps(1);
    knockabout::UnitLife& life = *lifeOf(v);
    // A middle value leaves room to see both a loss and a gain. The resistances are read before
    // the launch because the effect changes them.
    life.MaxHp = 50;
    const float res = life.stunRes, damageRes = life.DamageRes;
    launch(v->rb->position() + eng::Vec2{-1.5f, 0}, {8, 0});
    world->runSteps(30);
    EXPECT_FALSE(t->gameObject().activeSelf()) << "one effect, then gone";
    if (c.harmed) {
        EXPECT_NEAR(life.MaxHp, 50 - t->Damage, 0.01f);
        EXPECT_FLOAT_EQ(life.stunRes, res);
    } else {
        // It grows first (its damage resistance doubles), then heals twice the damage.
        EXPECT_FLOAT_EQ(life.DamageRes, 2 * damageRes);
        // Healing is divided by the resistance that has just doubled. With a damage of 10 and a
        // resistance that went from 1 to 2, it is 50 + 2 * 10 / 2 = 60.
        EXPECT_NEAR(life.MaxHp, 50 + 2 * t->Damage / life.DamageRes, 0.01f);
        EXPECT_FLOAT_EQ(life.stunRes, 2 * res);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, ThoughtSides,
                         ::testing::Values(SideCase{true, false, true}, SideCase{true, true, false},
                                           SideCase{false, true, true}, SideCase{false, false, false}));

TEST_F(Thoughts, ThoughtTouchingAWeaponVanishesWithoutTouchingItsHolder) {
    // Sender and holder are on opposed sides, so a thought that got past the blade would do harm.
    make(false);
    PlayerDirection* holder = place("template/fighter/enemy", 3, true);
    world->runSteps(1);
    // A blade held out well ahead of its holder's body.
    eng::GameObject* blade = world->createObject("Blade", &holder->gameObject());
    blade->tag = "Weapon";
    blade->setLayer(11);
    blade->transform.setPosition(holder->rb->position() + eng::Vec2{-1.5f, 0});
    blade->addComponent<eng::BoxCollider2D>()->size = {0.1f, 1.2f};
    blade->getComponent<eng::BoxCollider2D>()->rebuild();
    lifeOf(holder)->MaxHp = 50;
    launch(holder->rb->position() + eng::Vec2{-3, 0}, {8, 0});
    // 20 steps at speed 8 cover 3.2 units, more than the 3 to the holder, so only the blade at
    // half the way can have stopped it.
    world->runSteps(20);
    EXPECT_FALSE(t->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(lifeOf(holder)->MaxHp, 50);
    EXPECT_FLOAT_EQ(lifeOf(holder)->stunRes, 1);
}

TEST_F(Thoughts, AReusedThoughtArmsItsHitBoxOnlyAfterItsOwnDelay) {
    make(false);
    launch({0, 5}, {0, 0});
    world->runSteps(2);
    // Put away while its hit box is still waiting to be armed, which is the case where a leftover
    // call could reach the next use.
    t->gameObject().setActive(false);
    const size_t objects = world->objectCount();
    launch({0, 5}, {0, 0});
    EXPECT_FALSE(t->Hitbox->enabled());
    EXPECT_FALSE(t->TouchPlayer);
    // With a timeHitBox of 0.2 s, or 10 steps, the first launch would arm the box 8 steps from
    // here and the second only after 10. It must still be off after 8 and on after 11.
    world->runSteps(int(t->timeHitBox * 50) - 2);
    EXPECT_FALSE(t->Hitbox->enabled()) << "the first launch's call was cancelled when it was put away";
    world->runSteps(3);
    EXPECT_TRUE(t->Hitbox->enabled());
    EXPECT_EQ(world->objectCount(), objects) << "no object made per use";
}

}  // namespace

namespace enemy_test {
// The throw has no contact of its own (the bomb acts by itself): it joins the table for its miss and
// its stun.
INSTANTIATE_TEST_SUITE_P(BombThrow, EnemyAttackLiveness,
                         ::testing::Values(LiveCase{"template/enemy/bomber", "Throw", End::Miss, footwork},
                                           LiveCase{"template/enemy/bomber", "Throw", End::Stun, footwork},
                                           LiveCase{"template/enemy/bomber", "Throw", End::StunAtEnd, footwork}),
                         liveName);
}  // namespace enemy_test
