#pragma once
// The orthographic game camera: maps between world units (y up) and window pixels (origin top-left,
// y down, as the window reports them).
#include <array>

#include "engine/core/math.h"

namespace eng {

class Camera2D {
public:
    /// A pixel rectangle in window coordinates (origin top-left, y down).
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
        constexpr bool operator==(const Rect&) const = default;
    };

    Vec2 position;                ///< world point shown at the centre of the viewport
    float size = 5;               ///< half the view height in world units
    float aspect = 16.0f / 9.0f;  ///< view width / height; setViewport keeps it equal to the viewport's

    /// The largest rect of the given aspect (width / height) centred in a window of windowW by windowH
    /// pixels; the bars left over are split evenly, any odd pixel going right or below. Empty for an
    /// empty window or a non-positive aspect.
    static Rect letterbox(int windowW, int windowH, float aspect);

    /// The game area inside the window in pixels, usually letterbox(...) of the window. Width and height
    /// are kept at least 1 pixel, and aspect is set to w / h so that pixels stay square.
    void setViewport(int x, int y, int w, int h);
    void setViewport(const Rect& r) { setViewport(r.x, r.y, r.w, r.h); }
    const Rect& viewport() const { return viewport_; }

    /// Viewport pixels per world unit, vertically (equal horizontally while aspect matches the viewport).
    float pixelsPerUnit() const { return float(viewport_.h) / (2 * size); }
    /// World point to window pixels; worldBounds() maps onto the viewport's corners.
    Vec2 worldToScreen(Vec2 world) const;
    /// Window pixels (such as the mouse position) to a world point.
    Vec2 screenToWorld(Vec2 screen) const;
    /// Viewport fractions, (0, 0) at the bottom-left and (1, 1) at the top-right, to a world point.
    Vec2 viewportToWorld(Vec2 normalized) const;
    /// The visible world rectangle: {bottom-left, top-right}.
    std::array<Vec2, 2> worldBounds() const;

private:
    Vec2 halfExtent() const { return {size * aspect, size}; }

    Rect viewport_{0, 0, 1280, 720};
};

}  // namespace eng
