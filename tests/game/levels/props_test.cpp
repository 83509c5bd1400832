// Props and hazards on real physics: small scenes built from the shipped prop templates, and the
// playground that carries one of each.
#include "game/levels/props.h"

#include <algorithm>
#include <functional>

#include "engine/audio/device.h"
#include "engine/audio/source.h"
#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "engine/render/shapes.h"
#include "game/abilities/effects.h"
#include "game/core/list_sounds.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/the_one_movement.h"
#include "game/fighters/unit_life.h"
#include "game/levels/level_structure.h"
#include "tests/fixtures/game_test.h"

namespace levels_test {
namespace {

using eng::Json;
using eng::Vec2;
using knockabout::destObject;
using knockabout::UnitLife;

// Some tests let real physics make the contacts; others hand a prop a made-up contact to fix its
// moment and speed. Layers tell the sides apart: 9 is a body of the player's side, 10 of the
// enemy's, 11 a weapon of the player's side, 12 of the enemy's, and 8 a loose object.
class Props : public testing_support::GameTest {
protected:
    // The audio device is set globally, outside the world, so a recording device must be taken out
    // here or it would stay in place for the next test.
    void TearDown() override {
        eng::audio::setDevice(nullptr);
        GameTest::TearDown();
    }
    /// A floor whose top is y = 0, tagged ground.
    eng::GameObject* floor() {
        // The box is 2 high and centred at y = -1, which puts its top at 0. It reaches from x =
        // -100 to 100, under everything these tests place.
        return world->build(
            {{"name", "Floor"},
             {"tag", "Ground"},
             {"position", {0, -1}},
             {"components",
              {{{"type", "Rigidbody2D"}, {"bodyType", 2}}, {{"type", "BoxCollider2D"}, {"size", {200, 2}}}}}},
            "test floor");
    }
    /// A dynamic box on a layer (a body of that side, a loose object).
    eng::GameObject* box(const char* name, int layer, Vec2 pos, float size = 0.5f, const char* tag = "") {
        // The position is the centre, so a box of size 0.5 at y = 3.5 has its underside at 3.25.
        return world->build(
            {{"name", name},
             {"layer", layer},
             {"tag", tag},
             {"position", {pos.x, pos.y}},
             {"components",
              {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}, {"size", {size, size}}}}}},
            "test box");
    }
    /// Steps until `done` or `maxSteps`; true when done.
    bool runUntil(const std::function<bool()>& done, int maxSteps) {
        // Counts physics steps, not frames. The condition is tested before each step and once more
        // at the end, so one that already holds costs no step, and a condition with side effects
        // takes effect ahead of each step.
        for (int i = 0; i < maxSteps && !done(); ++i) world->runSteps(1);
        return done();
    }
    // Runs one step before returning, so that the fighter's parts have been through a step when a
    // test reads them.
    UnitLife* fighter(const char* address, Vec2 pos) {
        eng::GameObject* g = world->instantiate(address, pos);
        world->runSteps(1);
        return g->getComponent<UnitLife>();
    }
    eng::NullAudioDevice& listen() {
        auto d = std::make_unique<eng::NullAudioDevice>();
        // The reference is taken before ownership moves to the audio system. It stays valid until
        // another device is set, which TearDown does.
        eng::NullAudioDevice& ref = *d;
        eng::audio::setDevice(std::move(d));
        world->build({{"name", "Sound"}, {"components", {{{"type", "AudioSource"}}}}}, "test sound");
        return ref;
    }
    /// The contact a prop would be handed when `other` (a collider's object) touches it.
    static eng::Collision contactWith(eng::GameObject& other, Vec2 relativeVelocity = {}) {
        // Built by hand, so no physics step is needed. The body comes from the collider and is
        // null when there is no collider. The relative velocity is zero unless given.
        eng::Collision c;
        c.otherObject = &other;
        c.otherCollider = other.getComponent<eng::Collider2D>();
        c.otherRigidbody = c.otherCollider ? c.otherCollider->attachedRigidbody() : nullptr;
        c.relativeVelocity = relativeVelocity;
        c.contactCount = 1;
        return c;
    }
};

