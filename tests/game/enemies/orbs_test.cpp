// The orb carrier's attacks on real fighters: the blade led by the hand, the homing missiles from a
// pool that never grows, and the two opposite laser beams that fire again after most misses.
#include <cmath>

#include "engine/core/world.h"
#include "game/abilities/destroy_in_time.h"
#include "game/abilities/effects.h"
#include "game/combat/relays.h"
#include "game/enemies/orbs.h"
#include "game/fighters/tags.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::LaserOrb;
using knockabout::missile;
using knockabout::MissilesOrb;
using knockabout::SwordAttackOrb;

constexpr const char* kOrb = "template/enemy/orb";
// The blade gives arm 1 back and keeps the weapon off the body's hand; the laser gives both arms back
// after a miss or a hit, and a stun leaves arm 2 as the laser took it.
const Hands blade{true, true, false}, laser{true, true, true}, laserStunned{true, false, true};

// The hands expected of the laser depend on when the stun comes. Stun and StunAtResolve leave arm
// 2 taken, while StunAtEnd and StunAtLastRecovery find both arms given back. The missiles likewise
// use strikeStunned for Stun and strike for StunAtEnd.
INSTANTIATE_TEST_SUITE_P(
    Orbs, EnemyAttackLiveness,
    ::testing::Values(LiveCase{kOrb, "OrbSword", End::Miss, blade}, LiveCase{kOrb, "OrbSword", End::Hit, blade, 1.3f},
                      LiveCase{kOrb, "OrbSword", End::Stun, blade}, LiveCase{kOrb, "Missiles", End::Miss, strike},
                      LiveCase{kOrb, "Missiles", End::Stun, strikeStunned}, LiveCase{kOrb, "Laser", End::Miss, laser},
                      LiveCase{kOrb, "Laser", End::Hit, laser, 2.2f}, LiveCase{kOrb, "Laser", End::Stun, laserStunned},
                      // The orbs check the stun after their recovery; the blow waiting at the abort
                      // still lands unless it needs a live stroke (the blade's).
                      LiveCase{kOrb, "OrbSword", End::StunAtEnd, blade},
                      LiveCase{kOrb, "OrbSword", End::StunAtLastRecovery, blade, 1.3f},
                      LiveCase{kOrb, "OrbSword", End::StunAtResolve, blade, 1.3f, false},
                      LiveCase{kOrb, "Missiles", End::StunAtEnd, strike}, LiveCase{kOrb, "Laser", End::StunAtEnd, laser},
                      LiveCase{kOrb, "Laser", End::StunAtLastRecovery, laser, 2.2f},
                      LiveCase{kOrb, "Laser", End::StunAtResolve, laserStunned, 2.2f, true}),
    liveName);

// The helpers let a test show that attacks reuse their objects: creations catches anything newly
// made, and active counts the missiles in flight.
class Orbs : public EnemyAttack {
protected:
    /// A new component's creation number: two calls one apart mean nothing was made in between.
    uint64_t creations() {
        // The probe object is made on the first call only. That call adds an object to the world,
        // so a test has to call creations before it reads objectCount.
        if (!probe_) probe_ = world->createObject("Probe");
        return probe_->addComponent<knockabout::unparent>()->seqId();
    }
    static int active(const knockabout::LaunchPool& pool) {
        int n = 0;
        // An empty pool entry counts as not active.
        for (auto& m : pool) n += m && m->gameObject().activeSelf();
        return n;
    }
    eng::GameObject* probe_ = nullptr;
};

TEST_F(Orbs, TheBladeIsDrawnBackThenLedByTheHandAlongTheAim) {
    // The two sides run in one world, with their owners at 40 and -40.
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        PlayerDirection* pd = owner(kOrb, side * 40);
        auto* a = dynamic_cast<SwordAttackOrb*>(move(pd, "OrbSword"));
        const knockabout::Punch& p = *a->DataPunch;
        pd->direction = {side, 0};
        a->setEnabled(true);
        // Multiplying by side makes positive mean along the aim for both directions. With side -1,
        // a blade at -41 and a body at -40 give (-1) * (-1) = 1.
        auto ahead = [&] { return (pd->arme->position().x - pd->rb->position().x) * side; };
        float back = 0;
        while (a->time < p.PrepTime) {
            world->runSteps(1);
            // The lowest value is kept because the blade may already be swinging forward when the
            // wind-up ends.
            back = std::min(back, ahead());
        }
        EXPECT_LT(back, -0.05f) << "drawn back in the wind-up";
        // The loop stops one step short of AttackTime so that the attack is still live for the
        // checks that follow.
        while (a->time < p.AttackTime - 1) {
            world->runSteps(1);
            EXPECT_LT((pd->arme->position() - pd->main_1->position()).magnitude(), 0.6f) << "the blade stays in hand";
        }
        EXPECT_GT(ahead(), 0.4f) << "led out along the aim";
        EXPECT_GT(pd->main_1->velocity().x * side, 0) << "the hand still drives it";
    }
}

