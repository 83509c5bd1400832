#pragma once
// The game camera: follows a target (normally the player's head) smoothly or directly, takes its
// view size from the stored setting, shakes when attacks ask for it, shows speed lines when the
// view moves fast, and turns into a free camera in the level editor.
//
// Attacks shake it by writing `checkTime` (steps) and `powerCheck` (strength); each step draws the
// offset `Check`, bounded by checkTime × 0.25 × powerCheck, which is added to the drawn view only.
// position() is the followed point without the shake; the camera object's transform is the drawn
// view (what the parallax and the sound distances should read).
#include "engine/core/object.h"

namespace eng {
class Camera;
class ParticleSystem;
}  // namespace eng

namespace knockabout {

class Cam : public eng::Component {
public:
    static void describe(eng::Describe<Cam>& d);

    eng::Ref<eng::GameObject> Joueur;
    eng::Ref<eng::GameObject> JoueurMemo;
    float checkTime = 0;
    float powerCheck = 0;
    eng::Vec2 Check;
    float speedEditorCam = 20;
    eng::Ref<eng::Camera> cam;
    eng::Vec2 oldPos, actualPos;
    eng::Ref<eng::GameObject> ZoomFollow;
    eng::Ref<eng::GameObject> UIButtons;
    eng::Vec2 velocity;
    /// Smooth follow: smoothing time in seconds. Direct follow: rate per second.
    float speedCam2 = 0.1f;
    eng::Ref<eng::ParticleSystem> ps;
    bool followPlayerType = true;

    /// Squared movement per physics step above which the speed lines show.
    static constexpr float speedLinesThreshold = 0.2f;
    /// View size in the level editor.
    static constexpr float editorSize = 64;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void report(eng::Json& out) const override;

    /// Orthographic half-height of the view, in world units.
    void SetZoom(float size);
    float zoom() const;
    /// Follows the usual target (the player) again.
    void followPlayerAgain();
    void setCamEditor();

    /// The followed point, without the shake.
    eng::Vec2 position() const { return base_; }

private:
    void syncBase();
    void follow(float dt);
    void editorMove(float dt);
    void place();

    eng::Vec2 base_;
    eng::Vec2 written_;  // the transform position this component wrote last
};

}  // namespace knockabout