// Follows one platform through its whole life: frozen, set off, sinking, stopped. The same
// instance is used throughout because the last part depends on the earlier touch.
TEST_F(Props, TheMovingPlatformStartsAtThePlayersTouchSinksAndStopsOnTheGroundForGood) {
    floor();
    eng::GameObject* p = world->instantiate("template/prop/moving_platform", {0, 3});
    p->transform.setLocalScale({3, 0.4f});
    auto* mp = p->getComponent<knockabout::movingPlatform>();
    world->runSteps(20);
    EXPECT_NEAR(p->transform.position().y, 3, 1e-4) << "frozen in the air until touched";

    // The platform is 0.4 high at y = 3, so its top is at 3.2 and the box drops only 0.05 before
    // touching. Thirty steps are ample for the contact to happen.
    box("Enemy side", 10, {1, 3.5f});
    world->runSteps(30);
    EXPECT_FALSE(mp->start) << "only the player's side starts it";

    eng::GameObject* rider = box("Player side", 9, {-1, 3.5f});
    ASSERT_TRUE(runUntil([&] { return mp->start; }, 100));
    // Lets the motion get going before the start height is read, so the measurement covers steady
    // sinking only.
    world->runSteps(2);
    const float y0 = p->transform.position().y;
    world->runSteps(10);
    // Ten steps of 0.02 s are 0.2 s, so the platform sinks by a fifth of its speed value.
    EXPECT_NEAR(y0 - p->transform.position().y, 10 * mp->speed * 0.02f, 0.01f)
        << "speed units per second, down";
    EXPECT_NEAR(p->transform.position().x, 0, 1e-3) << "along its own down axis only";

    ASSERT_TRUE(runUntil([&] { return !mp->enabled(); }, 300)) << "the floor stops it";
    const float rest = p->transform.position().y;
    EXPECT_LT(rest, 0.5f);
    EXPECT_EQ(p->getComponent<eng::Rigidbody2D>()->constraints(), eng::FreezeAll);
    // Another touch by the player does not start it again.
    rider->getComponent<eng::Rigidbody2D>()->setPose({0, rest + 1.5f}, 0);
    // The rider has just been put above the resting platform and falls on it during these steps.
    world->runSteps(60);
    // start stays true after the stop, so whether the platform runs must be judged by enabled().
    EXPECT_TRUE(mp->start);
    EXPECT_FALSE(mp->enabled());
    EXPECT_NEAR(p->transform.position().y, rest, 1e-3);
}

TEST_F(Props, TheVanishingPlatformGoesOnlyAtThePlayersTouch) {
    struct Case {
        int layer;
        bool gone;
    } cases[] = {{9, true}, {10, false}, {8, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.layer);
        eng::GameObject* p = world->instantiate("template/prop/vanishing_platform", {0, 2});
        p->transform.setLocalScale({2, 0.35f});
        // The platform may destroy itself, which would leave the plain pointer dangling. The Ref
        // turns empty instead, and that is how the test sees it gone.
        eng::Ref<eng::GameObject> ref(p);
        eng::GameObject* b = box("Toucher", c.layer, {0, 2.6f});
        world->runSteps(40);
        EXPECT_EQ(!ref, c.gone);
        world->destroy(b);
        // Removes a platform that stayed, and the step after it lets both removals finish, so
        // nothing from this case touches the next platform at the same place.
        if (ref) world->destroy(ref.get());
        world->runSteps(1);
    }
}

