// Each weapon's timeline as its data gives it, from the first step: when the hit box opens and
// closes and when a miss ends; then a stun in each phase ends the use in the step that sees it and
// hands the body back as the weapon's abort says.
#include <functional>
#include <string>

#include "tests/game/combat/combat_fixture.h"

namespace combat_test {
namespace {

using knockabout::Punch;
using knockabout::StepAttack;

struct Timeline {
    int power;
    /// Steps from the first to the one in which the hit box opens, closes, and a miss ends (a quick
    /// press: released before the first step).
    std::function<int(const Punch&)> opens, closes, ends;
    bool arm2Back;  ///< controlBras2 after a stun abort
};

std::string name(const ::testing::TestParamInfo<Timeline>& i) { return "Power" + std::to_string(i.param.power); }

class WeaponTimeline : public CombatWorld, public ::testing::WithParamInterface<Timeline> {
protected:
    StepAttack* start(int power) {
        player()->direction = {1, 0};
        cc()->AbilitiesNum = {power, power};
        cc()->onPress(0);
        cc()->onRelease(0);
        return cc()->secAbility.get();
    }
};

TEST_P(WeaponTimeline, AMissRunsTheDataTimeline) {
    const Timeline& t = GetParam();
    loadDuel(40);
    StepAttack* a = start(t.power);
    const Punch& p = *a->DataPunch;
    int opened = -1, closed = -1, step = 0;
    while (a->enabled() && step < 200) {
        world->runSteps(1);
        ++step;
        const bool on = a->hitBox && a->hitBox->enabled();
        if (on && opened < 0) opened = step;
        if (!on && opened >= 0 && closed < 0) closed = step;
    }
    EXPECT_EQ(opened, t.opens(p));
    EXPECT_EQ(closed, t.closes(p));
    EXPECT_EQ(step, t.ends(p));
}

TEST_P(WeaponTimeline, AStunInEachPhaseEndsTheUseAtOnce) {
    const Timeline& t = GetParam();
    for (const char* phase : {"wind-up", "strike", "recovery"}) {
        SCOPED_TRACE(phase);
        loadDuel(phase == std::string("recovery") ? 1.5f : 40);
        StepAttack* a = start(t.power);
        const Punch& p = *a->DataPunch;
        int at = std::string(phase) == "wind-up" ? 1 : t.opens(p) + 1;
        if (std::string(phase) == "recovery") {
            a->hitthings = true;  // as after a hit: weapons that recover do so past the strike's end
            at = t.closes(p);
        }
        world->runSteps(at);
        if (!a->enabled()) continue;  // this weapon has no such phase
        playerLife()->StunActivate(1);
        EXPECT_EQ(stepsUntilIdle(*a, 1), 1);
        EXPECT_FALSE(player()->Combat);
        EXPECT_FALSE(a->hitBox->enabled());
        EXPECT_TRUE(player()->controlArme);
        EXPECT_EQ(player()->controlBras2, t.arm2Back);
        world->runSteps(60);  // the stun wears off before the next phase is tried
    }
}

// A quick press releases at the first step: the charged blades skip the wind-up there (the counter
// goes to PrepTime) and so reach each of their steps PrepTime - 1 steps early.
const auto skip = [](const Punch& p) { return p.PrepTime - 1; };

INSTANTIATE_TEST_SUITE_P(
    EveryWeapon, WeaponTimeline,
    ::testing::Values(
        Timeline{3, [](const Punch& p) { return p.HitboxTime; }, [](const Punch& p) { return p.AttackTime; },
                 [](const Punch& p) { return p.AttackTime; }, true},
        Timeline{9, [](const Punch& p) { return p.HitboxTime; }, [](const Punch& p) { return p.AttackTime; },
                 [](const Punch& p) { return p.AttackTime; }, false},
        Timeline{11, [](const Punch& p) { return p.HitboxTime - skip(p); },
                 [](const Punch& p) { return p.HitboxTime + 20 - skip(p); },
                 [](const Punch& p) { return p.HitboxTime + 20 - skip(p); }, true},
        Timeline{12, [](const Punch& p) { return p.HitboxTime - skip(p); },
                 [](const Punch& p) { return p.HitboxTime + p.AttackTime - skip(p); },
                 [](const Punch& p) { return p.HitboxTime + p.AttackTime - skip(p); }, true},
        // The gauntlet's tap launches in its first step with the least charge, 30: the fist flies
        // 30 + 1 steps.
        Timeline{4, [](const Punch&) { return 1; }, [](const Punch&) { return 31; },
                 [](const Punch&) { return 31; }, true}),
    name);

}  // namespace
}  // namespace combat_test
