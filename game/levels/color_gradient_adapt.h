#pragma once
// Colours of lines: a gradient laid along a line, and the two end caps matched to a line's colours.
#include <vector>

#include "engine/core/curves.h"
#include "engine/core/object.h"

namespace eng {
class LineRenderer;
class ShapeRenderer;
}  // namespace eng

namespace knockabout {

/// The line's start and end colours from the gradient's ends, and one colour per point along its
/// length when it has more than two points.
void applyGradient(eng::LineRenderer& line, const eng::Gradient& g);

/// The line's colour at its start and at its end (per-point colours when it has them).
eng::Color lineStartColor(const eng::LineRenderer& line);
eng::Color lineEndColor(const eng::LineRenderer& line);

class colorGradientAdapt : public eng::Component {
public:
    static void describe(eng::Describe<colorGradientAdapt>& d);

    eng::Ref<eng::LineRenderer> lr;
    /// The caps: 0 at the line's end, 1 at its start.
    std::vector<eng::Ref<eng::ShapeRenderer>> limit;

    void start() override;
    void LimitSet();
};

}  // namespace knockabout