// Two real fighters are hurt, while a loose limb tagged BodyPart and a crate, neither with a
// fighter above it, must pass through the same code without trouble.
TEST_F(Props, LavaHurtsAndThrowsTheFighterOfEachBodyPartThatEntersIt) {
    floor();
    UnitLife* player = fighter("template/fighter/player", {0, 0});
    UnitLife* enemy = fighter("template/fighter/enemy", {6, 0});
    eng::GameObject* limb = box("Loose limb", 9, {12, 0.3f}, 0.3f, "BodyPart");
    eng::GameObject* crate = box("Crate", 8, {15, 0.3f});
    world->runSteps(10);
    const float before[] = {player->MaxHp, enemy->MaxHp};

    // A lava drop the size of a head on each head, then on the limb and the crate.
    auto drop = [&](Vec2 at) {
        // Lava hurts once for each body part that enters. The small scale lets a drop reach the
        // head alone, so the expected loss is exactly one helping of 10.
        eng::GameObject* l = world->instantiate("template/prop/lava", at);
        l->transform.setLocalScale({0.1f, 0.1f});
        return l;
    };
    drop(player->playDir->tete->position());
    drop(enemy->playDir->tete->position());
    drop(limb->transform.position());
    drop(crate->transform.position());
    world->runSteps(1);
    EXPECT_FLOAT_EQ(player->MaxHp, before[0] - 10);
    EXPECT_FLOAT_EQ(enemy->MaxHp, before[1] - 10);
    for (UnitLife* u : {player, enemy}) {
        // The throw is random in direction and strength, so only its bounds can be checked; the
        // upper one leaves 0.5 of slack over 50.
        float v = u->centre->velocity().magnitude();
        EXPECT_GT(v, 0.5f);
        EXPECT_LE(v, 50.5f) << "a point inside the unit circle times 50";
    }
}

TEST_F(Props, TheSpikeTurnsAtItsRateAsAKinematicBody) {
    eng::GameObject* s = world->instantiate("template/prop/spike", {0, 3});
    const float rate = s->getComponent<knockabout::rotateSpyke>()->speedRot;
    world->runSteps(1);
    const float a0 = s->transform.rotation();
    world->runSteps(25);
    // Twenty-five steps are half a second, hence half the rate. Wrapping handles a turn that
    // passes the 180 degree seam, and works as long as half a second turns it by less than 180.
    EXPECT_NEAR(eng::wrap180(s->transform.rotation() - a0), rate * 0.5f, 0.5f);
    EXPECT_EQ(s->getComponent<eng::Rigidbody2D>()->bodyType(), eng::BodyType::Kinematic);
}

TEST_F(Props, TheFollowerKeepsOverThePlayerOnceEnteredAndStopsWhenThePlayerIsGone) {
    eng::GameObject* f = world->instantiate("template/prop/follower", {0, 4});
    auto* fx = f->getComponent<knockabout::FollowXPos>();
    // Spawned right under the follower, where a body of the player's side would set it off.
    eng::GameObject* enemy = box("Enemy side", 10, {0, 1});
    world->runSteps(5);
    EXPECT_FALSE(fx->enabled()) << "only the player's side sets it off";
    world->destroy(enemy);

    eng::GameObject* player = box("Player side", 9, {0.5f, 1});
    world->runSteps(3);
    ASSERT_TRUE(fx->enabled());
    // The collider that noticed the player is switched off once the following starts.
    EXPECT_FALSE(fx->bx->enabled());
    // A jump of 6.5 units in one go; the follower has two steps to catch up in x. Its own height
    // must not change even though the player falls, as there is no floor here.
    player->getComponent<eng::Rigidbody2D>()->setPose({7, 1}, 0);
    world->runSteps(2);
    EXPECT_NEAR(f->transform.position().x, player->transform.position().x, 0.2f);
    EXPECT_FLOAT_EQ(f->transform.position().y, 4);

    // With its target destroyed the follower has to switch itself off and not go on using the lost
    // object.
    world->destroy(player);
    world->runSteps(2);
    EXPECT_FALSE(fx->enabled());
}

