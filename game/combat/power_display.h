#pragma once
// The ability bubble over the player's head, showing the icons of both slots for a while; driven by
// the combat controller.
#include <vector>

#include "engine/core/object.h"
#include "engine/render/shapes.h"

namespace knockabout {

class combatControl;

/// Gives `to` the look of `from` (shape, size, colour): how an icon is taken from its source.
void copyIcon(eng::ShapeRenderer& to, const eng::ShapeRenderer& from);

/// Follows the head every step and hides itself when `Time` runs out (200 steps after its first
/// enabling; ActiveDisplay sets it again). SetIcons shows slot i's frame and icon for power n of
/// `PowerUps[n]`, and hides the frame of an empty slot or of a number without an icon.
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

}  // namespace knockabout
