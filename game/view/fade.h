#pragma once
// The black screen over a level while it is built; it fades out once the level stands.
#include "engine/core/object.h"

namespace eng {
class UIGraphic;
}

namespace knockabout {

/// A full-screen interface image, disabled in the scene; activate() starts the fade, which takes 59 steps from full black.
class sceneBlackScreen : public eng::Component {
public:
    static void describe(eng::Describe<sceneBlackScreen>& d);

    eng::Ref<eng::UIGraphic> sp;

    static constexpr float fadePerStep = 0.95f;
    static constexpr float doneAlpha = 0.05f;

    void activate();
    void fixedUpdate() override;
};

}  // namespace knockabout
