/*
 * Runs the level manager through a level in a small JSON scene: counting frames without enemies,
 * showing the end screen, storing progress and reloading. levelScene builds the scene, startLevel
 * loads it and returns the manager, and frames moves the game on by 0.01 s at a time. The
 * registries are filled by hand, or by the fighters themselves when the scene is built with lives.
 * A level counts as cleared once the manager has disabled itself, and several tests run frames
 * until then before looking at what follows.
 */
#include <string>
#include <vector>

#include "engine/physics/bodies.h"
#include "game/combat/combat_control.h"
#include "game/core/settings_keys.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "game/view/fade.h"
#include "game/view/music.h"
#include "tests/game/core/core_fixture.h"

using knockabout::GameInstance;
using knockabout::GameManage;
using knockabout::PlayerDirection;

namespace core_test {
namespace {

// A level as the loader leaves it: the persistent state, the player with a head body, one enemy
// body (its brain and life are not needed to fill the registries), the manager and its interface.
eng::Json levelScene(bool edit, bool enemiesReady, bool withLives) {
    auto j = eng::Json::parse(R"([
      {"name": "GameInstance", "components": [{"type": "GameInstance"}]},
      {"name": "Player", "components": [{"type": "PlayerDirection", "enabled": false, "joueur": true, "tete": "Player/Head"}],
       "children": [{"name": "Head", "position": [0, 5], "components": [
           {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]}]},
      {"name": "Enemy", "components": [{"type": "PlayerDirection", "enabled": false}]},
      {"name": "NextButton", "active": false},
      {"name": "Stick"},
      {"name": "Buttons"},
      {"name": "GameManage", "components": [{"type": "GameManage", "player": "Player", "nextLevelBtn": "NextButton",
                                             "playerUI": ["Stick", "Buttons"]}]}
    ])");
    // The indices follow the order of the array above: 1 is the player, 2 the enemy, 6 the
    // manager. An object inserted before the manager would shift them and send these settings to
    // the wrong entry.
    j[6]["components"][0]["edit"] = edit;
    j[6]["components"][0]["COUNT_ENEMY_READY"] = enemiesReady;
    if (withLives) {
        // Fighters that register themselves and leave the registries when they die.
        j[1]["components"][0]["enabled"] = true;
        // MaxHp is 100 for both, which the damage cases below count from. The enemy's
        // PlayerDirection stays disabled; its UnitLife alone is enough to get it into the
        // registry.
        j[1]["components"].push_back({{"type", "UnitLife"}, {"playDir", "Player"}, {"MaxHp", 100}, {"Joueur", true}, {"Ally", true}});
        j[2]["components"].push_back({{"type", "UnitLife"}, {"playDir", "Enemy"}, {"MaxHp", 100}});
    }
    return j;
}

class GameManageTest : public CoreWorld {
protected:
    GameManage* startLevel(bool edit = false, bool enemiesReady = false, bool withLives = false) {
        loadScene("scene/level", levelScene(edit, enemiesReady, withLives));
        return GameManage::instance(*world);
    }
    PlayerDirection* body(const char* name) { return world->find(name)->getComponent<PlayerDirection>(); }
    /// Frames of half a physics step: the count must follow frames, not steps.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(0.01f);
    }
    bool cleared(GameManage* gm) { return !gm->enabled(); }
};

TEST_F(GameManageTest, TheLevelEndsAfterMoreThanThirtyEmptyFramesOnceAllEnemiesArePresent) {
    struct Case {
        const char* name;
        bool readyAtLoad;
        int framesBeforeReady;
        int lastFrameStillOpen;
    };
    // The count must exceed 30. Ready at once, frames 1 to 30 leave the level open and the 31st
    // ends it. After a wait, the 100 frames leave a count of one, so 29 more reach 30 and the next
    // one ends it.
    const std::vector<Case> cases = {
        {"ready from the first frame", true, 0, 30},
        // The frames spent waiting count as one, as the last frame before the enemies were all placed.
        {"ready after a wait with no enemy", false, 100, 29},
    };
    for (const auto& c : cases) {
        GameManage* gm = startLevel(false, c.readyAtLoad);
        frames(c.framesBeforeReady);
        ASSERT_FALSE(cleared(gm)) << c.name << ": an empty registry before all enemies are placed never ends the level";
        gm->COUNT_ENEMY_READY = true;
        frames(c.lastFrameStillOpen);
        EXPECT_FALSE(cleared(gm)) << c.name;
        frames(1);
        EXPECT_TRUE(cleared(gm)) << c.name;
    }
}

TEST_F(GameManageTest, AnEnemyAppearingDuringTheCountStartsItAgain) {
    GameManage* gm = startLevel(false, true);
    frames(25);
    gm->ennemy.push_back(body("Enemy"));
    frames(1);
    // The enemy wipes out the 25 frames already counted, so the full 30 open frames and the
    // closing 31st are needed again.
    EXPECT_EQ(gm->noEnemyTime, 0);
    gm->ennemy.clear();
    frames(30);
    EXPECT_FALSE(cleared(gm));
    frames(1);
    EXPECT_TRUE(cleared(gm));
}

TEST_F(GameManageTest, ADestroyedEnemyDoesNotKeepTheLevelOpen) {
    GameManage* gm = startLevel(false, true);
    gm->ennemy.push_back(body("Enemy"));
    frames(40);
    EXPECT_FALSE(cleared(gm));
    // The list is not touched here: its entry becomes an empty reference, which the manager must
    // not take for a living enemy. The 40 frames before showed that a living one holds the level
    // open.
    world->destroy(world->find("Enemy"));
    frames(32);
    EXPECT_TRUE(cleared(gm));
}

TEST_F(GameManageTest, InEditorModeTheLevelNeverEndsAndThePlayerIsHidden) {
    GameManage* gm = startLevel(true, true);
    gm->ally.push_back(body("Player"));
    frames(200);
    EXPECT_TRUE(world->state<knockabout::PlayState>().editor);
    EXPECT_FALSE(cleared(gm));
    // Reached through the registry, since world->find passes over inactive objects.
    eng::GameObject* player = &gm->ally[0]->gameObject();
    EXPECT_FALSE(player->activeSelf());

    gm->edit = false;
    frames(1);
    EXPECT_FALSE(world->state<knockabout::PlayState>().editor);
    EXPECT_TRUE(player->activeSelf());
    frames(31);
    EXPECT_TRUE(cleared(gm));
}

TEST_F(GameManageTest, TheEndScreenShowsATenthOfASecondAfterTheEnd) {
    world->state<knockabout::PlayState>().endLevel = true;
    GameManage* gm = startLevel(false, true);
    while (!cleared(gm)) frames(1);
    EXPECT_FALSE(world->state<knockabout::PlayState>().endLevel);
    // An inactive object is not found, so find serves here as a test of visibility: the button
    // starts hidden, and the stick and buttons are gone once it shows.
    EXPECT_FALSE(world->find("NextButton"));
    world->runSeconds(0.08f);
    EXPECT_FALSE(world->find("NextButton"));
    // 0.08 + 0.04 = 0.12 s, so the two checks lie on either side of the 0.1 s delay.
    world->runSeconds(0.04f);
    EXPECT_TRUE(world->find("NextButton"));
    EXPECT_FALSE(world->find("Stick"));
    EXPECT_FALSE(world->find("Buttons"));
}

TEST_F(GameManageTest, ThePlayerHangsStillUntilTheLevelIsBuilt) {
    world->time.timeScale = 0;         // left paused by the previous level's ad,
    world->time.fixedDeltaTime = 0.01f;  // or slowed by a stun the level's end cut short
    GameManage* gm = startLevel();
    EXPECT_FLOAT_EQ(world->time.timeScale, 1);
    EXPECT_FLOAT_EQ(world->time.fixedDeltaTime, 0.02f);
    auto* head = body("Player")->tete.get();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->constraints(), eng::FreezeAll);
    // 25 steps are 0.5 s at the restored 0.02 s. Frozen, the head stays at its starting height of
    // 5; released, the same 25 steps take it below 4.5.
    world->runSteps(25);
    EXPECT_NEAR(head->position().y, 5, 1e-4);

