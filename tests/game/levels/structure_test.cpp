// The level's structure in the shipped game scene: the doors, the spawners, the enemy zones and the
// boss rooms.
#include "engine/audio/device.h"
#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "engine/render/shapes.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/animator.h"
#include "game/enemies/ennemy_manag.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "game/levels/level_doors.h"
#include "game/levels/zones.h"
#include "tests/fixtures/game_test.h"

namespace levels_test {
namespace {

using knockabout::BossRoom;
using knockabout::enemyGenerator;
using knockabout::GameManage;
using knockabout::NextLevelDoor;

// Tests call play first, which fills gm and door; the other helpers use both without a check. The
// pointers belong to the world that play loaded, so a test that replaces the world has to call
// play again.
class LevelStructure : public testing_support::GameTest {
protected:
    // Drops the audio device before the world's own teardown, so one installed by a test does not
    // carry over into the next.
    void TearDown() override {
        eng::audio::setDevice(nullptr);
        GameTest::TearDown();
    }
    // Sets the level before the scene loads, then steps until the enemies are counted, for at most
    // 100 steps. The door is looked up last because it arrives with the level's objects. The
    // ASSERT macros need a function returning void, which is why the door is stored in a member.
    void play(int level) {
        knockabout::GenLevel::levelOverride(*world) = level;
        world->loadScene("scene/game");
        gm = GameManage::instance(*world);
        for (int i = 0; i < 100 && !gm->COUNT_ENEMY_READY; ++i) world->runSteps(1);
        door = world->findObjectOfType<NextLevelDoor>();
        ASSERT_TRUE(door);
    }
    void killEnemies() {
        for (int i = 0; i < 100 && !gm->ennemy.empty(); ++i) {
            // Walks a copy, because a death can change the registry while the loop runs. The blow
            // is repeated after each step until the registry is empty, so enemies that join in
            // between are hit too.
            for (auto& e : std::vector(gm->ennemy))
                if (e && e->Char) e->Char->ApplyDamage(10000);
            world->runSteps(1);
        }
    }
    /// Steps until the exit door's doorway is on; the game time then, or -1.
    float openedAt(float until) {
        // until is a point in game time, not a duration. The door is tested before each step, so
        // one already open returns the present time; -1 fails the lower bounds the callers check.
        while (world->time.time < until) {
            if (door->bc->enabled()) return world->time.time;
            world->runSteps(1);
        }
        return -1;
    }
    /// Game seconds (a stunned player slows the game's time, and the enemies strike).
    void runGame(float seconds) {
        const float until = world->time.time + seconds;
        while (world->time.time < until) world->runSteps(1);
    }
    GameManage* gm = nullptr;
    NextLevelDoor* door = nullptr;
};

TEST_F(LevelStructure, TheExitDoorCountsTheEnemiesAndOpensASecondAfterTheLastDiesButNeverBeforeThreeSeconds) {
    play(0);
    // The count is compared after a couple of steps, with no enemy struck yet, so text and
    // registry describe the same moment.
    world->runSteps(2);
    EXPECT_EQ(door->textEnemies->text, std::to_string(gm->ennemy.size()));
    EXPECT_TRUE(door->textEnemies->enabled());
    EXPECT_EQ(door->iconPorte[0]->color, (eng::Color{1, 0, 0, 1}));
    killEnemies();
    world->runSteps(1);
    EXPECT_FALSE(door->textEnemies->enabled()) << "no count at 0";
    EXPECT_EQ(door->iconPorte[1]->color, (eng::Color{1, 1, 1, 1}));
    // The door comes with the level's objects, in the level's first tenths of a second; it may open
    // 2 s later, and does 1 s after that.
    const float at = openedAt(6);
    // The enemies die almost at once, so the door's earliest opening decides the time here: its
    // arrival, plus 2 s, plus 1 s.
    EXPECT_GE(at, 3.0f);
    EXPECT_LT(at, 3.25f);
    EXPECT_EQ(door->anim->playingTrigger(), NextLevelDoor::openTrigger);
}

TEST_F(LevelStructure, TheExitDoorOpensOneSecondAfterALateLastDeath) {
    play(0);
    // Four seconds is past the earliest opening, which leaves the one-second delay after the last
    // death as the sole wait.
    world->runSeconds(4);
    killEnemies();
    const float died = world->time.time;
    EXPECT_NEAR(openedAt(died + 2), died + 1, 0.05f);
}

TEST_F(LevelStructure, ThePlayersBodyWalkingInFreezesOnePartAndClosesTheDoorOnce) {
    eng::NullAudioDevice* dev = nullptr;
    {
        // Ownership passes to the audio module, and dev stays usable until TearDown replaces the
        // device. It is installed before play so that the level's sounds are recorded from the
        // start.
        auto d = std::make_unique<eng::NullAudioDevice>();
        dev = d.get();
        eng::audio::setDevice(std::move(d));
    }
    play(0);
    killEnemies();
    ASSERT_GT(openedAt(8), 0);
    // The doorway comes over the standing player: every body part in it arrives in the same step.
    eng::GameObject* player = world->find("Player");
    // Moving the door onto the chest brings several body parts into the doorway together, the case
    // in which closing could run more than once.
    door->transform().setPosition(world->find("Player/Chest")->transform.position());
    world->runSteps(3);
    ASSERT_TRUE(door->closed());
    EXPECT_EQ(door->player.get(), player);
    int frozen = 0;
    // Adds one for each body part with all its motion frozen; parts without a body are passed
    // over.
    for (eng::GameObject* part : player->transform.children())
        if (auto* rb = part->getComponent<eng::Rigidbody2D>()) frozen += rb->constraints() == eng::FreezeAll;
    EXPECT_EQ(frozen, 1);
    EXPECT_FALSE(door->bc->enabled());
    EXPECT_EQ(door->anim->playingTrigger(), NextLevelDoor::closeTrigger);
    int closes = 0;
    for (const auto& p : dev->plays) closes += p.clip == door->CloseDoor->id();
    EXPECT_EQ(closes, 1) << "one close sound";
}

TEST_F(LevelStructure, TheEntranceDoorShowsSectionAndLevel) {
    // Both numbers count from 1: index 23 gives 23 / 10 + 1 = 3 and 23 % 10 + 1 = 4, while 89 ends
    // its section with 10 rather than 0.
    for (auto [level, text] : {std::pair{0, "1 - 1"}, {23, "3 - 4"}, {89, "9 - 10"}})
        EXPECT_EQ(knockabout::startDoor::label(level, 10), text);
    play(23);
    world->runSteps(2);
    EXPECT_EQ(world->findObjectOfType<knockabout::startDoor>()->NumNiveau->text, "3 - 4");
}

// The tier is (level + 1) / 10 rounded down, so it rises on a section's last level: 18 gives 1, 19
// gives 2. This differs from the section number, which rises one level later.
TEST(BossTier, TheTierOfALevelAndItsList) {
    for (auto [level, tier] : {std::pair{0, 0}, {8, 0}, {9, 1}, {18, 1}, {19, 2}, {29, 3}, {38, 3}, {39, 4}, {89, 9}})
        EXPECT_EQ(BossRoom::tier(level, 10), tier) << "level index " << level;
}

TEST_F(LevelStructure, TheTenthLevelsOfTheFirstThreeSectionsHaveABossAndTheFourthNone) {
    for (int level : {9, 19, 29}) {
        SCOPED_TRACE(level);
        // A new world for each level, so the boss found belongs to this level and not to the one
        // before; play then points gm and door into it.
        world = testing_support::gameWorld();
        play(level);
        auto* room = world->findObjectOfType<BossRoom>();
        ASSERT_TRUE(room);
        const int t = BossRoom::tier(level, 10);
        ASSERT_TRUE(room->boss()) << "tier " << t;
        const auto* brain = room->boss()->getComponentInChildren<knockabout::ennemyManag>();
        ASSERT_TRUE(brain);
        // Tiers 1, 2 and 3 come from levels 9, 19 and 29, and tier 1 shares the first list with
        // tier 0.
        EXPECT_EQ(room->listFor(t), t <= 1 ? room->BossList1.ptr : t == 2 ? room->BossList2.ptr : room->BossList3.ptr);
        bool listed = false;
        // The boss is matched by the name in each listed template, since any entry of the list may
        // have been drawn.
        for (const auto& b : room->listFor(t)->PowerUp)
            listed |= world->assets().json(b.address).value("name", "") == room->boss()->name;
        EXPECT_TRUE(listed) << room->boss()->name << " comes from the tier's list";
    }
    // Asks the room of level 29, still loaded, about tier 4; no level of that tier is played.
    EXPECT_EQ(world->findObjectOfType<BossRoom>()->listFor(4), nullptr);
}

// The rotation given to instantiate serves as the number of enemies. The counter starts one higher
// and drops at each tick, so a tilt of 3 spawns at 3, 6 and 9 s and the spawner goes at 12 s.
TEST_F(LevelStructure, ASpawnerMakesItsTiltInEnemiesEveryThreeSecondsWhileTheCameraIsNear) {
    play(0);
    const eng::Vec2 at = world->find("Player/Chest")->transform.position() + eng::Vec2{6, 0};
    auto* three = world->instantiate("template/level/spawner", at, 3)->getComponent<enemyGenerator>();
    auto* none = world->instantiate("template/level/spawner", at, 0)->getComponent<enemyGenerator>();
    auto* far = world->instantiate("template/level/spawner", at + eng::Vec2{60, 0}, 3)->getComponent<enemyGenerator>();
    // These references turn false once the spawner is destroyed, where the raw pointers could no
    // longer be read.
    eng::Ref<enemyGenerator> threeRef = three, noneRef = none;
    const auto before = gm->ennemy.size();
    // The extra 0.05 s puts each check just after a tick rather than on it.
    runGame(3.05f);
    EXPECT_FALSE(noneRef) << "a tilt of 0 makes none and goes at its first tick";
    EXPECT_EQ(three->spawned(), 1);
    runGame(6);
    EXPECT_EQ(three->spawned(), 3);
    EXPECT_GE(gm->ennemy.size(), before + 3) << "spawned enemies join the registry";
    EXPECT_EQ(far->numInstance, 4) << "60 units away nothing counts down";
    EXPECT_EQ(far->spawned(), 0);
    runGame(3);
    EXPECT_FALSE(threeRef) << "gone at the tick after its last enemy";
}

TEST_F(LevelStructure, ALevelClearedBetweenTwoSpawnsStaysClearedAndTheSpawnerMakesNoMore) {
    play(0);
    knockabout::UnitLife* life = world->find("Player")->getComponent<knockabout::PlayerDirection>()->Char.get();
    const eng::Vec2 at = world->find("Player/Chest")->transform.position() + eng::Vec2{6, 0};
    auto* s = world->instantiate("template/level/spawner", at, 20)->getComponent<enemyGenerator>();
    // The player beats each enemy as it comes, faster than the spawner's three seconds.
    for (int i = 0; i < 50 * 12 && !gm->cleared; ++i) {
        for (auto& e : std::vector(gm->ennemy))
            if (e && e->Char) e->Char->ApplyDamage(10000);
        world->runSteps(1);
    }
    ASSERT_TRUE(gm->cleared) << "thirty frames without an enemy clear the level";
    // With the counter above 1 a further tick would still spawn, so the unchanged total below
    // shows that clearing the level stopped it.
    ASSERT_GT(s->numInstance, 1) << "with spawns still to come";
    const int made = s->spawned();
    const float hp = life->MaxHp;
    // Twenty seconds would hold six more ticks of three seconds.
    runGame(20);
    EXPECT_EQ(s->spawned(), made) << "the end screen is not followed by more enemies";
    EXPECT_TRUE(gm->ennemy.empty());
    EXPECT_EQ(life->MaxHp, hp);
    EXPECT_TRUE(world->find("Canvas/LevelCleared")->activeInHierarchy());
    life->ApplyDamage(10);  // lava, or a blow still on its way
    EXPECT_EQ(life->MaxHp, hp) << "the player without controls is out of harm's way";
}

TEST_F(LevelStructure, ASpawnerKeepsTheIndexesItFoundAndSkipsWhatItCannotMake) {
    play(0);
    const eng::Vec2 at = world->find("Player/Chest")->transform.position() + eng::Vec2{6, 0};
    auto* s = world->instantiate("template/level/spawner", at, 5)->getComponent<enemyGenerator>();
    // The spawner gathers its indexes at 0.5 s, so this waits just past that and stays well before
    // the first spawn.
    runGame(0.6f);
    ASSERT_FALSE(s->enemyIndexes.empty());
    for (int i : s->enemyIndexes) EXPECT_LE(i, 1) << "level index 0 holds the first two kinds";
    // Every brain found dies and is gone before the first spawn: the indexes are still good. The
    // manager is off, so the empty level does not end (which stops its spawners).
    gm->setEnabled(false);
    for (auto& e : std::vector(gm->ennemy)) world->destroy(&e->gameObject());
    world->runSteps(1);
    s->enemyIndexes.push_back(99);  // a brain of a kind the spawner has no template for
    // Goes from 0.6 to 12.6 s, over the ticks at 3, 6, 9 and 12 s. The counter drops from 6 to 2
    // whether or not a tick makes an enemy; one that draws 99 makes none, so the number spawned is
    // given as a range.
    for (int i = 0; i < 4; ++i) runGame(3);
    EXPECT_EQ(s->numInstance, 2);
    EXPECT_LE(s->spawned(), 4);
    EXPECT_GE(s->spawned(), 1);
    for (auto* b : world->findObjectsOfType<knockabout::ennemyManag>()) EXPECT_LE(b->index, 1);

    // No brain at all at 0.5 s: the count still drops, nothing comes.
    s->enemyIndexes.clear();
    const int made = s->spawned();
    // One more tick, at 15 s, brings the counter to 1. The spawner is still there to be read, as
    // it goes at the tick after.
    runGame(3);
    EXPECT_EQ(s->numInstance, 1);
    EXPECT_EQ(s->spawned(), made);
}

TEST_F(LevelStructure, AZonesEnemiesWaitUntilThePlayerCrossesItsWakeLine) {
    play(22);
    auto* zone = world->findObjectOfType<knockabout::ZoneCont>();
    ASSERT_TRUE(zone) << "level index 22 places an enemy zone";
    ASSERT_FALSE(zone->ZoneCreated.empty());
    // The zone has already created its enemies, switched off, so waking is a matter of activating
    // them.
    for (auto& e : zone->ZoneCreated) EXPECT_FALSE(e->activeSelf());
    eng::GameObject* wake = zone->gameObject().find("Wake");
    ASSERT_TRUE(wake);
    // Moves the trigger to the player instead of walking the player to it; the steps that follow
    // let the contact be noticed.
    wake->transform.setPosition(world->find("Player/Chest")->transform.position() - eng::Vec2{0, 3});
    world->runSteps(3);
    for (auto& e : zone->ZoneCreated) EXPECT_TRUE(e->activeSelf());
    EXPECT_EQ(zone->gameObject().find("Wake"), nullptr) << "the wake trigger goes once it fired";
}

}  // namespace
}  // namespace levels_test
