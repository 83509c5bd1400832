/*
 * Keeps the ability bubble above the head for a limited number of steps and paints its slots with
 * looks copied from template icons. The countdown runs in fixedUpdate and ends by deactivating the
 * object. SetIcons is a separate path: it reads the controller's slot numbers when called and
 * leaves the countdown alone.
 */
#include "game/combat/power_display.h"

#include "game/combat/combat_control.h"

namespace knockabout {

void copyIcon(eng::ShapeRenderer& to, const eng::ShapeRenderer& from) {
    to.shape = from.shape;
    to.size = from.size;
    to.radius = from.radius;
    to.points = from.points;
    to.offset = from.offset;
    to.useGradient = from.useGradient;
    to.gradientColor = from.gradientColor;
    to.color = from.color;
}

void PowerDisplay::describe(eng::Describe<PowerDisplay>& d) {
    d.field("tete", &PowerDisplay::tete)
        .field("goldNum", &PowerDisplay::goldNum)
        .field("SpIcons", &PowerDisplay::SpIcons)
        .field("SpImage", &PowerDisplay::SpImage)
        .field("PowerUps", &PowerDisplay::PowerUps)
        .field("Height", &PowerDisplay::Height)
        .field("cc", &PowerDisplay::cc)
        .field("Time", &PowerDisplay::Time)
        .method("SetIcons", &PowerDisplay::SetIcons);
}

void PowerDisplay::onEnable() {
    // Later enablings leave Time as it is, so it has to be set again when the bubble is shown once
    // more: a leftover 0 would hide it at the next step.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    Time = 200;
}

void PowerDisplay::fixedUpdate() {
    if (tete) transform().setPosition(tete->transform.position() + eng::Vec2{0, Height});
    if (--Time <= 0) gameObject().setActive(false);
}

void PowerDisplay::SetIcons() {
    if (!cc) return;
    for (size_t i = 0; i < SpImage.size(); ++i) {
        const int n = i < cc->AbilitiesNum.size() ? cc->AbilitiesNum[i] : 0;
        eng::ShapeRenderer* frame = i < SpIcons.size() ? SpIcons[i].get() : nullptr;
        // The stored slots can hold anything: a number without an icon shows as an empty slot.
        eng::ShapeRenderer* icon = n > 0 && size_t(n) < PowerUps.size() ? PowerUps[size_t(n)].get() : nullptr;
        if (frame) frame->gameObject().setActive(icon != nullptr);
        // An emptied slot keeps its last picture here; hiding the frame is what makes it look
        // empty.
        if (SpImage[i] && icon) copyIcon(*SpImage[i], *icon);
    }
}

}  // namespace knockabout
