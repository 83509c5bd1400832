// What a blow shows and sounds: the sound-effects switch, the hit-particle pool, cutting off limbs.
#include <memory>

#include "engine/audio/device.h"
#include "engine/audio/source.h"
#include "engine/render/particles.h"
#include "game/combat/combat_fx.h"
#include "game/fighters/weapon_list.h"
#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

using knockabout::StepAttack;

class Sounds : public CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        // The engine takes ownership of the device, and the raw pointer is kept to read what was
        // played. It is good until TearDown replaces the device.
        auto d = std::make_unique<eng::NullAudioDevice>();
        device = d.get();
        eng::audio::setDevice(std::move(d));
    }
    void TearDown() override {
        eng::audio::setDevice(nullptr);
        CombatWorld::TearDown();
    }
    struct Plays {
        size_t sword, punch;
    };
    /// A sword slash (its swing sound) and a landed punch (its hit sound), heard from `distance`.
    Plays playsOfAttacks(int priority, float distance) {
        // Each call reloads the duel with the enemy one unit away, within reach of the punch.
        // Sounds are counted from a fresh scene, so one measurement does not affect the next.
        loadDuel(1.0f);
        world->find("Sound")->getComponent<eng::AudioSource>()->priority = priority;
        world->find("Camera")->transform.setPosition(player()->rb->position() + eng::Vec2{distance, 0});
        player()->direction = {1, 0};
        // Cleared after the load, so the count starts with the sword's press.
        device->plays.clear();
        cc()->onPress(2);
        stepsUntilIdle(*sword(), 80);
        const size_t swordPlays = device->plays.size();
        // Both slots get the fist's power, so the next press throws a bare punch. The list of
        // plays is not cleared in between, which is why the sword's share is subtracted below.
        cc()->AbilitiesNum = {kFistPower, kFistPower};
        cc()->onPress(0);
        stepsUntilIdle(*fist(), 80);
        EXPECT_LT(enemy()->MaxHp, enemy()->MAXHPt) << "the punch should have landed";
        return {swordPlays, device->plays.size() - swordPlays};
    }
    eng::NullAudioDevice* device = nullptr;
};

// Each attack is heard from 0 and from 20 units, to show that the silence comes from the switch
// and not from distance. With effects off the punch makes exactly one sound; with them on it must
// make more.
TEST_F(Sounds, PriorityOneTwentySevenSilencesEveryAttackButThePunchsHit) {
    for (float d : {0.0f, 20.0f}) {
        const Plays off = playsOfAttacks(eng::AudioSource::kEffectsOff, d);
        EXPECT_EQ(off.sword, 0u) << "at " << d;
        EXPECT_EQ(off.punch, 1u) << "the punch's hit sound ignores the switch, at " << d;
    }
    const Plays on = playsOfAttacks(eng::AudioSource::kEffectsOn, 0);
    EXPECT_GE(on.sword, 1u) << "with effects on the swing sounds";
    EXPECT_GT(on.punch, 1u) << "with effects on the punch plays its other sounds too";
}

TEST_F(Sounds, TheDistanceRuleKeepsTheVolumeBetweenItsBounds) {
    loadDuel(30);
    auto* source = world->find("Sound")->getComponent<eng::AudioSource>();
    const eng::AudioClip* clip = world->assets().load<eng::AudioClip>("sound/hit1");
    const eng::Vec2 cam = world->find("Camera")->transform.position();
    sword()->source = source;
    struct Case {
        float distance, min, max, expect;
    };
    // With 1000 passed in, the expected volumes fit 1 - distance² / 1000, held between min and
    // max. At 10 that is 0.9; at 40 it is -0.6, raised to the minimum 0.2; at 0 it is 1, cut to
    // the maximum 0.5.
    for (const Case& c :
         {Case{0, 0, 1, 1}, Case{10, 0, 1, 0.9f}, Case{40, 0.2f, 1, 0.2f}, Case{0, 0, 0.5f, 0.5f}}) {
        device->plays.clear();
        sword()->SoundCalcul(c.min, c.max, 1000, cam + eng::Vec2{c.distance, 0}, *clip, false);
        ASSERT_EQ(device->plays.size(), 1u);
        EXPECT_NEAR(device->plays[0].volume, c.expect, 1e-4f) << "at " << c.distance;
    }
    device->plays.clear();
    // At the camera's own position the volume would be full, so the empty list can only come from
    // the last argument.
    sword()->SoundCalcul(0, 1, 1000, cam, *clip, true);
    EXPECT_TRUE(device->plays.empty()) << "skip plays nothing";
}