TEST_F(Orbs, MissilesLeaveEveryTwentyStepsFromAPoolAndHomeOnTheBrainsTarget) {
    PlayerDirection* pd = owner(kOrb);
    PlayerDirection* target = foe(6);
    brainOf(pd)->player = &target->rb->gameObject();
    auto* a = dynamic_cast<MissilesOrb*>(move(pd, "Missiles"));
    const knockabout::Punch& p = *a->DataPunch;
    // The expected firing times below rest on these two values, so a change in the template's data
    // stops the test here instead of failing later with a puzzling list.
    ASSERT_EQ(p.AttackTime, 100);
    ASSERT_EQ(p.PrepTime, 10);
    pd->direction = {1, 0};
    a->setEnabled(true);
    world->runSteps(1);
    // Five shots leave in one attack, at 20 to 100 in steps of 20, so the six entries cover a
    // whole volley.
    ASSERT_EQ(a->Projectile.size(), 6u);
    int before = 0;
    std::vector<int> firedAt;
    for (int step = 2; a->enabled() && step <= 120; ++step) {
        world->runSteps(1);
        const int now = active(a->Projectile);
        // A rise in the number of active missiles marks a shot. The last one leaves in the step
        // that ends the attack, when time is already back at 0, so it is recorded as AttackTime,
        // 100.
        if (now > before) firedAt.push_back(a->time ? a->time : p.AttackTime);
        before = now;
    }
    EXPECT_EQ(firedAt, (std::vector<int>{20, 40, 60, 80, 100}));
    // In flight, each missile's nose (+y) points at the target, give or take its 20-degree wobble.
    int checked = 0;
    for (int i = 0; i < 10; ++i) {
        world->runSteps(1);
        for (auto& m : a->Projectile) {
            // Close by, the bearing turns faster than a step can follow.
            if (!m->gameObject().activeSelf() || (target->rb->position() - m->position()).magnitude() < 2) continue;
            EXPECT_EQ(m->getComponent<missile>()->cible.get(), target->rb.get());
            const eng::Vec2 to = (target->rb->position() - m->position()).normalized();
            const eng::Vec2 nose = eng::rotate({0, 1}, m->rotation());
            // The dot product of two unit vectors is the cosine of the angle between them. The
            // limit of 25 degrees, a cosine of about 0.906, covers the wobble of 20 with 5 to
            // spare for the turn within a step.
            EXPECT_GT(eng::Vec2::dot(nose, to), std::cos(25 * eng::kDeg2Rad)) << "heading at the target";
            ++checked;
        }
    }
    // Without this the test would pass even if the loop had skipped every missile.
    EXPECT_GT(checked, 0);
}

TEST_F(Orbs, AMissileWithoutATargetFliesStraightOn) {
    PlayerDirection* pd = owner(kOrb);
    auto* a = dynamic_cast<MissilesOrb*>(move(pd, "Missiles"));
    // The test depends on a brain with no target, so it checks that before the attack starts.
    ASSERT_FALSE(brainOf(pd)->player);
    pd->direction = {1, 0};
    a->setEnabled(true);
    while (active(a->Projectile) == 0 && a->enabled()) world->runSteps(1);
    eng::Rigidbody2D* m = nullptr;
    for (auto& e : a->Projectile)
        if (e->gameObject().activeSelf()) m = e.get();
    // The wait above also stops when the attack ends, so a null here means that no missile was
    // launched.
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->getComponent<missile>()->cible);
    // Heading and course are read after one step of flight, which gives the ten steps below a
    // moving missile to be compared with.
    world->runSteps(1);
    const float heading = m->rotation();
    const eng::Vec2 course = m->velocity().normalized();
    world->runSteps(10);
    // Wrapping keeps a small turn across the half circle small: from 179 to -179 is 2 degrees, not
    // 358.
    EXPECT_NEAR(eng::wrap180(m->rotation() - heading), 0, 0.5f) << "no steering";
    EXPECT_GT(eng::Vec2::dot(m->velocity().normalized(), course), 0.999f) << "no turn";
    // The missile must still be moving, as the direction of a body at rest would say nothing about
    // its course.
    EXPECT_GT(m->velocity().sqrMagnitude(), 1);
}

