/*
 * Once activate() has enabled the component, each physics step scales the image's colour and alpha
 * down; multiplying only creeps towards zero, so below doneAlpha the component, image and object
 * are switched off.
 */
#include "game/view/fade.h"

#include "engine/ui/graphics.h"

namespace knockabout {

void sceneBlackScreen::describe(eng::Describe<sceneBlackScreen>& d) {
    d.field("sp", &sceneBlackScreen::sp).method("activate", &sceneBlackScreen::activate);
}

void sceneBlackScreen::activate() { setEnabled(true); }

void sceneBlackScreen::fixedUpdate() {
    if (!sp) return;
    eng::Color& c = sp->color;
    c = {c.r * fadePerStep, c.g * fadePerStep, c.b * fadePerStep, c.a * fadePerStep};
    if (c.a < doneAlpha) {
        setEnabled(false);
        sp->setEnabled(false);
        gameObject().setActive(false);
    }
}

}  // namespace knockabout
