// The grabber's two attacks on real fighters: the stretching arms (a fist that closes on a body part
// holds it while the arms shrink back) and the thrown hand on its thread (sticks to what it meets,
// pulls its owner after it and is reeled back onto its own arm).
#include "game/enemies/grabs.h"

#include "game/combat/relays.h"
#include "game/enemies/roster.h"
#include "game/fighters/tags.h"
#include "game/levels/gen_level.h"
#include "game/levels/map_generator.h"
#include "tests/fixtures/game_test.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::BrasAlong;
using knockabout::HitBoxGrab;
using knockabout::Punch;
using knockabout::spiderGrab;
using knockabout::spiderTouch;

// Address handed to owner() by the tests below. The template must carry child objects named Reach
// and Thread, since the attacks are looked up by those names.
inline constexpr const char* kGrabber = "template/enemy/grabber";

// Typed access to the grabber's two attacks, plus loose bodies for contacts that no fighter should
// answer. The casts in reach() and thread() give null when the child holds another type, and the
// tests use the result unchecked, so the template has to keep both children with these types.
class Grabber : public EnemyAttack {
protected:
    BrasAlong* reach(PlayerDirection* pd) { return dynamic_cast<BrasAlong*>(move(pd, "Reach")); }
    spiderGrab* thread(PlayerDirection* pd) { return dynamic_cast<spiderGrab*>(move(pd, "Thread")); }
    // The first entry of grabArm is the hand under test, so the list must not be empty. The
    // pointer is borrowed from the grab and is good only while the grab lives.
    static spiderTouch* hand(spiderGrab* g) { return g->grabArm[0].get(); }
    // The arms stretch through the local scale, not through a length field. A y of 1 is the rest
    // length, and a y of 3 is an arm stretched by 2.
    static eng::Vec2 scaleOf(const eng::Ref<eng::Rigidbody2D>& b) {
        return b->gameObject().transform.localScale();
    }
    /// A body that belongs to no fighter, tagged as the test needs.
    eng::Rigidbody2D* prop(eng::Vec2 at, const char* tag, int layer = 0) {
        eng::GameObject* g = world->createObject("prop");
        g->tag = tag;
        g->setLayer(layer);
        // The position is set before the body is added, because a body takes its object's place
        // when it is made.
        g->transform.setPosition(at);
        auto* b = g->addComponent<eng::Rigidbody2D>();
        // Without gravity the prop stays where the test put it while the world steps.
        b->gravityScale = 0;
        auto* c = g->addComponent<eng::BoxCollider2D>();
        c->size = {0.3f, 0.3f};
        c->rebuild();
        return b;
    }
};

// ---- timelines ----

struct GrabCase {
    const char* child;
    End end;
    Hands hands;
};

// The ending's value is the index into the array, so the three names must follow the order of End.
// End has further values, such as StunAtEnd, which have no entry here; a row that uses one needs a
// name added first.
std::string grabName(const ::testing::TestParamInfo<GrabCase>& i) {
    static const char* ends[] = {"Miss", "Hit", "Stun"};
    return std::string(i.param.child) + ends[int(i.param.end)];
}

class GrabberTimeline : public Grabber, public ::testing::WithParamInterface<GrabCase> {};

