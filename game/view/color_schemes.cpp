/*
 * Lists the colour fields for the loader and checks them, so that code reading entries 0 and 1
 * need not test a list's length.
 */
#include "game/view/color_schemes.h"

namespace knockabout {

void ColorEnv::describe(eng::Describe<ColorEnv>& d) {
    d.field("colors", &ColorEnv::colors)
        .field("Terrain", &ColorEnv::Terrain)
        .field("Hecagon", &ColorEnv::Hecagon)
        .field("background2", &ColorEnv::background2);
}

void ColorEnv::validate(eng::LoadContext& c) {
    // Set before each check so that a failure is reported against the right field, and cleared
    // after the last one.
    c.field = "colors";
    if (colors.size() < 2) c.fail("expected at least two colours");
    c.field = "Hecagon";
    if (Hecagon.size() < 2) c.fail("expected at least two colours");
    c.field = "background2.keys";
    if (background2.keys.empty()) c.fail("expected at least one key");
    c.field.clear();
    background2.sort();
}

void colorEnnemy::describe(eng::Describe<colorEnnemy>& d) { d.field("col", &colorEnnemy::col); }

void colorEnnemy::validate(eng::LoadContext& c) const {
    c.field = "col";
    if (col.size() < 2) c.fail("expected at least two colours");
    c.field.clear();
}

}  // namespace knockabout
