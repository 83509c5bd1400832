// Power-ups in the shipped game scene: the swap with the selected slot, the number a pick-up comes
// back with, the bubble's icons, and the numbers the placement rotation asks for.
#include <algorithm>
#include <map>

#include "engine/core/geometry.h"
#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "engine/render/shapes.h"
#include "game/abilities/power_up.h"
#include "game/combat/combat_control.h"
#include "game/combat/power_display.h"
#include "game/core/settings.h"
#include "game/core/settings_keys.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "game/levels/map_generator.h"
#include "tests/fixtures/game_test.h"

namespace abilities_test {
namespace {

using knockabout::combatControl;
using knockabout::PowerUp;

/// The icon colour of the shipped power-up of number n.
eng::Color iconOf(eng::World& w, int n) {
    eng::ShapeRenderer icon;
    EXPECT_TRUE(knockabout::templateIcon(w.assets(), {eng::cat("template/powerup/", n)}, icon));
    return icon.color;
}

class PowerUps : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        knockabout::GenLevel::levelOverride(*world) = 0;
        world->loadScene("scene/game");
        world->runSeconds(1);
        cc = world->findObjectOfType<combatControl>();
        ASSERT_TRUE(cc && cc->displayIcon);
        // The level's enemies would come and stun the player, which slows the game's time.
        auto* gm = knockabout::GameManage::instance(*world);
        for (int i = 0; i < 100 && !(gm->COUNT_ENEMY_READY && gm->ennemy.empty()); ++i) {
            for (auto& e : std::vector(gm->ennemy))
                if (e && e->Char) e->Char->ApplyDamage(10000);
            world->runSteps(1);
        }
    }
    /// A shipped power-up of number n, collectable, then touched by the player's chest.
    PowerUp* touch(int n) {
        eng::GameObject* chest = world->find("Player/Chest");
        eng::GameObject* o = world->instantiate(eng::cat("template/powerup/", n), chest->transform.position() + eng::Vec2{0, 6});
        auto* p = o->getComponent<PowerUp>();
        world->runSeconds(1.3f);
        o->transform.setPosition(chest->transform.position());
        world->runSteps(3);
        return p;
    }
    eng::Color iconColor(int n) { return iconOf(*world, n); }
    combatControl* cc = nullptr;
};

TEST_F(PowerUps, APickUpSwapsWithTheSelectedSlotAndComesBackShowingTheNumberHandedOver) {
    struct Case {
        int selected, slot0, slot1, picked;
        int after0, after1, left;  // the slots after, and what the pick-up then carries
    };
    const Case cases[] = {
        {0, 3, 5, 7, 7, 5, 3},  // a new number takes the selected slot
        {0, 3, 5, 5, 5, 3, 5},  // a number the other slot holds: the slots exchange
        {1, 3, 5, 5, 3, 5, 5},  // the selected slot holds it already
        {1, 3, 0, 7, 3, 7, 0},  // an empty selected slot: the pick-up is left with nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::cat("selected ", c.selected, " slots ", c.slot0, ", ", c.slot1, " picking ", c.picked));
        cc->SelectedIcon = c.selected;
        cc->AbilitiesNum = {c.slot0, c.slot1};
        PowerUp* p = touch(c.picked);
        EXPECT_EQ(cc->AbilitiesNum, (std::vector<int>{c.after0, c.after1}));
        EXPECT_EQ(p->NumPower, c.left);
        EXPECT_EQ(knockabout::settings::store().getInt(knockabout::keys::slot1, -1), c.after0);
        EXPECT_EQ(knockabout::settings::store().getInt(knockabout::keys::slot2, -1), c.after1);
        EXPECT_FALSE(p->cl->enabled()) << "taken: a second touch does nothing for 3 s";
        EXPECT_FALSE(p->spIcon->enabled());
        EXPECT_TRUE(cc->displayIcon->gameObject().activeSelf()) << "the bubble shows the slots";
        EXPECT_GT(cc->displayIcon->Time, 140);

        // Both slot icons of the bubble, an empty slot's frame hidden.
        for (int i = 0; i < 2; ++i) {
            const int n = cc->AbilitiesNum[size_t(i)];
            EXPECT_EQ(cc->displayIcon->SpIcons[size_t(i)]->gameObject().activeSelf(), n != 0);
            if (n) {
                EXPECT_EQ(cc->displayIcon->SpImage[size_t(i)]->color, iconColor(n));
            }
        }

        // Out of the player's reach, or it would be taken again as soon as it is back.
        p->transform().setPosition(p->transform().position() + eng::Vec2{0, 8});
        world->runSeconds(3);
        if (c.left == 0) {
            EXPECT_FALSE(p->cl->enabled()) << "a pick-up holding nothing can't be taken";
            EXPECT_FALSE(p->spIcon->enabled());
        } else {
            EXPECT_TRUE(p->cl->enabled()) << "back 3 s later";
            EXPECT_TRUE(p->spIcon->enabled());
            EXPECT_EQ(p->spIcon->color, iconColor(c.left)) << "showing the number handed over";
        }
        world->destroy(&p->gameObject());
        world->runSteps(1);
    }
}

