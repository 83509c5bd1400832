/*
 * Hurts a fighter on a timer, and measures how far one strays and how a stun bends game time. The
 * three components work independently: each gathers its figures while the scene runs and writes
 * them out in report().
 */
#include "game/fighters/scenario.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void ScenarioHurt::describe(eng::Describe<ScenarioHurt>& d) {
    d.field("target", &ScenarioHurt::target)
        .field("damage", &ScenarioHurt::damage)
        .field("interval", &ScenarioHurt::interval)
        .method("Hit", &ScenarioHurt::Hit);
}

// The first hit lands after one full interval, not at once.
void ScenarioHurt::start() { invokeRepeating("Hit", interval, interval); }

void ScenarioHurt::Hit() {
    // With 100 life, damage 10 and DamageRes 1, ten calls hit; the eleventh finds no life left and
    // ends the repeat, so hits stays at 10.
    if (!target || target->MaxHp <= 0) {
        cancelInvoke("Hit");
        return;
    }
    target->ApplyDamage(damage);
    ++hits;
}

void ScenarioHurt::report(eng::Json& out) const { out["hurt"] = {{"hits", hits}, {"damage", damage}}; }

void ScenarioDrift::describe(eng::Describe<ScenarioDrift>& d) { d.field("target", &ScenarioDrift::target); }

void ScenarioDrift::fixedUpdate() {
    if (!target || !target->rb) return;
    const float x = target->rb->position().x;
    if (!started_) {
        started_ = true;
        startX_ = x;
    }
    // Keeps the farthest point, not the last: x going 2, 5, 3 leaves drift at 3.
    drift = std::max(drift, std::abs(x - startX_));
}

void ScenarioDrift::report(eng::Json& out) const { out["drift"] = drift; }

void ScenarioTimeScale::describe(eng::Describe<ScenarioTimeScale>& d) {
    d.field("target", &ScenarioTimeScale::target);
}

void ScenarioTimeScale::update() {
    const float scale = world().time.timeScale;
    minTimeScale = std::min(minTimeScale, scale);
    // The minimum must have dropped below 1 first, or normal speed at the start would count as a
    // return. The negative check keeps the first return only.
    if (minTimeScale < 1 && scale >= 1 && timeScaleBackAt < 0) timeScaleBackAt = world().time.time;
    const bool stunned = target && target->stun;
    // Counts the change from free to stunned, so a stun that lasts many frames adds one.
    if (stunned && !wasStunned_) ++stuns;
    wasStunned_ = stunned;
}

void ScenarioTimeScale::report(eng::Json& out) const {
    out["minTimeScale"] = minTimeScale;
    out["timeScaleBackAt"] = timeScaleBackAt < 0 ? eng::Json() : eng::Json(timeScaleBackAt);
    out["stuns"] = stuns;
}

}  // namespace knockabout
