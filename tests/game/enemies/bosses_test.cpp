// The shipped bosses as a whole: the rules their templates keep, the boss rooms' choice of list by
// level, and each boss as a real fight for the scripted player with the default sword.
#include <ostream>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/abilities/power_up.h"
#include "game/combat/attack_class.h"
#include "game/core/game_instance.h"
#include "game/enemies/boss_bomb.h"
#include "game/enemies/boss_elec.h"
#include "game/enemies/boss_guard.h"
#include "game/levels/zones.h"
#include "tests/game/enemies/duel_runs.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace enemy_test {
namespace {

using knockabout::BossAntiStun;
using knockabout::PlayerDirection;
using knockabout::UnitLife;
using knockabout::WeakPoint;

const char* const kBosses[] = {"twoblade", "gunner",   "kicker", "charger", "tentacle",
                               "spinner",  "electric", "brain",  "bomb"};

class BossTemplate : public EnemyWorld, public ::testing::WithParamInterface<const char*> {};

// A stun must leave the attacks to abort themselves and the guards running: none of them may be among
// the behaviours a stun switches off. The weak point's window needs the guard to lift its immunity.
TEST_P(BossTemplate, KeepsItsAttacksAndGuardsOutOfTheStunListAndPairsTheWeakPointWithAGuard) {
    PlayerDirection* pd = place(std::string("template/boss/") + GetParam(), 0);
    world->runSteps(1);
    UnitLife* life = lifeOf(pd);
    EXPECT_TRUE(life->boss);
    EXPECT_FLOAT_EQ(life->DamageRes, 10);
    ASSERT_GE(life->scriptRemove.size(), 5u);
    EXPECT_EQ(life->scriptRemove[4].get(), static_cast<eng::Component*>(pd)) << "entry 4 is the body";
    for (const auto& s : life->scriptRemove) {
        eng::Component* c = s.get();
        ASSERT_TRUE(c);
        EXPECT_FALSE(dynamic_cast<knockabout::StepAttack*>(c)) << c->gameObject().path();
        EXPECT_FALSE(dynamic_cast<WeakPoint*>(c) || dynamic_cast<BossAntiStun*>(c) ||
                     dynamic_cast<knockabout::bombBoss*>(c) || dynamic_cast<knockabout::elecHurtBox*>(c))
            << c->gameObject().path();
    }
    auto* wp = pd->gameObject().getComponentInChildren<WeakPoint>(true);
    auto* guard = pd->getComponent<BossAntiStun>();
    ASSERT_TRUE(wp && guard);
    EXPECT_EQ(wp->charac.get(), life);
    EXPECT_EQ(guard->chara.get(), life);
    EXPECT_TRUE(wp->shown());
    EXPECT_FALSE(guard->effect->activeSelf());
    run(5);
    EXPECT_LT(fighter_test::tilt(*pd), 20) << "the larger body stands alone";
    EXPECT_GT(pd->tete->position().y, 2.2f) << "a fifth taller than a plain fighter";
}

INSTANTIATE_TEST_SUITE_P(Shipped, BossTemplate, ::testing::ValuesIn(kBosses));
// The bosses of the later lists.
INSTANTIATE_TEST_SUITE_P(Later, BossTemplate, ::testing::Values("toxic"));

// The boss room of a level takes its boss from the list of the level's tier: (index + 1) / 10, tiers
// 0 and 1 list 1, tier 2 list 2, tier 3 list 3, none from tier 4 on.
struct TierCase {
    int levelIndex;
    int list;  ///< 0: no boss
};

void PrintTo(const TierCase& c, std::ostream* os) { *os << "level index " << c.levelIndex << " -> list " << c.list; }

class BossRoomTier : public EnemyWorld, public ::testing::WithParamInterface<TierCase> {
protected:
    void TearDown() override {
        knockabout::GameInstance::levelData(*world) = 0;
        EnemyWorld::TearDown();
    }
};

TEST_P(BossRoomTier, PicksTheBossFromItsTiersList) {
    const TierCase& c = GetParam();
    knockabout::GameInstance::levelData(*world) = c.levelIndex;
    knockabout::GameInstance::bossModulo(*world) = 10;
    eng::GameObject* root = world->instantiate("template/level/boss_room", {0, 0});
    world->runSteps(2);
    auto* room = root->getComponent<knockabout::BossRoom>();
    if (c.list == 0) {
        EXPECT_FALSE(room->boss());
        return;
    }
    ASSERT_TRUE(room->boss());
    const knockabout::poweUpCont* list = c.list == 1 ? room->BossList1.ptr : c.list == 2 ? room->BossList2.ptr : room->BossList3.ptr;
    bool listed = false;
    for (const auto& b : list->PowerUp) listed |= world->assets().json(b.address).value("name", "") == room->boss()->name;
    EXPECT_TRUE(listed) << room->boss()->name << " from list " << c.list;
}

INSTANTIATE_TEST_SUITE_P(Levels, BossRoomTier,
                         ::testing::Values(TierCase{8, 1}, TierCase{9, 1}, TierCase{18, 1}, TierCase{19, 2},
                                           TierCase{29, 3}, TierCase{38, 3}, TierCase{39, 0}),
                         [](const auto& i) { return "Index" + std::to_string(i.param.levelIndex); });

TEST(BossLists, EachTiersListHoldsItsBosses) {
    auto w = testing_support::gameWorld();
    const std::pair<const char*, std::vector<std::string>> lists[] = {
        {"bosses/list1", {"twoblade", "gunner", "kicker", "charger"}}, {"bosses/list2", {"tentacle", "spinner", "brain"}},
        {"bosses/list3", {"toxic", "electric", "bomb"}}};
    for (const auto& [address, names] : lists) {
        const auto& list = w->assets().load<knockabout::poweUpCont>(address)->PowerUp;
        ASSERT_EQ(list.size(), names.size()) << address;
        for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].address, "template/boss/" + names[i]) << address;
    }
}

