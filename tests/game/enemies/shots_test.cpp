// The shooter's two moves on real fighters: the blade swing that throws shots on every tenth step of
// its swing, the aimed shot that fires at AttackTime and holds until RecoveryTime; and the pool they
// share the rules of: shots fly from the hand's side, come back after a hit or their lifetime, and
// no object is made per shot.
#include <vector>

#include "engine/audio/device.h"
#include "engine/audio/source.h"
#include "game/abilities/destroy_in_time.h"
#include "game/combat/projectil.h"
#include "game/enemies/body_blows.h"
#include "game/enemies/shots.h"
#include "game/fighters/tags.h"
#include "tests/game/enemies/attack_fixture.h"

namespace enemy_test {
namespace {

using knockabout::LaunchPool;
using knockabout::projectil;
using knockabout::Punch;
using knockabout::sliceProj;
using knockabout::smallShot;

constexpr const char* kShooter = "template/enemy/shooter";

// The swing is taken through a miss, a hit and stuns at several moments. The aimed shot has only
// stun cases here; its hit on a foe is tested further down.
INSTANTIATE_TEST_SUITE_P(Shots, EnemyAttackLiveness,
                         ::testing::Values(LiveCase{kShooter, "Swing", End::Miss, strike},
                                           LiveCase{kShooter, "Swing", End::Hit, strike},
                                           LiveCase{kShooter, "Swing", End::Stun, strikeStunned},
                                           LiveCase{kShooter, "Aim", End::Stun, footwork},
                                           LiveCase{kShooter, "Swing", End::StunAtEnd, strike},
                                           LiveCase{kShooter, "Swing", End::StunAtLastRecovery, strike},
                                           LiveCase{kShooter, "Swing", End::StunAtResolve, strikeStunned, 1.6f, false},
                                           LiveCase{kShooter, "Aim", End::StunAtEnd, footwork}),
                         liveName);

// Gives each test a shooter with both moves already looked up. Tests start a move by enabling it,
// step the world, and read `launched` and the pool; the move disables itself when it ends.
class Shooter : public EnemyAttack {
protected:
    void SetUp() override {
        EnemyAttack::SetUp();
        pd = owner(kShooter);
        // A child of another type gives a null here. The fatal assertion below then keeps the test
        // body from running on it.
        swing = dynamic_cast<sliceProj*>(move(pd, "Swing"));
        aim = dynamic_cast<smallShot*>(move(pd, "Aim"));
        ASSERT_TRUE(swing && aim);
        pd->direction = {1, 0.1f};
    }
    // An active pool object is a shot in flight, an inactive one is free to be launched. Empty
    // slots are skipped, so this also works on a pool that has not been filled yet.
    static int inFlight(const LaunchPool& pool) {
        int n = 0;
        for (auto& e : pool) n += e && e->gameObject().activeSelf();
        return n;
    }
    // Waiting shots are inactive, so they have to be counted too; otherwise the number would
    // change with each launch and return.
    size_t shotObjects() { return world->findObjectsOfType<projectil>(true).size(); }
    /// Runs the swing to its end; the steps (counted from 1) at which it launched.
    std::vector<int> launchSteps(int limit = 80) {
        std::vector<int> at;
        swing->setEnabled(true);
        for (int i = 1; i <= limit && swing->enabled(); ++i) {
            // The count is compared afresh around each step, so only a rise within that step is
            // recorded and shots from an earlier swing do not matter.
            const int before = swing->launched;
            world->runSteps(1);
            if (swing->launched > before) at.push_back(i);
        }
        return at;
    }

