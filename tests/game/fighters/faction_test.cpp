// Sides and registries: faction changes, deaths and the end of the level, with a real level manager.
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/physics.h"
#include "tests/game/fighters/fighter_fixture.h"

namespace fighter_test {
namespace {

using knockabout::GameManage;
using knockabout::PlayerDirection;

class FighterFaction : public FighterWorld {
protected:
    // The manager is built before a test spawns anything, so that fighters find it and register
    // during their first step. Tests that count list entries rely on this order.
    void SetUp() override {
        FighterWorld::SetUp();
        addFloor();
        gm = addManager();
    }
    // True only for exactly one entry: a fighter registered twice fails as much as a missing one.
    static bool holds(const std::vector<eng::Ref<PlayerDirection>>& list, PlayerDirection* pd) {
        return std::count_if(list.begin(), list.end(), [pd](auto& r) { return r.get() == pd; }) == 1;
    }
    // ASSERT_NE leaves only this helper on a null body; the calling test goes on, with the failure
    // recorded.
    static void expectLayer(PlayerDirection* pd, int layer) {
        for (auto* b : pd->bodies()) {
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->gameObject().layer(), layer) << b->gameObject().path();
        }
    }
    /// Touching contacts between a body of one fighter and a body of the other.
    int touching(PlayerDirection* a, PlayerDirection* b) {
        // Matches by the underlying Box2D body, since contacts know nothing of fighters; null
        // entries in bodies() are passed over.
        auto of = [](PlayerDirection* pd, b2Body* body) {
            auto bodies = pd->bodies();
            return std::any_of(bodies.begin(), bodies.end(), [body](auto* r) { return r && r->body() == body; });
        };
        int n = 0;
        for (b2Contact* c = world->physics().box2d().GetContactList(); c; c = c->GetNext()) {
            b2Body* x = c->GetFixtureA()->GetBody();
            b2Body* y = c->GetFixtureB()->GetBody();
            // Box2D also lists pairs whose bounding boxes merely overlap, hence IsTouching. Either
            // fighter may own fixture A, so both orders are tried.
            if (c->IsTouching() && ((of(a, x) && of(b, y)) || (of(a, y) && of(b, x)))) ++n;
        }
        return n;
    }
    GameManage* gm = nullptr;
};

TEST_F(FighterFaction, FightersRegisterBySide) {
    PlayerDirection* player = spawn("template/fighter/player", -3);
    PlayerDirection* foe = spawn("template/fighter/enemy", 3);
    ASSERT_EQ(gm->ally.size(), 1u);
    ASSERT_EQ(gm->ennemy.size(), 1u);
    EXPECT_EQ(gm->ally[0].get(), player);
    EXPECT_EQ(gm->ennemy[0].get(), foe);
}

TEST_F(FighterFaction, AnAllyFromTheEnemyTemplateJoinsThePlayersSide) {
    // The Ally flag is set over the template's value before the fighter's first step, so it
    // registers straight on the player's side and has layer 9 without the test calling
    // changeFaction.
    world->build({{"template", "template/fighter/enemy"}, {"name", "Friend"}, {"set", {{"UnitLife.Ally", true}}}}, "ally");
    world->runSteps(1);
    PlayerDirection* pd = fighterNamed("Friend");
    EXPECT_TRUE(holds(gm->ally, pd));
    EXPECT_TRUE(gm->ennemy.empty());
    expectLayer(pd, 9);
}

TEST_F(FighterFaction, ChangingSidesMovesAllElevenBodiesAndBothRegistries) {
    PlayerDirection* pd = spawn("template/fighter/enemy");
    knockabout::UnitLife* u = pd->Char.get();
    // Layer 9 stands for the player's side and 10 for the enemies'; the argument decides Ally, the
    // registry and the layer of each body together.
    u->changeFaction(9);
    EXPECT_TRUE(u->Ally);
    EXPECT_TRUE(holds(gm->ally, pd));
    EXPECT_TRUE(gm->ennemy.empty());
    expectLayer(pd, 9);

    u->changeFaction(9);  // already on that side: only the layers are set again
    EXPECT_EQ(gm->ally.size(), 1u);
    EXPECT_TRUE(gm->ennemy.empty());

    // Switched on by hand, as nothing in this test throws the fighter.
    u->selfDam->setActive(true);
    u->changeFaction(10);
    EXPECT_FALSE(u->Ally);
    EXPECT_FALSE(u->selfDam->activeSelf()) << "a thrown body loses its hit when it changes sides";
    EXPECT_TRUE(holds(gm->ennemy, pd));
    EXPECT_TRUE(gm->ally.empty());
    expectLayer(pd, 10);
}

TEST_F(FighterFaction, OneSidesBodiesPassThroughEachOtherAndMeetTheOtherSides) {
    // Two fighters spawned into each other: a crowd of one side stays a crowd, not a pile.
    PlayerDirection* a = spawn("template/fighter/enemy", 0);
    PlayerDirection* b = spawn("template/fighter/enemy", 0.3f);
    world->runSteps(10);
    EXPECT_EQ(touching(a, b), 0) << "two enemies";

    b->Char->changeFaction(9);
    world->runSteps(2);  // the broadphase pairs them again at the end of one step, they touch in the next
    EXPECT_GT(touching(a, b), 0) << "an enemy and a fighter who changed to the player's side";

    a->Char->changeFaction(9);
    world->runSteps(10);
    EXPECT_EQ(touching(a, b), 0) << "two fighters of the player's side";
}

TEST_F(FighterFaction, TheDeadKeepTheirSide) {
    PlayerDirection* pd = spawn("template/fighter/enemy");
    pd->Char->ApplyDamage(500);
    // The fighter is already dead and on layer 1, so the call has to change nothing: not the
    // layer, the list or the flag.
    pd->Char->changeFaction(9);
    expectLayer(pd, 1);
    EXPECT_TRUE(gm->ally.empty());
    EXPECT_FALSE(pd->Char->Ally);
}

TEST_F(FighterFaction, AnEnemyOnThePlayersSideButStillCountedLeavesBothListsWhenItDies) {
    spawn("template/fighter/player", -4);
    PlayerDirection* pd = spawn("template/fighter/enemy", 0);
    // As a grab and throw leaves it: fighting for the player for a while, and still to be beaten.
    pd->Char->changeFaction(9);
    // changeFaction has just taken it out of ennemy; putting it back leaves the fighter in both
    // lists, so a death that cleaned only the list matching Ally would leave a dead entry and hold
    // up the end of the level.
    gm->ennemy.push_back(pd);
    ASSERT_TRUE(holds(gm->ally, pd));
    pd->Char->ApplyDamage(1000);
    EXPECT_FALSE(holds(gm->ally, pd));
    EXPECT_TRUE(gm->ennemy.empty()) << "a dead enemy is not alive for the level's end";
    EXPECT_TRUE(world->state<knockabout::PlayState>().endLevel) << "it was the last one";
}

TEST_F(FighterFaction, DeathLeavesTheRegistriesAndTheLastEnemyEndsTheLevelOnce) {
    PlayerDirection* player = spawn("template/fighter/player", -4);
    PlayerDirection* a = spawn("template/fighter/enemy", 0);
    PlayerDirection* b = spawn("template/fighter/enemy", 4);

    // The player dies first, while two enemies stand, so an emptied ally list is seen apart from
    // an emptied ennemy list.
    player->Char->ApplyDamage(1000);
    EXPECT_TRUE(gm->ally.empty());
    EXPECT_EQ(gm->ennemy.size(), 2u);
    EXPECT_FALSE(world->state<knockabout::PlayState>().endLevel)
        << "the player's death is not a cleared level";
    expectLayer(player, 1);

    a->Char->ApplyDamage(1000);
    EXPECT_TRUE(holds(gm->ennemy, b));
    EXPECT_FALSE(world->state<knockabout::PlayState>().endLevel);

    b->Char->ApplyDamage(1000);
    EXPECT_TRUE(gm->ennemy.empty());
    EXPECT_TRUE(world->state<knockabout::PlayState>().endLevel);

    // Lowered by hand, so that a second raise by either corpse would show.
    world->state<knockabout::PlayState>().endLevel = false;
    b->Char->ApplyDamage(1000);
    a->Char->ApplyDamage(1000);
    EXPECT_FALSE(world->state<knockabout::PlayState>().endLevel)
        << "corpses hit again do not end the level again";
}

}  // namespace
}  // namespace fighter_test
