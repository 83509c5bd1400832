// The shipped game scene, end to end: what a player meets in a level.
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "engine/audio/device.h"
#include "engine/audio/source.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/app.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "engine/ui/pointer.h"
#include "game/combat/attack_class.h"
#include "game/combat/combat_control.h"
#include "game/combat/combo_system.h"
#include "game/combat/poses.h"
#include "game/core/settings_keys.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "game/levels/zones.h"
#include "game/view/music.h"
#include "tests/fixtures/game_test.h"

namespace core_test {
namespace {

using knockabout::combatControl;
using knockabout::GameInstance;
using knockabout::GameManage;

class GameScene : public testing_support::GameTest {
protected:
    void startLevel(int index) {
        knockabout::GenLevel::levelOverride(*world) = index;
        world->loadScene("scene/game");
        world->runSeconds(2);
        gm = GameManage::instance(*world);
        cc = world->findObjectOfType<combatControl>();
        ASSERT_TRUE(gm && cc);
    }
    /// A reference or list entry left null in the live scene: its component and "Type.field".
    struct Hole {
        eng::Component* component;
        std::string field;
        std::string name;
    };
    std::vector<Hole> holes() const {
        std::vector<Hole> out;
        std::vector<eng::GameObject*> all;
        for (eng::GameObject* r : world->roots()) collect(*r, all);
        for (eng::GameObject* o : all)
            for (const auto& owned : o->components()) {
                eng::Component* c = owned.get();
                const eng::ComponentType* t = eng::ComponentRegistry::get().byType(typeid(*c));
                if (!t || !t->desc) continue;
                eng::SaveContext ctx;
                eng::Json saved = t->desc->save(c, ctx);
                for (auto& [field, value] : saved.items()) {
                    bool hole = value.is_null();
                    if (value.is_array())
                        for (auto& e : value) hole = hole || e.is_null();
                    if (hole) out.push_back({c, field, t->name + "." + field});
                }
            }
        return out;
    }
    /// "Type.field" for every reference or list entry left null in the live scene.
    std::set<std::string> unsetReferences() const {
        std::set<std::string> unset;
        for (const Hole& h : holes()) unset.insert(h.name);
        return unset;
    }
    static void collect(eng::GameObject& o, std::vector<eng::GameObject*>& out) {
        out.push_back(&o);
        for (eng::GameObject* child : o.children()) collect(*child, out);
    }
    /// Clicks the interface button at `path` as a finger would: its click handlers run.
    void press(const char* path) {
        eng::GameObject* o = world->find(path);
        ASSERT_TRUE(o) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is hidden";
        for (const eng::UiCall& c : o->getComponent<eng::UIButton>()->onClick) c.invoke();
    }
    /// A key as the window delivers it: down in one frame, up in the next.
    void pressKey(int code) {
        world->input().keyEvent(code, true);
        world->frame(0.02f);
        world->input().keyEvent(code, false);
        world->frame(0.02f);
    }
    bool shown(const char* path) const {
        eng::GameObject* o = world->find(path);
        return o && o->activeInHierarchy();
    }
    void killEnemies() {
        for (int i = 0; i < 500 && !(gm->COUNT_ENEMY_READY && gm->ennemy.empty()); ++i) {
            for (auto& e : std::vector(gm->ennemy))
                if (e && e->Char) e->Char->ApplyDamage(10000);
            world->runSteps(1);
        }
    }
    eng::NullAudioDevice& listen() {
        auto d = std::make_unique<eng::NullAudioDevice>();
        eng::NullAudioDevice& ref = *d;
        eng::audio::setDevice(std::move(d));
        return ref;
    }
    void TearDown() override {
        eng::audio::setDevice(nullptr);
        GameTest::TearDown();
    }
    /// Frames (the game paused or not) until the level's track, made on a worker, is in.
    void waitForMusic() {
        auto* setup = world->findObjectOfType<knockabout::GenLevel>();
        for (int i = 0; i < 20000 && setup && setup->musicPending(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world->frame(0.02f);
        }
        ASSERT_FALSE(setup && setup->musicPending());
    }
    knockabout::UnitLife* playerLife() const { return world->find("Player")->getComponent<knockabout::UnitLife>(); }
    eng::KeyValueStore& settings() const { return knockabout::settings::store(); }
    GameManage* gm = nullptr;
    combatControl* cc = nullptr;
};

// Left unset on purpose: what a behaviour fills in itself while it runs, optional parts, and fields
// kept only for the data's shape.
const std::set<std::string> kUnsetByDesign = {
    // Contact memory and the shared source, taken when an attack first runs.
    "slicePl.knockBody", "slicePl.objectInfo", "slicePl.source", "PunchPl.knockBody", "PunchPl.objectInfo",
    "PunchPl.source", "PunchPl.hitBox", "slice1.knockBody", "slice1.objectInfo", "slice1.source",
    "slice2.knockBody", "slice2.objectInfo", "slice2.source", "Jump.knockBody", "Jump.objectInfo",
    "Jump.source", "Jump.hitBox", "selfDam.uni", "selfDam.hm", "projectil.uni", "projectil.jm", "arme.SlicedBody1", "arme.SlicedBody2", "destObject.knockBody", "destObject.objectInfo",
    // The body part that touched a pick-up, and the player who walked into the exit door.
    "PowerUp.colT", "NextLevelDoor.player",
    // The enemies' wind-up flash is optional.
    "slice1.prepHit", "slice2.prepHit",
    // Entry 0 of the attack data serves no power; the player holds no weapon of its own; the powers
    // whose weapon is not built yet have no template and fight with
    // the fist.
    "combatControl.AbilityList", "combatControl.weaponTypeAbility", "PlayerDirection.arme",
    // The dash records no contact of its own, holds its hit boxes in `Hitbox` and finds the shared
    // audio source when first enabled.
    "dashPlayer.hitBox", "dashPlayer.knockBody", "dashPlayer.objectInfo", "dashPlayer.source",
    // The player's dust keeps its authored size and speed.
    "Pied.poussierJoueur",
    // A source that only plays one-shots.
    "AudioSource.clip",
    // Declared for the data's shape; nothing reads them.
    "UnitLife.colE", "randomTileBackground.persoPos", "ParralaxTree.Background", "BackgroundManag.empty",
    "backgroundObj.plat", "arme.trail", "ToxicProjBoss.eye", "ToxicNewBoss.eye", "jiggletesst.cheveux",
    "jiggletesst.rb",
    // Optional: a rope that does not wiggle.
    "jiggletesst.wiggleDir",
    // Taken while the level plays: the player who walked into a follower's trigger, the kicking feet,
    // a shooter's target, the bodies a grab holds, the ball a launcher picked, the fighter a contact
    // touched, and the shared source a pose finds when it first runs.
    "FollowXPos.target", "Hit_one.body", "Hit_one.body2", "smallShot.player", "BrasAlong.Grab1",
    "BrasAlong.Grab2", "bombLaunch.elecBallChoose", "electricBall.elecBallChoose", "spiderTouch.chara",
    "elecHurtBox.charac", "KickPose.source", "provok1.source", "PowerUnleasehed.source",
    // The thrown blade's wind-up flash is optional, as the enemies' strikes'.
    "sliceProj.prepHit",
};

TEST_F(GameScene, EveryReferenceTheLevelReadsIsSet) {
    startLevel(0);
    for (const std::string& f : unsetReferences())
        if (!kUnsetByDesign.contains(f)) ADD_FAILURE() << f << " is not set in the shipped game scene";
}

// The fields an attack fills when it first runs: its contact memory and the shared source.
const std::set<std::string> kAttackMemory = {"knockBody", "objectInfo", "hitBox", "source"};

// Every layout, loaded first in its process and again after the level before it through the
// next-level button (the second load of the scene, when the persistent objects are already there).
class EveryLevel : public GameScene, public ::testing::WithParamInterface<int> {
protected:
    void expectEveryReferenceSet(int level, const char* load) {
        SCOPED_TRACE(std::string(load) + " of level index " + std::to_string(level));
        ASSERT_EQ(world->report()["MapGenerator"]["level"], level);
        ASSERT_EQ(world->report()["MapGenerator"]["loaded"], true);
        std::set<std::string> unset;
        for (const Hole& h : holes()) {
            // Objects still waiting (a group not yet woken, a spawner's held copies) fill what they
            // find when they wake; an attack takes its contact memory and the shared source when it
            // first runs.
            if (!h.component->gameObject().activeInHierarchy()) continue;
            if (dynamic_cast<knockabout::StepAttack*>(h.component) && kAttackMemory.contains(h.field)) continue;
            if (!kUnsetByDesign.contains(h.name)) unset.insert(h.name);
        }
        for (const std::string& f : unset) ADD_FAILURE() << f << " is not set";
        // Boss rooms place their boss as they come, up to the last tier that has one.
        for (auto* room : world->findObjectsOfType<knockabout::BossRoom>(true)) {
            const int tier = knockabout::BossRoom::tier(level, GameInstance::bossModulo(*world));
            if (room->listFor(tier)) EXPECT_TRUE(room->boss()) << "a boss room of tier " << tier << " without its boss";
            else EXPECT_FALSE(room->boss());
            ++bossRooms;
        }
        spawners += int(world->findObjectsOfType<knockabout::enemyGenerator>(true).size());
        zones += int(world->findObjectsOfType<knockabout::TriggerNewZone>(true).size());
    }
    int bossRooms = 0, spawners = 0, zones = 0;
};

TEST_P(EveryLevel, EveryReferenceIsSetOnAFirstAndASecondLoad) {
    const int level = GetParam();
    startLevel(level);
    expectEveryReferenceSet(level, "first load");
    const eng::Ref<GameManage> first = gm;
    gm->NextLevelBtn();
    for (int i = 0; i < 200 && first; ++i) world->runSteps(1);
    ASSERT_FALSE(first) << "the next-level button loads the scene again";
    world->runSeconds(2);
    expectEveryReferenceSet((level + 1) % 90, "second load");
    // What the level holds, for the log of a run: the checks above saw these too.
    RecordProperty("bossRooms", bossRooms);
    RecordProperty("spawners", spawners);
    RecordProperty("zones", zones);
}

INSTANTIATE_TEST_SUITE_P(Layouts, EveryLevel, ::testing::Range(0, 90));

TEST_F(GameScene, AClearedLevelShowsTheNextLevelButtonWhichLoadsTheNextLevel) {
    startLevel(3);
    EXPECT_FALSE(shown("Canvas/LevelCleared"));
    killEnemies();
    world->runSeconds(1);
    ASSERT_TRUE(shown("Canvas/LevelCleared"));
    EXPECT_FALSE(shown("Canvas/Controls")) << "the fighting controls give way to the end screen";
    EXPECT_FALSE(shown("Canvas/PauseButton"));
    const eng::Ref<GameManage> before = gm;  // null once its scene is gone, whatever reuses its memory
    press("Canvas/LevelCleared/Next");
    EXPECT_FALSE(shown("Canvas/LevelCleared"));
    world->runSeconds(1.5f);
    EXPECT_EQ(GameInstance::instance(*world)->Level, 4);
    EXPECT_EQ(settings().getInt(knockabout::keys::level, -1), 4) << "the best level reached is stored";
    ASSERT_TRUE(GameManage::instance(*world));
    EXPECT_FALSE(before) << "the game scene was loaded again";
    EXPECT_EQ(GameManage::instance(*world)->level, 5);
    EXPECT_EQ(world->report()["MapGenerator"]["level"], 4);
}

TEST_F(GameScene, ThePlayersDeathShowsContinueWhichRestartsWithTheStoredLifeAndNoEnergy) {
    startLevel(0);
    cc->stam = 0.8f;
    EXPECT_FALSE(shown("Canvas/ContinuePanel"));
    playerLife()->ApplyDamage(10000);
    world->runSteps(2);
    ASSERT_TRUE(shown("Canvas/ContinuePanel"));
    world->runSeconds(5);
    auto* head = world->find("Player/Head")->getComponent<eng::Rigidbody2D>();
    EXPECT_LT(head->velocity().magnitude(), 0.5f) << "the body lies still instead of bouncing on its feet";
    EXPECT_LT(head->position().y - world->find("Player/Foot1")->transform.position().y, 1.0f);
    const eng::Ref<GameManage> before = gm;
    press("Canvas/ContinuePanel/Continue");
    world->runSeconds(2);
    ASSERT_TRUE(GameManage::instance(*world));
    EXPECT_FALSE(before) << "the level was loaded again";
    EXPECT_EQ(world->report()["MapGenerator"]["level"], 0) << "the same level";
    EXPECT_FLOAT_EQ(playerLife()->MaxHp, 50);
    EXPECT_LE(world->findObjectOfType<combatControl>()->stam, 0.1f) << "energy starts again from 0";
    EXPECT_FALSE(shown("Canvas/ContinuePanel"));
}

TEST_F(GameScene, PauseFreezesTimeAndTheOptionsChangeTheCameraSoundAndAimGuide) {
    startLevel(0);
    auto& t = world->time;
    press("Canvas/PauseButton");
    EXPECT_EQ(t.timeScale, 0);
    EXPECT_FALSE(shown("Canvas/Controls"));
    EXPECT_TRUE(shown("Canvas/PauseMenu"));
    const float before = t.time;
    world->runSeconds(1);
    EXPECT_EQ(t.time, before) << "game time stands still";

    press("Canvas/Options");
    EXPECT_TRUE(shown("Canvas/SoundOn"));
    EXPECT_FALSE(shown("Canvas/SoundOff"));
    auto* slider = world->find("Canvas/CamSlider")->getComponent<eng::UISlider>();
    const struct {
        float value, size;
    } sizes[] = {{0, 6}, {1, 20}, {0.25f, 9.5f}};
    for (auto c : sizes) {
        slider->setValue(c.value);
        EXPECT_FLOAT_EQ(cc->cam->size, c.size) << c.value;
    }
    press("Canvas/CamDefault");
    EXPECT_FLOAT_EQ(cc->cam->size, 13);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);

