// The kick boots on real fighters, started from the attack button: the kick ends at its share of
// the attack time, strikes and bounces off, costs stamina without a floor, grabs while the button is
// held and throws on release; and the shipped game equips them as power 1.
#include <algorithm>

#include "engine/core/world.h"
#include "game/combat/hit_one1.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/game_manage.h"
#include "game/fighters/jambe.h"
#include "game/fighters/pied.h"
#include "game/fighters/tags.h"
#include "game/levels/gen_level.h"
#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

using knockabout::Hit_one1;

class KickBoots : public CombatWorld {
protected:
    /// The duel with the boots equipped as power 1 in slot 0.
    Hit_one1* equip(float enemyX) {
        loadDuel(enemyX);
        cc()->AbilitiesNum = {1, 1};
        cc()->equipPower(1);
        // Lets the equipping settle before the bar is filled. Tests that set no stamina of their
        // own therefore kick from exactly 1.
        world->runSteps(1);
        cc()->stam = 1;
        return dynamic_cast<Hit_one1*>(cc()->secAbility.get());
    }
    /// Presses the attack button with the aim along +x (released at once unless `hold`).
    void press(bool hold = false, eng::Vec2 aim = {1, 0}) {
        player()->direction = aim;
        cc()->onPress(0);
        if (!hold) cc()->onRelease(0);
    }
    /// The torso runs away from the aim, so the kick is not a running one.
    void runBackwards() { player()->rb2->setVelocity({-3, 0}); }
};

/// Steps from the press to the end of a kick that strikes nothing and does not bounce.
int missSteps(const knockabout::Punch& p, int endStep) { return endStep + p.RecoveryTime - 2; }

TEST_F(KickBoots, AKickEndsAtItsShareOfTheAttackTimeAndARunningKickShortensEveryLaterOne) {
    Hit_one1* k = equip(30);
    ASSERT_NE(k, nullptr);
    const knockabout::Punch& p = *k->DataPunch;
    // Both shares are cut down to whole steps: with AttackTime 25 the running half is 12.5 and
    // becomes 12.
    const int normal = int(k->test4 * float(p.AttackTime));
    const int running = int(0.5f * float(p.AttackTime));
    ASSERT_NE(normal, running) << "the template must tell the two apart";
    const struct {
        float run;  // the torso's run along the aim when the button is pressed
        int endStep;
    } kicks[] = {{-3, normal}, {3, running}, {-3, running}};
    // The order of the rows matters, because the same boots serve all three. The last kick runs
    // backwards like the first, yet must end at the running step, since the running kick before it
    // changed the boots for good.
    for (const auto& kick : kicks) {
        SCOPED_TRACE(kick.run);
        // Set right before the press, because the speed at the start of the kick decides whether
        // it is a running one.
        player()->rb2->setVelocity({kick.run, 0});
        press();
        ASSERT_TRUE(k->enabled());
        // The dash ends (the body is no longer dashing) in the step whose counter reaches the end step.
        int endedAt = -1;
        // Notes the counter in the first step that finds the dash over. If the dash never ends,
        // endedAt stays at -1 and the comparison below fails.
        for (int i = 0; i < 200 && k->enabled(); ++i) {
            world->runSteps(1);
            if (endedAt < 0 && !player()->Dash) endedAt = k->time;
        }
        EXPECT_FALSE(k->enabled());
        EXPECT_EQ(endedAt, kick.endStep);
        world->runSteps(20);
    }
}