TEST_F(Orbs, ARelaunchedMissileStartsCleanOnTheTargetOfTheMomentAndTheArmsRememberNothing) {
    PlayerDirection* pd = owner(kOrb);
    PlayerDirection* first = foe(6);
    PlayerDirection* second = foe(-6);
    auto* a = dynamic_cast<MissilesOrb*>(move(pd, "Missiles"));
    // One step of the attack fills the pool, and the test then drives the first entry by hand.
    a->setEnabled(true);
    world->runSteps(1);
    eng::Rigidbody2D& m = *a->Projectile[0];
    auto* relay = m.getComponent<knockabout::arme>();
    brainOf(pd)->player = &first->rb->gameObject();
    // Activating the entry is enough to make it take the brain's present target, without a launch.
    m.gameObject().setActive(true);
    EXPECT_EQ(m.getComponent<missile>()->cible.get(), first->rb.get());
    relay->SlicedBody2 = &first->gameObject();  // what a blow leaves behind
    m.gameObject().setActive(false);
    // The target changes while the missile is put away, so a target kept from the first flight
    // would show up after the relaunch.
    brainOf(pd)->player = &second->rb->gameObject();
    knockabout::launchEntry(m, 12, {0, 5}, 0);
    EXPECT_EQ(m.getComponent<missile>()->cible.get(), second->rb.get());
    EXPECT_FALSE(relay->SlicedBody2) << "a new flight may strike the last one's victim again";
    // The lifetime counter starts again from zero, so the new flight gets its full time.
    EXPECT_EQ(m.getComponent<knockabout::DestroyInTime>()->time, 0);
}

TEST_F(Orbs, VolleysAfterTheFirstMakeAndDestroyNothing) {
    PlayerDirection* pd = owner(kOrb);
    PlayerDirection* target = foe(8);
    brainOf(pd)->player = &target->rb->gameObject();
    auto* missiles = dynamic_cast<MissilesOrb*>(move(pd, "Missiles"));
    auto* laserMove = dynamic_cast<LaserOrb*>(move(pd, "Laser"));
    // The lambda runs one attack to its end and then waits until nothing of it is left. Its ASSERT
    // lines return from the lambda only, not from the test.
    auto volley = [&](knockabout::StepAttack* a) {
        pd->direction = {1, 0};
        a->setEnabled(true);
        ASSERT_TRUE(runOut(*world, a, 200).has_value());
        world->runSteps(200);  // the missiles' lifetime runs out; a laser repeat has come and gone
        // A missed laser may have a repeat pending or already running. The pending one is
        // cancelled and the running one is played out, so that the next volley starts from rest.
        laserMove->cancelInvoke("combo");
        if (laserMove->enabled()) {
            ASSERT_TRUE(runOut(*world, laserMove, 200).has_value());
        }
    };
    // The first volley of each attack may create what it needs. Counting starts after both.
    volley(missiles);
    volley(laserMove);
    // The numbers are read in this order because the first call to creations makes the probe
    // object, which then belongs to the count.
    const uint64_t before = creations();
    const size_t count = world->objectCount();
    for (int round = 0; round < 2; ++round) {
        volley(missiles);
        volley(laserMove);
    }
    // The one extra number is the component that this second call itself adds to the probe.
    EXPECT_EQ(creations(), before + 1) << "nothing new since the first volley";
    EXPECT_EQ(world->objectCount(), count + 0) << "nothing destroyed";
    EXPECT_EQ(active(missiles->Projectile), 0) << "every missile went back to the pool";
}