// Starts one attack, brings it to the row's ending and counts the steps until it switches itself
// off. Whatever the ending, the owner's control flags, the clock and the arms or hand must be as
// they were meant to be left, or the next attack would start from a body that is half taken.
TEST_P(GrabberTimeline, EndsAtItsStepAndHandsTheBodyBack) {
    const GrabCase k = GetParam();
    PlayerDirection* pd = owner(kGrabber);
    // Thirty units away is out of reach of both attacks, so what the foe suffers comes from the
    // contact handed over by the test and not from a chance touch.
    PlayerDirection* victim = foe(30);
    StepAttack* a = move(pd, k.child);
    const Punch& p = *a->DataPunch;
    // Compared as a std::string because two const char pointers would compare their addresses, not
    // their text.
    const bool arms = k.child == std::string("Reach");
    pd->direction = {1, 0.1f};
    a->setEnabled(true);
    std::optional<int> ran;
    if (k.end == End::Stun) {
        // Two steps past HitboxTime the attack is well under way, so the stun has to undo a strike
        // in progress and not just a wind-up.
        world->runSteps(p.HitboxTime + 2);
        lifeOf(pd)->StunActivate(2);
        // The limit of one step is the check itself: a stunned attack must be over in the very
        // next step.
        ran = runOut(*world, a, 1);
        ASSERT_TRUE(ran.has_value());
    } else if (k.end == End::Hit) {
        world->runSteps(p.PrepTime + 2);
        if (arms) {
            // What the fist's relay writes when it closes on the foe's chest.
            auto* relay = a->getComponent<BrasAlong>()->hitbox[0]->getComponent<HitBoxGrab>();
            eng::Collision c;
            c.otherObject = &victim->rb->gameObject();
            c.otherRigidbody = victim->rb.get();
            relay->onCollisionEnter(c);
        } else {
            // The thread has no HitBoxGrab relay to go through here, so the contact is given
            // straight to the attack, with the life to hurt and the body that was touched.
            a->contactEnnemy(lifeOf(victim), *victim->rb);
        }
        ran = runOut(*world, a, 200);
        ASSERT_TRUE(ran.has_value());
        // The count includes the step of the blow. With a RecoveryTime of 10 the attack ends 9
        // steps after the contact: one that lands the blow and 8 more of recovery.
        EXPECT_EQ(*ran, p.RecoveryTime - 1) << "the blow lands next step, then the recovery";
        // MaxHp is the life that blows are taken from, not a fixed ceiling. It starts at 100, so
        // one blow leaves 100 minus Damage.
        EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - p.Damage);
        EXPECT_TRUE(lifeOf(victim)->stun);
    } else {
        ran = runOut(*world, a, 200);
        ASSERT_TRUE(ran.has_value());
        if (arms) {
            // A miss with the arms runs through the recovery as well, since the shrinking happens
            // there. With an AttackTime of 14 and a RecoveryTime of 8 that makes 20 steps. The
            // thread has no such fixed length, hence the looser bound in the other branch.
            EXPECT_EQ(*ran, p.AttackTime + p.RecoveryTime - 2) << "the arms always shrink back";
        } else {
            // The thread may be cut short by its hand coming back.
            EXPECT_LE(*ran, p.AttackTime);
        }
        EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100);
    }
    EXPECT_FALSE(pd->Combat);
    EXPECT_EQ(pd->controlBras, k.hands.controlBras);
    EXPECT_EQ(pd->controlBras2, k.hands.controlBras2);
    EXPECT_EQ(pd->controlArme, k.hands.controlArme);
    // The clock must be back at 0, because the next start counts on from whatever is left in it.
    EXPECT_EQ(a->time, 0);
    if (arms) {
        EXPECT_EQ(scaleOf(pd->main_1).y, 1) << "the arms are back to their length";
        EXPECT_EQ(scaleOf(pd->bras_2).y, 1);
        EXPECT_TRUE(pd->mainH_1->useLimits());
    } else {
        // For the thread the body is whole again when the joint holds the hand, the hand's box no
        // longer strikes and the line is hidden.
        auto* g = a->getComponent<spiderGrab>();
        EXPECT_TRUE(g->thrownJoint()->enabled()) << "the hand is back on its arm";
        EXPECT_FALSE(g->boxMain->enabled());
        EXPECT_FALSE(g->line->gameObject().activeSelf());
    }
}

// The arms give both hands back; the thread leaves them as it took them.
INSTANTIATE_TEST_SUITE_P(Grabs, GrabberTimeline,
                         ::testing::Values(GrabCase{"Reach", End::Miss, {true, true, false}},
                                           GrabCase{"Reach", End::Hit, {true, true, false}},
                                           GrabCase{"Reach", End::Stun, {true, true, false}},
                                           GrabCase{"Thread", End::Miss, {false, false, false}},
                                           GrabCase{"Thread", End::Hit, {false, false, false}},
                                           GrabCase{"Thread", End::Stun, {false, false, false}}),
                         grabName);

// ---- the stretching arms ----