TEST_F(PowerUps, APickUpLyingOnThePlayerIsTakenOnlyOnceItBecomesCollectable) {
    cc->SelectedIcon = 0;
    cc->AbilitiesNum = {3, 5};
    eng::GameObject* chest = world->find("Player/Chest");
    auto* p = world->instantiate("template/powerup/7", chest->transform.position())->getComponent<PowerUp>();
    world->runSeconds(1.1f);
    EXPECT_EQ(cc->AbilitiesNum, (std::vector<int>{3, 5})) << "not before 1.2 s";
    world->runSeconds(0.2f);
    EXPECT_EQ(cc->AbilitiesNum, (std::vector<int>{7, 5}));
    EXPECT_EQ(p->NumPower, 3);
}

TEST(PowerUpNumbers, ThePlacementRotationGivesTheNumberAndTheDrawNeverGivesTheSword) {
    const std::map<float, int> byRotation = {{0.f, 1}, {4.f, 5}, {9.f, 10}, {9.995f, 11}, {10.98f, 11}, {359.f, 360}};
    for (auto [z, n] : byRotation) EXPECT_EQ(PowerUp::numberFromRotation(z), n) << z << " degrees";
    eng::Random r(7);
    std::map<int, int> seen;
    for (int i = 0; i < 12000; ++i) ++seen[PowerUp::randomNumber(r, 12)];
    EXPECT_EQ(seen.count(2), 0u);
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_NEAR(seen[1] / double(seen[4]), 1.5, 0.2);
    EXPECT_NEAR(seen[3] / double(seen[12]), 1.5, 0.2);
}

TEST_F(PowerUps, TheLevelsPickUpsTakeTheirNumbersFromTheLayoutAndStandUpright) {
    // Level index 0 places power-ups turned 2 and 3 degrees: numbers 3 and 4 (the start door's two
    // carry the saved slots instead).
    std::vector<int> numbers;
    for (PowerUp* p : world->findObjectsOfType<PowerUp>()) {
        if (!p->stateValue) continue;
        numbers.push_back(p->NumPower);
        EXPECT_EQ(p->transform().rotation(), 0);
        EXPECT_EQ(p->spIcon->color, iconColor(p->NumPower));
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{3, 4}));
}


TEST_F(PowerUps, TheStartKitGoesWhenThePlayerWalksOnAndNotBefore) {
    auto* memo = world->findObjectOfType<knockabout::MemoPowers>();
    auto* leave = world->findObjectOfType<knockabout::ColStart>();
    ASSERT_TRUE(memo && leave);
    ASSERT_EQ(memo->powers.size(), 2u);
    ASSERT_EQ(leave->PowerUps.size(), 2u);
    // The kit stands free in the level, behind the door, and its clean-up ahead of the start.
    eng::GameObject* door = memo->powers[0]->gameObject().parent();
    EXPECT_EQ(door, nullptr);
    EXPECT_EQ(leave->gameObject().parent(), nullptr);
    eng::GameObject* chest = world->find("Player/Chest");
    world->runSeconds(0.5f);
    for (auto& p : memo->powers) {
        EXPECT_LT(p->transform().position().x, chest->transform.position().x - 5);
        EXPECT_TRUE(p->gameObject().activeSelf());
        EXPECT_TRUE(p->cl->enabled()) << "collectable";
    }
    EXPECT_GT(leave->transform().position().x, chest->transform.position().x + 5);
    // It waits for the player; the player's body in its trigger takes the kit away.
    world->runSeconds(2);
    EXPECT_TRUE(memo->powers[0]->gameObject().activeSelf());
    leave->transform().setPosition(chest->transform.position());
    world->runSteps(3);
    for (auto& p : memo->powers) EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_FALSE(leave->gameObject().activeSelf());
}