TEST_F(KickBoots, ATapStrikesTheEnemyAsItsDataSaysAndGivesTheBodyBack) {
    Hit_one1* k = equip(2.5f);
    const knockabout::Punch& p = *k->DataPunch;
    knockabout::UnitLife& e = *enemy();
    const float hp = e.MaxHp;
    press();
    const int steps = stepsUntilIdle(*k, 200);
    EXPECT_GT(steps, 0);
    // A miss would take endStep + RecoveryTime - 2 steps, so 28 for an end step of 20 and a
    // recovery of 10. A strike has to come in under that.
    EXPECT_LT(steps, missSteps(p, k->endStep())) << "the contact ended the dash early";
    // The boots' factor scales the damage and the enemy's resistance divides it: with test1 at 2,
    // Damage 10 and DamageRes 4 the enemy loses 5.
    EXPECT_NEAR(hp - e.MaxHp, k->test1 * p.Damage / e.DamageRes, 1e-3f);
    EXPECT_TRUE(e.stun);
    EXPECT_FALSE(e.Ally) << "a tap does not grab";
    // The press takes 0.01 and the kick 0.15, which leaves 0.84 of the full bar.
    EXPECT_NEAR(cc()->stam, 1 - 0.01f - 0.15f, 1e-5f);
    knockabout::PlayerDirection& pd = *player();
    EXPECT_FALSE(pd.Combat);
    EXPECT_FALSE(pd.Dash);
    EXPECT_EQ(pd.TO_REMOVE, -8);
    // The kick lets the body go limp, so its end has to switch balance and legs on again, or the
    // player would stay on the ground.
    EXPECT_TRUE(pd.corpsScript1->enabled());
    EXPECT_TRUE(pd.corpsScript2->enabled());
    EXPECT_TRUE(pd.jambe_1->enabled());
    EXPECT_TRUE(pd.jambe_2->enabled());
    for (auto& h : k->Hitbox) EXPECT_FALSE(h->activeSelf());
}

TEST_F(KickBoots, EachKickCostsStaminaWithoutAFloorAndAnEmptyBarAbortsIt) {
    // Both rows pay 0.16. From 0.2 the bar keeps 0.04 and the kick runs; from 0.1 it falls to
    // -0.06 and the kick ends in its first step. Steps of -1 stand for a kick whose exact length
    // is not checked, only that it outlasts one step.
    const struct {
        float stam;
        int steps;  // to the end; 1: aborted in the first step
        float after;
    } rows[] = {{0.2f, -1, 0.2f - 0.01f - 0.15f}, {0.1f, 1, 0.1f - 0.01f - 0.15f}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stam);
        Hit_one1* k = equip(30);
        cc()->stam = r.stam;
        press();
        const int steps = stepsUntilIdle(*k, 200);
        if (r.steps > 0)
            EXPECT_EQ(steps, r.steps);
        else
            EXPECT_GT(steps, 1);
        EXPECT_NEAR(cc()->stam, r.after, 1e-5f) << "no floor";
        EXPECT_TRUE(player()->corpsScript1->enabled()) << "the body stands again";
        EXPECT_FALSE(player()->Combat);
    }
}

TEST_F(KickBoots, HeldItCarriesTheStruckEnemyAndThrowsItOnRelease) {
    Hit_one1* k = equip(2.5f);
    knockabout::UnitLife& e = *enemy();
    auto* gm = world->findObjectOfType<knockabout::GameManage>();
    press(true);
    // Waits for the grab instead of for a fixed step, since the contact depends on the physics.
    // The limit of 60 keeps a missed grab from hanging the test; the assertion after the loop
    // reports it.
    for (int i = 0; i < 60 && !k->GrabEnnemy; ++i) world->runSteps(1);
    ASSERT_TRUE(k->GrabEnnemy);
    EXPECT_TRUE(e.Ally);
    EXPECT_TRUE(e.stun);
    // Layer 9 is the player's side and layer 10 the enemy's. The grab moves the enemy over to 9,
    // and the throw brings it back only after a delay.
    EXPECT_EQ(e.playDir->rb->gameObject().layer(), 9);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->ennemy.size(), 1u) << "a carried enemy still counts for the end of the level";
    world->runSteps(40);
    EXPECT_TRUE(k->enabled()) << "held, the body stays limp with its load";
    EXPECT_TRUE(k->GrabEnnemy);
    EXPECT_FALSE(player()->jambe_1->enabled());
    EXPECT_LT((e.playDir->rb->position() - player()->Pied1->position()).magnitude(), 4.0f)
        << "carried at the boot tip";
    // Thrown back toward the open arena (the kick carried it toward the wall).
    player()->direction = {-1, 0};
    cc()->onRelease(0);
    // The throw happens in the first step after the release, and the kick is over in that same
    // step.
    EXPECT_EQ(stepsUntilIdle(*k, 2), 1);
    EXPECT_FALSE(k->GrabEnnemy);
    EXPECT_LT(e.playDir->rb2->velocity().x, -5) << "thrown along the aim";
    EXPECT_TRUE(player()->corpsScript1->enabled());
    EXPECT_EQ(e.playDir->rb->gameObject().layer(), 9) << "on the player's side for a second";
    // Just past the second that the thrown enemy stays on the player's side, so its return is due
    // by now.
    world->runSeconds(1.1f);
    EXPECT_EQ(e.playDir->rb->gameObject().layer(), 10);
    EXPECT_FALSE(e.Ally);
}

