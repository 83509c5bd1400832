// The player's weapons on real fighters: each starts from its button with the aim held, hurts an
// enemy as its data says, spends its stamina and ends; then each weapon's own rules, and every power
// number equipping its weapon in the shipped game scene.
#include <cmath>
#include <string>

#include "game/combat/fouet_pl.h"
#include "game/combat/gant_pl.h"
#include "game/combat/great_sword_pl.h"
#include "game/combat/griffe_pl.h"
#include "game/combat/katana_pl.h"
#include "game/combat/sword_family.h"
#include "game/levels/gen_level.h"
#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

using knockabout::StepAttack;

// Shared base for the weapon tests below. It drives a weapon through the player's real controls,
// or swaps the equipped power directly when a test needs the concrete weapon type. A test usually
// loads a duel, gets its weapon, then advances the world step by step and reads the fighters'
// state. Tests that need an exact moment of contact place the enemy far off and call the weapon's
// contact method themselves.
class Weapons : public CombatWorld {
protected:
    /// Equips power n and presses its button with the aim along +x; released at once unless held.
    StepAttack* press(int n, bool hold = false) {
        // The aim is set before the press because the button starts a weapon only with an aim
        // held.
        player()->direction = {1, 0};
        // Both ability slots get the same number, so the weapon found in secAbility does not
        // depend on which slot the button reads.
        cc()->AbilitiesNum = {n, n};
        cc()->onPress(0);
        if (!hold) cc()->onRelease(0);
        // This is a raw pointer to the component the controller holds now. It is good only until
        // another power is equipped or a new duel is loaded.
        return cc()->secAbility.get();
    }
    // Equips without pressing, so a test can adjust the weapon before its first use. The cast
    // gives null when power n is not a W. Tests go on using this pointer after press(n), which
    // relies on a second equip of the same power keeping the same component.
    template <class W>
    W* equip(int n) {
        cc()->AbilitiesNum = {n, n};
        cc()->equipPower(n);
        return dynamic_cast<W*>(cc()->secAbility.get());
    }
    // Adds a further enemy at height 0, beside the one loadDuel places. Its life component is
    // returned because health, stun and the way to its bodies (playDir) hang on it.
    knockabout::UnitLife* enemyAt(float x) {
        auto* u = world->instantiate("template/fighter/enemy", {x, 0})->getComponent<knockabout::UnitLife>();
        return u;
    }
};

// ---- every weapon from its button ----

struct Use {
    int power;
    const char* behaviour;
    float reach;   ///< where the enemy stands
    bool hold;     ///< the button is held (a charged use)
    // A cost of 0 switches the stamina check off for that row. The charged rows use it, since a
    // charge does not pay the plain price.
    float cost;    ///< stamina the use spends on top of the press
    bool stuns;
};

class WeaponUse : public Weapons, public ::testing::WithParamInterface<Use> {};

// Runs one full use per row and gathers what happened on the way, because stun and the lowest
// stamina may both be gone again by the time the weapon ends.
TEST_P(WeaponUse, StartsFromTheButtonHurtsTheEnemySpendsItsStaminaAndEnds) {
    const Use& u = GetParam();
    loadDuel(u.reach);
    // Read before the press, so the expected value must also take off the 0.01 that the press
    // itself costs.
    const float before = cc()->stam;
    StepAttack* a = press(u.power, u.hold);
    ASSERT_EQ(std::string(a->type()->name), u.behaviour);
    ASSERT_TRUE(a->enabled()) << "the button with the aim held starts it";
    const knockabout::Punch& p = *a->DataPunch;
    float stamMin = cc()->stam;
    bool stunned = false;
    int steps = 0;
    // Both limits matter: the loop leaves when the weapon disables itself, and the cap of 200
    // turns a weapon that never ends into a failed check instead of a hang.
    for (; steps < 200 && a->enabled(); ++steps) {
        world->runSteps(1);
        // The minimum is kept rather than the final value, so stamina that climbs back during the
        // use cannot hide the cost.
        stamMin = std::min(stamMin, cc()->stam);
        stunned = stunned || enemy()->stun;
    }
    EXPECT_LT(steps, 200) << "it ends";
    // MaxHp is the health left and MAXHPt the full amount, so a hurt enemy has the first below the
    // second.
    EXPECT_LT(enemy()->MaxHp, enemy()->MAXHPt) << "it hurts the enemy at " << u.reach;
    // The bound is 30% of the data's damage because a blow may be scaled down: an uncharged great
    // sword at zero distance and speed strikes with the factor 0.3.
    EXPECT_GE(enemy()->MAXHPt - enemy()->MaxHp, p.Damage * 0.3f) << "as its data says";
    EXPECT_EQ(stunned, u.stuns);
    if (u.cost > 0) {
        // From a full bar, power 3 should bottom out at 1 - 0.01 - 0.2 = 0.79. The margin of
        // 0.0015 leaves room for a little change within a step.
        EXPECT_NEAR(stamMin, before - 0.01f - u.cost, 0.0015f) << "the use's own cost";
    }
    // The body must be given back on both counts: no longer in combat, and the arms under normal
    // control again. A weapon that missed either would leave the fighter stuck after its use.
    EXPECT_FALSE(player()->Combat) << "and hands the body back";
    EXPECT_TRUE(player()->controlArme);
}