// Each boss is a real fight: the scripted player with the default sword beats it and whatever it
// summoned within 60 s in at least two of three seeds; a player who first lets it attack sees its
// own attacks start in every seed and takes its blows in two seeds of three.
const DuelCase kBossDuels[] = {
    {"twoblade", {"slice_1_boss", "fallBoss"}},
    {"gunner", {"doubleShotBoss", "BossShot"}},
    {"kicker", {"DashBoss"}},
    {"charger", {"chargeBoss"}},
    {"tentacle", {"tentaculSlashBoss", "tentaculSpykeBoss"}},
    {"spinner", {"rotBoss"}},
    {"electric", {"explosElecBoss", "electricSol", "electricBall"}},
    {"brain", {"BrainShield", "BrainRay"}},
    {"bomb", {"bombLaunch"}},
    {"toxic", {"ToxicJump", "sautToxic", "ToxicFallBoss", "ToxicProjBoss", "toxicShot", "ToxicNewBoss"}},
};

class BossDuel : public testing_support::GameTest, public ::testing::WithParamInterface<DuelCase> {};

TEST_P(BossDuel, TheScriptedPlayerBeatsItWithinAMinuteInTwoSeedsOfThree) {
    int beaten = 0;
    std::string runs;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        const eng::Json r = runDuel(world, std::string("scenario/boss-") + GetParam().name, seed, 60);
        beaten += won(r);
        runs += " seed " + std::to_string(seed) + ": " + r.dump();
    }
    EXPECT_GE(beaten, 2) << runs;
}

TEST_P(BossDuel, AttacksAPlayerWhoWaits) {
    expectItAttacksAPlayerWhoWaits(world, std::string("scenario/boss-") + GetParam().name, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossDuel, ::testing::ValuesIn(kBossDuels),
                         [](const auto& i) { return std::string(i.param.name); });

// The table covers every boss the lists name.
TEST(BossDuels, EveryListedBossIsInTheTable) {
    std::vector<std::string> listed;
    for (const DuelCase& c : kBossDuels) listed.push_back(c.name);
    for (const char* b : kBosses) EXPECT_NE(std::find(listed.begin(), listed.end(), b), listed.end()) << b;
    EXPECT_NE(std::find(listed.begin(), listed.end(), "toxic"), listed.end());
}

}  // namespace
}  // namespace enemy_test