TEST_F(Orbs, EscapesAndFieldsMakeAndDestroyNothingAfterTheFirstUse) {
    struct Use {
        const char* templ;
        const char* child;
    };
    const Use uses[] = {{"template/enemy/blinker", "Blink"}, {"template/enemy/blinker", "Teleport"},
                        {"template/enemy/magnet", "Magnet"}, {"template/enemy/magnet", "Strike"}};
    std::vector<std::pair<PlayerDirection*, PlayerDirection*>> pairs;
    // The pairs stand 50 apart, at -200, -150, -100 and -50, each foe 1.2 ahead of its user, so
    // the attacks can touch their foes.
    float x = -200;
    for (const Use& u : uses) {
        pairs.push_back({owner(u.templ, x), foe(x + 1.2f)});
        x += 50;
    }
    auto round = [&] {
        for (size_t i = 0; i < pairs.size(); ++i) {
            PlayerDirection* pd = pairs[i].first;
            knockabout::StepAttack* a = move(pd, uses[i].child);
            pd->direction = {1, 0};
            // The magnet's blow stuns its own user, and a stun left over from the last round would
            // cut the next attack short.
            lifeOf(pd)->RemoveStun();
            a->setEnabled(true);
            ASSERT_TRUE(runOut(*world, a, 200).has_value()) << uses[i].child;
            pd->direction = {};
            world->runSteps(60);  // smoke and hit particles go out
        }
    };
    // The first round may create effects on demand. The two rounds after it have to manage with
    // what exists.
    round();
    const uint64_t before = creations();
    const size_t count = world->objectCount();
    round();
    round();
    EXPECT_EQ(creations(), before + 1) << "nothing new after the first use";
    EXPECT_EQ(world->objectCount(), count) << "nothing destroyed";
}

TEST_F(Orbs, TheLaserPointsTwoBeamsInOppositeDirectionsAlongTheAim) {
    PlayerDirection* pd = owner(kOrb);
    auto* a = dynamic_cast<LaserOrb*>(move(pd, "Laser"));
    const eng::Vec2 aim = eng::Vec2{1, 0.5f}.normalized();
    // The aim is given four times too long, while the checks below compare with the unit vector:
    // the beams have to follow its direction, not its length.
    pd->direction = aim * 4;
    a->setEnabled(true);
    // Three steps beyond the wind-up the beams are out and the attack is still running.
    world->runSteps(a->DataPunch->PrepTime + 3);
    ASSERT_TRUE(a->enabled());
    eng::Rigidbody2D& b1 = *a->arme[0];
    eng::Rigidbody2D& b2 = *a->arme[1];
    // A half turn can wrap to 180 or to -180, so the sign is dropped before the comparison.
    EXPECT_NEAR(std::abs(eng::wrap180(b2.rotation() - b1.rotation())), 180, 1) << "back to back";
    // A beam points along its local -y. A dot product within 0.01 of 1 allows an error of about 8
    // degrees.
    EXPECT_NEAR(eng::Vec2::dot(eng::rotate({0, -1}, b1.rotation()), aim), 1, 0.01f) << "beam 1 along the aim";
    // The offset from hand to beam is projected on the aim: positive for the first beam and
    // negative for the second, which lies behind.
    EXPECT_GT(eng::Vec2::dot(b1.position() - pd->main_1->position(), aim), 0.1f) << "beyond hand 1";
    EXPECT_LT(eng::Vec2::dot(b2.position() - pd->main_2->position(), aim), -0.1f) << "beyond hand 2, the other way";
    EXPECT_TRUE(a->hitBoxes[0]->enabled());
    EXPECT_FALSE(a->hitBoxes[1]->enabled()) << "only the first beam strikes";
}

TEST_F(Orbs, AMissedLaserFiresAgainSixTimesInTenAFewStepsLater) {
    PlayerDirection* pd = owner(kOrb);
    auto* a = dynamic_cast<LaserOrb*>(move(pd, "Laser"));
    int repeats = 0;
    // At six in ten, 60 tries give 36 repeats on average with a deviation of about 3.8. The limits
    // below work out as 60 * 45 / 100 = 27 and 60 * 75 / 100 = 45, so 28 to 44 pass.
    const int tries = 60;
    for (int i = 0; i < tries; ++i) {
        pd->direction = {1, 0};
        a->setEnabled(true);
        // A miss has no recovery, so the attack lasts exactly AttackTime steps. A hit would change
        // that count.
        ASSERT_EQ(runOut(*world, a, 100), a->DataPunch->AttackTime);
        if (!a->isInvoking("combo")) continue;
        ++repeats;
        world->runSteps(1);
        EXPECT_FALSE(a->enabled()) << "not at once";
        world->runSteps(2);
        EXPECT_TRUE(a->enabled()) << "fired again 0.05 s later";
        // The repeat is stopped here, as otherwise the next pass would find the attack already
        // running.
        a->setEnabled(false);
        world->runSteps(1);
    }
    EXPECT_GT(repeats, tries * 45 / 100);
    EXPECT_LT(repeats, tries * 75 / 100);
}