// The enemy's distance follows the weapon's reach, from 1.5 for the claws to 5 for the charged
// katana. Powers 11 and 12 appear twice, tapped and held, and the index in the generated name
// keeps those pairs distinct.
INSTANTIATE_TEST_SUITE_P(EveryWeapon, WeaponUse,
                         ::testing::Values(Use{3, "GriffePl", 1.5f, false, 0.2f, true},
                                           Use{4, "GantPl", 3, false, 0.1f, true},
                                           Use{9, "fouetPl", 2.7f, false, 0.2f, true},
                                           Use{11, "KatanaPl", 2.5f, false, 0.1f, true},
                                           Use{11, "KatanaPl", 5, true, 0, true},
                                           Use{12, "GreatSwordPl", 1.5f, false, 0.4f, true},
                                           Use{12, "GreatSwordPl", 1.5f, true, 0, true}),
                         [](const auto& i) { return std::string(i.param.behaviour) + std::to_string(i.index); });

// ---- stamina floors ----

struct Floor {
    int power;
    float before;
    float after;  ///< right after the use has started (the press costs 0.01 first)
};

class StaminaFloor : public Weapons, public ::testing::WithParamInterface<Floor> {};

// Starts a use with a chosen amount of stamina and reads the bar just after. If the cost would
// reach or pass what is left, the bar stops at 0.002 instead of zero.
TEST_P(StaminaFloor, AUseNeverEmptiesTheBarByItself) {
    const Floor& f = GetParam();
    // The enemy stands 30 units off so that no hit interferes with the bar.
    loadDuel(30);
    cc()->stam = f.before;
    StepAttack* a = press(f.power);
    world->runSteps(2);
    // Two steps in, the weapon must be past its start or already over. Otherwise the cost might
    // not have been taken yet and the next check would read too early.
    ASSERT_TRUE(a->running() || !a->enabled());
    EXPECT_NEAR(cc()->stam, f.after, 1e-4f);
}

// Worked rows: power 3 from 0.5 gives 0.5 - 0.01 - 0.2 = 0.29, while from 0.1 only 0.09 remains
// against a cost of 0.2, so the floor applies. Power 12 from 0.41 is the edge case: 0.40 is left
// against a cost of 0.4, and a bar that would land on zero is floored as well.
INSTANTIATE_TEST_SUITE_P(
    FlooredCosts, StaminaFloor,
    ::testing::Values(Floor{3, 0.5f, 0.29f}, Floor{3, 0.1f, 0.002f}, Floor{9, 0.9f, 0.69f},
                      Floor{9, 0.05f, 0.002f}, Floor{11, 0.3f, 0.19f}, Floor{11, 0.05f, 0.002f},
                      Floor{12, 0.41f, 0.002f}, Floor{12, 0.9f, 0.49f}, Floor{4, 0.05f, 0.002f}));

// ---- the katana ----

TEST_F(Weapons, TheKatanaGathersTheTargetsInReachTheFarthestFirst) {
    loadDuel(30);
    knockabout::PlayerDirection* a = player();  // stand-ins at chosen places: only their rb counts
    std::vector<knockabout::PlayerDirection*> reg;
    // Squared distances from the origin are 100, 400, 200 and 500. The reach therefore lies
    // somewhere from 400 up to below 500, measured in squares.
    std::vector<eng::Vec2> at = {{10, 0}, {20, 0}, {0, std::sqrt(200.0f)}, {std::sqrt(500.0f), 0}};
    std::vector<eng::GameObject*> made;
    for (eng::Vec2 p : at) {
        eng::GameObject* o = world->instantiate("template/fighter/enemy", p);
        made.push_back(o);
        reg.push_back(o->getComponent<knockabout::PlayerDirection>());
    }
    std::vector<eng::Vec2> rbAt;
    for (auto* pd : reg) rbAt.push_back(pd->rb->position());
    // The origin is worked back from the first body's real position, since a fighter's rigid body
    // need not sit where its object was placed. This makes the first target exactly 10 units away
    // whatever that offset is.
    const eng::Vec2 from = reg[0]->rb->position() - eng::Vec2{10, 0};
    auto list = knockabout::KatanaPl::gather(reg, from);
    ASSERT_EQ(list.size(), 3u) << "the one at squared distance 500 is out of reach";
    // Only the first place goes by distance. The other two stand in the order they were given,
    // squared distance 100 ahead of 200, so this is not a full sort and the flight order depends
    // on it.
    EXPECT_EQ(list[0].get(), reg[1]) << "B, the farthest, first";
    EXPECT_EQ(list[1].get(), reg[0]);
    EXPECT_EQ(list[2].get(), reg[2]);
    (void)a;
}