TEST_F(KickBoots, ACarriedEnemyThatDiesOnThePlayersSideLeavesBothRegistriesAndClearsTheLevel) {
    Hit_one1* k = equip(2.5f);
    knockabout::UnitLife& e = *enemy();
    auto* gm = world->findObjectOfType<knockabout::GameManage>();
    ASSERT_NE(gm, nullptr);
    gm->COUNT_ENEMY_READY = true;
    press(true);
    for (int i = 0; i < 60 && !k->GrabEnnemy; ++i) world->runSteps(1);
    ASSERT_TRUE(k->GrabEnnemy);
    ASSERT_EQ(gm->ennemy.size(), 1u);
    // Cleared by hand, so that finding it set below can only come from this death.
    world->state<knockabout::PlayState>().endLevel = false;
    e.ApplyDamage(1000);  // lava, or an enemy that strikes allies, while it is carried
    EXPECT_TRUE(gm->ennemy.empty()) << "a dead enemy on the player's side must not hold the exit shut";
    // The grab had put the enemy on the player's side, so its death has to take it out of this
    // list as well as out of the enemy list.
    EXPECT_EQ(gm->ally.size(), 1u) << "only the player is left on its side";
    EXPECT_TRUE(world->state<knockabout::PlayState>().endLevel) << "it was the last enemy";
    world->runSeconds(1);
    EXPECT_FALSE(gm->enabled()) << "the level is cleared";
}

TEST_F(KickBoots, AStunWhileCarryingDropsTheEnemyAndStandsTheBodyUp) {
    Hit_one1* k = equip(2.5f);
    knockabout::UnitLife& e = *enemy();
    press(true);
    for (int i = 0; i < 60 && !k->GrabEnnemy; ++i) world->runSteps(1);
    ASSERT_TRUE(k->GrabEnnemy);
    world->runSteps(5);
    playerLife()->StunActivate(1);
    // Nothing was released here: the button is still down, so it is the stun alone that ends the
    // hold.
    EXPECT_EQ(stepsUntilIdle(*k, 1), 1) << "the stun aborts in the step that sees it";
    EXPECT_FALSE(k->GrabEnnemy);
    EXPECT_FALSE(player()->Combat);
    // The abort gives balance, feet and legs back, stunned or not.
    const knockabout::PlayerDirection& pd = *player();
    EXPECT_TRUE(pd.corpsScript1->enabled() && pd.corpsScript2->enabled());
    EXPECT_TRUE(pd.piedScript1->enabled() && pd.piedScript2->enabled());
    EXPECT_TRUE(pd.jambe_1->enabled() && pd.jambe_2->enabled());
    EXPECT_EQ(player()->stunBras, 20) << "the abort's walking lock";
    // The player's stun slows time down: give the delayed calls room.
    world->runSeconds(3);
    EXPECT_EQ(e.playDir->rb->gameObject().layer(), 10) << "the dropped enemy went back to its side";
    EXPECT_FALSE(playerLife()->stun);
    EXPECT_TRUE(player()->corpsScript1->enabled()) << "the stun's end stands the body up";
    EXPECT_TRUE(player()->jambe_1->enabled());
}

TEST_F(KickBoots, AStunInTheRecoverysLastStepAbortsAndReleasesTheLoadInsteadOfThrowingIt) {
    Hit_one1* k = equip(2.5f);
    knockabout::UnitLife& e = *enemy();
    press(true);
    for (int i = 0; i < 60 && !k->GrabEnnemy; ++i) world->runSteps(1);
    ASSERT_TRUE(k->GrabEnnemy);
    while (k->timeRecovery > 2) world->runSteps(1);
    // Stopping at 2 places the stun in the one step where both endings are possible, the throw and
    // the abort.
    ASSERT_EQ(k->timeRecovery, 2) << "the next step ends the recovery";
    // Released: this step would throw the load; the stun found in it comes first.
    cc()->onRelease(0);
    // No step runs between the release and the stun, so the next step finds both at once and has
    // to choose the abort.
    playerLife()->StunActivate(1);
    player()->direction = {-1, 0};  // the stun centred the aim; the stick still points
    EXPECT_EQ(stepsUntilIdle(*k, 1), 1);
    EXPECT_FALSE(k->GrabEnnemy);
    EXPECT_TRUE(k->end) << "the abort's state";
    EXPECT_EQ(player()->stunBras, 20);
    EXPECT_LT(e.playDir->rb2->velocity().x, -15) << "let go along the aim";
    // A throw would recoil the wielder at 40 against the aim.
    EXPECT_LT(player()->rb->velocity().x, 15);
    // The aim is along -x, so a throw's recoil would push toward +x. The bound of 15 lies well
    // below that 40 and still allows for the body's ordinary motion.
    EXPECT_LT(player()->rb2->velocity().x, 15);
    EXPECT_TRUE(player()->corpsScript1->enabled() && player()->jambe_1->enabled());
}