class HitParticles : public CombatWorld {
protected:
    // Keeps the pool's own order, which the tests rely on when they say which particle comes
    // first.
    std::vector<eng::ParticleSystem*> pool() const {
        std::vector<eng::ParticleSystem*> out;
        for (auto& r : world->find("Weapons")->getComponent<knockabout::weaponList>()->particleEffect)
            out.push_back(r.get());
        return out;
    }
    /// One first blow of the sword on the enemy's chest, resolved in the next step.
    void landBlow() {
        // The attack is switched on directly and stepped through its preparation, since a contact
        // is passed in only once the strike has begun. The enemy is 30 units away, so this contact
        // is made by hand; it is recorded at once and dealt in the following step.
        player()->direction = {1, 0};
        sword()->setEnabled(true);
        while (sword()->time < sword()->DataPunch->PrepTime) world->runSteps(1);
        sword()->contactEnnemy(enemy(), *enemyBody("Chest"));
        world->runSteps(1);
    }
};

TEST_F(HitParticles, TheFirstInactiveParticleTakesTheVictimsColourAtTheStruckBody) {
    loadDuel(30);
    auto p = pool();
    // With the first particle busy, the search has to pass over it and take the second; the rest
    // must stay off.
    p[0]->gameObject().setActive(true);
    // Read before the blow, which may push the body; the half unit allowed below covers that
    // movement.
    const eng::Vec2 at = enemyBody("Chest")->position();
    landBlow();
    EXPECT_TRUE(p[1]->gameObject().activeSelf());
    EXPECT_EQ(p[1]->startColor, knockabout::victimColor(*enemy()));
    EXPECT_LT((p[1]->transform().position() - at).magnitude(), 0.5f);
    for (size_t i = 2; i < p.size(); ++i) EXPECT_FALSE(p[i]->gameObject().activeSelf());
}

// Every particle gets a known colour and its place is noted, so taking a busy one for this blow
// would show. Running out of particles must cost the effect only, not the damage.
TEST_F(HitParticles, WithEveryParticleActiveNoneShowsAndTheBlowStillLands) {
    loadDuel(30);
    auto p = pool();
    ASSERT_FALSE(p.empty());
    for (auto* s : p) {
        s->gameObject().setActive(true);
        s->startColor = {0.1f, 0.2f, 0.3f, 1};
    }
    std::vector<eng::Vec2> where;
    for (auto* s : p) where.push_back(s->transform().position());
    landBlow();
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i]->startColor, (eng::Color{0.1f, 0.2f, 0.3f, 1}));
        EXPECT_EQ(p[i]->transform().position(), where[i]);
    }
    EXPECT_LT(enemy()->MaxHp, enemy()->MAXHPt);
    EXPECT_TRUE(sword()->SlashOne);
}

class Dismemberment : public CombatWorld {
protected:
    // Reloads the duel, so every call gives a fighter with all its joints. A reference from an
    // earlier call is no longer valid.
    knockabout::UnitLife* victim() {
        loadDuel(30);
        return enemy();
    }
    // A cut joint is one that is disabled. The result follows the order of hjs, so its indexes
    // match the joint numbers in the tests.
    std::vector<bool> cutJoints(const knockabout::UnitLife& v) {
        std::vector<bool> out;
        for (auto& j : v.hjs) out.push_back(!j->enabled());
        return out;
    }
};

TEST_F(Dismemberment, ABlowToALowerLimbCutsAtTheJointAbove) {
    // By the fighter template's joint order: 3, 4 elbows under the shoulders 1, 2; 6, 8 knees under
    // the hips 5, 7.
    const int expected[10] = {0, 1, 2, 1, 2, 5, 5, 7, 7, 9};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(knockabout::cutJointFor(i), expected[i]);
        knockabout::UnitLife& v = *victim();
        ASSERT_EQ(v.hjs.size(), 10u);
        // The struck body is the one on the same object as joint i, so the index has to be found
        // from the body alone.
        eng::Rigidbody2D& struck = *v.hjs[size_t(i)]->getComponent<eng::Rigidbody2D>();
        knockabout::dismember(v, struck, world->random);
        std::vector<bool> cut = cutJoints(v);
        for (int j = 0; j < 10; ++j) EXPECT_EQ(cut[size_t(j)], j == expected[i]) << "joint " << j;
        // The cut joint loses its angle limits as well as being disabled.
        EXPECT_FALSE(v.hjs[size_t(expected[i])]->useLimits());
        EXPECT_FALSE(v.entier);
    }
}