// Follows a charged flight from the wind-up to its end, recording where the blade is on each step
// that has targets. The duel's own enemy is put behind the player and then switched off so that it
// cannot join the list.
TEST_F(Weapons, AChargedKatanaVisitsEachTargetInTurnStrikesThemAllAndCarriesTheWielder) {
    loadDuel(-30);
    knockabout::UnitLife* first = enemyAt(9);
    knockabout::UnitLife* second = enemyAt(16);
    knockabout::UnitLife* third = enemyAt(13);
    world->runSteps(3);
    enemyRoot()->setActive(false);  // out of the way: three targets only
    auto* k = equip<knockabout::KatanaPl>(11);
    ASSERT_NE(k, nullptr);
    press(11, true);
    std::vector<eng::Vec2> blade;
    int flight = 0;
    while (k->enabled() && flight < 100) {
        world->runSteps(1);
        // The target list stays empty until the charge is released into a flight, so a filled list
        // marks the flight's steps.
        if (!k->ennemy.empty()) {
            ++flight;
            blade.push_back(k->rb->position());
        }
    }
    // The list is still full after the flight: the weapon walks through it without removing
    // targets.
    ASSERT_EQ(k->ennemy.size(), 3u);
    EXPECT_EQ(k->ennemy[0]->Char.get(), second) << "the farthest first";
    EXPECT_EQ(flight, 3 * 5 + 1) << "5 steps at each target, then the resolution";
    // The blade goes to the last of the list first: third, first, second.
    auto nearest = [&](eng::Vec2 p) {
        knockabout::UnitLife* best = nullptr;
        float d = 1e9f;
        for (auto* u : {first, second, third})
            if (float e = (u->playDir->rb->position() - p).sqrMagnitude(); e < d) {
                d = e;
                best = u;
            }
        return best;
    };
    ASSERT_GE(blade.size(), 15u);
    // Each target takes five samples, so indices 0-4, 5-9 and 10-14 belong to the three visits.
    // Samples 3, 8 and 13 are the fourth of each visit, when the blade has had time to arrive.
    // Gathering gave second, first, third, and the walk runs from the back.
    EXPECT_EQ(nearest(blade[3]), third);
    EXPECT_EQ(nearest(blade[8]), first);
    EXPECT_EQ(nearest(blade[13]), second);
    for (auto* u : {first, second, third}) EXPECT_LT(u->MaxHp, u->MAXHPt) << "every target is struck";
    world->runSteps(2);
    // The farthest target is visited last, which is why the wielder ends up there. Two more steps
    // let the body arrive, and 4 units allows for the fighters' own size.
    EXPECT_LT((player()->rb->position() - second->playDir->rb->position()).magnitude(), 4.0f)
        << "the wielder ends at the farthest";
    // Accepts 0.0025 to 0.0055: the floor of 0.002 plus a small rise by the time it is read.
    EXPECT_NEAR(cc()->stam, 0.002f + 0.002f, 0.0015f) << "the bar is drained to its floor";
}

// The list holds far, then near, and is walked from the back, so near is the target the blade is
// heading for when it is destroyed. The flight must survive the loss and still reach the other
// one.
TEST_F(Weapons, ATargetDestroyedInTheKatanasFlightIsPassedOver) {
    loadDuel(-30);
    knockabout::UnitLife* near = enemyAt(8);
    knockabout::UnitLife* far = enemyAt(14);
    world->runSteps(3);
    enemyRoot()->setActive(false);
    auto* k = equip<knockabout::KatanaPl>(11);
    press(11, true);
    while (k->enabled() && k->ennemy.empty()) world->runSteps(1);
    ASSERT_EQ(k->ennemy.size(), 2u);
    // Destroyed right after the step that filled the list, before the blade has finished with it.
    world->destroy(&near->gameObject());
    int steps = 0;
    // Two targets at five steps each plus the resolution make 11 steps, so 40 is ample. A flight
    // stuck on the lost target would reach the cap and fail the check below.
    while (k->enabled() && steps < 40) {
        world->runSteps(1);
        ++steps;
    }
    EXPECT_FALSE(k->enabled()) << "the flight ends as planned";
    EXPECT_LT(far->MaxHp, far->MAXHPt) << "the one still there is struck";
}

