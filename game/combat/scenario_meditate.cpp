/*
 * Plays a fixed script on a step counter, wounding the player, pressing and later releasing a
 * button, and keeps the readings taken at both moments for the report.
 */
#include "game/combat/scenario_meditate.h"

#include "engine/core/world.h"
#include "game/combat/combat_control.h"
#include "game/combat/poses.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void ScenarioMeditate::describe(eng::Describe<ScenarioMeditate>& d) {
    d.field("controller", &ScenarioMeditate::controller)
        .field("wound", &ScenarioMeditate::wound)
        .field("waitSteps", &ScenarioMeditate::waitSteps)
        .field("holdSteps", &ScenarioMeditate::holdSteps);
}

void ScenarioMeditate::fixedUpdate() {
    combatControl* c = controller.get();
    // The counter stands still until controller, direction, meditation and life are all present,
    // so waitSteps counts usable steps.
    if (!c || !c->playDir || !c->medit) return;
    PlayerDirection& pd = *c->playDir;
    UnitLife* life = pd.getComponent<UnitLife>();
    if (!life) return;
    ++step_;
    if (c->medit->enabled()) ++meditating_;
    if (step_ == waitSteps) {
        life->ApplyDamage(wound);
        // MaxHp is read after the damage, as the current life. The stick is centred before the
        // press so that onPress sees no direction.
        woundedLife_ = life->MaxHp;
        c->stam = 1;
        staminaBefore_ = c->stam;
        pd.direction = {};
        c->onPress(2);
    } else if (step_ == waitSteps + holdSteps) {
        c->onRelease(2);
        healedLife_ = life->MaxHp;
        staminaAfter_ = c->stam;
    }
}

void ScenarioMeditate::report(eng::Json& out) const {
    out["woundedLife"] = woundedLife_;
    out["lifeAtRelease"] = healedLife_;
    out["staminaBefore"] = staminaBefore_;
    out["staminaAtRelease"] = staminaAfter_;
    out["meditatedSteps"] = meditating_;
}

}  // namespace knockabout