TEST_F(Grabber, TheArmsGrowByKnockbackCenterAStepAndShrinkByKnockbackTouch) {
    // Follows the stretch step by step with round numbers. It grows by 0.2 a step from step 5 to
    // step 14, which is ten steps and makes 2.0, and then shrinks by 0.5 a step during the
    // recovery.
    PlayerDirection* pd = owner(kGrabber);
    BrasAlong* b = reach(pd);
    // A copy, so that the changed numbers stay out of the asset that other grabbers use. The
    // attack is pointed at this local below, so it may only be stepped while the local is in
    // scope.
    Punch data = *b->DataPunch;
    data.knockbackCenter = 0.2f;
    data.knockbackTouch = 0.5f;
    data.PrepTime = 5;
    data.HitboxTime = 5;
    data.AttackTime = 14;  // ten stretch steps, the last one that of AttackTime
    data.RecoveryTime = 8;
    b->DataPunch.ptr = &data;
    pd->direction = {4, 0};
    b->setEnabled(true);
    world->runSteps(13);
    // Steps 5 to 13 are nine growing steps of 0.2, which gives 1.8.
    EXPECT_NEAR(b->along, 1.8f, 1e-4f);
    world->runSteps(1);
    // Step 14 adds the tenth 0.2 and scales the arms to 1 + 2.0 = 3. The shrink in the same step
    // lowers along to 1.5 only after the scale was written, so the two values differ by one shrink
    // here.
    EXPECT_NEAR(scaleOf(pd->bras_1).y, 3, 1e-4f) << "2 units longer in y scale";
    EXPECT_NEAR(scaleOf(pd->main_2).y, 3, 1e-4f);
    EXPECT_NEAR(b->along, 1.5f, 1e-4f) << "the first shrink comes in the same step";
    // The hinges sit at the stretched segments' ends: arm 1's lower end meets hand 1's upper end.
    const auto end = [](const eng::Ref<eng::Rigidbody2D>& r, float side) {
        // A segment reaches 0.2 from its centre at rest, so at scale 3 its end lies 0.6 away. The
        // offset is turned with the body to get the world position; side is 1 for the upper end
        // and -1 for the lower.
        return r->position() + eng::rotate({0, side * 0.2f * scaleOf(r).y}, r->rotation());
    };
    EXPECT_LT((end(pd->bras_1, -1) - end(pd->main_1, 1)).magnitude(), 0.08f);
    EXPECT_LT((end(pd->bras_2, -1) - end(pd->main_2, 1)).magnitude(), 0.08f);
    world->runSteps(3);
    // One shrink has already happened, so three more take 1.5 to 1.0, 0.5 and 0. Rounding may
    // leave it a hair to either side, hence the small tolerance.
    EXPECT_LE(b->along, 1e-4f) << "four shrinking steps take it back to 0 or just below";
    const auto ran = runOut(*world, b, 10);
    ASSERT_TRUE(ran.has_value());
    // The scale is compared exactly: the end of the attack must write the rest size back and not
    // just come close to it by shrinking.
    EXPECT_EQ(scaleOf(pd->main_2), (eng::Vec2{1, 1}));
}

TEST_F(Grabber, AnArmShrunkPastItsRestLengthKeepsASize) {
    PlayerDirection* pd = owner(kGrabber);
    BrasAlong* b = reach(pd);
    Punch data = *b->DataPunch;
    data.knockbackCenter = 0.2f;
    data.knockbackTouch = 3;  // one shrink takes the stretch far below 0
    b->DataPunch.ptr = &data;
    pd->direction = {4, 0};
    b->setEnabled(true);
    // Starts above the scales expected here, so the first step already replaces it.
    float least = 10;
    // There is no step limit, so this loop relies on the attack ending itself. The scale is
    // sampled after each step because the smallest value may last for one step only.
    while (b->enabled()) {
        world->runSteps(1);
        least = std::min(least, scaleOf(pd->main_1).y);
    }
    EXPECT_GE(least, 0.1f) << "a segment of no length has no shape";
    // A segment scaled to nothing could turn the solver's result into NaN, which would show in the
    // position even after the scale is back.
    EXPECT_TRUE(std::isfinite(pd->main_1->position().x));
}