TEST_F(Weapons, AWhipWithAShortRopeDrawsItsSevenPointsAnyway) {
    loadDuel(30);
    auto* w = equip<knockabout::fouetPl>(9);
    // The rope is shortened after equipping and before the press, so the use itself has to bring
    // the point count back up to ropePoints.
    w->whip->setPositionCount(4);
    w->fouet->lenght = 4;
    press(9);
    world->runSteps(3);
    EXPECT_EQ(w->whip->positionCount(), knockabout::fouetPl::ropePoints);
    EXPECT_GT(stepsUntilIdle(*w, 100), 0);
}

// With nobody in reach the charge has no flight to make, so the weapon falls back to the ordinary
// slash, including its price: 1 - 0.01 - 0.1 = 0.89 instead of a drained bar.
TEST_F(Weapons, AChargedKatanaWithNoTargetDealsNothingAndEndsAsAPlainSlash) {
    loadDuel(40);
    auto* k = equip<knockabout::KatanaPl>(11);
    press(11, true);
    int steps = 0;
    while (k->enabled() && steps < 200) {
        world->runSteps(1);
        ++steps;
    }
    EXPECT_FLOAT_EQ(enemy()->MaxHp, enemy()->MAXHPt);
    EXPECT_NEAR(cc()->stam, 1 - 0.01f - 0.1f, 0.002f) << "only the slash's own cost";
    // With PrepTime 10 and HitboxTime 20, for example, this would be 20 + 5 + 31 - 10 = 46 steps.
    EXPECT_EQ(steps, k->DataPunch->HitboxTime + 5 + 31 - k->DataPunch->PrepTime)
        << "held 31 steps, then from PrepTime to HitboxTime + 5";
}

// Pins the charge's threshold from both sides, step 30 and step 31.
TEST_F(Weapons, AHoldOfThirtyStepsDoesNotChargeTheThirtyFirstDoes) {
    loadDuel(40);
    auto* k = equip<knockabout::KatanaPl>(11);
    press(11, true);
    world->runSteps(30);
    EXPECT_FALSE(k->SuperHit);
    world->runSteps(1);
    EXPECT_TRUE(k->SuperHit);
}

TEST_F(Weapons, AParriedKatanaOrGreatSwordSwingsOnToItsEnd) {
    for (int power : {11, 12}) {
        SCOPED_TRACE(power);
        loadDuel(40);
        StepAttack* a = press(power);
        auto* blade = dynamic_cast<knockabout::SwordFamily*>(a);
        ASSERT_NE(blade, nullptr);
        const knockabout::Punch& p = *a->DataPunch;
        while (a->time < std::max(p.HitboxTime, 6)) world->runSteps(1);
        // Sets by hand the flags a parry raises, so no second weapon has to meet the blade. The
        // next step acts on them: it closes Slash and locks the arm with a very large stunBras.
        blade->hitArme = blade->SliceBodyv = true;
        world->runSteps(1);
        ASSERT_FALSE(blade->Slash) << "parried";
        EXPECT_GE(player()->stunBras, 9000);
        // Curve and rotation are read after the parry has been handled, so any later change can
        // only come from the swing going on.
        const float c = blade->curveValue;
        const float spin = blade->rb->rotation();
        world->runSteps(3);
        ASSERT_TRUE(a->enabled()) << "a parry does not end the slash";
        EXPECT_NE(blade->curveValue, c) << "the swing's curve goes on";
        // More than 5 degrees in three steps tells a real spin from mere drift.
        EXPECT_GT(std::fabs(blade->rb->rotation() - spin), 5) << "and the blade keeps spinning";
    }
}

TEST_F(Weapons, AHeldKatanaOrGreatSwordTurnsBladeAndHandButLeavesTheArm) {
    for (int power : {11, 12}) {
        SCOPED_TRACE(power);
        loadDuel(40);
        auto* blade = dynamic_cast<knockabout::SwordFamily*>(press(power, true));
        ASSERT_NE(blade, nullptr);
        // Twenty steps stay under the 31 that would charge the weapon, so this is still the plain
        // wind-up, with time held at 1.
        world->runSteps(20);
        ASSERT_EQ(blade->time, 1) << "held in the wind-up";
        // Aimed along +x: blade and hand turned to -90 degrees; the arm hangs as the body lets it.
        EXPECT_LT(std::fabs(eng::wrap180(player()->main_1->rotation() + 90)), 30);
        // The difference is wrapped because a body's rotation can run past a full turn. A rotation
        // of 265 is the same pose as -95: 265 + 90 = 355 wraps to -5, well within 30.
        EXPECT_LT(std::fabs(eng::wrap180(blade->rb->rotation() + 90)), 30);
        EXPECT_GT(std::fabs(eng::wrap180(player()->bras_1->rotation() + 90)), 45) << "the arm is not turned";
    }
}