TEST_F(PowerUps, TheBossRoomsPickUpHoversFiveOverItsFloorWithARandomNumber) {
    std::map<int, int> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        world = testing_support::gameWorld(seed);
        knockabout::GameInstance::levelData(*world) = 9;
        eng::GameObject* room = world->instantiate("template/level/boss_room", {100, 0});
        world->runSteps(1);
        auto* spawner = room->getComponent<knockabout::instantiatePowerUp>();
        ASSERT_TRUE(spawner && spawner->power);
        eng::GameObject& p = *spawner->power;
        EXPECT_EQ(p.parent(), room);
        EXPECT_EQ(p.transform.localPosition(), (eng::Vec2{0, 5}));
        EXPECT_EQ(p.transform.localScale(), (eng::Vec2{2, 2}));
        EXPECT_EQ(p.transform.rotation(), 0) << "upright";
        const int n = p.getComponent<PowerUp>()->NumPower;
        EXPECT_TRUE(n >= 1 && n <= 12 && n != 2) << n;
        ++seen[n];
    }
    EXPECT_GT(seen.size(), 3u) << "drawn, not fixed";
    // The level editor spawns none.
    world->state<knockabout::PlayState>().editor = true;
    eng::GameObject* room = world->instantiate("template/level/boss_room", {200, 0});
    world->runSteps(1);
    EXPECT_FALSE(room->getComponent<knockabout::instantiatePowerUp>()->power);
    world->state<knockabout::PlayState>().editor = false;
}

class StartKit : public testing_support::GameTest {};

TEST_F(StartKit, EveryShippedLevelsWalkCrossesTheKitsCleanUp) {
    // The floor under the clean-up may lie lower than the door's: a fighter's chest there must still
    // be inside its trigger.
    for (int level = 0; level < 90; ++level) {
        SCOPED_TRACE(level);
        world = testing_support::gameWorld();
        knockabout::GenLevel::levelOverride(*world) = level;
        world->loadScene("scene/level");
        auto* mg = world->findObjectOfType<knockabout::MapGenerator>();
        ASSERT_TRUE(mg);
        for (int i = 0; i < 100 && !mg->fullyLoaded(); ++i) world->runSteps(1);
        auto* leave = world->findObjectOfType<knockabout::ColStart>();
        ASSERT_TRUE(leave);
        const auto* box = leave->gameObject().getComponent<eng::BoxCollider2D>();
        ASSERT_TRUE(box);
        eng::Vec2 chest = leave->transform().position() + eng::Vec2{0, 10};
        while (!eng::pointInPolygon(chest, mg->spline()) && chest.y > -100) chest.y -= 0.01f;
        chest.y += 1.55f;
        const float half = box->size.y * leave->transform().lossyScale().y / 2;
        EXPECT_LT(std::abs(chest.y - (leave->transform().position().y + box->offset.y)), half - 0.5f);
    }
}

class SavedSlots : public testing_support::GameTest {};

TEST_F(SavedSlots, TheStartDoorsPickUpsShowTheSavedSlots) {
    struct Case {
        bool saved;
        int slot1, slot2;
        int want1, want2;
    };
    // Nothing saved yet: the slots a new player holds. A saved empty slot: a pick-up with no icon.
    for (const Case& c : std::vector<Case>{{true, 4, 9, 4, 9}, {false, 0, 0, 1, 5}, {true, 0, 7, 0, 7}}) {
        SCOPED_TRACE(eng::cat(c.slot1, " ", c.slot2));
        world.reset();
        std::filesystem::remove(settingsFile);
        knockabout::settings::useFile(settingsFile);
        if (c.saved) {
            knockabout::settings::store().setInt(knockabout::keys::slot1, c.slot1);
            knockabout::settings::store().setInt(knockabout::keys::slot2, c.slot2);
        }
        world = testing_support::gameWorld();
        knockabout::GenLevel::levelOverride(*world) = 0;
        world->loadScene("scene/game");
        world->runSeconds(1.5f);
        auto* memo = world->findObjectOfType<knockabout::MemoPowers>();
        ASSERT_TRUE(memo && memo->powers.size() == 2 && memo->powers[0] && memo->powers[1]);
        EXPECT_EQ(memo->powers[0]->NumPower, c.want1);
        EXPECT_EQ(memo->powers[1]->NumPower, c.want2);
        for (auto& p : memo->powers) {
            const bool shown = p->NumPower != 0;
            EXPECT_EQ(p->spIcon->enabled(), shown);
            EXPECT_EQ(p->cl->enabled(), shown);
            if (shown) {
                EXPECT_EQ(p->spIcon->color, iconOf(*world, p->NumPower));
            }
        }
    }
}

}  // namespace
}  // namespace abilities_test
