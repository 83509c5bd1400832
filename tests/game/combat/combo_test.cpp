// The combo counter over the player's head: one count per hit window, healing from the second count.
#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

using knockabout::comboSystem;

// The enemy stands 30 units away, so the hits counted here are the ones each test deals through
// ApplyDamage. Healing is read from the player's MaxHp, which starts at 50.
class Combo : public CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        loadDuel(30);
        eng::GameObject* g = world->build(eng::Json::parse(R"({"name": "Combo",
            "components": [{"type": "comboSystem", "TIME_REMOVE_HITS": 60, "textCombo": "Text"}],
            "children": [{"name": "Text", "components": [{"type": "TextMesh"}]}]})"),
                                          "test combo");
        combo = g->getComponent<comboSystem>();
        combo->Char = playerLife();
        combo->tete = world->find("Player/Head");
        playerLife()->MaxHp = 50;
        world->runSteps(1);
    }
    // A switched-off text reads as an empty string, so a hidden counter and a blank one compare
    // equal.
    std::string shown() const { return combo->textCombo->enabled() ? combo->textCombo->text : ""; }
    comboSystem* combo = nullptr;
};

// Life goes 50, 60, 64: the first count adds nothing, the second adds 20 / 2 = 10, the third 8 / 2
// = 4. Six steps after each blow let the window close before the next.
TEST_F(Combo, TheFirstHitDoesNotHealAndLaterOnesHealByHalf) {
    enemy()->ApplyDamage(10);
    world->runSteps(6);
    EXPECT_EQ(combo->Hits, 1);
    EXPECT_EQ(shown(), std::string("1") + comboSystem::oneHit);
    EXPECT_FLOAT_EQ(playerLife()->MaxHp, 50);

    enemy()->ApplyDamage(20);
    world->runSteps(6);
    EXPECT_EQ(combo->Hits, 2);
    EXPECT_EQ(shown(), std::string("2") + comboSystem::manyHits);
    EXPECT_FLOAT_EQ(playerLife()->MaxHp, 60) << "half the damage of the hit that opened the window";

    enemy()->ApplyDamage(8);
    world->runSteps(6);
    EXPECT_FLOAT_EQ(playerLife()->MaxHp, 64);
}

// The second blow comes two steps after the first and falls in the same window, so the count stays
// at 1 and, as a first count, heals nothing.
TEST_F(Combo, HitsLessThanFiveStepsApartCountOnce) {
    enemy()->ApplyDamage(10);
    world->runSteps(2);
    enemy()->ApplyDamage(10);
    world->runSteps(6);
    EXPECT_EQ(combo->Hits, 1);
    EXPECT_FLOAT_EQ(playerLife()->MaxHp, 50);
}

TEST_F(Combo, APlayerHitClearsTheComboAndShowsZero) {
    for (int i = 0; i < 3; ++i) {
        enemy()->ApplyDamage(5);
        world->runSteps(6);
    }
    ASSERT_EQ(combo->Hits, 3);
    playerLife()->ApplyDamage(1);
    world->runSteps(1);
    EXPECT_EQ(combo->Hits, 0);
    EXPECT_EQ(shown(), std::string("0") + comboSystem::oneHit);
    // Sixty steps match the TIME_REMOVE_HITS given to the component in SetUp.
    world->runSteps(60);
    EXPECT_EQ(shown(), "") << "the counter hides after its display time";
}

}  // namespace
}  // namespace combat_test