// ord carries the spin's sign from one use to the next on the same component, so the first slash
// must end completely before the second press.
TEST_F(Weapons, ConsecutivePlainKatanaSlashesSpinOppositeWays) {
    loadDuel(40);
    auto* k = equip<knockabout::KatanaPl>(11);
    press(11);
    world->runSteps(1);
    const float first = k->ord;
    while (k->enabled()) world->runSteps(1);
    press(11);
    world->runSteps(1);
    EXPECT_EQ(k->ord, -first);
}

// A strike needs its hit box to open after the wind-up. With both at the same step the weapon must
// switch itself off before it takes hold of the player's body.
TEST_F(Weapons, ABladeWhoseHitBoxOpensInsideTheWindUpRefusesToStrike) {
    for (int power : {11, 12}) {
        SCOPED_TRACE(power);
        loadDuel(30);
        // A copy is changed so that the data in AbilityList stays as loaded. The weapon points
        // straight at this local, so it must not be stepped once the loop's pass is over.
        knockabout::Punch bad = *cc()->AbilityList[size_t(power)];
        bad.HitboxTime = bad.PrepTime;
        cc()->equipPower(power);
        StepAttack* a = cc()->secAbility.get();
        a->DataPunch.ptr = &bad;
        // Run again because the weapon was first set up with the good data. It has to come after
        // the pointer is swapped and before the press.
        a->weaponInit();
        press(power);
        world->runSteps(2);
        EXPECT_FALSE(a->enabled()) << "it would have flown for 300 steps";
        EXPECT_FALSE(player()->Combat) << "the body was never taken";
    }
}

// ---- the great sword ----

TEST_F(Weapons, TheGreatSwordsBlowGrowsWithDistanceAndBladeSpeed) {
    using knockabout::GreatSwordPl;
    // An uncharged blow starts at 0.3. A second argument of 20 lifts it to 0.7, and a third
    // argument of 30 lifts it to 0.6; a charged blow is at 1.0 even with both at zero.
    EXPECT_FLOAT_EQ(GreatSwordPl::multiplier(false, 0, 0), 0.3f);
    EXPECT_NEAR(GreatSwordPl::multiplier(false, 20, 0) - GreatSwordPl::multiplier(false, 0, 0), 0.4f, 1e-6f);
    EXPECT_NEAR(GreatSwordPl::multiplier(false, 0, 30) - GreatSwordPl::multiplier(false, 0, 0), 0.3f, 1e-6f);
    EXPECT_FLOAT_EQ(GreatSwordPl::multiplier(true, 0, 0), 1.0f);
}

TEST_F(Weapons, AKillingGreatSwordBlowCutsButLeavesTheVictimWholeAndKnocksItBack) {
    loadDuel(30);
    auto* g = equip<knockabout::GreatSwordPl>(12);
    // One point of health left makes even the weakest blow a killing one.
    enemy()->MaxHp = 1;
    press(12);
    while (g->time < g->DataPunch->HitboxTime) world->runSteps(1);
    eng::Rigidbody2D& hand = *enemyBody("Hand1");
    auto* own = hand.gameObject().getComponent<eng::HingeJoint2D>();
    // The contact is handed over directly, as the enemy is 30 units away. It takes effect in the
    // step that follows, so nothing is checked before then.
    g->contactEnnemy(enemy(), hand);
    world->runSteps(1);
    EXPECT_LE(enemy()->MaxHp, 0);
    // The cut frees only the struck hand's joint, while entier stays true. The claws' killing rake
    // below clears it.
    EXPECT_FALSE(own->enabled()) << "the struck body's own joint";
    EXPECT_TRUE(enemy()->entier);
    // The knockback with factor 1 still lands on the whole victim's torso, chest and head: at least
    // the push along the slash's start direction.
    const float push = g->DataPunch->knockbackTouch;
    // Guards the loop below: with a push near zero, any slight drift to the right would pass as a
    // knockback.
    ASSERT_GT(push, 1);
    for (const char* part : {"Chest", "Pelvis", "Head"})
        EXPECT_GT(enemyBody(part)->velocity().x, push * 0.5f) << part;
}

// ---- the claws ----

TEST_F(Weapons, ClawsSpinOppositeWaysAndAKillingRakeCutsAtTheJointAbove) {
    // Two uses of one component: the first only shows the starting direction, and the second must
    // turn the other way and also deals the killing rake.
    loadDuel(30);
    auto* c = equip<knockabout::GriffePl>(3);
    press(3);
    world->runSteps(1);
    const int first = c->dir;
    while (c->enabled()) world->runSteps(1);
    enemy()->MaxHp = 1;
    press(3);
    world->runSteps(1);
    EXPECT_EQ(c->dir, -first);
    while (c->time < c->DataPunch->HitboxTime) world->runSteps(1);
    // The forearm (elbow joint 3) falls with its upper arm at the shoulder (joint 1).
    eng::Rigidbody2D& forearm = *enemy()->hjs[3]->getComponent<eng::Rigidbody2D>();
    c->contactEnnemy(enemy(), forearm);
    world->runSteps(1);
    EXPECT_LE(enemy()->MaxHp, 0);
    EXPECT_FALSE(enemy()->entier);
    // The shoulder opens and the elbow holds, so the arm comes off in one piece. Cutting at the
    // struck joint itself would leave the upper arm on the body.
    EXPECT_FALSE(enemy()->hjs[1]->enabled());
    EXPECT_TRUE(enemy()->hjs[3]->enabled());
}

