/*
 * Plays one side of a duel by setting the player's direction and pressing its buttons, then
 * reports how the fight went. Each fixed step first updates the counters and lets go of a button
 * that is due, then picks a foe, aims, and presses if the foe is in reach and the controller is
 * free. The early returns make the order matter: counting and releasing must come before them.
 */
#include "game/shell/scenario_duel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "game/combat/attack_class.h"
#include "game/combat/combat_control.h"
#include "game/fighters/addons.h"
#include "game/fighters/game_manage.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void ScenarioDuel::describe(eng::Describe<ScenarioDuel>& d) {
    d.field("controller", &ScenarioDuel::controller)
        .field("target", &ScenarioDuel::target)
        .field("reach", &ScenarioDuel::reach)
        .field("pressEvery", &ScenarioDuel::pressEvery)
        .field("hits", &ScenarioDuel::hits)
        .field("presses", &ScenarioDuel::presses)
        .field("power", &ScenarioDuel::power)
        .field("staminaMin", &ScenarioDuel::staminaMin)
        .field("keepAway", &ScenarioDuel::keepAway)
        .field("pressAbove", &ScenarioDuel::pressAbove)
        .field("boss", &ScenarioDuel::boss)
        .field("holdFor", &ScenarioDuel::holdFor)
        .field("holdSteps", &ScenarioDuel::holdSteps);
}

void ScenarioDuel::start() {
    // Starting from full life keeps the first step from counting a false hit.
    if (target) lastLife_ = target->MaxHp;
    startTime_ = world().time.time;
}

const UnitLife* ScenarioDuel::nextFoe(eng::Vec2 from) const {
    // A foe needs a centre as well as life, because the aim is taken from its position.
    auto living = [](const UnitLife* u) { return u && u->MaxHp > 0 && !u->InstantDeath && u->centre; };
    if (living(target.get())) return target.get();
    // What the target left behind (its summons) is fought too.
    const UnitLife* best = nullptr;
    float bestDist = 0;
    if (GameManage* gm = GameManage::instance(world()))
        for (const auto& r : gm->ennemy) {
            const UnitLife* u = r ? r->Char.get() : nullptr;
            if (!living(u)) continue;
            // Squared distances are enough to find the nearest.
            const float d = (u->centre->position() - from).sqrMagnitude();
            if (!best || d < bestDist) {
                best = u;
                bestDist = d;
            }
        }
    return best;
}

void ScenarioDuel::fixedUpdate() {
    if (!controller || !controller->playDir || !target) return;
    if (!watching_) {
        tally_.watch(target->gameObject());
        watching_ = true;
    }
    tally_.step();
    PlayerDirection& pd = *controller->playDir;
    // A step counts once however much life was lost in it, so two blows landing in the same step
    // make one hit.
    if (target->MaxHp < lastLife_) ++hits;
    lastLife_ = target->MaxHp;
    const int button = power > 0 ? 0 : 2;
    if (power > 0) {
        controller->AbilitiesNum = {power, power};
        // A duel with a power starts on a full bar, once the controller has taken its carried one.
        if (!filled_ && controller->SecondPowerValue != 0) {
            controller->stam = 1;
            filled_ = true;
        }
    }
    // With a power, stamina is tracked only after the bar was filled, so that the lower value
    // before it does not become the minimum.
    if (filled_ || power == 0) staminaMin = std::min(staminaMin, controller->stam);
    // Runs before the returns below, so a held button is still let go when no foe is left. With
    // holdSteps 5 the release comes five steps after the press; with 0 or 1, on the next step.
    if (holdLeft_ > 0 && --holdLeft_ == 0) controller->onRelease(button);
    const UnitLife* foe = pd.rb ? nextFoe(pd.rb->position()) : nullptr;
    if (!foe || world().time.time - startTime_ < holdFor) {
        pd.direction = {};
        return;
    }
    // Limiting the height to 0.35 of the width keeps the normalised y at about 0.33 or less: a foe
    // at (2, 3) becomes (2, 0.7), then about (0.94, 0.33).
    const eng::Vec2 to = foe->centre->position() - pd.rb->position();
    // Level strikes: an aim above 0.4 would make the controller jump instead.
    pd.direction =
        eng::Vec2{to.x, std::clamp(to.y, -0.35f * std::abs(to.x), 0.35f * std::abs(to.x))}.normalized();
    if (keepAway > 0) {
        if (controller->attacking()) {
            pd.direction = {};
            return;
        }
        // Too close: walk straight away from the foe, without pressing. With keepAway 3, a foe 2
        // to the right sends the player left.
        if (std::abs(to.x) < keepAway) {
            pd.direction = {to.x > 0 ? -1.0f : 1.0f, 0};
            return;
        }
    }
    const bool canPress = power == 0 || controller->stam >= pressAbove;
    const bool ready = holdLeft_ == 0 && canPress && !controller->attacking();
    // The counter goes up even when the press is refused, so a wait longer than pressEvery is
    // followed by a press as soon as the others allow it. Steps that returned earlier are not
    // counted.
    if (++sincePress_ >= pressEvery && ready && std::abs(to.x) <= reach) {
        sincePress_ = 0;
        controller->onPress(button);
        // At least 1, since 0 means not held and the button would never be released.
        holdLeft_ = std::max(1, holdSteps);
        ++presses;
    }
}

void ScenarioDuel::report(eng::Json& out) const {
    out["hits"] = hits;
    out["presses"] = presses;
    out["staminaMin"] = staminaMin;
    if (controller && controller->playDir)
        if (auto* life = controller->playDir->getComponent<UnitLife>()) out["playerLife"] = life->MaxHp;
    int alive = 0;
    if (GameManage* gm = GameManage::instance(world()))
        alive = int(gm->ennemy.size());
    else
        for (UnitLife* u : world().findObjectsOfType<UnitLife>(true))
            if (!u->Ally && u->MaxHp > 0) ++alive;
    out["enemiesAlive"] = alive;
    eng::Json started = eng::Json::object();
    for (const auto& [name, n] : tally_.starts()) started[name] = n;
    out["attacksStarted"] = started;
    const UnitLife* player = controller && controller->playDir ? controller->playDir->getComponent<UnitLife>() : nullptr;
    out["playerHitsTaken"] = player && target ? player->blowsFrom(target->gameObject()) : 0;
    int charged = 0;
    // Stays 0 unless the second ability is a PlayerWeapon.
    if (controller)
        if (auto* w = dynamic_cast<const PlayerWeapon*>(controller->secAbility.get())) charged = w->chargedUses;
    out["charged"] = charged;
    // Thrown bodies: the life they lost landing and the fighters they hit.
    float landed = 0;
    int struck = 0;
    for (const selfDam* t : world().findObjectsOfType<selfDam>(true)) {
        landed += t->landingDamage;
        struck += t->fightersHit;
    }
    out["thrownHurt"] = landed;
    out["thrownHits"] = struck;
    if (!boss) return;
    out["bossAlive"] = target && target->MaxHp > 0;
    out["bossLife"] = target ? target->MaxHp : 0.0f;
    // The life is missing above when the player's UnitLife is not found; a boss report then gives
    // 0, so the key is there in every one.
    if (!out.contains("playerLife")) out["playerLife"] = 0.0f;
}

}  // namespace knockabout
