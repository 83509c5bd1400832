#pragma once
// The arena scenario (headless runs, tests and benchmarks share it): `enemies` fighters of the enemy
// roster against `allies` more converted to the player's side (faction 9), every one driven by its
// brain, on flat ground. Its report adds the fighters alive on each side, the blows that landed and
// the step at which one side was wiped out.
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/object.h"
#include "game/enemies/roster.h"

namespace knockabout {

class UnitLife;

class ScenarioArena : public eng::Component {
public:
    static void describe(eng::Describe<ScenarioArena>& d);

    eng::Asset<EnemyRoster> roster;
    /// Each side takes the roster's kinds once each (a slot that repeats an earlier template is one
    /// kind); a count of 0 then means one fighter of every kind, and a smaller count spreads its
    /// fighters over the whole roster.
    bool everyKind = false;
    int enemies = 10;
    int allies = 10;
    float spacing = 2.5f;  ///< between neighbours of one side
    float gap = 8;         ///< between the two front fighters
    /// The enemy side on the left and the converted side on the right (the other way round by
    /// default), to tell a side's edge from a place's.
    bool mirror = false;
    eng::Color allyColor{0.18f, 0.53f, 0.87f, 1};
    int hits = 0;       ///< steps in which some fighter lost life, counted per fighter
    long endStep = -1;  ///< the physics step at which one side was empty; -1 while both stand

    void start() override;
    void fixedUpdate() override;
    void report(eng::Json& out) const override;

    /// Living fighters on each side.
    int aliveAllies() const;
    int aliveEnemies() const;

    /// The templates the fighters are drawn from, in roster order.
    std::vector<eng::TemplateRef> kinds() const;

private:
    void spawn(int i, int count, bool ally);
    struct Watched {
        eng::Ref<UnitLife> life;
        float last = 0;
    };
    std::vector<Watched> fighters_;
};

}  // namespace knockabout