TEST_F(KickBoots, HeldItCarriesAStruckCrateAsAWeaponAndTheThrowKeepsItsSpeed) {
    Hit_one1* k = equip(30);
    // Right in the way of the kick, while the enemy stands 30 away, so the crate is what the boots
    // meet.
    eng::GameObject* crate = world->instantiate("template/prop/throwable", {1.6f, 0.4f});
    auto* body = crate->getComponent<eng::Rigidbody2D>();
    world->runSteps(1);
    press(true);
    for (int i = 0; i < 60 && !k->GrabObject; ++i) world->runSteps(1);
    ASSERT_TRUE(k->GrabObject);
    // In the grip the crate is a weapon on layer 11. The throw has to undo both tag and layer, as
    // checked after the release.
    EXPECT_EQ(crate->tag, knockabout::tags::Weapon);
    EXPECT_EQ(crate->layer(), 11);
    world->runSteps(20);
    EXPECT_TRUE(k->GrabObject);
    EXPECT_LT((body->position() - player()->Pied1->position()).magnitude(), 4.0f) << "carried at the boot tip";
    player()->direction = {-1, 0};
    cc()->onRelease(0);
    EXPECT_EQ(stepsUntilIdle(*k, 2), 1);
    EXPECT_FALSE(k->GrabObject);
    EXPECT_EQ(crate->tag, knockabout::tags::Loose);
    EXPECT_EQ(crate->layer(), 8);
    // Taken after the throw has run. From x = 5 the crate must be left of 4.5 three steps later; a
    // hold that still pulled it to the boot would keep it from getting there.
    const float x = body->position().x;
    world->runSteps(3);
    EXPECT_LT(body->position().x, x - 0.5f) << "the throw is not taken back at the boot tip";
}

TEST_F(KickBoots, ALoadThatDiesOnTheWayIsNotCountedAgainWhenThrown) {
    Hit_one1* k = equip(2.5f);
    auto* gm = world->findObjectOfType<knockabout::GameManage>();
    ASSERT_NE(gm, nullptr);
    press(true);
    for (int i = 0; i < 60 && !k->GrabEnnemy; ++i) world->runSteps(1);
    ASSERT_TRUE(k->GrabEnnemy);
    const int throws = k->chargedUses;
    // The load dies in the grip but the hold goes on, and the release still throws it. Its return
    // to the enemy side must not enter it in the list again, or the level would wait for a dead
    // enemy.
    enemy()->ApplyDamage(1000);
    EXPECT_TRUE(gm->ennemy.empty());
    world->runSteps(20);
    cc()->onRelease(0);
    world->runSteps(2);
    EXPECT_FALSE(k->GrabEnnemy);
    EXPECT_EQ(k->chargedUses, throws + 1) << "the throw ran";
    EXPECT_TRUE(gm->ennemy.empty()) << "the dead are not to be beaten: the level can end";
}

