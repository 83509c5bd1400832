// The playground's old melee moves (headbutt, two kicks) and its sparring dummy's hurt boxes, in the
// shipped playground scene with real fighters.
#include <string>

#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "game/combat/legacy_melee.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "tests/fixtures/game_test.h"

namespace combat_test {
namespace {

using knockabout::PlayerDirection;
using knockabout::UnitLife;

// Each test gets a freshly loaded playground and raw pointers into it. The pointers belong to the
// world, so they hold only while that scene stays loaded; a test that loads another scene has to
// look them up again.
class LegacyMelee : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world->loadScene("scene/playground");
        world->runSteps(5);
        player = world->find("Player")->getComponent<PlayerDirection>();
        playerLife = player->getComponent<UnitLife>();
        moves = world->find("Moves");
        dummy = world->find("HurtDummy")->getComponent<UnitLife>();
        enemy = world->find("Enemy")->getComponent<UnitLife>();
    }
    template <class T>
    T* move() const {
        return moves->getComponent<T>();
    }
    /// A collision of the player's head with `other` as the physics reports it.
    void headTouches(eng::Rigidbody2D& other) {
        // The contact is handed straight to the head's head_to component, with no real overlap of
        // bodies. That lets a test choose the exact step in which the contact arrives.
        eng::Collision c;
        c.otherRigidbody = &other;
        c.otherObject = &other.gameObject();
        player->tete->getComponent<knockabout::head_to>()->onCollisionEnter(c);
    }
    /// Steps until `m` has switched itself off; the steps it took, or -1 within `limit`.
    int runOut(eng::Component& m, int limit) {
        // The check comes after the step, so a component that switches off in the very next step
        // gives 1, not 0. Steps a test has already run are not included and must be added to reach
        // the move's full length.
        for (int i = 1; i <= limit; ++i) {
            world->runSteps(1);
            if (!m.enabled()) return i;
        }
        return -1;
    }
    void expectBodyBack() const {
        EXPECT_FALSE(player->Combat);
        EXPECT_TRUE(player->controlBras);
        EXPECT_TRUE(player->corpsScript1->enabled());
        EXPECT_TRUE(player->corpsScript2->enabled());
    }

    PlayerDirection* player = nullptr;
    UnitLife* playerLife = nullptr;
    eng::GameObject* moves = nullptr;
    UnitLife* dummy = nullptr;
    UnitLife* enemy = nullptr;
};

TEST_F(LegacyMelee, AButtonStartsTheHeadbuttWhichRunsFiftyStepsAndGivesTheHeadBack) {
    auto* butt = move<knockabout::Head_hit>();
    eng::GameObject& head = player->tete->gameObject();
    // Layer and scale are read before Begin, because the running butt changes both and the end is
    // compared with these values.
    const int layer = head.layer();
    const eng::Vec2 scale = head.transform.localScale();
    player->direction = {1, 0};
    butt->Begin();
    world->runSteps(5);
    EXPECT_TRUE(player->Combat);
    EXPECT_EQ(head.layer(), layer + 2) << "the head is an attack";
    EXPECT_GT(head.transform.localScale().x, scale.x) << "it swells on the wind-up";
    // Five steps have already run above, so 45 more make the full 50.
    EXPECT_EQ(runOut(*butt, 60), 45) << "ends at step 50";
    EXPECT_EQ(head.layer(), layer);
    EXPECT_FLOAT_EQ(head.transform.localScale().x, scale.x);
    // constraints() is a bit mask; the test asks only that the rotation bit is clear and leaves
    // the other bits open.
    EXPECT_EQ(player->rb->constraints() & eng::FreezeRotation, 0);
    expectBodyBack();
}

struct ContactCase {
    int step;       // the headbutt's step when the head meets the enemy
    bool lands;
};

class HeadContact : public LegacyMelee, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(HeadContact, OnlyAContactFromStepFourToFortyEightLands) {
    const ContactCase k = GetParam();
    auto* butt = move<knockabout::Head_hit>();
    player->direction = {1, 0};
    butt->Begin();
    world->runSteps(k.step);
    // Ties the case's step to the butt's own counter. If the two drifted apart, the edges at 4 and
    // 48 would be tested at the wrong steps.
    ASSERT_EQ(butt->time, k.step);
    // Sent between two steps, so the butt can act on it in the following step at the earliest.
    headTouches(*enemy->centre);
    const int left = runOut(*butt, 60);
    if (k.lands) {
        EXPECT_EQ(left, 1) << "the butt resolves in the next step";
        EXPECT_TRUE(enemy->stun) << "a headbutt stuns";
        EXPECT_FLOAT_EQ(enemy->MaxHp, 100) << "and deals no damage";
    } else {
        // A contact outside the window must not shorten the butt: after step 3 there are 47 steps
        // left. After step 49 there is 1 left, the same count as for a landed butt, so there only
        // the missing stun tells the two apart.
        EXPECT_EQ(left, 50 - k.step);
        EXPECT_FALSE(enemy->stun);
    }
    // A butt cut short before step 15 skipped the step that lifts the freeze.
    EXPECT_EQ(player->rb->constraints() & eng::FreezeRotation, 0);
    expectBodyBack();
}

