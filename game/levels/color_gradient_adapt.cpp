/*
 * Spreads a gradient over a line and copies a line's end colours to its caps; both readers of line
 * colours choose per-point colours over the start and end pair by the same test.
 */
#include "game/levels/color_gradient_adapt.h"

#include "engine/core/log.h"
#include "engine/render/shapes.h"

namespace knockabout {

void applyGradient(eng::LineRenderer& line, const eng::Gradient& g) {
    line.startColor = g.evaluate(0);
    line.endColor = g.evaluate(1);
    line.colors.clear();
    const auto& p = line.positions;
    // The list stays empty here, so readers fall back on startColor and endColor.
    if (p.size() <= 2) return;
    std::vector<float> along(p.size(), 0);
    // Colours follow distance, not point count: running lengths 0, 3 and 4 evaluate at 0, 0.75 and
    // 1. A line of zero length takes the first colour throughout.
    for (size_t i = 1; i < p.size(); ++i) along[i] = along[i - 1] + (p[i] - p[i - 1]).magnitude();
    for (size_t i = 0; i < p.size(); ++i)
        line.colors.push_back(g.evaluate(along.back() > 0 ? along[i] / along.back() : 0));
}

eng::Color lineStartColor(const eng::LineRenderer& line) {
    // A colour list whose count differs from the points is ignored.
    bool perPoint = !line.colors.empty() && line.colors.size() == line.positions.size();
    return perPoint ? line.colors.front() : line.startColor;
}

eng::Color lineEndColor(const eng::LineRenderer& line) {
    bool perPoint = !line.colors.empty() && line.colors.size() == line.positions.size();
    return perPoint ? line.colors.back() : line.endColor;
}

void colorGradientAdapt::describe(eng::Describe<colorGradientAdapt>& d) {
    d.field("lr", &colorGradientAdapt::lr)
        .field("limit", &colorGradientAdapt::limit)
        .method("LimitSet", &colorGradientAdapt::LimitSet);
}

void colorGradientAdapt::start() { invoke("LimitSet", 0.4f); }

void colorGradientAdapt::LimitSet() {
    if (!lr || limit.size() < 2 || !limit[0] || !limit[1]) {
        eng::log::warn(gameObject().path(), ": colorGradientAdapt needs a line and two caps");
        return;
    }
    limit[0]->color = lineEndColor(*lr);
    limit[1]->color = lineStartColor(*lr);
}

}  // namespace knockabout