    gm->LevelFullyLoaded();
    EXPECT_EQ(head->constraints(), eng::FreezeNone);
    world->runSteps(25);
    EXPECT_LT(head->position().y, 4.5f);
}

TEST_F(GameManageTest, TheLevelNumberCountsFromOne) {
    // Stored before the scene loads, since the level is taken from the store. The stored index
    // counts from 0, so 23 becomes level 24.
    knockabout::settings::store().setInt(knockabout::keys::level, 23);
    GameManage* gm = startLevel();
    frames(1);
    EXPECT_EQ(gm->level, 24);
}

TEST_F(GameManageTest, NextLevelStoresTheNextIndexAndReloadsTheScene) {
    struct Case {
        int playing;
        int nextInMemory;
        int storedBest;
    };
    // From 4 both the memory and the disk move on to 5. From 89 the memory wraps to 0 while the
    // disk keeps 89, so the stored progress does not fall back.
    for (const Case& c : std::vector<Case>{{4, 5, 5}, {89, 0, 89}}) {
        knockabout::settings::useFile(settingsFile);
        knockabout::settings::store().setInt(knockabout::keys::level, c.playing);
        // A fresh world per case, so that the GameInstance kept from the case before does not
        // bring its Level along.
        world = testing_support::emptyWorld();
        GameManage* gm = startLevel(false, true);
        ASSERT_EQ(GameInstance::instance(*world)->Level, c.playing);
        while (!cleared(gm)) frames(1);
        world->runSeconds(0.2f);
        world->time.timeScale = 0;

        gm->call("NextLevelBtn");
        EXPECT_FLOAT_EQ(world->time.timeScale, 1);
        EXPECT_FALSE(world->find("NextButton"));
        EXPECT_EQ(GameInstance::instance(*world)->Level, c.nextInMemory) << "playing " << c.playing;
        EXPECT_EQ(onDisk().getInt(knockabout::keys::level, -1), c.storedBest) << "playing " << c.playing;

        // A Ref turns empty when its object is destroyed, so it can be asked after the reload,
        // where the raw pointer would dangle. The checks at 0.48 and 0.54 s enclose the half
        // second.
        eng::Ref<GameManage> old = gm;
        world->runSeconds(0.48f);
        EXPECT_TRUE(old) << "the scene is reloaded half a second later";
        world->runSeconds(0.06f);
        EXPECT_FALSE(old);
        ASSERT_NE(GameManage::instance(*world), nullptr);
        EXPECT_TRUE(GameManage::instance(*world)->enabled());
        EXPECT_EQ(world->sceneName(), "scene/level");
        EXPECT_EQ(world->findObjectsOfType<GameInstance>(true).size(), 1u);
    }
}