// Both sides of each edge, 3 and 4 then 48 and 49, with 10 well inside. The cases 4 and 10 are
// also the ones that end before step 15.
INSTANTIATE_TEST_SUITE_P(Steps, HeadContact,
                         ::testing::Values(ContactCase{3, false}, ContactCase{4, true}, ContactCase{10, true},
                                           ContactCase{48, true}, ContactCase{49, false}));

TEST_F(LegacyMelee, AHeadbuttGivesTheHeadTheLayerItHadAtTheStart) {
    auto* butt = move<knockabout::Head_hit>();
    eng::GameObject& head = player->tete->gameObject();
    const int layer = head.layer();
    butt->Begin();
    world->runSteps(20);
    // Changing the layer in mid-butt tells restoring a remembered value from undoing the +2:
    // subtracting 2 from this 1 would give -1, not the starting layer.
    head.setLayer(1);  // as a death leaves it
    runOut(*butt, 60);
    EXPECT_EQ(head.layer(), layer);
}

TEST_F(LegacyMelee, TheKicksRunTheirStepsAndHandTheArmsBack) {
    struct Case {
        eng::Component* kick;
        int steps;
    };
    // Both kicks run on the same fighter in one world, so the second one also shows that the first
    // left the body usable.
    for (const Case& k : {Case{move<knockabout::hit_pied>(), 45}, Case{move<knockabout::hit_pied1>(), 40}}) {
        player->direction = {1, 0};
        k.kick->setEnabled(true);
        world->runSteps(1);
        EXPECT_TRUE(player->Combat);
        // One step has already run, so a kick of 45 steps has 44 left and one of 40 has 39.
        EXPECT_EQ(runOut(*k.kick, 60), k.steps - 1);
        EXPECT_FALSE(player->Combat);
        EXPECT_TRUE(player->controlBras);
        EXPECT_TRUE(player->jambe_1->enabled() && player->jambe_2->enabled());
        // Ten idle steps separate the two kicks.
        world->runSteps(10);
    }
}

TEST_F(LegacyMelee, TheDummysChestHurtsAPlayerBodyOnceASecondAndNotWhileItIsStunned) {
    auto* point = world->find("HurtDummy/Spikes/Trigger")->getComponent<knockabout::HurtPoint>();
    eng::Collider2D* hand = player->main_1->getComponent<eng::Collider2D>();
    const float life = playerLife->MaxHp;
    // The call only registers the touch; the damage and the stun are looked for after the next
    // step.
    point->onTriggerEnter(*hand);
    world->runSteps(1);
    EXPECT_FLOAT_EQ(playerLife->MaxHp, life - 5);
    EXPECT_TRUE(playerLife->stun);
    EXPECT_FALSE(point->cc->enabled()) << "resting";
    point->onTriggerEnter(*hand);
    world->runSteps(1);
    EXPECT_FLOAT_EQ(playerLife->MaxHp, life - 5) << "a second touch within the second does nothing";
    // The clock is read one step after the hurt, because the second touch used a step of its own.
    // The tolerance below absorbs that. The three-second cap on the loop keeps a trigger that
    // stays off from hanging the test; the time check then fails.
    const float hurtAt = world->time.time;
    while (!point->cc->enabled() && world->time.time < hurtAt + 3) world->runSteps(1);
    EXPECT_NEAR(world->time.time - hurtAt, 1, 0.05f) << "it rests one second of game time";

    // Its own body is not a victim, and a stunned owner's trigger is off.
    point->onTriggerEnter(*dummy->centre->getComponent<eng::Collider2D>());
    world->runSteps(1);
    EXPECT_FALSE(point->attackTime);
    // The loop above waited until the trigger was on again, so finding it off after this step
    // comes from the stun and not from the rest.
    dummy->StunActivate(4);
    world->runSteps(1);
    EXPECT_FALSE(point->cc->enabled());
}

TEST_F(LegacyMelee, TheDummysKnobWakesOnAPlayerContactAndHurtsInTheNextStep) {
    auto* box = world->find("HurtDummy/Knob/Box")->getComponent<knockabout::HurtBoxRotate>();
    ASSERT_FALSE(box->enabled()) << "at rest";
    const float life = playerLife->MaxHp;
    eng::Collision c;
    c.otherRigidbody = player->tete.get();
    c.otherObject = &player->tete->gameObject();
    // The callback is called while the component is disabled, and it is the callback that enables
    // it. The hurt itself waits for the step.
    box->onCollisionEnter(c);
    EXPECT_TRUE(box->enabled());
    world->runSteps(1);
    EXPECT_FALSE(box->enabled());
    EXPECT_FLOAT_EQ(playerLife->MaxHp, life - 5);
    EXPECT_TRUE(playerLife->stun);
    // An enemy-side body wakes nothing.
    c.otherRigidbody = enemy->centre.get();
    // Both fields of the reused collision are replaced, so that body and object describe the same
    // fighter.
    c.otherObject = &enemy->centre->gameObject();
    box->onCollisionEnter(c);
    // Checked without a step in between: a woken box switches itself off within one step, and a
    // later check would miss it.
    EXPECT_FALSE(box->enabled());
}

}  // namespace
}  // namespace combat_test
