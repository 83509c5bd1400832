#include "engine/render/camera_component.h"

#include "engine/core/world.h"

namespace eng {

void Camera::describe(Describe<Camera>& d) {
    d.field("size", &Camera::size).field("backgroundColor", &Camera::backgroundColor).field("depth", &Camera::depth);
}

Camera* Camera::main(World& world) {
    // Asked by every background each frame: kept between changes. A camera switched off without a
    // callback (its object not yet alive) fails the check below and the search runs again.
    auto* c = static_cast<Camera*>(world.cachedMainCamera);
    if (world.mainCameraDirty || (c && !c->isActiveAndEnabled())) {
        c = nullptr;
        for (Camera* k : world.findObjectsOfType<Camera>())
            if (k->enabled()) {
                c = k;
                break;
            }
        world.cachedMainCamera = c;
        world.mainCameraDirty = false;
    }
    return c;
}

const Camera2D& Camera::view() {
    view_.position = transform().position();
    view_.size = size > 1e-4f ? size : 1e-4f;
    return view_;
}

Vec2 Camera::screenToWorldPoint(Vec2 screen) {
    const Camera2D& v = view();
    const auto& r = v.viewport();
    return v.screenToWorld({r.x + screen.x, r.y + r.h - screen.y});
}

Vec2 Camera::worldToScreenPoint(Vec2 world) {
    const Camera2D& v = view();
    const auto& r = v.viewport();
    Vec2 s = v.worldToScreen(world);
    return {s.x - r.x, r.y + r.h - s.y};
}

}  // namespace eng