// Here the fist closes through real contacts, unlike the timeline test, which hands the collision
// over itself. The foe must be hurt, carried along with the fist and dropped when the attack ends.
TEST_F(Grabber, ASeizedFighterIsHeldByTheFistAndLetGoAtTheEnd) {
    PlayerDirection* pd = owner(kGrabber);
    PlayerDirection* victim = foe(2.6f);
    BrasAlong* b = reach(pd);
    bool seized = false;
    // Both fighters move and sway, so a single reach may miss. Three tries are allowed, each aimed
    // afresh at where the foe stands now.
    for (int tries = 0; tries < 3 && !seized; ++tries) {
        pd->direction = (victim->rb->position() - pd->rb->position()).normalized() * 4;
        b->setEnabled(true);
        for (int i = 0; i < 60 && b->enabled() && !seized; ++i) {
            world->runSteps(1);
            seized = b->grab_Main1 || b->grab_Main2;
        }
        while (!seized && b->enabled()) world->runSteps(1);
    }
    ASSERT_TRUE(seized) << "a fist closes on the foe in reach";
    // The index ties each hold to its own fist: grab_Main1 and Grab1 belong to hitbox[0],
    // grab_Main2 and Grab2 to hitbox[1]. If both hands hold something, hand 1 is the one followed.
    const size_t i = b->grab_Main1 ? 0 : 1;
    eng::Rigidbody2D* held = (i == 0 ? b->Grab1 : b->Grab2).get();
    ASSERT_NE(held, nullptr);
    world->runSteps(1);  // the blow
    EXPECT_LT(lifeOf(victim)->MaxHp, 100);
    // Checked over a few steps only, and not once the attack has ended, since the body is then
    // free to move away.
    for (int s = 0; s < 4 && b->enabled(); ++s) {
        world->runSteps(1);
        EXPECT_LT((held->position() - b->hitbox[i]->transform.position()).magnitude(), 0.6f)
            << "the held body rides the fist back";
    }
    runOut(*world, b, 30);
    EXPECT_FALSE(b->grab_Main1 || b->grab_Main2);
    EXPECT_FALSE(b->Grab1 || b->Grab2);
}

TEST_F(Grabber, AStunnedGrabberLetsGoAtOnce) {
    PlayerDirection* pd = owner(kGrabber);
    PlayerDirection* victim = foe(30);
    BrasAlong* b = reach(pd);
    pd->direction = {1, 0};
    b->setEnabled(true);
    // Past PrepTime the relays accept contacts; before that they would ignore the collisions made
    // below.
    world->runSteps(b->DataPunch->PrepTime + 3);
    // Both fists on one body part: each holds it.
    for (auto& h : b->hitbox) {
        eng::Collision c;
        c.otherObject = &victim->tete->gameObject();
        c.otherRigidbody = victim->tete.get();
        // The first hold moves the attack's clock forward, and the second fist must still be able
        // to close in the same step.
        h->getComponent<HitBoxGrab>()->onCollisionEnter(c);
    }
    EXPECT_TRUE(b->grab_Main1 && b->grab_Main2);
    EXPECT_EQ(b->Grab1.get(), b->Grab2.get());
    lifeOf(pd)->StunActivate(2);
    world->runSteps(1);
    EXPECT_FALSE(b->enabled());
    // A hold that outlived the attack would keep the foe tied to a grabber that no longer attacks.
    EXPECT_FALSE(b->grab_Main1 || b->grab_Main2) << "nothing is held once the grab is over";
    EXPECT_FALSE(b->hitbox[0]->activeSelf());
    EXPECT_EQ(scaleOf(pd->main_1), (eng::Vec2{1, 1}));
}

// ---- the fist's relay ----

struct RelayCase {
    const char* what;
    bool running, attackLayer;
    bool seized, fighter;  // expected: the hand holds the body; the contact counts as a fighter's
};

// Feeds hand 2's relay one collision at a time, varying what is touched, whether the attack runs
// and which layer the hit box is on.
class GrabRelay : public Grabber, public ::testing::WithParamInterface<RelayCase> {};