TEST_F(Weapons, AParriedRakeLocksTheWalkBouncesBackAndGoesOn) {
    loadDuel(30);
    auto* c = equip<knockabout::GriffePl>(3);
    press(3);
    while (c->time < c->DataPunch->PrepTime) world->runSteps(1);
    c->hitArme = c->SliceBodyv = true;
    world->runSteps(1);
    // A parried rake differs from a parried sword in two ways: the lock is a short 50 rather than
    // thousands, and Slash stays open so the rake can still hit.
    EXPECT_FLOAT_EQ(player()->stunBras, 50 - 0) << "walking locked";
    EXPECT_TRUE(c->Slash) << "the rake goes on";
    // Torso and chest bounce back against the aim at 50; the rest of the body, not pushed, holds them
    // back within the step.
    for (eng::Rigidbody2D* b : {player()->rb.get(), player()->rb2.get()}) EXPECT_LT(b->velocity().x, -8);
}

// ---- the gauntlet ----

TEST_F(Weapons, AParriedGauntletEndsItsFlightAndRecoversOnce) {
    loadDuel(30);
    auto* g = equip<knockabout::GantPl>(4);
    press(4);
    while (!g->prepAtt) world->runSteps(1);
    world->runSteps(3);
    // Raised three steps into the flight, so the parry interrupts a fist that is really under way.
    g->hitArme = g->SliceBodyv = g->hitthings = true;
    world->runSteps(1);
    EXPECT_GE(player()->stunBras, 90);
    const int steps = stepsUntilIdle(*g, 40);
    // A count above 0 is read as the move having ended within the 40 steps allowed.
    EXPECT_GT(steps, 0) << "the parry no longer locks the move";
    // The lower bound shows that the recovery was played out rather than skipped. The two steps of
    // slack cover where the counting starts.
    EXPECT_GE(steps, g->DataPunch->RecoveryTime - 2) << "it recovered";
    // The hand joint's limits must be back on, or the hand would turn freely after the move.
    EXPECT_TRUE(player()->mainH_1->useLimits()) << "and the recovery's end gave the limits back";
}

TEST_F(Weapons, AGauntletTapStillFliesThirtyStepsAndAFullChargeLaunchesByItself) {
    loadDuel(40);
    auto* g = equip<knockabout::GantPl>(4);
    press(4);
    world->runSteps(2);
    // Only two steps have passed, so 30 is a minimum given to a tap and not a count of steps held.
    EXPECT_EQ(g->timeCharge, 30);
    EXPECT_TRUE(g->prepAtt);
    while (g->enabled()) world->runSteps(1);
    press(4, true);
    world->runSteps(39);
    EXPECT_FALSE(g->prepAtt);
    // The button is still down here: the launch comes from the charge reaching its maximum of 40,
    // not from a release.
    world->runSteps(1);
    EXPECT_TRUE(g->prepAtt) << "40 steps held";
    EXPECT_EQ(g->timeCharge, 40);
}

// One way for the fist to meet an enemy, with the outcome expected from it.
struct FistStrike {
    int flightStep;  ///< the flight step the fist meets the enemy in
    bool boss;
    bool finisher;
};

class GauntletStrike : public Weapons, public ::testing::WithParamInterface<FistStrike> {};