TEST_F(GameManageTest, TheLastEnemyDeathEndsTheLevel) {
    GameManage* gm = startLevel(false, true, true);
    frames(1);
    ASSERT_EQ(gm->ally.size(), 1u);
    ASSERT_EQ(gm->ennemy.size(), 1u);
    frames(100);
    EXPECT_FALSE(cleared(gm));
    world->find("Enemy")->getComponent<knockabout::UnitLife>()->ApplyDamage(1000);
    // The death raises the flag at once, but the manager still counts its 31 empty frames before
    // it closes the level, and the flag is down by then.
    EXPECT_TRUE(world->state<knockabout::PlayState>().endLevel);
    frames(30);
    EXPECT_FALSE(cleared(gm));
    frames(1);
    EXPECT_TRUE(cleared(gm));
    EXPECT_FALSE(world->state<knockabout::PlayState>().endLevel);
}

TEST_F(GameManageTest, NextLevelCarriesALivingPlayersLifeAndADeadPlayersDeathValues) {
    struct Case {
        float damage;
        float life;
    };
    // 100 - 30 = 70 is carried over. 500 kills, leaving -400, which must not be stored: the 50 and
    // the zero energy written by the death have to survive NextLevelBtn.
    for (const Case& c : std::vector<Case>{{30, 70}, {500, 50}}) {
        world = testing_support::emptyWorld();
        GameManage* gm = startLevel(false, true, true);
        frames(2);
        GameInstance::instance(*world)->vie = 80;
        GameInstance::instance(*world)->energy = 0.7f;
        auto* life = world->find("Player")->getComponent<knockabout::UnitLife>();
        life->ApplyDamage(c.damage);
        if (life->MaxHp <= 0) {
            EXPECT_FLOAT_EQ(GameInstance::instance(*world)->vie, 50) << "the death stores its own values";
            EXPECT_FLOAT_EQ(onDisk().getFloat(knockabout::keys::life, -1), 50);
            EXPECT_FLOAT_EQ(onDisk().getFloat(knockabout::keys::energy, -1), 0);
        }
        gm->NextLevelBtn();
        EXPECT_FLOAT_EQ(GameInstance::instance(*world)->vie, c.life) << "damage " << c.damage;
        EXPECT_FLOAT_EQ(onDisk().getFloat(knockabout::keys::life, -1), c.life) << "damage " << c.damage;
        if (c.life == 50) {
            EXPECT_FLOAT_EQ(onDisk().getFloat(knockabout::keys::energy, -1), 0);
        }
    }
}

