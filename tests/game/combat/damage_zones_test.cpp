// Growing damage zones on real fighters: the growth, the one-fighter hit memory, the fading damage,
// the sides each zone touches, the conversion to the player's side, the toxic zone, the resets on
// disable and enable; and the three companions: the shipped ground shock's damage area, the toxic
// flyer's belly and the endlessly growing effect.
#include <cmath>
#include <string>
#include <vector>

#include "game/combat/damage_zones.h"
#include "game/enemies/ennemy_manag.h"
#include "game/enemies/flight.h"
#include "tests/game/combat/combat_fixture.h"

namespace zones_test {
namespace {

using knockabout::GrowingZone;
using knockabout::UnitLife;

class Zones : public combat_test::CombatWorld {
protected:
    /// The player at 0 and the enemy at `enemyX`, a zone of `address` gone off at `at`.
    template <class Z>
    Z* zoneAt(const char* address, eng::Vec2 at, float enemyX = 3) {
        // Reloads the scene, so fighters and zones from an earlier call are gone and pointers to
        // them must not be used again. Its two steps run before the zone exists, so a test's own
        // steps are the zone's first updates.
        loadDuel(enemyX);
        eng::GameObject* o = world->instantiate(address, at);
        Z* z = o->getComponent<Z>();
        o->setActive(true);
        return z;
    }
};

// Each update closes a tenth of the gap, which leaves max * 0.9^n after n updates: 0.9^10 is about
// 0.35, 0.9^20 about 0.12. The zone sits at (40, 20), away from the fighters, so no contact
// interferes.
TEST_F(Zones, GrowTowardTheirSizeByATenthOfWhatIsLeft) {
    auto* z = zoneAt<knockabout::explosion>("template/zone/explosion", {40, 20});
    const float max = z->MaxSize;
    world->runSteps(10);
    EXPECT_NEAR(z->Size, max * (1 - std::pow(0.9f, 10.0f)), 1e-3f) << "65 % after 10 updates";
    // Physics sees the collider and not Size, so the radius has to follow it at every update.
    EXPECT_NEAR(z->cc->radius, z->Size, 1e-6f);
    world->runSteps(10);
    EXPECT_NEAR(z->Size, max * (1 - std::pow(0.9f, 20.0f)), 1e-3f) << "88 % after 20";
}

TEST_F(Zones, AnExplosionHitsEachFighterOnceWithItsFadedDamageAndSparesThePlayersSide) {
    auto* z = zoneAt<knockabout::explosion>("template/zone/explosion", {1.5f, 1}, 3);
    // MaxDam was already recorded when zoneAt switched the zone on, so changing Damage alone would
    // leave the two apart.
    z->Damage = z->MaxDam = 10;
    int hits = 0;
    for (int i = 0; i < 40; ++i) {
        const float before = enemy()->MaxHp;
        world->runSteps(1);
        // Counts the steps in which life dropped. A limb entering in a later step and hurting
        // again would raise it to 2.
        hits += enemy()->MaxHp < before;
    }
    // In these tests MaxHp is the life left and MAXHPt the full life, so their difference is the
    // damage taken.
    const float lost = enemy()->MAXHPt - enemy()->MaxHp;
    EXPECT_GT(lost, 0) << "the enemy was reached";
    EXPECT_LT(lost, 10) << "by the damage left after the zone's first updates";
    EXPECT_EQ(hits, 1) << "its limbs entered one after another, one hit";
    EXPECT_TRUE(enemy()->stun);
    EXPECT_FLOAT_EQ(playerLife()->MaxHp, playerLife()->MAXHPt) << "no noPlayer: the player is spared";
}

// Fading by 1 an update, 2.5 goes to 1.5, 0.5 and then stops at 0. Without that floor it would be
// -2.5 after five steps, and a negative hit would add life.
TEST_F(Zones, AnExplosionsFadedDamageNeverHeals) {
    auto* z = zoneAt<knockabout::explosion>("template/zone/explosion", {40, 20});
    z->Damage = 2.5f;
    world->runSteps(5);
    EXPECT_FLOAT_EQ(z->Damage, 0);
}

TEST_F(Zones, AttractionBringsAnEnemyOverToThePlayersSide) {
    auto* z = zoneAt<knockabout::explosionAttrac>("template/zone/attract", {1.5f, 1}, 3);
    ASSERT_FALSE(enemy()->Ally);
    bool reachedPlayer = false;
    for (int i = 0; i < 30; ++i) {
        world->runSteps(1);
        // Checked after every step, because pastTouchBody holds one fighter at a time and a later
        // contact with the enemy can replace the player.
        reachedPlayer = reachedPlayer || z->pastTouchBody.get() == world->find("Player");
    }
    EXPECT_TRUE(enemy()->Ally) << "it fights for the player now";
    // Layer 9 is the one the player's own body carries, as the last check shows; the converted
    // enemy's parts have to move to it too.
    EXPECT_EQ(enemyBody("Chest")->gameObject().layer(), 9);
    EXPECT_TRUE(reachedPlayer) << "the zone reached the player too";
    EXPECT_EQ(player()->rb2->gameObject().layer(), 9) << "the player itself is unchanged";
}

TEST_F(Zones, ABlastHurtsTheEnemySideOnly) {
    zoneAt<knockabout::explosionBlast>("template/zone/blast", {1.5f, 1}, 3);
    world->runSteps(30);
    EXPECT_LT(enemy()->MaxHp, enemy()->MAXHPt);
    EXPECT_FLOAT_EQ(playerLife()->MaxHp, playerLife()->MAXHPt);
}

// ---- the hit memory, contact by contact ----

struct Memory {
    const char* name;
    /// The contacts of each step: 'A' and 'B' are the two enemies' chests, 'a' and 'b' their heads.
    std::vector<std::string> steps;
    // The number of steps in which each enemy is expected to lose life, not the number of
    // contacts.
    int hitsA, hitsB;
};

class ZoneMemory : public Zones, public ::testing::WithParamInterface<Memory> {};

// Contacts are handed to the zone between steps and the hit is dealt in the next one. While a hit
// waits, further contacts are dropped; once it is dealt, a part of the fighter hit last is refused
// and anyone else is accepted. Memory is one fighter deep, so A, B, a, b makes four hits: each
// contact finds the other fighter remembered.
TEST_P(ZoneMemory, KeepsOnlyTheLastFighterAndIgnoresContactsWhileAHitWaits) {
    const Memory& m = GetParam();
    // Far from everyone and not growing: only the contacts below reach it.
    auto* z = zoneAt<knockabout::explosion>("template/zone/explosion", {40, 20}, 3);
    z->MaxSize = 0;
    // The longest row has four steps, so its hits deal 4, 3, 2 and 1.
    z->Damage = 5;  // fades by 1 a step: every hit below still hurts
    UnitLife* a = enemy();
    UnitLife* b = world->instantiate("template/fighter/enemy", {-3, 0})->getComponent<UnitLife>();
    auto part = [](UnitLife* u, const char* name) -> eng::Collider2D& {
        return *u->gameObject().find(name)->getComponent<eng::Collider2D>();
    };
    int hitsA = 0, hitsB = 0;
    for (const std::string& step : m.steps) {
        for (char c : step) {
            UnitLife* u = (c == 'A' || c == 'a') ? a : b;
            z->onTriggerEnter(part(u, c == 'A' || c == 'B' ? "Chest" : "Head"));
        }
        // Life is read after the contacts and before the step, so the drop measured belongs to the
        // hit resolved in this step.
        const float la = a->MaxHp, lb = b->MaxHp;
        world->runSteps(1);
        hitsA += a->MaxHp < la;
        hitsB += b->MaxHp < lb;
    }
    EXPECT_EQ(hitsA, m.hitsA) << m.name;
    EXPECT_EQ(hitsB, m.hitsB) << m.name;
}

// In "AB", "b" the first step hits A and drops B's contact; in the second B is not the remembered
// fighter, so its head counts, giving one hit each. "Aa" gives one hit because the head arrives
// while the chest's hit waits.
INSTANTIATE_TEST_SUITE_P(
    Contacts, ZoneMemory,
    ::testing::Values(Memory{"one fighter's parts in successive steps", {"A", "a"}, 1, 0},
                      Memory{"two fighters in turn", {"A", "B", "a", "b"}, 2, 2},
                      Memory{"two fighters in one step", {"AB"}, 1, 0},
                      Memory{"the second comes in later with another part", {"AB", "b"}, 1, 1},
                      Memory{"one fighter's two parts in one step", {"Aa"}, 1, 0}));

// The fade comes before the hit within an update, so full damage is never dealt. At update 3
// nothing is left, 3 - 3 = 0, yet the contact still stuns.
TEST_F(Zones, AnExplosionsHitTakesTheDamageLeftAfterThatUpdatesFade) {
    // Damage 3: a contact resolved at the first update deals 2, then 1, then nothing; the stun stays.
    for (int update : {1, 2, 3, 4}) {
        SCOPED_TRACE(update);
        auto* z = zoneAt<knockabout::explosion>("template/zone/explosion", {40, 20}, 3);
        z->MaxSize = 0;
        z->Damage = 3;
        // Zero steps on the first pass, which puts the contact ahead of the zone's very first
        // update.
        world->runSteps(update - 1);
        z->onTriggerEnter(*enemyRoot()->find("Chest")->getComponent<eng::Collider2D>());
        world->runSteps(1);
        EXPECT_FLOAT_EQ(enemy()->MAXHPt - enemy()->MaxHp, float(std::max(0, 3 - update)));
        EXPECT_TRUE(enemy()->stun);
    }
}

TEST_F(Zones, TheToxicZoneStunsAndEnlargesAnEnemy) {
    zoneAt<knockabout::explosionToxic>("template/zone/toxic", {1.5f, 1}, 3);
    // Size and resistance are read before any step runs with the zone on, since both change once
    // it touches the enemy.
    const eng::Vec2 chest = enemyBody("Chest")->transform().localScale();
    const float res = enemy()->DamageRes;
    world->runSteps(30);
    EXPECT_TRUE(enemy()->stun);
    EXPECT_TRUE(enemy()->bigTransfor);
    EXPECT_NEAR(enemyBody("Chest")->transform().localScale().x, chest.x * 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(enemy()->DamageRes, res * 2) << "and tougher while it lasts";
}

struct Reset {
    const char* address;
    bool sizeKept;     ///< the radius survives a disable
    float damageBack;  ///< Damage after the disable and enable (-1: whatever it was)
};

class ZoneReset : public Zones, public ::testing::WithParamInterface<Reset> {};

// Runs the zone until it has touched someone, switches it off and on, and checks what each of the
// two moments resets. The touch memory is cleared for every kind; size and damage differ by kind
// and come from the row.
TEST_P(ZoneReset, ADisableForgetsTheFighterAndEachZoneResetsItsOwnNumbers) {
    const Reset& r = GetParam();
    // Fetched by the base type, so the same body serves all four kinds of zone.
    auto* z = zoneAt<GrowingZone>(r.address, {1.5f, 1}, 3);
    const float first = z->Damage;
    world->runSteps(15);
    ASSERT_TRUE(z->pastTouchBody) << "it reached someone";
    const float size = z->Size;
    ASSERT_GT(size, 0);
    // No step follows this contact, so if it is accepted its hit is still waiting when the zone
    // goes off.
    z->onTriggerEnter(*enemyRoot()->find("Chest")->getComponent<eng::Collider2D>());
    z->gameObject().setActive(false);
    EXPECT_FALSE(z->pastTouchBody) << "no memory of whom it touched";
    EXPECT_FALSE(z->touchBody);
    EXPECT_FALSE(z->Touch) << "nor a hit still waiting";
    EXPECT_FLOAT_EQ(z->Size, r.sizeKept ? size : 0);
    // Written while the zone is off, so a reset on enabling shows: the blast must come back to 5.
    // For an explosion it also shows that MaxDam is not recorded again, or it would become 42.
    z->Damage = 42;
    z->gameObject().setActive(true);
    if (r.damageBack >= 0) {
        EXPECT_FLOAT_EQ(z->Damage, r.damageBack);
    }
    // MaxDam belongs to explosion; for a zone not derived from it the cast gives null and this
    // check is skipped.
    if (auto* e = dynamic_cast<knockabout::explosion*>(z)) {
        EXPECT_FLOAT_EQ(e->MaxDam, first) << "remembered at the first enabling only";
    }
}

// The blast alone drops its radius to 0 on disable and takes its damage back on enable. The -1
// rows skip the damage check.
INSTANTIATE_TEST_SUITE_P(EveryZone, ZoneReset,
                         ::testing::Values(Reset{"template/zone/explosion", true, -1},
                                           Reset{"template/zone/attract", true, -1},
                                           Reset{"template/zone/toxic", true, -1},
                                           Reset{"template/zone/blast", false, 5}));

// The damage is back as soon as the zone is off, with no enabling needed, so the next use starts
// at full strength.
TEST_F(Zones, AnExplosionGetsItsFirstDamageBackOnDisable) {
    auto* z = zoneAt<knockabout::explosion>("template/zone/explosion", {40, 20});
    const float first = z->Damage;
    world->runSteps(5);
    ASSERT_LT(z->Damage, first);
    z->gameObject().setActive(false);
    EXPECT_FLOAT_EQ(z->Damage, first);
}

// ---- the companions ----

class ShockArea : public Zones {
protected:
    knockabout::damageArea* area = nullptr;
    void SetUp() override {
        Zones::SetUp();
        loadDuel(3);
        // The boss stands 30 units from the player and its bolt is switched on by hand, so the
        // contacts that count are those the tests pass in.
        eng::GameObject* boss = world->instantiate("template/boss/electric", {30, 0});
        eng::GameObject* bolt = boss->find("Bolt");
        bolt->setActive(true);
        area = bolt->find("Beam")->getComponent<knockabout::damageArea>();
    }
    eng::Collider2D& playerPart(const char* name) {
        return *world->find("Player")->find(name)->getComponent<eng::Collider2D>();
    }
};

// Unlike the growing zones, this area does not remember whom it hit last. A contact enables it,
// the next step deals the damage and disables it, and another part of the same body can then cost
// life again.
TEST_F(ShockArea, TheShippedGroundShockCostsAHitForEveryBodyPartThatEnters) {
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->enabled()) << "it lies disabled until a contact";
    EXPECT_GT(area->damage, 0);
    UnitLife& me = *playerLife();
    const float life = me.MaxHp;
    for (const char* part : {"Chest", "Head", "Arm1"}) {
        area->onTriggerEnter(playerPart(part));
        EXPECT_TRUE(area->enabled());
        world->runSteps(1);
        EXPECT_FALSE(area->enabled()) << "one hit, then it waits again";
    }
    EXPECT_FLOAT_EQ(life - me.MaxHp, 3 * area->damage) << "three parts, three hits";
    EXPECT_TRUE(me.stun);
    // Two parts in one step: one hit.
    area->onTriggerEnter(playerPart("Leg1"));
    area->onTriggerEnter(playerPart("Leg2"));
    world->runSteps(1);
    // Counted from the start: three single hits plus one for both legs together. Five would mean
    // that each leg was charged.
    EXPECT_FLOAT_EQ(life - me.MaxHp, 4 * area->damage);
}

// A later contact replaces the recorded fighter, the reverse of the growing zones, where the first
// one waiting keeps its place. The player's chest is recorded first, yet the enemy pays.
TEST_F(ShockArea, ItHitsTheLastFighterRecordedAndOnlyFromAnAttackLayer) {
    UnitLife& me = *playerLife();
    const float mine = me.MaxHp, theirs = enemy()->MaxHp;
    // The player recorded, then an enemy part: the enemy takes this hit and the next.
    area->onTriggerEnter(playerPart("Chest"));
    area->onTriggerEnter(*enemyRoot()->find("Head")->getComponent<eng::Collider2D>());
    world->runSteps(1);
    EXPECT_FLOAT_EQ(me.MaxHp, mine);
    EXPECT_FLOAT_EQ(theirs - enemy()->MaxHp, area->damage);
    // Off the attack layers, nothing counts; nor does anything that is not a body part.
    area->gameObject().setLayer(0);
    area->onTriggerEnter(playerPart("Head"));
    EXPECT_FALSE(area->enabled());
    // Back on an attack layer, so the ground below is refused for not being a body part and not
    // because of the layer.
    area->gameObject().setLayer(12);
    eng::Collider2D* ground = nullptr;
    for (eng::Collider2D* c : world->findObjectsOfType<eng::Collider2D>())
        if (c->gameObject().tag == std::string("Ground")) ground = c;
    ASSERT_NE(ground, nullptr);
    area->onTriggerEnter(*ground);
    EXPECT_FALSE(area->enabled());
}

// No contact is made by hand here: the boss has to reach the player through its own behaviour and
// real physics.
TEST_F(Zones, InTheShippedBossDuelTheGroundShockHurtsThePlayerThroughItsDamageArea) {
    world->loadScene("scenario/boss-electric");
    auto* shock = world->find("Boss")->find("Bolt/Beam")->getComponent<knockabout::damageArea>();
    ASSERT_NE(shock, nullptr);
    int hits = 0;
    // At 50 steps a second, 50 * 120 is two minutes of play; the loop ends at the first contact
    // found.
    for (int i = 0; i < 50 * 120 && hits == 0; ++i) {
        world->runSteps(1);
        // Enabled after a step means that a contact is recorded and its hit still to come. chara
        // is tested before use because it may be empty.
        hits += shock->enabled() && shock->chara && shock->chara->Joueur;
    }
    EXPECT_GT(hits, 0) << "the shock reached the player's body within two minutes";
}

// The scale falls in a straight line with the share of life left, 1.3 - life / max: 25 of 100
// gives 1.3 - 0.25 = 1.05.
TEST(Belly, SwellsFromAThirdAtFullLifeToOnePointThreeAtNone) {
    struct Case {
        float life, scale;
    };
    for (const Case& c : {Case{100, 0.3f}, Case{50, 0.8f}, Case{25, 1.05f}, Case{0, 1.3f}})
        EXPECT_NEAR(knockabout::bellyExplosion::scaleAt(c.life, 100), c.scale, 1e-5f) << c.life;
}

TEST_F(Zones, TheToxicFlyersBellySwellsAsItIsHurtAndGoesWithItsBlast) {
    loadDuel(30);
    eng::GameObject* flyer = world->instantiate("template/enemy/toxic", {4, 0});
    auto* brain = flyer->getComponent<knockabout::ennemyManag>();
    // With its brain off the flyer does not act by itself, so the damage and the blast come when
    // the test asks for them.
    if (brain) brain->setEnabled(false);
    world->runSteps(2);
    eng::GameObject* belly = flyer->find("BellyCarrier/Belly");
    ASSERT_NE(belly, nullptr);
    auto* b = belly->getComponent<knockabout::bellyExplosion>();
    ASSERT_TRUE(b && b->exp && b->charac);
    EXPECT_EQ(b->charac->gameObject().name, flyer->name);
    // On its own in the scene, the explosion can stay on when the belly is switched off at the
    // end.
    EXPECT_EQ(b->exp->transform.parent(), nullptr) << "the blast no longer rides the belly";
    EXPECT_NEAR(belly->transform.localScale().x, 0.3f, 1e-5f);
    UnitLife& life = *b->charac;
    // Half of the life gone makes the scale 1.3 - 0.5 = 0.8.
    life.ApplyDamage(life.MAXHPt / 2);
    world->runSteps(1);
    EXPECT_NEAR(belly->transform.localScale().x, 0.8f, 1e-4f) << "at half life";
    EXPECT_NEAR(belly->transform.localScale().y, 0.8f, 1e-4f);
    auto* blast = flyer->find("Blast")->getComponent<knockabout::exploseToxic>();
    ASSERT_EQ(blast->explos.get(), b->exp.get()) << "the belly's explosion is the self-destruct's";
    blast->setEnabled(true);
    // Stops as soon as the belly goes; the limit of AttackTime + 2 steps keeps a blast that never
    // fires from looping forever.
    for (int i = 0; i < blast->DataPunch->AttackTime + 2 && belly->activeSelf(); ++i) world->runSteps(1);
    EXPECT_TRUE(b->exp->activeSelf()) << "the blast went off";
    EXPECT_FALSE(belly->activeSelf()) << "and the belly went with it";
}

TEST_F(Zones, AnEndlessEffectGrowsEveryStepAndCanLeaveItsParent) {
    loadDuel(30);
    eng::GameObject* holder = world->createObject("Holder");
    eng::GameObject* o = world->createObject("Glow");
    o->transform.setParent(holder);
    // Switched off before the component is added, so RemoveParent and growFactor are set by the
    // time activation acts on them.
    o->setActive(false);
    auto* g = o->addComponent<knockabout::ininiteGrow>();
    g->RemoveParent = true;
    g->growFactor = {0.05f, 0.1f};
    o->setActive(true);
    EXPECT_EQ(o->transform.parent(), nullptr) << "it leaves its parent when made";
    world->runSteps(200);
    // The growth is added and not multiplied: 200 steps of 0.05 on a scale of 1 give 11, and 0.1
    // gives 21.
    EXPECT_NEAR(o->transform.localScale().x, 1 + 200 * 0.05f, 1e-3f) << "no limit";
    EXPECT_NEAR(o->transform.localScale().y, 1 + 200 * 0.1f, 1e-3f);
}

}  // namespace
}  // namespace zones_test