    // The world owns these objects; the fixture only points at them.
    PlayerDirection* pd = nullptr;
    sliceProj* swing = nullptr;
    smallShot* aim = nullptr;
};

TEST_F(Shooter, TheSwingLaunchesOnEveryTenthStepFromPrepTimeToAttackTimeOnTheEnemyAttackLayer) {
    // The timings are changed in a local copy and the move is pointed at it, so the loaded data
    // stays as it is. The window includes its last step: with AttackTime 40 the launch on step 40
    // still counts.
    Punch p = *swing->DataPunch;
    p.PrepTime = 5;
    p.AttackTime = 40;
    swing->DataPunch.ptr = &p;
    EXPECT_EQ(launchSteps(), (std::vector<int>{10, 20, 30, 40}));
    // Shots thrown down into the floor stop there at once; the others are still flying.
    EXPECT_GE(inFlight(swing->Projectile), 1);
    // The check above guarantees at least one active shot, so this loop cannot pass by finding
    // nothing to look at.
    for (auto& e : swing->Projectile)
        if (e->gameObject().activeSelf()) {
            EXPECT_EQ(e->gameObject().layer(), 12) << "hand layer 10 + 2";
            EXPECT_GT(e->velocity().magnitude(), 5) << "it flies off";
        }
}

TEST_F(Shooter, AClashEndsTheCutAndItsLaunchesButALaterFighterIsStillWoundedWithoutAThrow) {
    PlayerDirection* other = owner(kSword, 30);  // its sword is the weapon the blade meets
    // Both bystanders stand at 30, away from the shooter, because the contacts are handed to the
    // move by calling contactEnnemy rather than by real collisions.
    PlayerDirection* victim = foe(30);
    const Punch& p = *swing->DataPunch;
    swing->setEnabled(true);
    // One step past PrepTime, so that the blade is already cutting when the contact arrives.
    world->runSteps(p.PrepTime + 1);
    ASSERT_TRUE(other->arme);
    ASSERT_EQ(other->arme->gameObject().tag, knockabout::tags::Weapon);
    // A contact without a life, on a body tagged Weapon, is what counts as a clash. The step after
    // it lets the move act on the contact.
    swing->contactEnnemy(nullptr, *other->arme);
    world->runSteps(1);
    EXPECT_FALSE(swing->Slash) << "the cut is dead";
    EXPECT_LT(pd->rb->velocity().x, -20) << "the shooter bounces back";
    // The victim's speed is taken before the blow, so the check measures only what the blow adds.
    // Damage must still land in full while the push is gone.
    const eng::Vec2 before = victim->rb->velocity();
    swing->contactEnnemy(lifeOf(victim), *victim->rb);
    world->runSteps(1);
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - p.Damage);
    EXPECT_NEAR(victim->rb->velocity().x, before.x, 1) << "no throw once the cut is dead";
    auto ran = runOut(*world, swing, p.AttackTime + p.RecoveryTime);
    ASSERT_TRUE(ran);
    EXPECT_EQ(swing->launched, 0) << "the dead cut throws nothing";
}

TEST_F(Shooter, ContactsOutsideASwingAndWithNobodyCountForNothing) {
    PlayerDirection* victim = foe(30);
    // Before the first step and with a fighter-less body: neither may start a recovery or a blow.
    swing->setEnabled(true);
    // The move is enabled but has not taken a step, so even a contact with a real fighter comes
    // too early to count.
    swing->contactEnnemy(lifeOf(victim), *victim->rb);
    swing->contactEnnemy(nullptr, *victim->rb);
    auto ran = runOut(*world, swing, 200);
    ASSERT_TRUE(ran);
    // Ending exactly at AttackTime shows that no recovery was started, which is how the swing ends
    // when it touched nobody.
    EXPECT_EQ(*ran, swing->DataPunch->AttackTime) << "a miss";
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100);
}

