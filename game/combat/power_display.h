#pragma once
// The least of the ability bubble and the meditation that the combat controller drives: the bubble
// over the head showing both slot icons for a while, and a meditation that lasts while its button is
// held. Their full behaviour belongs to the abilities subsystem.
#include <vector>

#include "engine/core/object.h"
#include "engine/render/shapes.h"

namespace knockabout {

class combatControl;

class PowerDisplay : public eng::Component {
public:
    static void describe(eng::Describe<PowerDisplay>& d);

    eng::Ref<eng::GameObject> tete;
    int goldNum = 0;
    std::vector<eng::Ref<eng::ShapeRenderer>> SpIcons;
    std::vector<eng::Ref<eng::ShapeRenderer>> SpImage;
    /// Icon per power number (entry 0 unused).
    std::vector<eng::Ref<eng::ShapeRenderer>> PowerUps;
    float Height = 3;
    eng::Ref<combatControl> cc;
    int Time = 0;  ///< steps left before the bubble hides

    void onEnable() override;
    void fixedUpdate() override;
    void SetIcons();

private:
    bool enabledOnce_ = false;
};

class Medite : public eng::Component {
public:
    static void describe(eng::Describe<Medite>& d);

    bool meditate = false;  ///< the button is held
    eng::Ref<combatControl> cc;
    int time = 0;

    void fixedUpdate() override;
    void StunInCombat();
};

}  // namespace knockabout