TEST_P(GrabRelay, SeizesBodyPartsAndTellsAFighterFromAnObject) {
    const RelayCase k = GetParam();
    PlayerDirection* pd = owner(kGrabber);
    PlayerDirection* victim = foe(30);
    BrasAlong* b = reach(pd);
    pd->direction = {1, 0};
    if (k.running) {
        b->setEnabled(true);
        // One step past PrepTime. The idle rows skip this, so the same contact must then change
        // nothing.
        world->runSteps(b->DataPunch->PrepTime + 1);
    }
    auto* relay = b->hitbox[1]->getComponent<HitBoxGrab>();
    // Layer 10 is where an enemy's feet rest outside a kick, while enemy strikes come from layer
    // 12. A hit box on a body's layer must not seize.
    if (!k.attackLayer) b->hitbox[1]->setLayer(10);
    eng::Rigidbody2D* body = nullptr;
    const std::string what = k.what;
    if (what == "fighter")
        body = victim->rb2.get();
    else if (what == "orphan")
        body = prop({30, 5}, knockabout::tags::BodyPart);
    else
        body = prop({30, 5}, knockabout::tags::Loose, 8);
    eng::Collision c;
    c.otherObject = &body->gameObject();
    c.otherRigidbody = body;
    // Read just before the contact, so that a refused contact can be shown to leave the clock
    // alone.
    const int before = b->time;
    relay->onCollisionEnter(c);
    EXPECT_EQ(b->grab_Main2, k.seized);
    EXPECT_EQ(b->Grab2.get(), k.seized ? body : nullptr);
    EXPECT_FALSE(b->grab_Main1) << "hand 2's relay writes hand 2's hold";
    // A seized body part that belongs to a fighter sets hitthings and objectInfo. One without a
    // fighter, the orphan row, is still held but sets hittobj and leaves objectInfo null, so there
    // is no life to hurt.
    EXPECT_EQ(b->hitthings, k.seized && k.fighter);
    EXPECT_EQ(b->hittobj, k.seized && !k.fighter);
    EXPECT_EQ(b->objectInfo.get(), k.seized && k.fighter ? lifeOf(victim) : nullptr);
    // The clock jumps to one step before AttackTime, so that the next step is the resolving one.
    // With an AttackTime of 14 a contact at step 6 sets it to 13.
    EXPECT_EQ(b->time, k.seized ? b->DataPunch->AttackTime - 1 : before);
}

INSTANTIATE_TEST_SUITE_P(Relay, GrabRelay,
                         ::testing::Values(RelayCase{"fighter", true, true, true, true},
                                           RelayCase{"orphan", true, true, true, false},
                                           RelayCase{"loose", true, true, false, false},
                                           RelayCase{"fighter", false, true, false, false},
                                           RelayCase{"fighter", true, false, false, false}),
                         [](const ::testing::TestParamInfo<RelayCase>& i) {
                             // The fighter row occurs three times, and test names must be unique,
                             // so the suffixes tell the idle and the off-layer row apart.
                             return std::string(i.param.what) + (i.param.running ? "" : "Idle") +
                                    (i.param.attackLayer ? "" : "OffLayer");
                         });

// ---- the thrown hand ----

TEST_F(Grabber, TheThrownHandAnchorsToTheGroundPullsItsOwnerAndReelsIn) {
    PlayerDirection* pd = owner(kGrabber);
    spiderGrab* g = thread(pd);
    spiderTouch* t = hand(g);
    // Aimed slightly downward so that the flying hand meets the ground within the 60 steps allowed
    // below.
    pd->direction = {1, -0.25f};
    // Taken before the throw, because the flight changes the hand's drag and the end has to
    // restore this value.
    const float drag = g->thrownHand()->linearDrag;
    g->setEnabled(true);
    bool stuck = false;
    float anchorX = 0;
    for (int i = 0; i < 60 && !stuck; ++i) {
        world->runSteps(1);
        stuck = t->contact;
        // Overwritten in each step, so after the loop it holds the hand's place in the step it
        // stuck.
        anchorX = t->rb->position().x;
    }
    ASSERT_TRUE(stuck) << "the hand sticks where it meets the ground";
    EXPECT_FALSE(g->thrownJoint()->enabled()) << "off its arm";
    EXPECT_GT(anchorX, pd->rb->position().x + 2.5f) << "far enough not to count as back at once";
    const float x0 = pd->rb->position().x;
    // Half a second at 50 steps a second, enough for the pull to show as movement of the owner.
    world->runSteps(25);
    EXPECT_GT(pd->rb->position().x, x0 + 0.5f) << "the thread pulls the owner toward the anchor";
    const auto ran = runOut(*world, g, 200);
    ASSERT_TRUE(ran.has_value());
    // The grab may end while the hand is still a little off, so it gets time to settle on its
    // joint before the distance is measured.
    world->runSteps(30);
    EXPECT_LT((g->thrownHand()->position() - g->thrownArm()->position()).magnitude(), 0.7f)
        << "the hand is back on its arm";
    EXPECT_FLOAT_EQ(g->thrownHand()->linearDrag, drag) << "the throw's drag-free flight is over";
}