TEST_F(Shooter, NoObjectIsMadePerShotAndShotsComeBackAfterTheirLifetime) {
    const size_t pool = swing->Projectile.size() + aim->Projectile.size();
    swing->setEnabled(true);
    aim->setEnabled(true);
    world->runSteps(1);
    // Taken after one step with both moves enabled, so both pools exist. This is the number that
    // must not change over all the rounds below.
    const size_t made = shotObjects();
    EXPECT_EQ(made, pool) << "the pools are built when the moves are first enabled";
    int shots = 0;
    for (int round = 0; round < 6; ++round) {
        const std::vector<int> at = launchSteps();
        shots += int(at.size());
        // Every shot has to be back before the next round starts, so that each round must launch
        // from the same objects again.
        world->runSteps(100);  // past the lifetime of every shot
        EXPECT_EQ(inFlight(swing->Projectile), 0) << "round " << round << ": every shot came back";
    }
    // At least two shots a round on average, so the unchanged object count is not simply the
    // result of few launches.
    EXPECT_GE(shots, 12);
    EXPECT_EQ(shotObjects(), made);
}

TEST_F(Shooter, AModelShotWithoutALifetimeIsGivenOneSoThatItsShotsComeBack) {
    eng::GameObject* bare = world->build(
        {{"name", "BareShot"},
         {"active", false},
         {"components",
          {{{"type", "Rigidbody2D"}, {"mass", 0.05}, {"gravityScale", 0}},
           {{"type", "CircleCollider2D"}, {"radius", 0.1}, {"isTrigger", true}},
           {{"type", "projectil"}}}}},
        "shot without a lifetime");
    // The model has to be replaced before the move is first enabled, because the pool is built at
    // that moment.
    aim->Projectile = {bare->getComponent<eng::Rigidbody2D>(), nullptr, nullptr};
    // Nothing up there can be hit, so only a lifetime can bring the shot back.
    pd->direction = {0, 1};  // into an empty sky
    aim->setEnabled(true);
    ASSERT_TRUE(runOut(*world, aim, 300));
    ASSERT_EQ(aim->launched, 1);
    // The lifetime is added to the model itself, not just to the shots made from it.
    EXPECT_TRUE(bare->getComponent<knockabout::DestroyInTime>());
    world->runSteps(200);
    EXPECT_EQ(inFlight(aim->Projectile), 0);
}

TEST_F(Shooter, TheShotsGoWithTheirShooter) {
    // The swing has to run first, since there are no pooled shots to lose until the pool is built.
    launchSteps();
    ASSERT_GT(shotObjects(), 0u);
    world->destroy(&pd->gameObject());
    world->runSteps(1);
    EXPECT_EQ(shotObjects(), 0u);
}

TEST_F(Shooter, AHandOnNoSidesBodyLayerShootsFromItsSidesAttackLayer) {
    aim->setEnabled(true);
    world->runSteps(1);
    // With the usual +2 this hand would shoot from layer 10. The fallback has to give 12 instead,
    // the same layer a hand on 10 shoots from.
    pd->main_1->gameObject().setLayer(8);  // +2 would be an enemy body's layer
    ASSERT_TRUE(runOut(*world, aim, 300));
    ASSERT_EQ(aim->launched, 1);
    for (auto& e : aim->Projectile)
        if (e->gameObject().activeSelf()) {
            EXPECT_EQ(e->gameObject().layer(), 12);
        }
}

TEST_F(Shooter, WithEveryShotInFlightNothingIsLaunched) {
    launchSteps();  // builds the pool
    // Activating every object leaves the pool with no free shot. The swing then has to skip its
    // launches rather than make a new object or take back a flying one.
    for (auto& e : swing->Projectile) {
        e->setPose({0, 200}, 0);  // high in an empty sky, where nothing sends them back
        e->gameObject().setActive(true);
    }
    EXPECT_TRUE(launchSteps().empty());
}