// Brings the flight to a chosen step, injects the contact there and checks damage, stun, grab and
// knockback. An early hit carries the victim along; a late one ends the flight with a heavier
// blow.
TEST_P(GauntletStrike, HurtsStunsAndCarriesAndLateInTheFlightFinishes) {
    const FistStrike& f = GetParam();
    loadDuel(40);
    auto* g = equip<knockabout::GantPl>(4);
    enemy()->boss = f.boss;
    press(4);
    while (!g->prepAtt) world->runSteps(1);
    // The launch step was flight step 1.
    for (int i = 2; i < f.flightStep; ++i) world->runSteps(1);
    ASSERT_TRUE(g->Slash);
    // With the enemy 40 units off, any damage measured later comes from the injected contact
    // alone.
    ASSERT_FLOAT_EQ(enemy()->MaxHp, enemy()->MAXHPt) << "the fist has met nothing yet";
    const knockabout::Punch& p = *g->DataPunch;
    const int charge = g->timeCharge;
    ASSERT_EQ(charge, 30) << "a tap flies with the least charge";
    g->contactEnnemy(enemy(), *enemyBody("Chest"));
    world->runSteps(1);
    const float lost = enemy()->MAXHPt - enemy()->MaxHp;
    // The division is on integers: a charge of 30 adds 30 / 4 = 7. With a Damage of 20, for
    // example, an ordinary hit takes 10 and a finisher 10 + 20 + 7 = 37.
    const float expected = p.Damage * 0.5f + (f.finisher ? p.Damage + float(charge / 4) : 0);
    EXPECT_NEAR(lost, expected, 1e-3f);
    EXPECT_TRUE(enemy()->stun);
    EXPECT_EQ(g->grab, !f.boss && !f.finisher) << "a boss is never carried; the finisher lets go";
    if (f.finisher) {
        EXPECT_EQ(g->timeAttack, -1) << "the flight ends on the next step";
        // The enemy is to the right, so a negative x speed means the wielder recoils from the
        // blow.
        EXPECT_LT(player()->rb->velocity().x, -40) << "the wielder is thrown back against the flight";
        world->runSteps(1);
        EXPECT_FALSE(g->Slash);
    } else {
        EXPECT_TRUE(g->Slash) << "the flight goes on";
        // With a charge of 30 the bound is 1.5 * 30 * 0.5 = 22.5, half the nominal speed, as the
        // rest of the body slows the chest.
        EXPECT_GT(enemyBody("Chest")->velocity().x, 1.5f * float(charge) * 0.5f) << "knocked along the flight";
    }
    if (g->grab) {
        auto gap = [&] {
            // The fist points 90 degrees behind its rotation. At rotation 90, (1, 0) turns to (0,
            // 1), then by -90 back to (1, 0), and the target point lies at (2, 0) from the fist.
            const eng::Vec2 ahead = eng::rotate(eng::rotate({1, 0}, g->rb->rotation()), -90) * 2;
            return (enemyBody("Chest")->position() - (g->rb->position() + ahead)).magnitude();
        };
        const float before = gap();
        world->runSteps(3);
        EXPECT_LT(gap(), before - 2) << "carried toward two units ahead of the fist";
    }
}

// Steps 15 and 16 sit on either side of the finisher's threshold. The boss rows show that a boss
// is finished like anyone else but not carried.
INSTANTIATE_TEST_SUITE_P(Flight, GauntletStrike,
                         ::testing::Values(FistStrike{10, false, false}, FistStrike{10, true, false},
                                           FistStrike{15, false, false}, FistStrike{16, false, true},
                                           FistStrike{16, true, true}));

// ---- the whip ----

TEST_F(Weapons, TheWhipTiltsASidewaysAimDown) {
    using knockabout::fouetPl;
    // A level aim is turned 45 degrees down on its own side, while upward and mostly upward aims
    // pass through. (0.2, 0.9) has a length of about 0.92 and comes back as it is, so no
    // normalising happens either.
    const struct {
        eng::Vec2 in, out;
    } cases[] = {{{1, 0}, {0.7071f, -0.7071f}},
                 {{0, 1}, {0, 1}},
                 {{-1, 0}, {-0.7071f, -0.7071f}},
                 {{0.2f, 0.9f}, {0.2f, 0.9f}}};
    for (const auto& c : cases) {
        const eng::Vec2 got = fouetPl::tiltAim(c.in);
        EXPECT_NEAR(got.x, c.out.x, 1e-4f);
        EXPECT_NEAR(got.y, c.out.y, 1e-4f);
    }
}

TEST_F(Weapons, TheWhipsRopeIsElevenUnitsCurlingAwayFromTheHand) {
    const auto p = knockabout::fouetPl::ropeShape({0, 0}, {1, 0}, -60);
    EXPECT_NEAR(p[1].x, 0, 1e-5f);
    EXPECT_NEAR(p[1].y, -1, 1e-5f);
    float length = 0;
    // The extra angle per point, measured from straight down and not added up along the rope.
    // Point 2 lies at -90 - 15 = -105 degrees and point 6 at -90 - 50 = -140. The first two
    // entries are padding so that k can index the table.
    const float curl[] = {0, 0, 15, 20, 30, 40, 50};
    for (int k = 1; k < 7; ++k) {
        const eng::Vec2 seg = p[size_t(k)] - p[size_t(k - 1)];
        length += seg.magnitude();
        if (k >= 2) {
            const float deg = std::atan2(seg.y, seg.x) * eng::kRad2Deg;
            EXPECT_NEAR(deg, -90 - curl[k], 1e-3f) << "point " << k;
        }
    }
    EXPECT_NEAR(length, 11, 1e-4f);
}