TEST_F(GameManageTest, TheManagerDrivesTheFadeTheControllerAndTheMusic) {
    auto scene = levelScene(false, true, true);
    scene.push_back(eng::Json::parse(R"({"name": "Controls", "components": [{"type": "combatControl", "StaminaBar": "StaminaBar"}]})"));
    scene.push_back(eng::Json::parse(R"({"name": "StaminaBar"})"));
    scene.push_back(eng::Json::parse(R"({"name": "BlackScreen", "components": [{"type": "sceneBlackScreen", "enabled": false}]})"));
    scene.push_back(eng::Json::parse(R"({"name": "Music", "components": [{"type": "InGameSoundManag", "FollowCam": true}]})"));
    scene[6]["components"][0]["cc"] = "Controls";
    scene[6]["components"][0]["blackScreen"] = "BlackScreen";
    loadScene("scene/level", scene);
    GameManage* gm = GameManage::instance(*world);
    auto* fade = world->find("BlackScreen")->getComponent<knockabout::sceneBlackScreen>();
    EXPECT_FALSE(fade->enabled());
    gm->LevelFullyLoaded();
    EXPECT_TRUE(fade->enabled());
    world->runSeconds(2.9f);
    EXPECT_TRUE(world->find("BlackScreen"));
    world->runSeconds(0.2f);
    EXPECT_FALSE(world->find("BlackScreen")) << "removed 3 s after the level opened";

    world->find("Enemy")->getComponent<knockabout::UnitLife>()->ApplyDamage(1000);
    while (!cleared(gm)) frames(1);
    world->runSeconds(0.12f);
    auto* cc = world->find("Controls")->getComponent<knockabout::combatControl>();
    EXPECT_FALSE(cc->enabled());
    EXPECT_FALSE(world->find("StaminaBar"));

    // Set while the controller is already disabled: NextLevelBtn has to read its slots, selection
    // and stamina all the same.
    cc->AbilitiesNum = {3, 9};
    cc->SelectedIcon = 1;
    cc->stam = 0.35f;
    gm->NextLevelBtn();
    GameInstance* gi = GameInstance::instance(*world);
    EXPECT_EQ(gi->arme1, 3);
    EXPECT_EQ(gi->arme2, 9);
    EXPECT_EQ(gi->selectWeapon, 1);
    EXPECT_FLOAT_EQ(gi->energy, 0.35f);
    auto disk = onDisk();
    EXPECT_EQ(disk.getInt(knockabout::keys::slot2, -1), 9);
    EXPECT_FLOAT_EQ(disk.getFloat(knockabout::keys::energy, -1), 0.35f);

    auto* music = knockabout::InGameSoundManag::instanceMusic(*world);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->FollowCam);
    // The flag drops and rises again within the 0.8 s of the loop, so letGo remembers the drop,
    // which a check after the loop would miss. The same music object is read throughout, across
    // the reload.
    bool letGo = false;
    for (int i = 0; i < 80; ++i) {  // frames of 0.01 s: the leave comes at 0.5 s
        frames(1);
        letGo = letGo || !music->FollowCam;
    }
    EXPECT_TRUE(letGo) << "the music stops following the camera of the level it leaves";
    EXPECT_TRUE(music->FollowCam) << "and follows the next level's camera once its controller starts";
}

}  // namespace
}  // namespace core_test