TEST_F(Shooter, AnAimedShotHitsTheFoeAlongTheAimAndComesBackAtOnce) {
    PlayerDirection* victim = foe(6);
    pd->direction = (victim->rb->position() - pd->rb->position()).normalized();
    aim->setEnabled(true);
    // The expected damage is read from the shot, not from the move's Punch, since the shot deals
    // its own.
    const float damage = aim->Projectile[0]->getComponent<projectil>()->Damage;
    // Stops on the very step of the launch, so the shot is still in flight when its count and push
    // direction are checked.
    for (int i = 0; i < 300 && aim->launched == 0; ++i) world->runSteps(1);
    ASSERT_EQ(aim->launched, 1);
    ASSERT_EQ(inFlight(aim->Projectile), 1);
    for (auto& e : aim->Projectile)
        if (e->gameObject().activeSelf()) {
            EXPECT_GT(e->getComponent<projectil>()->dir.x, 5) << "it pushes along its own flight";
        }
    ASSERT_TRUE(runOut(*world, aim, 300));
    world->runSteps(40);
    EXPECT_FLOAT_EQ(lifeOf(victim)->MaxHp, 100 - damage) << "the shot's own damage";
    EXPECT_EQ(inFlight(aim->Projectile), 0) << "back after its hit, well before its lifetime";
}

TEST_F(Shooter, AConvertedShooterShootsFromThePlayersSide) {
    PlayerDirection* ally = owner(kShooter, 10);
    knockabout::UnitLife* life = lifeOf(ally);
    // The shot layer follows the new side: 9 + 2 = 11, where an unconverted shooter gives 10 + 2 =
    // 12. The step lets the change take effect before the move starts.
    life->changeFaction(9);
    world->runSteps(1);
    auto* a = dynamic_cast<smallShot*>(move(ally, "Aim"));
    ally->direction = {1, 0};
    a->setEnabled(true);
    // The result is not checked here; the launch count below fails the test if the move never
    // fired.
    runOut(*world, a, 300);
    ASSERT_EQ(a->launched, 1);
    for (auto& e : a->Projectile)
        if (e->gameObject().activeSelf()) {
            EXPECT_EQ(e->gameObject().layer(), 11);
        }
}

// The aimed shot fires at AttackTime and ends at RecoveryTime, both counted from its start.
struct AimCase {
    const char* name;
    // Both are in steps and replace the times in the Punch.
    int attack, recovery;
    // endsAt is the step, counted from enabling, on which the move switches itself off; shots is
    // how many it has launched by then.
    int endsAt, shots;
    bool stunAt3;
};

class AimedShotTimeline : public Shooter, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimedShotTimeline, FiresAtAttackTimeEndsAtRecoveryTimeAndGivesTheHandBack) {
    const AimCase c = GetParam();
    Punch p = *aim->DataPunch;
    p.AttackTime = c.attack;
    p.RecoveryTime = c.recovery;
    p.PrepTime = 2;
    aim->DataPunch.ptr = &p;
    // Read before the move starts, because charging changes the drag and the end has to restore
    // this value.
    const float drag = pd->main_1->linearDrag;
    aim->setEnabled(true);
    std::optional<int> ran;
    if (c.stunAt3) {
        world->runSteps(3);
        EXPECT_FLOAT_EQ(pd->main_1->linearDrag, 4) << "a heavy hand while charging";
        lifeOf(pd)->StunActivate(2);
        // The limit of 1 demands that the stunned move ends on the very next step. runOut counts
        // only its own steps, so the 3 already taken are added: 3 + 1 = 4, the endsAt of that
        // case.
        ran = runOut(*world, aim, 1);
        ASSERT_TRUE(ran);
        ran = *ran + 3;
    } else {
        ran = runOut(*world, aim, 200);
        ASSERT_TRUE(ran);
    }
    // From here on the checks are the same for every case: however the move ended, the hand, its
    // drag and limits, the sight and the charge effect must be back in place.
    EXPECT_EQ(*ran, c.endsAt);
    EXPECT_EQ(aim->launched, c.shots);
    EXPECT_FLOAT_EQ(pd->main_1->linearDrag, drag) << "the hand's own drag is back";
    EXPECT_FALSE(pd->Combat);
    EXPECT_TRUE(pd->controlBras);
    EXPECT_TRUE(pd->controlArme) << "the shooter's sword hand stays as it was";
    EXPECT_TRUE(pd->mainH_1->useLimits());
    EXPECT_FALSE(aim->target->activeSelf()) << "the sight is put away";
    EXPECT_FALSE(aim->PrepShot->gameObject().activeSelf());
    // The step counter must be back at 0, so the next use starts its timing from the beginning.
    EXPECT_EQ(aim->time, 0);
}