    press("Canvas/SoundOn");
    EXPECT_EQ(cc->source->priority, eng::AudioSource::kEffectsOff);
    EXPECT_TRUE(shown("Canvas/SoundOff"));
    EXPECT_EQ(settings().getInt(knockabout::keys::soundEffects, -1), 0);
    EXPECT_EQ(onDisk().getInt(knockabout::keys::soundEffects, -1), 0) << "stored at once, not at the next save";

    EXPECT_TRUE(shown("AimArrow"));
    press("Canvas/AimIndicator");
    EXPECT_FALSE(shown("AimArrow"));
    EXPECT_EQ(world->find("Canvas/AimIndicator/Label")->getComponent<eng::UILabel>()->text, combatControl::aimHidden);
    EXPECT_EQ(settings().getInt(knockabout::keys::aimIndicator, -1), 0);

    press("Canvas/PauseMenu/Resume");
    EXPECT_EQ(t.timeScale, 1);
    EXPECT_TRUE(shown("Canvas/Controls"));
    EXPECT_FALSE(shown("Canvas/PauseMenu"));
    EXPECT_FALSE(shown("Canvas/SoundOff"));
    EXPECT_FLOAT_EQ(settings().getFloat(knockabout::keys::cameraSize, -1), 13) << "the camera size is kept";

