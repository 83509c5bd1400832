// The death effect every kind of the roster carries: its corpse shows a mark over it once its
// ActiveDeath switches the effects on, and 2 s later a puff goes up at the torso.
#include <set>

#include "game/abilities/effects.h"
#include "game/enemies/roster.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace enemy_test {
namespace {

class EnemyDeathEffect : public EnemyWorld {};

TEST_F(EnemyDeathEffect, EveryRosterKindsCorpseShowsItsMarkThenPuffsAtItsTorso) {
    const auto* r = world->assets().load<knockabout::EnemyRoster>(knockabout::EnemyRoster::address);
    struct Kind {
        std::string address;
        knockabout::PlayerDirection* pd;
        eng::GameObject *sign, *puff;
        int signStep = -1, puffStep = -1;
    };
    std::vector<Kind> kinds;
    std::set<std::string> seen;
    for (const auto& t : r->PowerUp) {
        if (!seen.insert(t.address).second) continue;  // a slot's filler
        knockabout::PlayerDirection* pd = place(t.address, float(kinds.size()) * 8);
        eng::GameObject* mark = pd->gameObject().find("DeathMark");
        ASSERT_NE(mark, nullptr) << t.address;
        kinds.push_back({t.address, pd, mark->find("Mark/Sign"), mark->find("Puff")});
    }
    run(0.5f);
    for (auto& k : kinds) {
        EXPECT_FALSE(k.sign->activeSelf()) << k.address << ": nothing shows while it lives";
        lifeOf(k.pd)->ApplyDamage(1000);
    }
    // Step by step: the mark comes up once ActiveDeath switches the effects on (1 s after the death),
    // and the puff 2 s after that, where the torso is at that moment.
    for (int step = 1; step <= 4 * 50; ++step) {
        world->runSteps(1);
        for (auto& k : kinds) {
            if (k.signStep < 0 && k.sign->activeSelf()) {
                k.signStep = step;
                EXPECT_LT((k.sign->transform.position() - k.pd->rb->position()).magnitude(), 1.5f)
                    << k.address << ": over the corpse";
            }
            if (k.puffStep < 0 && k.puff->activeSelf()) {
                k.puffStep = step;
                EXPECT_LT((k.puff->transform.position() - k.pd->rb->position()).magnitude(), 0.01f)
                    << k.address << ": at the torso";
                EXPECT_FALSE(k.sign->activeSelf()) << k.address << ": the mark makes way for the puff";
            }
        }
    }
    for (auto& k : kinds) {
        SCOPED_TRACE(k.address);
        EXPECT_NEAR(k.signStep, 50, 2) << "a second after the death";
        EXPECT_EQ(k.puffStep - k.signStep, 100) << "two seconds after the mark";
        EXPECT_EQ(k.puff->parent(), nullptr) << "the puff does not ride the corpse";
    }
}

}  // namespace
}  // namespace enemy_test
