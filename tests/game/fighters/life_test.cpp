// UnitLife on real fighters: damage and healing, the flash, stuns and the death sequence.
#include <ostream>
#include "engine/render/shapes.h"
#include "game/abilities/time_manip.h"
#include "game/core/game_instance.h"
#include "game/core/settings_keys.h"
#include "game/fighters/active_death.h"
#include "game/fighters/equilibre.h"
#include "tests/game/fighters/fighter_fixture.h"

namespace fighter_test {
namespace {

using knockabout::UnitLife;

class FighterLife : public FighterWorld {
protected:
    UnitLife* enemy(float x = 0) {
        addFloor();
        return spawn("template/fighter/enemy", x)->Char.get();
    }
    static eng::ShapeRenderer* sprite(UnitLife* u, const char* body) {
        return u->gameObject().find(body)->getComponent<eng::ShapeRenderer>();
    }
    // Not the opposite of behavioursOff: with some entries on and some off both return false, and
    // a null entry fails both.
    static bool behavioursOn(UnitLife* u) {
        for (auto& b : u->scriptRemove)
            if (!b || !b->enabled()) return false;
        return true;
    }
    static bool behavioursOff(UnitLife* u) {
        for (auto& b : u->scriptRemove)
            if (!b || b->enabled()) return false;
        return true;
    }
};

// One hit on a fighter whose full life is 100. A negative amount heals, and after may fall below
// 0, as life is not clamped there.
struct DamageCase {
    float life;
    float resistance;
    float amount;
    float after;
    bool dead;
};

// GoogleTest finds this by its name and the argument type, and prints a failing case in words
// instead of raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << "life " << c.life << ", resistance " << c.resistance << ", amount " << c.amount << " -> " << c.after
        << (c.dead ? " (dead)" : "");
}

// WithParamInterface adds the parameter alone, since FighterLife already brings the test base
// class.
class FighterLifeDamage : public FighterLife, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(FighterLifeDamage, DamageIsDividedByResistanceAndHealingStopsAtFullLife) {
    const DamageCase k = GetParam();
    UnitLife* u = enemy();
    ASSERT_FLOAT_EQ(u->MAXHPt, 100);
    // MaxHp is the life left and MAXHPt the full life, so setting MaxHp wounds the fighter without
    // a hit.
    u->MaxHp = k.life;
    u->DamageRes = k.resistance;
    u->ApplyDamage(k.amount);
    EXPECT_FLOAT_EQ(u->MaxHp, k.after);
    EXPECT_EQ(u->InstantDeath, k.dead);
}

// Life falls by amount / resistance: 100 - 30 / 2 = 85 and 100 - 40 / 0.5 = 20. Healing 80 by 50
// would give 130 and stops at 100. Exactly 0 is already death, and 10 - 30 / 2 = -5 stays
// negative.
INSTANTIATE_TEST_SUITE_P(FighterHits, FighterLifeDamage,
                         ::testing::Values(DamageCase{100, 1, 30, 70, false}, DamageCase{100, 2, 30, 85, false},
                                           DamageCase{100, 0.5f, 40, 20, false}, DamageCase{60, 1, -30, 90, false},
                                           DamageCase{80, 1, -50, 100, false}, DamageCase{100, 1, 100, 0, true},
                                           DamageCase{10, 2, 30, -5, true}));

TEST_F(FighterLife, HitFlashesRedThenTheBaseColourReturns) {
    UnitLife* u = enemy();
    u->ApplyDamage(10);
    EXPECT_EQ(sprite(u, "Chest")->color, (eng::Color{1, 0, 0, 1}));
    world->runSeconds(0.45f);
    EXPECT_EQ(sprite(u, "Chest")->color, u->col);
    EXPECT_EQ(sprite(u, "Foot2")->color, u->col);
}

TEST_F(FighterLife, HealingShowsGreenOnlyOnPartsWearingTheBaseColour) {
    UnitLife* u = enemy();
    // Leaves room to heal: 50 + 20 = 70 is below the full 100.
    u->MaxHp = 50;
    const eng::Color other{0.2f, 0.2f, 0.9f, 1};
    sprite(u, "Chest")->color = other;
    u->ApplyDamage(-20);
    EXPECT_EQ(sprite(u, "Chest")->color, other);
    EXPECT_EQ(sprite(u, "Head")->color, (eng::Color{0.5f, 1, 0.5f, 1}));
    EXPECT_EQ(sprite(u, "Leg1")->color, (eng::Color{0.5f, 1, 0.5f, 1}));
    EXPECT_NE(sprite(u, "Head/Face")->color, (eng::Color{0.5f, 1, 0.5f, 1})) << "masks are not body parts";
}

TEST_F(FighterLife, LethalHitRunsTheDeathSequenceOnce) {
    UnitLife* u = enemy();
    u->ApplyDamage(100);
    ASSERT_TRUE(u->InstantDeath);
    EXPECT_TRUE(u->deathScript->enabled());
    EXPECT_TRUE(behavioursOff(u));
    EXPECT_TRUE(u->stun);
    EXPECT_FALSE(sprite(u, "Head/Face")->enabled()) << "masks hidden";
    EXPECT_EQ(sprite(u, "Chest")->color, sprite(u, "Head/Face")->color) << "the corpse takes the mask's colour";
    for (auto* b : u->allBodies()) EXPECT_EQ(b->gameObject().layer(), 1) << b->gameObject().path();

    // Hand-made changes that a second run of the sequence would undo.
    u->playDir->setEnabled(true);
    u->deathScript->setEnabled(false);
    u->ApplyDamage(50);
    // Life still goes down, 0 - 50 = -50, but the sequence keeps to its first run.
    EXPECT_FLOAT_EQ(u->MaxHp, -50);
    EXPECT_TRUE(u->playDir->enabled());
    EXPECT_FALSE(u->deathScript->enabled());
}

TEST_F(FighterLife, ACorpseIsNeverHealedBackToLife) {
    UnitLife* u = enemy();
    u->ApplyDamage(100);
    // The heal is larger than a full life, so a revival could not be missed: 0 + 500 would be
    // capped at 100.
    u->ApplyDamage(-500);
    EXPECT_LE(u->MaxHp, 0);
    world->runSeconds(2);  // the death stun's RemoveStun comes and goes
    EXPECT_TRUE(u->stun);
    EXPECT_TRUE(behavioursOff(u));
}

TEST_F(FighterLife, RenewedStunGrowsResistanceAndResetsWhenItEnds) {
    UnitLife* u = enemy();
    u->StunActivate(1.7f);  // one second at resistance 1
    ASSERT_TRUE(u->stun);
    EXPECT_TRUE(behavioursOff(u));
    EXPECT_FLOAT_EQ(u->playDir->accel, 0.4f);
    // Each renewal is divided by the resistance in force and then multiplies it by 1.5: the three
    // are divided by 1, 1.5 and 2.25 and leave the values listed.
    const float expected[] = {1.5f, 2.25f, 3.375f};
    for (float r : expected) {
        u->StunActivate(1.7f);
        EXPECT_FLOAT_EQ(u->stunRes, r);
    }
    // The last renewal was divided by 2.25: 1 / 2.25 = 0.444 s.
    world->runSeconds(0.4f);
    EXPECT_TRUE(u->stun);
    world->runSeconds(0.1f);
    // Half a second after the renewals it is over, though the first stun was set for a full
    // second: a renewal replaces the time left instead of adding to it.
    EXPECT_FALSE(u->stun);
    EXPECT_FLOAT_EQ(u->stunRes, u->stunResDef);
    EXPECT_TRUE(behavioursOn(u));
}

TEST_F(FighterLife, AntiStunGuardsStunAndFlashButNotLifeNorTheDeathStun) {
    UnitLife* u = enemy();
    u->ANTI_Stun = true;
    u->StunActivate(3);
    EXPECT_FALSE(u->stun);
    u->ApplyDamage(10);
    EXPECT_FLOAT_EQ(u->MaxHp, 90);
    EXPECT_EQ(sprite(u, "Chest")->color, u->col);
    u->ApplyDamage(200);
    EXPECT_TRUE(u->stun) << "once dead the death stun goes through";
}

TEST_F(FighterLife, PlayerStunSlowsTimeUntilTheRestorerBringsItBack) {
    addFloor();
    // The stun only slows time; bringing it back is this object's work, so it has to be in the
    // world before the stun.
    world->build({{"name", "TimeManip"}, {"components", {{{"type", "TimeManip"}}}}}, "restorer");
    UnitLife* u = spawn("template/fighter/player")->Char.get();
    u->StunActivate(1);
    EXPECT_FLOAT_EQ(world->time.timeScale, 0.5f);
    EXPECT_FLOAT_EQ(world->time.fixedDeltaTime, 0.01f);
    // The restorer waits scale / 3 = 0.167 s of game time, steps of 0.01 s.
    world->runSteps(10);
    EXPECT_FLOAT_EQ(world->time.timeScale, 0.5f);
    // 10 steps of 0.01 s make 0.1 s, short of 0.167; 20 make 0.2 s, past it.
    world->runSteps(10);
    EXPECT_FLOAT_EQ(world->time.timeScale, 1);
    EXPECT_FLOAT_EQ(world->time.fixedDeltaTime, 0.02f);
}

TEST_F(FighterLife, PlayersDeathResetsTheStoredLifeAndEnergy) {
    world->build({{"name", "GameInstance"}, {"components", {{{"type", "GameInstance"}}}}}, "state");
    auto* gi = knockabout::GameInstance::instance(*world);
    ASSERT_NE(gi, nullptr);
    // Start values other than the expected 0 and 50, so the reset is visible.
    gi->energy = 80;
    gi->vie = 90;
    addFloor();
    UnitLife* u = spawn("template/fighter/player")->Char.get();
    u->ApplyDamage(1000);
    EXPECT_FLOAT_EQ(gi->energy, 0);
    EXPECT_FLOAT_EQ(gi->vie, 50);
    EXPECT_FLOAT_EQ(knockabout::settings::store().getFloat(knockabout::keys::life, 0), 50) << "saved";
}

struct BadField {
    const char* field;
};

class FighterLifeBadData : public FighterLife, public ::testing::WithParamInterface<BadField> {};

TEST_P(FighterLifeBadData, ZeroDivisorInATemplateIsALoadErrorNamingIt) {
    // A changed copy goes in under its own address, so the shipped template stays as it was.
    eng::Json t = world->assets().json("template/fighter/enemy");
    for (auto& c : t["components"])
        if (c["type"] == "UnitLife") c[GetParam().field] = 0;
    world->assets().add("template/fighter/broken", t);
    try {
        world->instantiate("template/fighter/broken", {0, 0});
        FAIL() << "a 0 in " << GetParam().field << " loaded";
    } catch (const eng::LoadError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("template/fighter/broken"), std::string::npos) << what;
        // The message must name both the template and the field, so that whoever edits the data
        // can find the zero.
        EXPECT_NE(what.find(std::string("UnitLife.") + GetParam().field), std::string::npos) << what;
    }
}

TEST_F(FighterLife, StunListEntriesMustNameABehaviourTheObjectCarries) {
    // The first entry names no behaviour, the second one that the chest does not carry.
    for (const char* entry : {"Chest", "Chest#Jambe"}) {
        eng::Json t = world->assets().json("template/fighter/enemy");
        for (auto& c : t["components"])
            if (c["type"] == "UnitLife") c["scriptRemove"] = {entry};
        world->assets().add("template/fighter/broken", t);
        try {
            world->instantiate("template/fighter/broken", {0, 0});
            // ADD_FAILURE, unlike FAIL, lets the loop go on to the second entry.
            ADD_FAILURE() << entry << " loaded";
        } catch (const eng::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find("UnitLife.scriptRemove[0]"), std::string::npos) << e.what();
        }
    }
}

// Damage is divided by DamageRes and a stun's length by stunRes, so a 0 has to be stopped at load.
INSTANTIATE_TEST_SUITE_P(FighterFields, FighterLifeBadData,
                         ::testing::Values(BadField{"DamageRes"}, BadField{"stunRes"}, BadField{"MAXHPt"}));

}  // namespace
}  // namespace fighter_test
