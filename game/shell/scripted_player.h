#pragma once
// A scripted player for scenarios, tests and benchmarks (never part of the shipped controls): in
// place of the on-screen stick, each physics step it aims the player at the nearest living enemy and
// presses and releases the main button when in reach, and walks toward the enemies otherwise (toward
// the level's end while none is near, and back for those left behind once there; to the closing
// light once the last level is cleared). Its report tells whether the level was cleared, and when.
#include "engine/core/object.h"
#include "engine/ui/pointer.h"

namespace knockabout {

class combatControl;
class GameManage;
class PlayerDirection;

class ScriptedPlayer : public eng::Component {
public:
    static void describe(eng::Describe<ScriptedPlayer>& d);

    eng::Ref<combatControl> controller;
    eng::Ref<GameManage> manager;
    float reach = 2.4f;   ///< horizontal distance from which it strikes
    float reachUp = 1.6f;  ///< height difference within which it strikes
    float sight = 40;     ///< an enemy farther than this is not near: the level's end comes first
    int pressEvery = 8;   ///< steps between presses of the main button
    int presses = 0;
    float clearedAt = -1;  ///< game seconds at which the level was cleared; -1 before
    /// Presses the end screen's Next level as a finger would, reads the level that press stored, and
    /// keeps the cleared level on (scenario/clear plays one level a run).
    bool pressNext = false;

    void start() override;
    void fixedUpdate() override;
    void report(eng::Json& out) const override;

    bool cleared() const { return clearedAt >= 0; }
    bool playerAlive() const;
    /// The level index the next-level button loads: the next one, the first after the last.
    int nextLevel() const;

private:
    PlayerDirection* nearestEnemy(eng::Vec2 from, float& dist) const;
    float levelEnd() const;
    void walk(PlayerDirection& pd, float dx);
    void pressNextLevel();
    int sincePress_ = 0;
    bool held_ = false;
    // A finger of its own for the end screen's button, apart from the mouse (0) and touches.
    eng::CodeFinger finger_{98};
    bool pressedNext_ = false;
    int storedNext_ = -1;  ///< the level index the press stored
    int jumpSteps_ = 0;
    int stuckSteps_ = 0;
    float lastX_ = 0;
    bool endReached_ = false;
};

}  // namespace knockabout
