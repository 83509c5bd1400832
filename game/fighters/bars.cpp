/*
 * Draws the life and rage gauges from the fighter's numbers once per fixed step. HealthBar places
 * and scales itself in display, or in pin after the camera has moved, and a countdown restarted by
 * SetHealthBar decides when it hides. rageManag both draws its gauge and changes Rage.
 */
#include "game/fighters/bars.h"

#include <algorithm>

#include "engine/render/camera_component.h"
#include "engine/render/drawable.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void HealthBar::describe(eng::Describe<HealthBar>& d) {
    d.field("bar", &HealthBar::bar)
        .field("tete", &HealthBar::tete)
        .field("CharData", &HealthBar::CharData)
        .field("life", &HealthBar::life)
        .field("lifetime", &HealthBar::lifetime)
        .field("pinToView", &HealthBar::pinToView)
        .method("SetHealthBar", &HealthBar::SetHealthBar);
}

float HealthBar::ratio() const {
    if (!CharData || !(CharData->MAXHPt > 0)) return 0;
    return CharData->MaxHp / CharData->MAXHPt;
}

void HealthBar::start() { show(CharData && CharData->Joueur); }

void HealthBar::show(bool on) {
    shown_ = on;
    // Only the drawables are switched, not the object, so fixedUpdate goes on running while the
    // bar is hidden.
    for (eng::Drawable* d : gameObject().getComponentsInChildren<eng::Drawable>(true)) d->setEnabled(on);
}

void HealthBar::display() {
    // A bar pinned to the view is placed once the camera has moved, in lateUpdate.
    if (!pinToView && tete) transform().setPosition(tete->transform.position() + eng::Vec2{0, 3});
    float r = ratio();
    // At ratio 0.5 the centre moves to -0.5 and the half width shrinks to 0.5, so the left end
    // stays at -1, as with a full bar.
    if (life) life->transform.setLocalPosition({r - 1, 0});
    if (bar) bar->transform.setLocalScale({r, 1});
}

void HealthBar::pin() {
    eng::Camera* cam = eng::Camera::main(world());
    if (!cam) return;
    // The same size on screen at every zoom: the usual view is 11.4 units high from its centre.
    const float k = pinnedScale * cam->size / 11.4f;
    transform().setLocalScale({k, k});
    transform().setPosition(cam->transform().position() + eng::Vec2{0, cam->size - 0.9f * k});
}

void HealthBar::lateUpdate() {
    if (pinToView) pin();
}

void HealthBar::SetHealthBar() {
    display();
    show(true);
    lifetime = showSteps;
}

void HealthBar::fixedUpdate() {
    if (!CharData) return;
    display();
    // Death needs its own test: a dead player has ratio 0, which stops the countdown below.
    bool dead = CharData->MaxHp <= 0;
    if (shown_ && (dead || lifetime < 0)) show(false);
    if (!(CharData->Joueur && ratio() <= lowLife)) lifetime -= 1;
}

void rageManag::describe(eng::Describe<rageManag>& d) {
    d.field("Rage", &rageManag::Rage).field("stamina", &rageManag::stamina).field("bar", &rageManag::bar).field("tete", &rageManag::tete).field("sp", &rageManag::sp);
}

void rageManag::fixedUpdate() {
    if (bar) {
        if (tete) bar->transform.setPosition(tete->transform.position() + eng::Vec2{0, 2});
        bar->transform.setLocalScale({Rage, 0.2f});
    }
    // The gauge drains to empty, never below it.
    if (Rage < 1) Rage = std::max(0.0f, Rage - drainPerStep);
    else Rage = full;
    if (sp) sp->color = isFull() ? eng::Color{1, 0, 1, 1} : eng::Color{0, 0, 0, 1};
}

}  // namespace knockabout