// Measures the tip's movement over one step before the contact, since that movement is what flings
// the victim.
TEST_F(Weapons, TheWhipDragsWhatItHitsWithTheTipsMotion) {
    loadDuel(30);
    auto* w = equip<knockabout::fouetPl>(9);
    press(9);
    while (w->time < w->DataPunch->PrepTime + 4) world->runSteps(1);
    const eng::Vec2 was = w->rb->position();
    world->runSteps(1);
    const eng::Vec2 step = w->rb->position() - was;
    // If the tip stood still, a missing drag would look the same as a correct one, so the test
    // stops here.
    ASSERT_GT(step.magnitude(), 0.05f) << "the tip is moving";
    w->contactEnnemy(enemy(), *enemyBody("Chest"));
    world->runSteps(1);
    const eng::Vec2 v = enemyBody("Chest")->velocity();
    EXPECT_GT(v.magnitude(), 1.0f) << "flung";
    EXPECT_LT(enemy()->MaxHp, enemy()->MAXHPt);
    EXPECT_TRUE(enemy()->stun);
}

TEST_F(Weapons, AWeaponTouchingTheWhipChangesNothing) {
    loadDuel(30);
    auto* w = equip<knockabout::fouetPl>(9);
    press(9);
    world->runSteps(5);
    eng::GameObject* blade = world->instantiate("template/weapon/sword", {20, 5});
    auto* b = blade->getComponentInChildren<eng::Rigidbody2D>();
    // A null enemy with a weapon's body is how this contact describes blade against whip. It must
    // leave both parry flags down, so the whip cannot be parried.
    w->contactEnnemy(nullptr, *b);
    EXPECT_FALSE(w->SliceBodyv);
    EXPECT_FALSE(w->hitArme);
}

// ---- the shipped scene ----

TEST_F(Weapons, AWhipsAbortLeavesTheHandItsSpeedWhereOtherWeaponsHalveIt) {
    struct Case {
        int power;
        float kept;  ///< share of hand 1's velocity left after the abort
    };
    for (const Case& c : {Case{9, 1}, Case{4, 0.5f}, Case{11, 0.5f}}) {
        SCOPED_TRACE(c.power);
        loadDuel(40);
        StepAttack* a = press(c.power);
        world->runSteps(3);
        ASSERT_TRUE(a->enabled());
        // Velocity is set and the abort called with no step in between, so physics cannot alter
        // the numbers. (4, 6) must stay (4, 6) for the whip and become (2, 3) for the gauntlet and
        // the katana.
        player()->main_1->setVelocity({4, 6});
        a->StunInCombat();
        EXPECT_FALSE(a->enabled());
        EXPECT_NEAR(player()->main_1->velocity().x, 4 * c.kept, 1e-4f);
        EXPECT_NEAR(player()->main_1->velocity().y, 6 * c.kept, 1e-4f);
    }
}

TEST_F(Weapons, EachPowerNumberEquipsItsWeaponInTheShippedGame) {
    // Set before the scene is loaded, so the level that starts is the chosen one.
    knockabout::GenLevel::levelOverride(*world) = 0;
    world->loadScene("scene/game");
    world->runSeconds(1);
    auto* c = world->findObjectOfType<knockabout::combatControl>();
    ASSERT_NE(c, nullptr);
    // Powers 5, 6 and 7 share one behaviour, so for them the name check cannot tell one from
    // another. Power 10 has no row.
    const struct {
        int power;
        const char* behaviour;
    } rows[] = {{1, "Hit_one1"}, {2, "slicePl"}, {3, "GriffePl"}, {4, "GantPl"},  {5, "ShotPl"},      {6, "ShotPl"},
                {7, "ShotPl"},  {8, "energyBlast"}, {9, "fouetPl"},  {11, "KatanaPl"}, {12, "GreatSwordPl"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.power);
        c->equipPower(r.power);
        world->runSteps(1);
        ASSERT_TRUE(c->secAbility);
        EXPECT_EQ(std::string(c->secAbility->type()->name), r.behaviour);
        EXPECT_TRUE(c->secAbility->DataPunch) << "its data is set in the scene";
        c->playDir->direction = {1, 0};
        c->AbilitiesNum = {r.power, r.power};
        // Refilled for each row; otherwise the costs of the earlier weapons would add up and the
        // later ones would start on a drained bar.
        c->stam = 1;
        c->onPress(0);
        c->onRelease(0);
        EXPECT_TRUE(c->attacking());
        int steps = 0;
        // Waiting for the end matters beyond the check itself: the next row equips another power
        // and should not do so in the middle of an attack.
        while (c->attacking() && steps < 200) {
            world->runSteps(1);
            ++steps;
        }
        EXPECT_LT(steps, 200);
    }
}

}  // namespace
}  // namespace combat_test
