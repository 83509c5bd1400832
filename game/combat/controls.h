#pragma once
// From the sticks and buttons to the player: the stick's output becomes the player's `direction`,
// the buttons stand where the stored control layout puts them, and an arrow shows the aim.
#include <vector>

#include "engine/core/object.h"

namespace eng {
class Drawable;
class UIRect;
}  // namespace eng

namespace knockabout {

class PlayerDirection;
class GameInstance;
class LeftJoystick;
class RightJoystick;

/// Every frame: `direction` = 4 × the left stick's output (the right one's with `DroiteGauche`), so
/// its length is at most 1.
class ControlPlayer : public eng::Component {
public:
    static void describe(eng::Describe<ControlPlayer>& d);

    eng::Ref<PlayerDirection> playDir;
    eng::Ref<LeftJoystick> leftJoystick;
    eng::Ref<RightJoystick> rightJoystick;

    static constexpr float gain = 4;

    void update() override;
};

/// Places the main button, the two ability buttons and the movement stick from the stored layout,
/// a little after the level starts (the persistent state has read the store by then).
class UIButtonsDes : public eng::Component {
public:
    static void describe(eng::Describe<UIButtonsDes>& d);

    eng::Ref<GameInstance> GI;
    /// Main button, ability button 1, ability button 2, movement stick.
    std::vector<eng::Ref<eng::UIRect>> ButtonsPos;

    void start() override;
    void init();
};

/// The arrow that trails the player's body and points along the aim while the stick is held.
class AimAssist : public eng::Component {
public:
    static void describe(eng::Describe<AimAssist>& d);

    eng::Ref<eng::Drawable> spAimAssist;
    eng::Ref<PlayerDirection> playDir;
    eng::Ref<eng::GameObject> attTrans;
    float speed = 10;

    void awake() override { speed = 10; }
    void lateUpdate() override;
};

}  // namespace knockabout
