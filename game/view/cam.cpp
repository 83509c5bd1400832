/*
 * Keeps the followed point base_ apart from the drawn position, which is base_ plus the shake
 * offset Check. Each frame update() takes up outside moves through syncBase(), moves base_ towards
 * the target or by the editor keys, and writes the sum in place(). fixedUpdate() counts the shake
 * down and sets the speed lines from how far base_ went since the last physics step.
 */
#include "game/view/cam.h"

#include <algorithm>

#include "engine/core/smooth.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera_component.h"
#include "engine/render/particles.h"
#include "game/core/play_state.h"
#include "game/core/settings.h"
#include "game/core/settings_keys.h"

namespace knockabout {

void Cam::describe(eng::Describe<Cam>& d) {
    d.field("Joueur", &Cam::Joueur)
        .field("JoueurMemo", &Cam::JoueurMemo)
        .field("checkTime", &Cam::checkTime)
        .field("powerCheck", &Cam::powerCheck)
        .field("Check", &Cam::Check)
        .field("speedEditorCam", &Cam::speedEditorCam)
        .field("cam", &Cam::cam)
        .field("oldPos", &Cam::oldPos)
        .field("actualPos", &Cam::actualPos)
        .field("ZoomFollow", &Cam::ZoomFollow)
        .field("UIButtons", &Cam::UIButtons)
        .field("velocity", &Cam::velocity)
        .field("speedCam2", &Cam::speedCam2)
        .field("ps", &Cam::ps)
        .field("followPlayerType", &Cam::followPlayerType)
        .method("followPlayerAgain", &Cam::followPlayerAgain)
        .method("setCamEditor", &Cam::setCamEditor);
}

void Cam::awake() {
    base_ = written_ = transform().position();
    if (!cam) cam = getComponent<eng::Camera>();
}

void Cam::start() {
    JoueurMemo = Joueur;
    followPlayerType = true;
    SetZoom(settings::store().getFloat(keys::cameraSize, defaults::cameraSize));
    oldPos = ZoomFollow ? ZoomFollow->transform.position() : transform().position();
    actualPos = base_;
    if (world().state<PlayState>().editor) invoke("setCamEditor", 0.04f);
}

void Cam::SetZoom(float size) {
    if (cam) cam->size = size;
}

float Cam::zoom() const { return cam ? cam->size : 0; }

// Puts back the target remembered in start(). base_ is left where it is, so the view returns
// through follow().
void Cam::followPlayerAgain() { Joueur = JoueurMemo; }

void Cam::setCamEditor() {
    speedEditorCam = 40;
    SetZoom(editorSize);
    if (UIButtons) UIButtons->setActive(false);
}

void Cam::syncBase() {
    // Someone else placed the camera (a teleport, the level set-up): follow from there.
    eng::Vec2 now = transform().position();
    // Check is taken off because place() adds it again: moved to (10, 0) during an offset of (1,
    // 0), base_ becomes (9, 0) and the view is still drawn at (10, 0).
    if (now != written_) base_ = now - Check;
}

void Cam::update() {
    syncBase();
    float dt = world().time.deltaTime;
    if (world().state<PlayState>().editor) editorMove(dt);
    else follow(dt);
    place();
}

void Cam::follow(float dt) {
    if (!Joueur) return;
    eng::Vec2 target = Joueur->transform.position();
    if (followPlayerType) {
        base_ = eng::smoothDamp(base_, target, velocity, speedCam2, dt);
    } else {
        // The rate grows ×400 when the last enemy dies: the step is capped so the view never passes
        // its target, whatever the rate and the frame time.
        float t = std::clamp(dt * speedCam2, 0.0f, 1.0f);
        base_ += (target - base_) * t;
    }
}

void Cam::editorMove(float dt) {
    eng::Input& in = world().input();
    // The wider the view, the faster it pans: speedEditorCam 40 at size 64 gives 40 + 32 = 72
    // units per second.
    float step = dt * (speedEditorCam + zoom() * 0.5f);
    if (in.key(eng::key::A)) base_.x -= step;
    if (in.key(eng::key::D)) base_.x += step;
    if (in.key(eng::key::S)) base_.y -= step;
    if (in.key(eng::key::W)) base_.y += step;
    if (float wheel = in.scrollDelta(); wheel != 0) SetZoom(zoom() - wheel);
}

void Cam::place() {
    transform().setPosition(base_ + Check);
    // Read back from the transform, so syncBase() compares like with like and takes only a later
    // change for an outside move.
    written_ = transform().position();
}

void Cam::fixedUpdate() {
    // Must come before place(), which would otherwise overwrite an outside move made since the
    // last write.
    syncBase();
    if (checkTime > 0) {
        // Counting down before the bound is taken ends the shake at zero offset: checkTime 3 with
        // powerCheck 2 gives bounds 1, 0.5 and 0.
        checkTime -= 1;
        // A fractional request ends at or below zero: the shake is over, not frozen at its last offset.
        float bound = std::max(checkTime, 0.0f) * 0.25f * powerCheck;
        Check = {world().random.range(-bound, bound), world().random.range(-bound, bound)};
        if (checkTime <= 0) checkTime = 0;
        place();
    }

    oldPos = actualPos;
    actualPos = base_;
    // Old minus new, so the lines stream against the movement: a step of (3, 4) gives d2 25, rate
    // 45 and velocity (-210, -280).
    eng::Vec2 d = oldPos - actualPos;
    if (!ps) return;
    float d2 = d.sqrMagnitude();
    eng::GameObject& lines = ps->gameObject();
    if (d2 <= speedLinesThreshold) {
        if (lines.activeSelf()) lines.setActive(false);
        return;
    }
    if (!lines.activeSelf()) lines.setActive(true);
    ps->rateOverTime = d2 + 20;
    ps->velocityOverLifetime = d * 70;
}

void Cam::report(eng::Json& out) const {
    out["Cam"] = {{"position", {base_.x, base_.y}},
                  {"size", zoom()},
                  {"followPlayerType", followPlayerType},
                  {"speedCam2", speedCam2},
                  {"target", Joueur ? Joueur->path() : ""}};
}

}  // namespace knockabout