// The near barrier is about 4.1 units from the box and the far one about 9.1. They stand on
// opposite sides, so the choice must go by distance and not by signed x.
TEST_F(Props, TheEnergyBoxDropsTheNearestBarrierWhenAPlayersWeaponStrikesIt) {
    eng::GameObject* nearBarrier = world->instantiate("template/prop/barrier", {4, 2});
    eng::GameObject* farBarrier = world->instantiate("template/prop/barrier", {-9, 2});
    eng::GameObject* e = world->instantiate("template/prop/energy_box", {0, 1});
    auto* box_ = e->getComponent<knockabout::EnergyCaisse>();
    world->runSteps(1);
    ASSERT_EQ(box_->barrier.get(), nearBarrier);

    // The pulse follows the curve.
    world->runSteps(25);
    // sign has already moved on by speed after the colour was set, so the alpha on show belongs to
    // the value one step back.
    EXPECT_NEAR(box_->sp->color.a, box_->curve.evaluate(box_->sign - box_->speed), 1e-4f);

    // Each miss gets one condition right and the other wrong: a weapon of the wrong side, then the
    // right layer without the Weapon tag. Both conditions must hold for a strike.
    struct Case {
        int layer;
        const char* tag;
    } misses[] = {{12, "Weapon"}, {11, "Loose"}};
    for (auto m : misses) {
        eng::GameObject* w = box("Blade", m.layer, {0, 1}, 0.2f, m.tag);
        world->runSteps(2);
        EXPECT_TRUE(e->activeSelf()) << m.layer << " " << m.tag;
        world->destroy(w);
        world->runSteps(1);
    }
    box("Blade", 11, {0, 1}, 0.2f, "Weapon");
    world->runSteps(2);
    EXPECT_FALSE(e->activeSelf());
    EXPECT_FALSE(nearBarrier->activeSelf());
    EXPECT_TRUE(farBarrier->activeSelf());
    ASSERT_TRUE(box_->Effect);
    EXPECT_TRUE(box_->Effect->activeSelf());
    EXPECT_EQ(box_->Effect->transform.parent(), nullptr) << "detached, so it plays on with the box off";
}

// The barrier reference stays empty here, so the strike has to cope with null and still finish the
// burst.
TEST_F(Props, AnEnergyBoxWithNoBarrierStillBurstsAndSwitchesOff) {
    eng::GameObject* e = world->instantiate("template/prop/energy_box", {0, 1});
    auto* box_ = e->getComponent<knockabout::EnergyCaisse>();
    world->runSteps(1);
    EXPECT_FALSE(box_->barrier);
    box("Blade", 11, {0, 1}, 0.2f, "Weapon");
    world->runSteps(2);
    EXPECT_FALSE(e->activeSelf());
    EXPECT_TRUE(box_->Effect->activeSelf());
}

// The thrown prop's rule: who struck it, how fast it flies and whom it hits.
TEST_F(Props, AThrownPropsDamageAndStunDependOnTheSideThatStruckItAndTheSideItHits) {
    floor();
    UnitLife* player = fighter("template/fighter/player", {0, 0});
    UnitLife* enemy = fighter("template/fighter/enemy", {-8, 0});
    // For a prop struck by the enemy's side, damage is 10 / 3 times the speed squared, held
    // between 1 and 5, and a stun comes only when the squared speed is above 5. At 0.3 that is
    // 0.3, raised to 1; at 1.5 it is 7.5, cut to 5; at 3 it is 30, cut to 5, with the stun of 9
    // cut to 6.
    struct Case {
        int striker;
        UnitLife* target;
        float speed;
        float damage;
        float stun;  // 0: none
    } cases[] = {
        {11, enemy, 2, 5, 3},  // half the base damage, stun 3, whatever the speed
        {11, enemy, 0.3f, 5, 3},
        {12, player, 2, 5, 0},     // 10 / 3 × 4 capped at 5; 4 is not above 5
        {12, player, 3, 5, 6},     // stun clamp(9, 2, 6)
        {12, player, 0.3f, 1, 0},  // at least 1
        {12, player, 1.5f, 5, 0},
        {11, player, 3, 0, 0},  // a prop of the player's side does not hurt the player
        {12, enemy, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "struck by " << c.striker << " at " << c.speed);
        // Clears what the last case left on both fighters. Life goes back to 100 because damage is
        // read as the difference from it, and stunDuration to 0 because cases without a stun
        // expect exactly that.
        for (UnitLife* u : {player, enemy}) {
            u->MaxHp = 100;
            u->stunDuration = 0;
            u->RemoveStun();
            u->stun = false;
        }
        // A new prop for each case, far from both fighters and from the striker, so that the
        // contacts handed over below are the ones that decide the result.
        eng::GameObject* prop = world->instantiate("template/prop/throwable", {20, 0.4f});
        auto* d = prop->getComponent<destObject>();
        eng::GameObject* striker = box("Striker", c.striker, {30, 0});
        d->onCollisionEnter(contactWith(*striker));
        ASSERT_TRUE(d->Attacked);
        // Two below the weapon's layer is the body layer of the same side: 11 gives 9 and 12 gives
        // 10.
        EXPECT_EQ(d->layeur, c.striker - 2);
        EXPECT_EQ(d->spTeam->color,
                  c.striker == 12 ? (eng::Color{1, 0, 0, 0.3f}) : (eng::Color{0, 1, 1, 0.3f}));
        world->runSteps(2);  // armed two steps after the strike
        // The contact below carries no relative velocity, so the speed that counts is the prop's
        // own. It is set last, after the arming steps, so that no step can change it.
        d->rb->setVelocity({c.speed, 0});
        d->onCollisionEnter(
            contactWith(*c.target->playDir->rb->gameObject().transform.parent()->find("Chest")));
        EXPECT_FLOAT_EQ(100 - c.target->MaxHp, c.damage);
        // The stun is stored divided by 1.7: a stun of 3 becomes about 1.76 and one of 6 about
        // 3.53.
        EXPECT_NEAR(c.target->stunDuration, c.stun / 1.7f, 1e-5f);
        EXPECT_EQ(d->DestroyFunc, c.damage > 0) << "it breaks on the fighter it hurts";
        if (c.damage > 0) {
            EXPECT_EQ(d->objectInfo.get(), c.target);
        }
        world->destroy(prop);
        world->destroy(striker);
        world->runSteps(1);
    }
}

