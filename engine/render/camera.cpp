/*
 * Fits a fixed-aspect rectangle into a window and converts between world and window coordinates
 * through fractions of the view, flipping y on the way because world y points up and pixel y down.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

namespace eng {

Camera2D::Rect Camera2D::letterbox(int windowW, int windowH, float aspect) {
    if (windowW <= 0 || windowH <= 0 || !(aspect > 0)) return {};
    // Use the full height unless that would be too wide, so an exact fit fills the window.
    int w = int(std::lround(windowH * double(aspect)));
    int h = windowH;
    if (w > windowW) {
        w = windowW;
        // At 16:9 a 1280 by 1024 window would need a width of 1820, so the width becomes 1280 and
        // the height 720, with y at 152. The lower bound stops an extremely wide aspect from
        // rounding the height to 0.
        h = std::clamp(int(std::lround(windowW / double(aspect))), 1, windowH);
    }
    w = std::max(w, 1);
    return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

void Camera2D::setViewport(int x, int y, int w, int h) {
    viewport_ = {x, y, std::max(w, 1), std::max(h, 1)};
    aspect = float(viewport_.w) / float(viewport_.h);
}

Vec2 Camera2D::worldToScreen(Vec2 world) const {
    Vec2 n = (world - position) + halfExtent();  // from the bottom-left corner, world units
    Vec2 ext = halfExtent() * 2;
    return {viewport_.x + n.x / ext.x * viewport_.w, viewport_.y + (1 - n.y / ext.y) * viewport_.h};
}

Vec2 Camera2D::screenToWorld(Vec2 screen) const {
    Vec2 n{(screen.x - viewport_.x) / viewport_.w, 1 - (screen.y - viewport_.y) / viewport_.h};
    return viewportToWorld(n);
}

Vec2 Camera2D::viewportToWorld(Vec2 normalized) const {
    Vec2 ext = halfExtent();
    return {position.x + (2 * normalized.x - 1) * ext.x, position.y + (2 * normalized.y - 1) * ext.y};
}

std::array<Vec2, 2> Camera2D::worldBounds() const {
    return {position - halfExtent(), position + halfExtent()};
}

}  // namespace eng