// The hand carries its own countdown from about 50 steps, during which being near the body does
// not count as having returned. Without it a hand just thrown, still beside its owner, would end
// the throw at once.
TEST_F(Grabber, AHandThatNeverSticksCountsAsBackOnlyAfterItsGuard) {
    PlayerDirection* pd = owner(kGrabber);
    spiderGrab* g = thread(pd);
    spiderTouch* t = hand(g);
    // Straight up there is nothing for the hand to stick to.
    pd->direction = {0, 1};
    g->setEnabled(true);
    world->runSteps(1);
    EXPECT_TRUE(t->shoot);
    EXPECT_GT(t->time, 48);
    // Brought home at once: the guard still holds it out.
    world->runSteps(g->DataPunch->HitboxTime + 2);
    // Puts the hand exactly on the body it returns to, so only the countdown is left to keep it
    // out.
    t->rb->setPose(t->corps->position(), t->rb->rotation());
    world->runSteps(3);
    EXPECT_TRUE(t->shoot) << "not back before 50 steps";
    EXPECT_TRUE(g->enabled());
}

TEST_F(Grabber, ACaughtFighterIsHurtOnceInTheNextStep) {
    PlayerDirection* pd = owner(kGrabber);
    PlayerDirection* victim = foe(3.5f);
    spiderGrab* g = thread(pd);
    spiderTouch* t = hand(g);
    const Punch& p = *g->DataPunch;
    bool caught = false;
    for (int tries = 0; tries < 3 && !caught; ++tries) {
        // Aimed anew for each throw, since the foe may have shifted. The factor of 4 gives the aim
        // the same length as in the arm tests.
        pd->direction = (victim->rb->position() - pd->rb->position()).normalized() * 4;
        g->setEnabled(true);
        while (g->enabled() && !caught) {
            world->runSteps(1);
            caught = t->contactPlayer;
        }
        runOut(*world, g, 200);
    }
    // The catch step may have been the attack's last; the damage comes from the hand all the same.
    ASSERT_TRUE(caught || lifeOf(victim)->MaxHp < 100) << "the thread reaches a foe 3.5 away";
    // A catch is only noted in the step it happens and hurts in the following one, so a catch
    // still pending lands here.
    world->runSteps(1);
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - p.Damage);
    EXPECT_FALSE(t->contactPlayer);
    // A catch that was not cleared would hurt again in the steps that follow.
    world->runSteps(20);
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - p.Damage) << "once";
}

// One touch of the flying hand. sticks means the touch itself sets contact, catches that it also
// notes a fighter to hurt. A hand that is already stuck takes no notice of a second touch.
struct TouchCase {
    const char* what;
    bool alreadyStuck;
    bool sticks, catches;
};

