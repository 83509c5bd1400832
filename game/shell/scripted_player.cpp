#include "game/shell/scripted_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/ui/pointer.h"
#include "game/combat/combat_control.h"
#include "game/combat/controls.h"
#include "game/core/game_instance.h"
#include "game/fighters/game_manage.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "game/levels/level_scripts.h"
#include "game/levels/map_generator.h"

namespace knockabout {

namespace {
// Steps of walking with less than this much headway before it jumps over what is in the way.
constexpr int kStuckSteps = 25;
constexpr float kStuckHeadway = 0.02f;
constexpr int kJumpSteps = 6;

bool alive(const PlayerDirection& pd) { return pd.Char && pd.Char->MaxHp > 0 && !pd.Char->InstantDeath; }
}  // namespace

void ScriptedPlayer::describe(eng::Describe<ScriptedPlayer>& d) {
    d.field("controller", &ScriptedPlayer::controller)
        .field("manager", &ScriptedPlayer::manager)
        .field("reach", &ScriptedPlayer::reach)
        .field("reachUp", &ScriptedPlayer::reachUp)
        .field("sight", &ScriptedPlayer::sight)
        .field("pressEvery", &ScriptedPlayer::pressEvery)
        .field("presses", &ScriptedPlayer::presses)
        .field("clearedAt", &ScriptedPlayer::clearedAt)
        .field("pressNext", &ScriptedPlayer::pressNext);
}

void ScriptedPlayer::start() {
    // The stick would write its own (zero) output over the aim every frame.
    for (ControlPlayer* c : world().findObjectsOfType<ControlPlayer>(true)) c->setEnabled(false);
}

bool ScriptedPlayer::playerAlive() const {
    return controller && controller->playDir && alive(*controller->playDir);
}

int ScriptedPlayer::nextLevel() const {
    if (storedNext_ >= 0) return storedNext_;
    // Before the press: GameManage.level is the index + 1, which the button would store.
    if (!manager) return 0;
    return manager->level >= GameManage::levelCount ? 0 : manager->level;
}

PlayerDirection* ScriptedPlayer::nearestEnemy(eng::Vec2 from, float& dist) const {
    PlayerDirection* best = nullptr;
    dist = std::numeric_limits<float>::infinity();
    if (!manager) return nullptr;
    for (const auto& r : manager->ennemy) {
        PlayerDirection* e = r.get();
        if (!e || !e->rb || !alive(*e)) continue;
        const float d = (e->rb->position() - from).magnitude();
        if (d < dist) {
            dist = d;
            best = e;
        }
    }
    return best;
}

float ScriptedPlayer::levelEnd() const {
    float end = -std::numeric_limits<float>::infinity();
    if (MapGenerator* m = world().findObjectOfType<MapGenerator>())
        for (eng::Vec2 p : m->spline()) end = std::max(end, p.x);
    return end - 4;
}

void ScriptedPlayer::walk(PlayerDirection& pd, float dx) {
    const float x = pd.rb->position().x;
    stuckSteps_ = std::abs(x - lastX_) < kStuckHeadway ? stuckSteps_ + 1 : 0;
    lastX_ = x;
    if (stuckSteps_ > kStuckSteps) {
        stuckSteps_ = 0;
        jumpSteps_ = kJumpSteps;
    }
    const float side = dx >= 0 ? 1.0f : -1.0f;
    // An aim above 0.4 makes the controller jump.
    pd.direction = jumpSteps_ > 0 ? eng::Vec2{side * 0.5f, 0.85f} : eng::Vec2{side, 0};
}

void ScriptedPlayer::pressNextLevel() {
    if (!finger_.down()) {
        finger_.press(world(), manager ? manager->nextLevelBtn.get() : nullptr);
        return;
    }
    finger_.release(world());
    pressedNext_ = true;
    if (GameInstance* gi = GameInstance::instance(world())) storedNext_ = gi->Level;
    // The press has saved the next level; the reload and the ad it asked for would end this run's level.
    manager->cancelInvoke("NextLevel");
    manager->cancelInvoke("showAd");
}

void ScriptedPlayer::fixedUpdate() {
    if (!cleared() && manager && manager->COUNT_ENEMY_READY && !manager->enabled())
        clearedAt = world().time.time;
    if (pressNext && cleared() && !pressedNext_) pressNextLevel();
    if (!controller || !controller->playDir || !controller->playDir->rb) return;
    PlayerDirection& pd = *controller->playDir;
    if (held_) {
        controller->onRelease(2);
        held_ = false;
    }
    ++sincePress_;
    if (jumpSteps_ > 0) --jumpSteps_;
    if (!alive(pd) || !controller->enabled()) {
        pd.direction = {};
        return;
    }
    const eng::Vec2 me = pd.rb->position();
    if (cleared()) {
        // The last level ends at its light, which it walks to with the level cleared.
        Enlight* light = world().findObjectOfType<Enlight>();
        if (light && !light->stopGame)
            walk(pd, light->transform().position().x - me.x);
        else
            pd.direction = {};
        return;
    }
    float dist = 0;
    PlayerDirection* enemy = nearestEnemy(me, dist);
    if (!enemy || dist > sight) {
        const float end = levelEnd();
        // Once at the end, it goes back for those left behind (a far enemy sleeps until it comes).
        if (std::isfinite(end) && std::abs(end - me.x) <= 2) endReached_ = true;
        if (std::isfinite(end) && !endReached_) {
            walk(pd, end - me.x);
            return;
        }
        if (!enemy) {
            pd.direction = {};
            return;
        }
    }
    const eng::Vec2 to = enemy->rb->position() - me;
    if (std::abs(to.x) > reach || std::abs(to.y) > reachUp) {
        walk(pd, to.x);
        if (to.y > reachUp && std::abs(to.x) < reach * 2 && pd.control) jumpSteps_ = kJumpSteps;
        return;
    }
    stuckSteps_ = 0;
    // Level strikes: an aim above 0.4 would make the controller jump instead.
    const float side = to.x >= 0 ? 1.0f : -1.0f;
    const float ax = std::max(std::abs(to.x), 0.3f);
    pd.direction = eng::Vec2{side * ax, std::clamp(to.y, -0.35f * ax, 0.35f * ax)}.normalized();
    if (sincePress_ >= pressEvery && !controller->attacking() && !pd.Combat) {
        sincePress_ = 0;
        ++presses;
        controller->onPress(2);
        held_ = true;
    }
}

void ScriptedPlayer::report(eng::Json& out) const {
    out["cleared"] = cleared();
    out["clearedAt"] = clearedAt;
    out["playerAlive"] = playerAlive();
    out["nextLevel"] = nextLevel();
    out["nextLevelPressed"] = storedNext_ >= 0;
    out["presses"] = presses;
}

}  // namespace knockabout