TEST_F(Orbs, ALaserRepeatThatFindsItsOwnerDownDoesNothing) {
    for (const char* down : {"stunned", "dead"}) {
        SCOPED_TRACE(down);
        // The first letter tells the two cases apart and gives each owner its own place, at 0 or
        // at 40.
        PlayerDirection* pd = owner(kOrb, down[0] == 's' ? 0 : 40);
        auto* a = dynamic_cast<LaserOrb*>(move(pd, "Laser"));
        // Only some misses schedule a repeat, so the test fires until one is pending. At six in
        // ten, twenty misses in a row without one have a chance of about 1 in 90 million.
        for (int i = 0; i < 20 && !a->isInvoking("combo"); ++i) {
            pd->direction = {1, 0};
            a->setEnabled(true);
            ASSERT_TRUE(runOut(*world, a, 100).has_value());
        }
        ASSERT_TRUE(a->isInvoking("combo"));
        if (down[0] == 's')
            lifeOf(pd)->StunActivate(2);
        else
            lifeOf(pd)->ApplyDamage(1000);
        // A repeat comes within three steps of the miss, so after five it has had its chance to
        // fire.
        world->runSteps(5);
        EXPECT_FALSE(a->enabled());
        EXPECT_FALSE(a->running());
        EXPECT_FALSE(a->hitBoxes[0]->gameObject().activeSelf()) << "the beam stays put away";
    }
}

TEST_F(Orbs, AParriedBladeStrokeDealsNoMoreDamageButAParriedLaserStillDoes) {
    struct Case {
        const char* child;
        bool damagesAfterParry;
    };
    // The blade needs a live stroke to deal damage and the other two do not, which is why the same
    // parry gives different results.
    for (const Case& c : {Case{"OrbSword", false}, Case{"Laser", true}, Case{"Missiles", true}}) {
        SCOPED_TRACE(c.child);
        PlayerDirection* pd = owner(kOrb);
        PlayerDirection* victim = foe(30);
        knockabout::StepAttack* a = move(pd, c.child);
        pd->direction = {1, 0};
        a->setEnabled(true);
        while (a->time < a->DataPunch->PrepTime + 1) world->runSteps(1);
        eng::GameObject* blade = world->createObject("Blade");
        blade->tag = knockabout::tags::Weapon;
        blade->transform.setPosition({30, 5});
        auto* bladeBody = blade->addComponent<eng::Rigidbody2D>();
        // A contact with no life but with a body tagged as a weapon is what the attack takes for a
        // parry.
        a->contactEnnemy(nullptr, *bladeBody);
        world->runSteps(1);
        EXPECT_FALSE(a->Slash) << "the parry ends the live stroke";
        // The second contact is a real foe, reported after the stroke has ended, so damage now
        // shows that the attack does not need the stroke.
        a->contactEnnemy(lifeOf(victim), *victim->rb);
        world->runSteps(1);
        EXPECT_EQ(lifeOf(victim)->MaxHp < 100, c.damagesAfterParry);
        // The blade is removed so that the next case meets only its own.
        world->destroy(blade);
    }
}


// The three new kinds as the roster ships them: their brains start every move of theirs (the jump
// aside) on a foe at some range, and the foe is hurt.
TEST_F(Orbs, EachNewKindsBrainUsesItsMovesAndHurtsAFoe) {
    for (const char* t : {"template/enemy/orb", "template/enemy/blinker", "template/enemy/magnet"}) {
        SCOPED_TRACE(t);
        std::vector<int> used;
        bool hurt = false;
        for (float d : {1.5f, 3.0f, 6.0f}) {
            // The ranges get separate places: 1.5, 3 and 6 put the user at -110, -20 and 160.
            const float x = d * 60 - 200;
            PlayerDirection* pd = place(t, x);
            PlayerDirection* victim = foe(x + d);
            world->runSteps(1);
            auto* brain = brainOf(pd);
            // The first range sets the counters to zero. Later ranges keep the size and add to the
            // same counts, so a move may be used at one range only and still pass.
            used.resize(brain->abilities.size());
            for (int i = 0; i < 1000; ++i) {
                world->runSteps(1);
                for (size_t k = 0; k < used.size(); ++k) used[k] += brain->abilities[k]->enabled();
            }
            hurt = hurt || lifeOf(victim)->MaxHp < 100;
            // Both fighters are switched off so that they cannot mix with the pair of the next
            // range.
            pd->gameObject().setActive(false);
            victim->gameObject().setActive(false);
        }
        EXPECT_TRUE(hurt);
        // The last ability, the jump aside, is left out. Writing k + 1 < size also copes with an
        // empty list, where size - 1 would wrap round to a huge number.
        for (size_t k = 0; k + 1 < used.size(); ++k) EXPECT_GT(used[k], 0) << "ability " << k;
    }
}


