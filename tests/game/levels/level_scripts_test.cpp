// The end of the game and the small level scripts, in the shipped last level and in small scenes.
#include "engine/audio/device.h"
#include "engine/audio/source.h"
#include "engine/core/world.h"
#include "game/combat/combat_control.h"
#include "game/core/settings_keys.h"
#include "game/enemies/ennemy_manag.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "game/levels/level_doors.h"
#include "game/levels/level_scripts.h"
#include "game/levels/zones.h"
#include "game/shell/scripted_player.h"
#include "game/view/cam.h"
#include "tests/fixtures/game_test.h"

namespace levels_test {
namespace {

using eng::Json;
using knockabout::Enlight;
using knockabout::GameManage;

class LevelScripts : public testing_support::GameTest {
protected:
    void TearDown() override {
        eng::audio::setDevice(nullptr);
        GameTest::TearDown();
    }
    eng::NullAudioDevice& listen() {
        auto d = std::make_unique<eng::NullAudioDevice>();
        eng::NullAudioDevice& ref = *d;
        eng::audio::setDevice(std::move(d));
        return ref;
    }
    bool shown(const char* path) const {
        eng::GameObject* o = world->find(path);
        return o && o->activeInHierarchy();
    }
};

TEST_F(LevelScripts, TheLightOnTheLastLevelEndsTheGame) {
    eng::NullAudioDevice& dev = listen();
    knockabout::GenLevel::levelOverride(*world) = 89;
    world->loadScene("scenario/clear");
    // The end panel must stay up to be seen: the bot leaves the Next level button alone.
    world->findObjectOfType<knockabout::ScriptedPlayer>()->pressNext = false;
    world->runSeconds(1.5f);
    // The level's enemies stay out of it: their blows would slow the game's time down, and their
    // swings sound like the light's rays.
    for (int i = 0; i < 200 && !knockabout::GameManage::instance(*world)->COUNT_ENEMY_READY; ++i)
        world->runSteps(1);
    for (auto* e : world->findObjectsOfType<knockabout::ennemyManag>()) {
        e->cancelInvoke("Analyse");  // else a brain wakes its sleeping fighter
        e->gameObject().setActive(false);
    }
    for (auto* s : world->findObjectsOfType<knockabout::enemyGenerator>()) s->gameObject().setActive(false);
    Enlight* light = world->findObjectOfType<Enlight>(true);
    ASSERT_TRUE(light) << "the last level carries the closing light";
    EXPECT_FALSE(light->enabled());
    EXPECT_FALSE(light->source->isPlaying()) << "the last level is silent";

    // The last enemy dies long before the player gets there: the level is cleared, the player keeps
    // the controls and walks on to the light, which stands before the exit door.
    auto* gm = GameManage::instance(*world);
    for (int i = 0; i < 500 && !(gm->COUNT_ENEMY_READY && gm->ennemy.empty()); ++i) {
        for (auto& e : std::vector(gm->ennemy))
            if (e && e->Char) e->Char->ApplyDamage(10000);
        world->runSteps(1);
    }
    world->runSeconds(2);
    ASSERT_TRUE(gm->cleared);
    EXPECT_FALSE(shown("Canvas/LevelCleared")) << "the end screen waits for the light";
    auto* cc = world->findObjectOfType<knockabout::combatControl>();
    EXPECT_TRUE(cc->enabled());
    EXPECT_TRUE(shown("Canvas/Controls"));
    const float doorX = world->findObjectOfType<knockabout::NextLevelDoor>()->transform().position().x;
    EXPECT_LT(light->transform().position().x, doorX) << "the door holds whoever walks in";
    // The scripted player at the stick walks there (it hops over what is in its way).
    for (int i = 0; i < 50 * 180 && !light->stopGame; ++i) world->runSteps(1);
    ASSERT_TRUE(light->stopGame) << "the player walked into the light";
    EXPECT_LT((world->find("Player/Chest")->transform.position() - light->transform().position()).magnitude(), 3);
    EXPECT_TRUE(light->field->activeSelf());

    world->runSeconds(1.9f);
    EXPECT_FALSE(light->Rays->activeSelf());
    world->runSeconds(0.2f);
    EXPECT_TRUE(light->Rays->activeSelf());
    EXPECT_TRUE(light->enabled());
    auto* cam = world->findObjectOfType<knockabout::Cam>();
    EXPECT_EQ(cam->Joueur.get(), &light->gameObject()) << "the camera holds on the light";
    world->runSeconds(5);
    EXPECT_TRUE(light->expl->activeSelf());
    EXPECT_FALSE(shown("Canvas/LevelCleared"));
    world->runSeconds(7.2f);
    EXPECT_TRUE(shown("Canvas/LevelCleared")) << "the end buttons come 14 s after the arrival";
    EXPECT_EQ(cam->Joueur.get(), &light->gameObject());

    // At most twelve ray sounds, each quieter than the last (the shared source has its own volume).
    std::vector<float> rays;
    for (const auto& p : dev.plays)
        if (p.clip == light->LightRay->id()) rays.push_back(p.volume / light->source->volume());
    ASSERT_EQ(rays.size(), 12u);
    for (size_t i = 0; i < rays.size(); ++i) EXPECT_NEAR(rays[i], 0.8f - 0.07f * float(i), 1e-4f);
}

Json wallScene(int walls) {
    Json w = Json::array();
    Json objects = Json::array();
    for (int i = 0; i < walls; ++i) {
        std::string name = "Wall" + std::to_string(i);
        objects.push_back({{"name", name}, {"active", false}});
        w.push_back(name);
    }
    objects.push_back({{"name", "Gate"},
                       {"components", {{{"type", "UpgradeSystem"}, {"levelUpgrade", {5, 20, 40}}, {"UpgradeWall", w}}}}});
    return objects;
}

TEST_F(LevelScripts, TheFirstThresholdNotYetReachedRaisesItsWall) {
    const struct {
        int best;
        int wall;  // -1: none
    } cases[] = {{0, 0}, {4, 0}, {5, 1}, {12, 1}, {39, 2}, {40, -1}, {89, -1}};
    for (auto c : cases) {
        knockabout::settings::store().setInt(knockabout::keys::level, c.best);
        world = testing_support::emptyWorld();
        world->assets().add("scene/gate", {{"objects", wallScene(3)}});
        world->loadScene("scene/gate");
        world->runSteps(1);
        const auto& walls = world->find("Gate")->getComponent<knockabout::UpgradeSystem>()->UpgradeWall;
        ASSERT_EQ(walls.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(walls[size_t(i)]->activeSelf(), i == c.wall) << "best level " << c.best << ", wall " << i;
    }
    // A missing wall is named in the log, not a crash.
    knockabout::settings::store().setInt(knockabout::keys::level, 30);
    world = testing_support::emptyWorld();
    world->assets().add("scene/gate", {{"objects", wallScene(1)}});
    world->loadScene("scene/gate");
    world->runSteps(1);
    EXPECT_FALSE(world->find("Gate")->getComponent<knockabout::UpgradeSystem>()->UpgradeWall[0]->activeSelf());
}

TEST_F(LevelScripts, TheTutorialTriggerSetsLifeAndStaminaEachTimeItIsTouched) {
    world->loadScene("scene/game");
    world->runSeconds(2);
    auto* cc = world->findObjectOfType<knockabout::combatControl>();
    auto* life = world->find("Player")->getComponent<knockabout::UnitLife>();
    world->assets().add("template/test/tutorial",
                        Json{{"name", "Tutorial"},
                             {"components",
                              {{{"type", "BoxCollider2D"}, {"size", {3, 4}}, {"isTrigger", true}}, {{"type", "SetStatTuto"}}}}});
    eng::GameObject* trigger = world->instantiate("template/test/tutorial", {-50, -50});
    for (int touch = 0; touch < 2; ++touch) {
        life->MaxHp = 80;
        cc->stam = 0.1f;
        trigger->transform.setPosition(world->find("Player/Chest")->transform.position());
        world->runSteps(2);
        EXPECT_FLOAT_EQ(life->MaxHp, 25) << "touch " << touch;
        EXPECT_NEAR(cc->stam, 0.6f, 0.01f) << "touch " << touch;
        trigger->transform.setPosition({-50, -50});
        world->runSteps(2);
    }
}

}  // namespace
}  // namespace levels_test
