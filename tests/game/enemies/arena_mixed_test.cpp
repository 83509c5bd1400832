// The mixed arena: every kind of the roster once on each side, fighting with their brains until one
// side is gone, and no attack of any of them left running.
#include <algorithm>
#include <map>
#include <string>

#include "game/abilities/bomb.h"
#include "game/combat/attack_class.h"
#include "game/combat/poses.h"
#include "game/enemies/bomb_launch.h"
#include "game/enemies/ennemy_manag.h"
#include "game/enemies/scenario_arena.h"
#include "tests/fixtures/test_world.h"
#include "tests/game/enemies/attack_fixture.h"
#include "tests/game/fighters/fighter_fixture.h"

namespace enemy_test {
namespace {

using knockabout::ScenarioArena;

class MixedArena : public fighter_test::FighterWorld {};

// The longest an attack may stay on before it counts as stuck: three of its own timelines and two
// seconds, or ten seconds for a move that keeps no attack data.
int stuckAfter(const eng::Component* c) {
    if (auto* a = dynamic_cast<const knockabout::StepAttack*>(c); a && a->DataPunch)
        return 3 * (a->DataPunch->AttackTime + a->DataPunch->RecoveryTime) + 100;
    return 500;
}

TEST_F(MixedArena, EveryKindOnBothSidesEndsWithOneSideGoneWithin120SecondsAndNoAttackStuck) {
    eng::log::setEnabled(false);  // dozens of fighters log every blow
    auto w = testing_support::gameWorld(1);
    w->loadScene("scenario/arena-mixed");
    w->runSteps(1);
    auto* arena = w->findObjectOfType<ScenarioArena>();
    ASSERT_NE(arena, nullptr);
    const int kinds = int(arena->kinds().size());
    EXPECT_GE(kinds, 6) << "the roster's kinds, each once";
    EXPECT_EQ(arena->aliveAllies(), kinds);
    EXPECT_EQ(arena->aliveEnemies(), kinds);

    struct Watch {
        eng::Ref<eng::Component> move;
        std::string name;
        int bound, run = 0, longest = 0, starts = 0;
    };
    std::vector<Watch> moves;
    for (auto* brain : w->findObjectsOfType<knockabout::ennemyManag>())
        for (auto& a : brain->abilities)
            if (a) moves.push_back({a, brain->gameObject().name + "/" + a->gameObject().name, stuckAfter(a.get())});
    ASSERT_GE(moves.size(), size_t(2 * kinds));

    std::map<std::string, int> startsByKind;
    int steps = 0;
    for (; steps < 120 * 50 && arena->endStep < 0; ++steps) {
        w->runSteps(1);
        for (Watch& m : moves) {
            const bool on = m.move && m.move->enabled() && m.move->gameObject().activeInHierarchy();
            if (on && m.run == 0) ++m.starts;
            m.run = on ? m.run + 1 : 0;
            m.longest = std::max(m.longest, m.run);
        }
    }
    eng::log::setEnabled(true);
    const eng::Json r = w->report();
    ASSERT_GE(arena->endStep, 0) << r["alive"].dump();
    EXPECT_TRUE(arena->aliveAllies() == 0 || arena->aliveEnemies() == 0);
    int started = 0;
    for (const Watch& m : moves) {
        EXPECT_LE(m.longest, m.bound) << m.name << " stayed on " << m.longest << " steps";
        started += m.starts;
    }
    EXPECT_GE(started, 2 * kinds) << "the fighters attacked";
    EXPECT_GE(r["hits"].get<int>(), kinds) << "one side died of blows";
}

// The mirrored arena swaps only the places: the same kinds on each side, the converted side on the right.
TEST_F(MixedArena, TheMirroredArenaPutsTheConvertedSideOnTheRight) {
    for (const char* scene : {"scenario/arena-mixed", "scenario/arena-mixed-mirror"}) {
        SCOPED_TRACE(scene);
        const bool mirrored = std::string(scene).ends_with("mirror");
        auto w = testing_support::gameWorld(1);
        w->loadScene(scene);
        w->runSteps(1);
        auto* arena = w->findObjectOfType<ScenarioArena>();
        ASSERT_NE(arena, nullptr);
        EXPECT_EQ(arena->aliveAllies(), int(arena->kinds().size()));
        int right = 0, left = 0;
        for (auto* u : w->findObjectsOfType<knockabout::UnitLife>()) {
            if (!u->Ally || !u->centre) continue;
            (u->centre->position().x > 0 ? right : left)++;
        }
        EXPECT_EQ(mirrored ? left : right, 0) << "every converted fighter on one side";
        EXPECT_EQ(mirrored ? right : left, arena->aliveAllies());
    }
}

// A fighter converted to the player's side strikes its former side with its area attacks too: the
// burster's zone and the bomber's blast go on the player's attack layer and spare the new allies.
class ConvertedArea : public EnemyAttack {
protected:
    PlayerDirection* converted(const char* address) {
        PlayerDirection* pd = place(address, 0, true);
        world->runSteps(1);
        brainOf(pd)->cancelInvoke("Analyse");
        brainOf(pd)->setEnabled(false);
        return pd;
    }
};

TEST_F(ConvertedArea, ABurstHurtsTheFormerSideAndSparesTheNewOne) {
    PlayerDirection* pd = converted("template/enemy/burster");
    PlayerDirection* enemy = place("template/fighter/enemy", 1.3f);
    PlayerDirection* friendly = place("template/fighter/enemy", -1.3f, true);
    world->runSteps(1);
    pd->gameObject().find("Burst")->getComponent<knockabout::PowerUnleasehed>()->setEnabled(true);
    run(1.2f);
    EXPECT_EQ(pd->gameObject().find("BurstZone")->layer(), 11);
    EXPECT_LT(lifeOf(enemy)->MaxHp, 100) << "the former side is struck";
    EXPECT_FLOAT_EQ(lifeOf(friendly)->MaxHp, 100) << "the new side is spared";
}

TEST_F(ConvertedArea, ABombsBlastStrikesForItsThrowersNewSide) {
    PlayerDirection* pd = converted("template/enemy/bomber");
    auto* toss = pd->gameObject().find("Throw")->getComponent<knockabout::bombLaunch>();
    pd->direction = {1, 0};
    toss->setEnabled(true);
    knockabout::BombTimer* bomb = nullptr;
    for (int i = 0; i < 400 && !(bomb && bomb->DestroyFunc); ++i) {
        world->runSteps(1);
        if (!bomb && toss->elecBallChoose) bomb = toss->elecBallChoose->getComponent<knockabout::BombTimer>();
    }
    ASSERT_TRUE(bomb && bomb->DestroyFunc) << "the bomb went off";
    EXPECT_EQ(bomb->gameObject().layer(), 11);
    EXPECT_EQ(bomb->explosion->layer(), 11) << "its blast with it";
}

}  // namespace
}  // namespace enemy_test
