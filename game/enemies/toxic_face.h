#pragma once
// The toxic boss's face (`ToxicBossManag`): eyes that follow the aim, a mouth that jitters while idle
// and opens for a volley or a summon. `toxicStick` marks the boss's parts.
#include <vector>

#include "engine/core/object.h"
#include "engine/render/shapes.h"

namespace knockabout {

class UnitLife;
class ennemyManag;

/// A marker on the boss's parts; it does nothing.
class toxicStick : public eng::Component {
public:
    static void describe(eng::Describe<toxicStick>&) {}
};

class ToxicBossManag : public eng::Component {
public:
    static void describe(eng::Describe<ToxicBossManag>& d);

    eng::Ref<eng::GameObject> cible;
    std::vector<eng::Ref<eng::GameObject>> eye;
    eng::Ref<UnitLife> unit;
    eng::Ref<ennemyManag> behavior;
    bool init = false;
    eng::Ref<eng::LineRenderer> mouth;
    int pos = 0;
    std::vector<eng::Vec2> open;
    std::vector<eng::Vec2> closed;

    void openMouth();
    void closeMouth();
    /// Reached by name, 1 s after the face is first enabled: the eyes start following the aim.
    void Init();
    /// Full life over current life: 1 at full life, 2 at half; 0 when the boss has no life left or
    /// the ratio is not a number.
    float lifeRatio() const;

    void onEnable() override;
    void fixedUpdate() override;

private:
    bool asked_ = false;
};

}  // namespace knockabout