TEST_F(Dismemberment, ABodyWithoutAJointCutsTheFirstJointAndSometimesOneMore) {
    int extra = 0;
    // At one in five, 40 runs give about 8 extra cuts. The bounds of 1 and 19 are wide enough for
    // chance, yet still tell this from never and from half the time.
    for (int run = 0; run < 40; ++run) {
        knockabout::UnitLife& v = *victim();
        knockabout::dismember(v, *enemyBody("Chest"), world->random);
        std::vector<bool> cut = cutJoints(v);
        EXPECT_TRUE(cut[0]);
        // Counting starts after joint 0, which goes in every run.
        extra += int(std::count(cut.begin() + 1, cut.end(), true));
        EXPECT_FALSE(v.entier);
    }
    EXPECT_GT(extra, 0) << "one time in five a second joint goes";
    EXPECT_LT(extra, 20);
}

// With the list empty there is no joint to pick, neither for the chest nor for a hand that has a
// joint of its own. Neither call may index into the list, but the fighter is still marked as no
// longer whole.
TEST_F(Dismemberment, AFighterWithNoJointsOnlyStopsBeingWhole) {
    knockabout::UnitLife& v = *victim();
    v.hjs.clear();
    knockabout::dismember(v, *enemyBody("Chest"), world->random);
    knockabout::dismember(v, *enemyBody("Hand1"), world->random);
    EXPECT_FALSE(v.entier);
}

TEST_F(Dismemberment, AKillingBladeCutsTheStruckBodysOwnJoint) {
    loadDuel(30);
    // One point of life left, so this single blow kills and the cut follows.
    enemy()->MaxHp = 1;
    player()->direction = {1, 0};
    sword()->setEnabled(true);
    while (sword()->time < sword()->DataPunch->PrepTime) world->runSteps(1);
    eng::Rigidbody2D& hand = *enemyBody("Hand1");
    auto* own = hand.gameObject().getComponent<eng::HingeJoint2D>();
    ASSERT_NE(own, nullptr);
    // Passed in by hand once the preparation is over; the step after it deals the damage and makes
    // the cut.
    sword()->contactEnnemy(enemy(), hand);
    world->runSteps(1);
    EXPECT_LE(enemy()->MaxHp, 0);
    EXPECT_FALSE(enemy()->entier);
    EXPECT_FALSE(own->enabled()) << "the blade cuts where it struck";
    EXPECT_TRUE(enemy()->hjs[1]->enabled()) << "not at the joint above, as the claws do";
}

// A strike on joint 4 separates two rules: AboveLimb cuts 2, OwnJoint cuts 4. OwnOnly cuts nothing
// when the struck body has no joint, and FirstJoint cuts 0 wherever the blow landed.
TEST_F(Dismemberment, EachRuleCutsItsJoint) {
    struct Case {
        knockabout::Cut rule;
        int struck;  ///< index of the struck body's joint, -1 for the chest (no joint)
        int cut;     ///< the joint that goes, -1 for none
    };
    const Case cases[] = {{knockabout::Cut::AboveLimb, 4, 2}, {knockabout::Cut::OwnJoint, 4, 4},
                          {knockabout::Cut::OwnOnly, 6, 6},   {knockabout::Cut::OwnOnly, -1, -1},
                          {knockabout::Cut::FirstJoint, 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.struck);
        knockabout::UnitLife& v = *victim();
        eng::Rigidbody2D& struck = c.struck < 0 ? *enemyBody("Chest")
                                                : *v.hjs[size_t(c.struck)]->getComponent<eng::Rigidbody2D>();
        // With false as the last argument, entier is left as it was, and the loop below allows no
        // joint to go besides the rule's own.
        knockabout::dismember(v, struck, world->random, c.rule, false);
        std::vector<bool> cut = cutJoints(v);
        for (int j = 0; j < 10; ++j) EXPECT_EQ(cut[size_t(j)], j == c.cut) << "joint " << j;
        EXPECT_TRUE(v.entier) << "the caller decides whether the victim stops being whole";
    }
}

}  // namespace
}  // namespace combat_test