TEST_F(Props, APropTouchingAFighterInTheStepAfterTheStrikeOrAFighterlessBodyDoesNoHarm) {
    floor();
    UnitLife* enemy = fighter("template/fighter/enemy", {-8, 0});
    eng::GameObject* prop = world->instantiate("template/prop/throwable", {20, 0.4f});
    auto* d = prop->getComponent<destObject>();
    eng::GameObject* striker = box("Striker", 11, {30, 0});
    eng::GameObject* shield = box("Shield", 10, {40, 0});
    d->onCollisionEnter(contactWith(*striker));
    world->runSteps(1);
    // One step after the strike the countdown stands at 699 and the prop is not armed yet, so the
    // contact that follows must be ignored in spite of its speed.
    EXPECT_EQ(d->timeDestroy, 699);
    d->rb->setVelocity({3, 0});
    d->onCollisionEnter(contactWith(enemy->playDir->rb->gameObject()));
    EXPECT_FLOAT_EQ(enemy->MaxHp, 100);
    world->runSteps(1);
    // The prop is armed by now, so only the lack of a fighter can explain why nothing breaks. The
    // layer alone, 10 for the enemy's side, is not enough.
    d->onCollisionEnter(contactWith(*shield));
    EXPECT_FALSE(d->DestroyFunc) << "no fighter above the shield: no hit";
    eng::Collision bodiless = contactWith(enemy->playDir->rb->gameObject());
    bodiless.otherRigidbody = nullptr;
    d->onCollisionEnter(bodiless);
    // The loss is the flat 5 for an enemy, whatever the prop's speed has become since it was set.
    EXPECT_FLOAT_EQ(enemy->MaxHp, 95) << "a contact without a body still hurts the fighter";
    EXPECT_TRUE(d->DestroyFunc);
}