TEST_F(KickBoots, AKickAlongTheGroundBouncesOffItOncePerKick) {
    Hit_one1* k = equip(30);
    const knockabout::Punch& p = *k->DataPunch;
    // Two kicks with the same boots, because a bounce flag left up by the first would keep the
    // second from bouncing.
    for (int kick = 0; kick < 2; ++kick) {
        SCOPED_TRACE(kick);
        press(false, {1, -0.5f});
        world->runSteps(1);
        EXPECT_FALSE(k->Bounce) << "cleared at each kick";
        int restarts = 0;
        int last = k->time;
        eng::Vec2 before = k->dirHit;
        for (int i = 0; i < 200 && k->enabled(); ++i) {
            world->runSteps(1);
            // The counter falls only when the dash starts again: going from 12 back to a PrepTime
            // of 3 counts as one restart. The enabled test leaves out the step in which the kick
            // ends.
            if (k->enabled() && k->time < last) {
                ++restarts;
                EXPECT_TRUE(k->Bounce);
                EXPECT_EQ(k->time, p.PrepTime) << "the dash started again";
                EXPECT_GT(k->dirHit.y, 0) << "the dash turned off the ground";
                EXPECT_LT(before.y, 0);
            }
            last = k->time;
            // Keeps the direction from before the next step, so a restart can be compared with the
            // way the dash was heading when it met the ground.
            before = k->dirHit;
        }
        // A kick that starts with its boots on the ground meets no new ground contact.
        if (kick == 0)
            EXPECT_EQ(restarts, 1);
        else
            EXPECT_LE(restarts, 1);
        world->runSteps(20);
    }
}

TEST_F(KickBoots, AMissBouncesOffGroundItMeetsInItsRecoveryOnce) {
    Hit_one1* k = equip(30);
    const knockabout::Punch& p = *k->DataPunch;
    // Aimed upward, so the dash meets no ground and its one bounce is still unused when the
    // recovery begins.
    press(false, {1, 0.8f});
    while (k->enabled() && k->timeRecovery == 0) world->runSteps(1);
    ASSERT_GT(k->timeRecovery, 2) << "a miss recovers";
    ASSERT_FALSE(k->Bounce);
    // A ledge across the way the feet still fly.
    const eng::Vec2 foot = k->Hitbox[0]->transform.position();
    // Only the direction of the flight counts, not its speed: a velocity of (3, 4) gives the
    // offset (0.36, 0.48), always 0.6 ahead of the foot.
    const eng::Vec2 ahead = player()->Pied1->velocity().normalized() * 0.6f;
    eng::GameObject* ledge = world->instantiate("template/level/platform/0", foot + ahead);
    ledge->transform.setLocalScale({4, 0.4f});
    int restarts = 0, last = k->time;
    bool inRecovery = true;
    for (int i = 0; i < 200 && k->enabled(); ++i) {
        world->runSteps(1);
        if (k->enabled() && k->time < last) {
            ++restarts;
            EXPECT_TRUE(inRecovery) << "the bounce came in the recovery";
            EXPECT_EQ(k->time, p.PrepTime) << "the dash started again";
        }
        // Stored after the check, so a restart is judged by the state of the step before it; the
        // restarted dash may no longer show a recovery. It starts as true because the assertion
        // above found the kick recovering.
        inRecovery = k->timeRecovery > 0;
        last = k->time;
    }
    EXPECT_EQ(restarts, 1) << "one bounce per kick";
    EXPECT_FALSE(k->enabled()) << "the kick still ends";
}

TEST_F(KickBoots, TheShippedGameEquipsThemAsPowerOne) {
    // Has to be set before the scene is loaded, so that the level is already chosen when the game
    // starts.
    knockabout::GenLevel::levelOverride(*world) = 0;
    world->loadScene("scene/game");
    world->runSeconds(1);
    auto* c = world->findObjectOfType<knockabout::combatControl>();
    ASSERT_NE(c, nullptr);
    c->equipPower(1);
    world->runSteps(1);
    auto* k = dynamic_cast<Hit_one1*>(c->secAbility.get());
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->DataPunch) << "its data is set in the scene";
    knockabout::PlayerDirection& pd = *c->playDir;
    ASSERT_EQ(k->Hitbox.size(), 2u);
    // Hitboxes and skins must hang from the feet themselves, or they would not follow the kick.
    EXPECT_EQ(k->Hitbox[0]->parent(), &pd.Pied1->gameObject());
    EXPECT_EQ(k->Hitbox[1]->parent(), &pd.Pied2->gameObject());
    EXPECT_EQ(k->piedSkin[0]->parent(), &pd.Pied1->gameObject());
    // A full bar, since a kick that cannot be paid for would be aborted in its first step.
    c->stam = 1;
    c->AbilitiesNum = {1, 1};
    pd.direction = {1, 0};
    c->onPress(0);
    c->onRelease(0);
    EXPECT_TRUE(k->enabled());
    EXPECT_GT(stepsUntilIdle(*k, 200), 0);
    EXPECT_FALSE(pd.Combat);
    EXPECT_TRUE(pd.corpsScript1->enabled());
}

}  // namespace
}  // namespace combat_test