    // During a stun's slow motion the button resumes: full speed again, with the full step.
    world->time.setTimeScale(0.5f);
    press("Canvas/PauseButton");
    EXPECT_EQ(t.timeScale, 1);
    EXPECT_FLOAT_EQ(t.fixedDeltaTime, 0.02f);
    EXPECT_TRUE(shown("Canvas/Controls"));
}

TEST_F(GameScene, EscapePausesAndResumesTheLevelAndNeverQuits) {
    startLevel(0);
    auto& t = world->time;
    pressKey(eng::key::Escape);
    EXPECT_EQ(t.timeScale, 0);
    EXPECT_TRUE(shown("Canvas/PauseMenu"));
    EXPECT_FALSE(shown("Canvas/Controls"));
    press("Canvas/Options");
    ASSERT_TRUE(shown("Canvas/CamSlider"));
    pressKey(eng::key::Escape);
    EXPECT_EQ(t.timeScale, 1);
    EXPECT_FALSE(shown("Canvas/PauseMenu"));
    EXPECT_FALSE(shown("Canvas/CamSlider")) << "the options page closes with the pause page";
    EXPECT_TRUE(shown("Canvas/Controls"));
    EXPECT_FALSE(eng::app::quitRequested());
}

TEST_F(GameScene, NothingInTheLevelCoversAButtonThatHasAKey) {
    // A key presses its button only where a finger on the button's middle would reach it.
    startLevel(0);
    cc->stam = 1;  // the ability buttons show with stamina
    world->runSteps(2);
    int keyed = 0;
    for (eng::UIButton* b : world->findObjectsOfType<eng::UIButton>()) {
        if (b->key.code == 0) continue;
        ++keyed;
        eng::Vec2 middle = b->getComponent<eng::UIRect>()->screenRect().center();
        const eng::UIGraphic* top = eng::UiEventSystem::raycast(*world, middle);
        ASSERT_NE(top, nullptr) << b->gameObject().path();
        bool own = false;
        for (const eng::GameObject* o = &top->gameObject(); o; o = o->parent()) own = own || o == &b->gameObject();
        EXPECT_TRUE(own) << top->gameObject().path() << " covers " << b->gameObject().path();
    }
    EXPECT_GE(keyed, 5) << "the pause, dash, main and two ability buttons";
}

TEST_F(GameScene, EscapeOnTheKnockedOutAndClearedScreensLeavesThemWorking) {
    struct Case {
        const char* screen;
        bool knockedOut;
        const char* button;
    } cases[] = {{"knocked out", true, "Canvas/ContinuePanel/Continue"}, {"cleared", false, "Canvas/LevelCleared/Next"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        world.reset();
        world = testing_support::gameWorld();
        startLevel(3);
        if (c.knockedOut) {
            playerLife()->ApplyDamage(10000);
            world->runSteps(2);
        } else {
            killEnemies();
            world->runSeconds(1);
        }
        const char* panel = c.knockedOut ? "Canvas/ContinuePanel" : "Canvas/LevelCleared";
        ASSERT_TRUE(shown(panel));
        // Knocked out, the pause button is still there and Escape is that button: the first press may
        // only end the death's slow motion, a later one pauses over the panel, the next resumes.
        // Cleared, the pause button went with the controls and Escape does nothing.
        const float scaleBefore = world->time.timeScale;
        pressKey(eng::key::Escape);
        if (c.knockedOut) {
            if (!shown("Canvas/PauseMenu")) pressKey(eng::key::Escape);
            EXPECT_TRUE(shown("Canvas/PauseMenu"));
            EXPECT_EQ(world->time.timeScale, 0);
            pressKey(eng::key::Escape);
            EXPECT_EQ(world->time.timeScale, 1);
        } else {
            EXPECT_EQ(world->time.timeScale, scaleBefore);
        }
        EXPECT_FALSE(shown("Canvas/PauseMenu"));
        EXPECT_TRUE(shown(panel));
        EXPECT_FALSE(eng::app::quitRequested());
        const eng::Ref<GameManage> before = gm;
        pressKey(eng::key::Return);
        world->runSeconds(1.5f);
        EXPECT_FALSE(before) << c.button << " still loads the level";
        EXPECT_TRUE(GameManage::instance(*world));
    }
}

TEST_F(GameScene, EveryLoadOfTheLevelWiresItsSwitchesAndClicksToTheOneMusicObject) {
    startLevel(3);
    killEnemies();
    world->runSeconds(1);
    press("Canvas/LevelCleared/Next");  // the second load: the scene's own music object is a copy now
    world->runSeconds(1.5f);
    playerLife()->ApplyDamage(10000);
    world->runSteps(2);
    press("Canvas/ContinuePanel/Continue");  // and the third
    world->runSeconds(2);
    cc = world->findObjectOfType<combatControl>();
    auto* music = knockabout::InGameSoundManag::instanceMusic(*world);
    ASSERT_TRUE(music && cc);
    eng::AudioSource* live = music->source();
    ASSERT_TRUE(live);
    EXPECT_EQ(world->findObjectsOfType<knockabout::InGameSoundManag>(true).size(), 1u);
    EXPECT_EQ(cc->source.get(), live) << "the controller's clicks and switches";
    auto* medite = world->findObjectOfType<knockabout::Medite>(true);
    ASSERT_TRUE(medite);
    EXPECT_EQ(medite->source.get(), live) << "the meditation's sounds";
    EXPECT_EQ(playerLife()->source.get(), live) << "the player's hit and death sounds";

    press("Canvas/PauseButton");
    waitForMusic();
    EXPECT_TRUE(live->isPlaying()) << "the level's track plays on the kept object";
    eng::NullAudioDevice& dev = listen();
    press("Canvas/Options");
    const struct {
        const char* button;
        int priority;
        bool playing;
    } steps[] = {{"Canvas/SoundOn", eng::AudioSource::kEffectsOff, true},
                 {"Canvas/SoundOff", eng::AudioSource::kEffectsOn, true},
                 {"Canvas/MusicOn", eng::AudioSource::kEffectsOn, false},
                 {"Canvas/MusicOff", eng::AudioSource::kEffectsOn, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button);
        const size_t before = dev.plays.size();
        press(s.button);
        EXPECT_EQ(live->priority, s.priority);
        EXPECT_EQ(live->isPlaying(), s.playing);
        // The page clicks after switching: heard exactly when effects are on afterwards.
        EXPECT_EQ(dev.plays.size() > before, s.priority == eng::AudioSource::kEffectsOn) << "the click";
    }

    press("Canvas/PauseMenu/Home");
    world->runSeconds(1);
    ASSERT_EQ(world->sceneName(), "scene/menu");
    EXPECT_EQ(knockabout::InGameSoundManag::instanceMusic(*world), nullptr);
    for (eng::AudioSource* a : world->findObjectsOfType<eng::AudioSource>(true))
        EXPECT_TRUE(!a->isPlaying() || a->gameObject().name == "Menu") << a->gameObject().name << " plays over the menu";
}

TEST_F(GameScene, HomeGoesBackToTheMenu) {
    startLevel(0);
    press("Canvas/PauseButton");
    press("Canvas/PauseMenu/Home");
    world->runSeconds(1);
    EXPECT_EQ(world->time.timeScale, 1);
    EXPECT_EQ(world->sceneName(), "scene/menu");
    EXPECT_EQ(knockabout::InGameSoundManag::instanceMusic(*world), nullptr)
        << "the level music went with the level";
}

// The combo count sits over the player's head, where the full-screen pages put their titles: it hides
// while a page covers the level and shows again when play goes on.
TEST_F(GameScene, TheComboCountHidesUnderFullScreenPagesAndShowsAgainInPlay) {
    auto comboShown = [&] {
        eng::GameObject* text = world->find("Combo/Text");
        return text && text->activeInHierarchy() && text->getComponent<eng::TextMesh>()->enabled();
    };
    auto hitAnEnemy = [&] {
        for (auto& e : std::vector(gm->ennemy))
            if (e && e->Char && e->Char->MaxHp > 0) return e->Char->ApplyDamage(1), true;
        return false;
    };
    startLevel(0);
    ASSERT_TRUE(hitAnEnemy());
    world->runSteps(2);
    ASSERT_TRUE(comboShown()) << "a blow on an enemy shows the count";

    press("Canvas/PauseButton");
    world->frame(0.02f);
    EXPECT_FALSE(comboShown()) << "under the pause page";
    press("Canvas/PauseMenu/Resume");
    world->frame(0.02f);
    EXPECT_TRUE(comboShown()) << "back in play, the count still running";

    playerLife()->ApplyDamage(10000);
    world->runSteps(2);
    ASSERT_TRUE(shown("Canvas/ContinuePanel"));
    ASSERT_TRUE(hitAnEnemy());
    world->runSteps(2);
    EXPECT_FALSE(comboShown()) << "under the knocked-out page";

    startLevel(3);
    killEnemies();
    world->runSeconds(1);
    ASSERT_TRUE(shown("Canvas/LevelCleared"));
    EXPECT_GT(world->findObjectOfType<knockabout::comboSystem>()->Hits, 0) << "the last blows counted";
    EXPECT_FALSE(comboShown()) << "under the cleared page";
}

}  // namespace
}  // namespace core_test