// The same rule as the handed contacts above, but with the strike, the flight and the hit all left
// to the physics engine.
TEST_F(Props, AStruckPropFliesIntoAnEnemyAndBreaksOnIt) {
    floor();
    UnitLife* enemy = fighter("template/fighter/enemy", {3, 0});
    eng::GameObject* prop = world->instantiate("template/prop/throwable", {0, 1.2f});
    auto* d = prop->getComponent<destObject>();
    // Lets the prop drop and settle first, so that the bat meets it on the floor.
    world->runSteps(20);
    // A player's blow from the left.
    eng::GameObject* bat = world->build({{"name", "Bat"},
                                         {"layer", 11},
                                         {"position", {-0.8f, 0.5f}},
                                         {"components",
                                          {{{"type", "Rigidbody2D"}, {"bodyType", 1}, {"velocity", {12, 0}}},
                                           {{"type", "BoxCollider2D"}, {"size", {0.3f, 0.6f}}}}}},
                                        "test bat");
    ASSERT_TRUE(runUntil([&] { return d->Attacked; }, 30));
    // The bat is a weapon of the player's side and would keep moving towards the enemy. Removing
    // it makes sure that the damage below comes from the prop.
    world->destroy(bat);
    ASSERT_TRUE(runUntil([&] { return d->DestroyFunc; }, 100));
    EXPECT_FLOAT_EQ(enemy->MaxHp, 95);
    EXPECT_TRUE(enemy->stun);
    EXPECT_TRUE(d->effectDestroy->activeSelf());
    EXPECT_FALSE(d->sp->enabled());
    // A static body keeps the broken prop in place while its shards play.
    EXPECT_EQ(d->rb->bodyType(), eng::BodyType::Static);
    ASSERT_TRUE(runUntil([&] { return !prop->activeSelf(); }, 100)) << "off when the shards are done";
    // Once inactive the prop is whole again, with its sprite back on, so the same object can be
    // switched on again.
    EXPECT_FALSE(d->DestroyFunc) << "reset for another use";
    EXPECT_TRUE(d->sp->enabled());
}

TEST_F(Props, AStruckPropLyingStillBreaksAfterFiftyOneSlowSteps) {
    floor();
    eng::GameObject* prop = world->instantiate("template/prop/throwable", {0, 0.36f});
    auto* d = prop->getComponent<destObject>();
    world->runSteps(20);
    eng::GameObject* striker = box("Striker", 12, {30, 0});
    // The strike is handed over by a striker 30 units away, so the prop gets no push and lies
    // still from the first step.
    d->onCollisionEnter(contactWith(*striker));
    world->runSteps(50);
    // The limit lies above 50: with the count at 50 the prop is still whole, and the next slow
    // step breaks it.
    EXPECT_EQ(d->timeImmobile, 50);
    EXPECT_FALSE(d->DestroyFunc);
    world->runSteps(1);
    EXPECT_TRUE(d->DestroyFunc);
}

TEST_F(Props, TheStruckSoundPlaysAtMostOncePerSecond) {
    eng::NullAudioDevice& dev = listen();
    eng::GameObject* prop = world->instantiate("template/prop/throwable", {0, 0.36f});
    auto* d = prop->getComponent<destObject>();
    eng::GameObject* striker = box("Striker", 11, {30, 0});
    // A strike may play any clip of the list, so plays of all of them are counted together.
    auto struckSounds = [&] {
        int n = 0;
        for (const auto& p : dev.plays)
            for (const auto& clip : d->soundHitWeapon->AllSounds) n += p.clip == clip->id();
        return n;
    };
    // Strikes come at 0, 0.2, 0.4 and 0.6 s, all within a second of the first sound. The loop ends
    // at 0.8 s, and 0.3 s more brings the next strike to about 1.1 s, when a sound is allowed
    // again.
    for (int i = 0; i < 4; ++i) {
        d->onCollisionEnter(contactWith(*striker, {20, 0}));
        world->runSeconds(0.2f);
    }
    EXPECT_EQ(struckSounds(), 1);
    world->runSeconds(0.3f);
    d->onCollisionEnter(contactWith(*striker, {20, 0}));
    EXPECT_EQ(struckSounds(), 2);
}

TEST_F(Props, TheRedTrapGoesOffOnceUnderAPlayerSideBodyAndItsBlastHurtsThePlayer) {
    floor();
    eng::GameObject* trap = world->instantiate("template/prop/trap", {0, 0.3f});
    auto* red = trap->getComponent<knockabout::RedApparition>();
    // Checks the trap's references up front, as the test goes on to use each of them.
    ASSERT_TRUE(red && red->sp && red->ps && red->bc && red->exp);
    eng::GameObject* blast = red->exp.get();
    // An enemy's body and a loose one roll over it: nothing.
    box("EnemyBody", 10, {0, 1});
    box("Loose", 8, {0, 2});
    world->runSeconds(1);
    EXPECT_FALSE(blast->activeSelf());
    EXPECT_TRUE(red->sp->enabled() && red->bc->enabled() && red->ps->isPlaying());
    // The player walks into it.
    UnitLife* player = fighter("template/fighter/player", {-3, 0.05f});
    const float hp = player->MaxHp;
    auto* pd = player->getComponent<knockabout::PlayerDirection>();
    // The condition also steers: runUntil calls it before each step, so the walking direction is
    // set afresh every time until the blast appears.
    ASSERT_TRUE(runUntil([&] {
        pd->direction = {1, 0};
        return blast->activeSelf();
    }, 400));
    EXPECT_FALSE(red->sp->enabled());
    EXPECT_FALSE(red->bc->enabled());
    world->runSteps(150);  // the player's stun slows the steps down
    EXPECT_LT(player->MaxHp, hp) << "the blast hurts the player's side";
    EXPECT_FALSE(blast->activeSelf()) << "and goes";
    EXPECT_FALSE(red->ps->gameObject().activeSelf()) << "the sparkles died out";
    EXPECT_TRUE(trap->activeSelf());
    // Spent: walking back over it does nothing more.
    world->runSeconds(2);
    EXPECT_FALSE(blast->activeSelf());
}

