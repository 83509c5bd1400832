#pragma once
// Colour schemes: how an environment is coloured (one ColorEnv per section) and which colours mark a
// fighter (colorEnnemy).
#include <vector>

#include "engine/core/curves.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace knockabout {

struct ColorEnv {
    static void describe(eng::Describe<ColorEnv>& d);
    /// The lists the readers index into keep their two entries; the gradient's keys are put in order.
    void validate(eng::LoadContext& c);

    /// The section's menu colours.
    std::vector<eng::Color> colors{eng::Color{}, eng::Color{}};
    /// Terrain and the platforms of template 0, 4, 5 and 6.
    eng::Color Terrain;
    /// 0 colours the level's tile map, 1 the first hexagon sprite.
    std::vector<eng::Color> Hecagon{eng::Color{}, eng::Color{}};
    /// The level's background line.
    eng::Gradient background2;
};

struct colorEnnemy {
    static void describe(eng::Describe<colorEnnemy>& d);
    void validate(eng::LoadContext& c) const;

    /// 1 is the hit particles' colour when the fighter carrying it is struck.
    std::vector<eng::Color> col{eng::Color{}, eng::Color{}};
};

/// Marks enemy objects; no fields, no behaviour.
class ColSchemeEnemy : public eng::Component {
public:
    static void describe(eng::Describe<ColSchemeEnemy>&) {}
};

}  // namespace knockabout
