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
};

}  // namespace eng