// The second case needs the shot to be fired before the end is handled, as both fall on step 20.
// In the third, recovery at 12 comes before attack at 20, so the move ends without a shot.
INSTANTIATE_TEST_SUITE_P(Shots, AimedShotTimeline,
                         ::testing::Values(AimCase{"HoldsAfterTheShot", 20, 35, 35, 1, false},
                                           AimCase{"FiresAndEndsInOneStep", 20, 20, 20, 1, false},
                                           AimCase{"EndsBeforeFiring", 20, 12, 12, 0, false},
                                           AimCase{"StunnedWhileCharging", 20, 35, 4, 0, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Shooter, TheBrainShootsAFoeFromAfar) {
    PlayerDirection* s = place(kShooter, -30);  // away from the fixture's own shooter
    PlayerDirection* victim = foe(-21);
    world->runSteps(1);
    auto* a = dynamic_cast<smallShot*>(move(s, "Aim"));
    bool aimed = false;
    // Nothing enables the move here; the shooter has to choose it by itself. The run lasts at most
    // 1000 steps and stops early once the foe is down to 40.
    for (int i = 0; i < 50 * 20 && lifeOf(victim)->MaxHp > 40; ++i) {
        world->runSteps(1);
        // The move is enabled only while it runs, so it has to be looked at on every step; by the
        // end of the loop it may be off again.
        aimed = aimed || a->enabled();
    }
    EXPECT_TRUE(aimed);
    EXPECT_LT(lifeOf(victim)->MaxHp, 100);
}

// The sound switch: with effects on every move is heard, with them off none is, its own impact
// clips included.
struct SoundCase {
    // The template to place, the name of the child that carries the move, and whether sound
    // effects are on.
    const char* templ;
    const char* child;
    bool on;
};

class MoveSounds : public EnemyAttack, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(MoveSounds, PlayOnlyWhileSoundEffectsAreOn) {
    const SoundCase c = GetParam();
    auto device = std::make_unique<eng::NullAudioDevice>();
    // The reference is taken before ownership passes to the audio module, so the test can still
    // read the recorded plays afterwards.
    eng::NullAudioDevice& dev = *device;
    eng::audio::setDevice(std::move(device));
    eng::GameObject* sound = world->build({{"name", "Sound"}, {"components", {{{"type", "AudioSource"}}}}}, "sound");
    // The switch is stored as the priority of the AudioSource on the object named Sound: 128 means
    // effects on, 127 means off. It is set before the fighters are placed.
    sound->getComponent<eng::AudioSource>()->priority = c.on ? 128 : 127;
    PlayerDirection* pd = owner(c.templ);
    PlayerDirection* victim = foe(30);
    StepAttack* a = move(pd, c.child);
    pd->direction = {1, 0.1f};
    a->setEnabled(true);
    // The move must be past PrepTime, because a contact before its active part does not count as a
    // blow and would leave the impact clips untested.
    world->runSteps(a->DataPunch->PrepTime + 1);
    a->contactEnnemy(lifeOf(victim), *victim->rb);  // a blow, for the impact clips
    ASSERT_TRUE(runOut(*world, a, 300));
    if (c.on) {
        EXPECT_FALSE(dev.plays.empty());
    } else {
        EXPECT_TRUE(dev.plays.empty()) << dev.plays.size() << " sounds";
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, MoveSounds,
                         ::testing::Values(SoundCase{kShooter, "Swing", true}, SoundCase{kShooter, "Swing", false},
                                           SoundCase{kShooter, "Aim", true}, SoundCase{kShooter, "Aim", false},
                                           SoundCase{"template/enemy/inflater", "Punch", true},
                                           SoundCase{"template/enemy/inflater", "Punch", false}),
                         [](const auto& i) { return std::string(i.param.child) + (i.param.on ? "On" : "Off"); });

}  // namespace
}  // namespace enemy_test
