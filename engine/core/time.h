#pragma once

namespace eng {

/// Game time. fixedDeltaTime and timeScale are writable (stun writes timeScale / 50).
struct Time {
    float time = 0;               ///< scaled game time, seconds
    float deltaTime = 0.02f;      ///< this frame's scaled length; the step length inside fixedUpdate
    float fixedDeltaTime = 0.02f; ///< physics step length, seconds of game time
    float timeScale = 1;
    float unscaledTime = 0;
    float unscaledDeltaTime = 0.02f;
    int frameCount = 0;
    long stepCount = 0;           ///< physics steps run since the world began
    int maxStepsPerFrame = 8;     ///< a slow frame slows the game instead of spiralling
    bool inFixedStep = false;

    /// The physics step at time scale 1.
    static constexpr float baseStep = 0.02f;
    /// Sets the time scale. A running scale also sets the step to scale x baseStep, so that logic
    /// counted in steps keeps its pace per game second: back at 1 the step is 1/50 again, whatever
    /// slow motion set before. A pause (0) leaves the step as it is.
    void setTimeScale(float scale) {
        timeScale = scale;
        if (scale > 0) fixedDeltaTime = scale * baseStep;
    }
};

}  // namespace eng