class HandTouch : public Grabber, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(HandTouch, StickingAndCatching) {
    const TouchCase k = GetParam();
    PlayerDirection* pd = owner(kGrabber);
    PlayerDirection* other = nullptr;
    spiderGrab* g = thread(pd);
    spiderTouch* t = hand(g);
    pd->direction = {1, 0};
    g->setEnabled(true);
    // The hand's box must be live first, or the touch would be tested on a hand that is not in
    // flight.
    world->runSteps(g->DataPunch->HitboxTime + 1);
    ASSERT_TRUE(g->boxMain->enabled());
    if (k.alreadyStuck) t->contact = true;
    const std::string what = k.what;
    eng::Collider2D* c = nullptr;
    if (what == "foe" || what == "friend") {
        // A friend is a fighter on the grabber's own side: the hand passes over it without
        // sticking or catching.
        other = what == "foe" ? foe(30) : place("template/fighter/enemy", 30);
        world->runSteps(1);
        c = other->rb->gameObject().getComponent<eng::Collider2D>();
    } else {
        const char* tag = what == "ground"  ? knockabout::tags::Ground
                          : what == "crate" ? knockabout::tags::Loose
                                            : knockabout::tags::Weapon;
        c = prop({30, 5}, tag)->gameObject().getComponent<eng::Collider2D>();
    }
    // Called directly with a collider far away, so the outcome depends on the tag and side alone
    // and not on where the hand happens to fly.
    t->onTriggerEnter(*c);
    EXPECT_EQ(t->contact, k.sticks || k.alreadyStuck);
    EXPECT_EQ(t->contactPlayer, k.catches);
    EXPECT_EQ(t->chara.get(), k.catches ? lifeOf(other) : nullptr);
    if (k.sticks) {
        EXPECT_FLOAT_EQ(t->forceReturn, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Touch, HandTouch,
    ::testing::Values(TouchCase{"ground", false, true, false}, TouchCase{"crate", false, true, false},
                      TouchCase{"weapon", false, true, false}, TouchCase{"foe", false, true, true},
                      TouchCase{"friend", false, false, false}, TouchCase{"foe", true, false, false}),
    [](const ::testing::TestParamInfo<TouchCase>& i) {
        return std::string(i.param.what) + (i.param.alreadyStuck ? "WhenStuck" : "");
    });

TEST_F(Grabber, AHandBackAfterItsGrabEndedLeavesTheNextThrowWhole) {
    PlayerDirection* pd = owner(kGrabber);
    spiderGrab* g = thread(pd);
    spiderTouch* t = hand(g);
    pd->direction = {1, 0};
    g->setEnabled(true);
    world->runSteps(3);
    // Ends the grab from outside while the hand is still out, so from here on the hand flies home
    // without a running grab.
    g->StunInCombat();
    ASSERT_FALSE(g->enabled());
    // A catch the abort left pending and a hand already home, its guard run down.
    t->contactPlayer = true;
    t->time = 0;
    world->runSteps(2);
    EXPECT_FALSE(t->shoot) << "the hand is home";
    // If the returning hand also ended a grab that is already off, it would disturb the clock and
    // the next throw would not begin at its first step.
    EXPECT_EQ(g->time, 0) << "the stopped grab is not told to end";
    g->setEnabled(true);
    world->runSteps(1);
    EXPECT_TRUE(g->running()) << "the next throw starts from its first step";
    EXPECT_FALSE(t->contactPlayer) << "and forgets the old catch";
}

// After a hit the grab recovers; its hand coming home in that recovery still ends it in the next step.
TEST_F(Grabber, AHandHomeDuringTheRecoveryAfterAHitEndsTheGrab) {
    PlayerDirection* pd = owner(kGrabber);
    PlayerDirection* victim = foe(30);
    spiderGrab* g = thread(pd);
    spiderTouch* t = hand(g);
    const Punch& p = *g->DataPunch;
    pd->direction = {1, 0};
    g->setEnabled(true);
    world->runSteps(p.PrepTime + 2);
    g->contactEnnemy(lifeOf(victim), *victim->rb);
    world->runSteps(2);
    ASSERT_LT(lifeOf(victim)->MaxHp, 100) << "the blow landed";
    // More than 4 steps of recovery must remain, or an ending within 2 steps could be the count
    // running out and not the hand's doing.
    ASSERT_GT(g->timeRecovery, 4) << "the recovery runs";
    // The hand is home, its guard run down.
    t->time = 0;
    t->rb->setPose(t->corps->position(), t->rb->rotation());
    const std::optional<int> ran = runOut(*world, g, p.RecoveryTime);
    ASSERT_TRUE(ran.has_value());
    EXPECT_LE(*ran, 2) << "ended by the hand, not by the recovery's count";
    EXPECT_TRUE(g->thrownJoint()->enabled()) << "the hand is back on its arm";
    EXPECT_EQ(g->time, 0);
}

struct SideCase {
    bool mainType;
};

class ThrownSide : public Grabber, public ::testing::WithParamInterface<SideCase> {};

TEST_P(ThrownSide, TheHandComesBackToItsOwnArm) {
    PlayerDirection* pd = owner(kGrabber);
    spiderGrab* g = thread(pd);
    g->mainType = GetParam().mainType;
    // The side was changed after the attack was set up, so the touch component is pointed at the
    // hand that will now be thrown.
    hand(g)->rb = g->thrownHand();
    pd->direction = {1, 0.3f};
    g->setEnabled(true);
    ASSERT_TRUE(runOut(*world, g, 200).has_value());
    world->runSteps(30);
    EXPECT_TRUE(g->thrownJoint()->enabled());
    EXPECT_LT((g->thrownHand()->position() - g->thrownArm()->position()).magnitude(), 0.7f);
    // mainType true throws hand 2, which leaves hand 1 and arm 1 as the pair that must not have
    // moved apart, and the other way round.
    eng::Rigidbody2D* other = GetParam().mainType ? pd->main_1.get() : pd->main_2.get();
    eng::Rigidbody2D* otherArm = GetParam().mainType ? pd->bras_1.get() : pd->bras_2.get();
    EXPECT_LT((other->position() - otherArm->position()).magnitude(), 0.7f) << "the other hand stayed";
}

INSTANTIATE_TEST_SUITE_P(Sides, ThrownSide, ::testing::Values(SideCase{false}, SideCase{true}),
                         [](const ::testing::TestParamInfo<SideCase>& i) {
                             return std::string(i.param.mainType ? "Hand2" : "Hand1");
                         });

// ---- the shipped kinds ----

struct KindCase {
    const char* templ;
    int slot;
    std::vector<const char*> moves;
};

class ShippedKind : public EnemyAttack, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ShippedKind, HoldsItsRosterSlotAndItsBrainUsesEveryMoveOnAFoe) {
    const KindCase k = GetParam();
    const auto* roster = world->assets().load<knockabout::EnemyRoster>(knockabout::EnemyRoster::address);
    // Checked with ASSERT because the slot is used as an index in the next line.
    ASSERT_GT(roster->PowerUp.size(), size_t(k.slot));
    EXPECT_EQ(roster->PowerUp[size_t(k.slot)].address, k.templ);
    PlayerDirection* pd = place(k.templ, 0);
    PlayerDirection* victim = foe(3.5f);
    EXPECT_EQ(brainOf(pd)->index, k.slot);
    std::vector<bool> used(k.moves.size(), false);
    // 50 steps a second for 40 seconds. The loop stops early once the foe has lost enough life,
    // before it could die and leave the brain without a target.
    for (int i = 0; i < 50 * 40; ++i) {
        world->runSteps(1);
        // Each flag stays set once the move has been seen enabled, since a move may run and end
        // long before the loop does.
        for (size_t m = 0; m < k.moves.size(); ++m) used[m] = used[m] || move(pd, k.moves[m])->enabled();
        // A foe that keeps its distance, so that every move gets its chance.
        if (lifeOf(victim)->MaxHp < 40) break;
        // Every 3 seconds the foe is put back, in turn 3.5 and 6.5 units to the right: 3.5 at step
        // 0, 6.5 at step 150, 3.5 again at step 300. A brain that picks by distance thus gets to
        // choose each move.
        if (i % 150 == 0)
            victim->rb->setPose(pd->rb->position() + eng::Vec2{i % 300 == 0 ? 3.5f : 6.5f, 0}, 0);
    }
    for (size_t m = 0; m < k.moves.size(); ++m) EXPECT_TRUE(used[m]) << k.moves[m] << " never started";
    EXPECT_LT(lifeOf(victim)->MaxHp, 100) << "the kind lands its blows";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShippedKind,
                         ::testing::Values(KindCase{"template/enemy/spinner", 9, {"Spin", "Elbow"}},
                                           KindCase{"template/enemy/grabber", 10, {"Reach", "Thread"}}),
                         [](const ::testing::TestParamInfo<KindCase>& i) {
                             return std::to_string(i.param.slot);
                         });

class ShippedLevel : public testing_support::GameTest {};

// Counts both kinds in the level's data first and then in the running scene, so a wrong slot, a
// missing template or an enemy that was not placed shows up as a difference.
TEST_F(ShippedLevel, TheGameAddressesBothKindsByTheirSlotsAndPlacesThem) {
    constexpr int kLevel = 59;  // a layout with spinners and grabbers
    int wanted[2] = {0, 0};
    for (const auto& e : world->assets().json("level/" + std::to_string(kLevel))["enemyPos"]) {
        // The third number of an entry is the kind, stored as a float, and it is the same number
        // as the roster slot and the brain's index.
        const int kind = int(e[2].get<float>());
        if (kind == 9 || kind == 10) ++wanted[kind - 9];
    }
    ASSERT_GT(wanted[0], 0);
    ASSERT_GT(wanted[1], 0);
    // Must be set before the scene is loaded, so that the level built is the one counted above.
    knockabout::GenLevel::levelOverride(*world) = kLevel;
    world->loadScene("scene/game");
    world->runSeconds(3);
    auto* map = world->findObjectOfType<knockabout::MapGenerator>();
    ASSERT_NE(map, nullptr);
    ASSERT_GT(map->Enemys_addres.size(), 10u);
    EXPECT_EQ(map->Enemys_addres[9].address, "template/enemy/spinner");
    EXPECT_EQ(map->Enemys_addres[10].address, "template/enemy/grabber");
    int placed[2] = {0, 0};
    for (auto* brain : world->findObjectsOfType<knockabout::ennemyManag>(true))
        if (brain->index == 9 || brain->index == 10) ++placed[brain->index - 9];
    EXPECT_EQ(placed[0], wanted[0]) << "spinners";
    EXPECT_EQ(placed[1], wanted[1]) << "grabbers";
}

}  // namespace
}  // namespace enemy_test