TEST_F(Props, LaterSectionsLayRedTrapsOnTheFloor) {
    int traps = 0;
    for (int level = 0; level < 90; ++level) {
        const auto l = *world->assets().load<knockabout::LevelStructure>(eng::cat("level/", level));
        // The third number of an ObjPos entry is its template index, and 16 is the red trap's.
        const int here = int(std::count_if(l.ObjPos.begin(), l.ObjPos.end(), [](auto& o) { return o.z == 16; }));
        if (level < 30) {
            EXPECT_EQ(here, 0) << level;
        }
        traps += here;
    }
    // A lower bound and not an exact count, so the layouts can change a little without breaking
    // the test.
    EXPECT_GT(traps, 40);
    // A shipped level builds them as traps.
    knockabout::GenLevel::levelOverride(*world) = 30;
    // The override has to be set before the scene loads. Level 30 is the first that the loop above
    // allows to hold traps.
    world->loadScene("scene/level");
    world->runSeconds(1);
    EXPECT_FALSE(world->findObjectsOfType<knockabout::RedApparition>().empty());
}

TEST_F(Props, ThePlaygroundCarriesEveryPropAndAFlyingEnemy) {
    world->loadScene("scene/playground");
    world->runSeconds(3);
    for (const char* n : {"Crate1", "Crate2", "VanishingPlatform", "Lava", "MovingPlatform", "Follower",
                          "Spike", "EnergyBox", "Barrier", "Flyer"})
        EXPECT_TRUE(world->find(n)) << n;
    EXPECT_EQ(world->find("MovingPlatform")->transform.localScale(), (Vec2{3, 0.4f}))
        << "unit squares, scaled";
    auto* box_ = world->find("EnergyBox")->getComponent<knockabout::EnergyCaisse>();
    EXPECT_EQ(box_->barrier.get(), world->find("Barrier"));
    auto* crate = world->find("Crate1")->getComponent<destObject>();
    EXPECT_TRUE(crate->source && crate->camData && crate->soundHitWeapon && crate->effectDestroy);
    auto* flyer = world->find("Flyer")->getComponent<knockabout::TheOneMovement>();
    ASSERT_TRUE(flyer);
    auto* pd = flyer->playDir.get();
    EXPECT_GT(pd->stunBras, 1) << "walking off while it flies";
    // It climbs to its band, some ten units over the plateau, and stays in it.
    world->runSeconds(10);
    for (int i = 0; i < 10; ++i) {
        world->runSeconds(1);
        // The plateau is at y = 6, so the band of 6 to 14 above it means a height between 12 and
        // 20. It is sampled once a second for ten seconds, which would show a slow drift out of
        // it.
        float over = pd->rb->position().y - 6;
        EXPECT_GT(over, 6) << i;
        EXPECT_LT(over, 14) << i;
    }
    // Leaving the level with a broken prop resets it on the way out without harm.
    crate->setEnabled(true);
    // The scene changes straight after this call, with no step between, so the crate is still in
    // the middle of breaking when its world is cleared.
    crate->Destroy();
    world->loadScene("scene/empty");
    world->runSteps(2);
    EXPECT_FALSE(world->find("Crate1"));
}

}  // namespace
}  // namespace levels_test