// A stun ends each of these in the step that finds it, whether it comes in the wind-up, the stroke or
// the recovery after a hit, and the body is handed back as the attack's ends say.
TEST_F(Orbs, AStunEndsEachAttackInAnyOfItsPhases) {
    struct Case {
        const char* templ;
        const char* child;
        Hands stunned;
        bool recovers;  ///< a hit is followed by a recovery (the magnet's blow stuns its user at once)
    };
    const Case cases[] = {{kOrb, "OrbSword", blade, true},
                          {kOrb, "Missiles", strikeStunned, true},
                          {kOrb, "Laser", laserStunned, true},
                          {"template/enemy/magnet", "Strike", kickHands, true},
                          {"template/enemy/magnet", "Magnet", kickHands, false}};
    enum Phase { WindUp, Stroke, Recovery };
    float x = -300;
    for (const Case& c : cases) {
        for (Phase ph : {WindUp, Stroke, Recovery}) {
            if (ph == Recovery && !c.recovers) continue;
            SCOPED_TRACE(testing::Message() << c.child << " phase " << int(ph));
            // Users stand 40 apart with each foe 20 ahead, halfway to the next user.
            x += 40;
            PlayerDirection* pd = owner(c.templ, x);
            PlayerDirection* victim = foe(x + 20);
            knockabout::StepAttack* a = move(pd, c.child);
            const knockabout::Punch& p = *a->DataPunch;
            pd->direction = {1, 0};
            a->setEnabled(true);
            if (ph == WindUp) {
                // The stun should come after the hitbox time if the wind-up leaves room for it.
                // With HitboxTime 5 and PrepTime 10 it comes after 6 steps; with 9 and 10 there is
                // no room and 2 steps are used. At least one step is run.
                world->runSteps(std::max(1, p.HitboxTime + 1 < p.PrepTime ? p.HitboxTime + 1 : 2));
            } else if (ph == Stroke) {
                while (a->time < p.PrepTime + 1) world->runSteps(1);
            } else {
                while (a->time < p.PrepTime + 1) world->runSteps(1);
                a->contactEnnemy(lifeOf(victim), *victim->rb);
                // The recovery may not start at once after the contact, so the loop waits for its
                // counter to pass 1 and gives up after 150 steps.
                for (int i = 0; i < 150 && a->timeRecovery <= 1; ++i)
                    world->runSteps(1);
                ASSERT_GT(a->timeRecovery, 1) << "in recovery";
            }
            // An attack that had already ended would pass the checks below without the stun doing
            // anything.
            ASSERT_TRUE(a->running());
            lifeOf(pd)->StunActivate(2);
            world->runSteps(1);
            EXPECT_FALSE(a->enabled());
            EXPECT_FALSE(a->running());
            EXPECT_FALSE(pd->Combat);
            EXPECT_EQ(pd->controlBras, c.stunned.controlBras);
            EXPECT_EQ(pd->controlArme, c.stunned.controlArme);
            // Some attacks have no hitBox of their own, so the edge is checked only where there is
            // one.
            if (a->hitBox) {
                EXPECT_FALSE(a->hitBox->enabled()) << "the edge is off";
            }
            // The constraints are a bit mask, so only the rotation bit is tested and other locks
            // on the hand do not matter.
            EXPECT_EQ(pd->main_1->constraints() & eng::FreezeRotation, 0) << "the hand turns again";
        }
    }
}


TEST_F(Orbs, AMissileWhosePullWouldDivideByZeroIsALoadError) {
    try {
        world->build({{"name", "Missile"}, {"components", {{{"type", "missile"}, {"rapp", 0}}}}}, "test missile");
        // This line is reached only if the build threw nothing. An exception of another type is
        // not caught below and fails the test as well.
        FAIL() << "accepted";
    } catch (const eng::LoadError& e) {
        // The message has to name the component and its field, so that whoever edits a template
        // can find the bad value.
        EXPECT_NE(std::string(e.what()).find("missile.rapp"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace enemy_test
