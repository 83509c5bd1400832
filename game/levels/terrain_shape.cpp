/*
 * Outline edits change the points and raise a flag. The late update then pushes the points to the
 * mesh and, if it follows, to the collider. The mesh goes first because a failed fill ends the
 * bake before the collider is touched.
 */
#include "game/levels/terrain_shape.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/geometry.h"
#include "engine/core/log.h"
#include "engine/physics/bodies.h"
#include "engine/render/shapes.h"

namespace knockabout {

void TerrainShape::describe(eng::Describe<TerrainShape>& d) {
    d.field("spline", &TerrainShape::spline).field("autoUpdateCollider", &TerrainShape::autoUpdateCollider);
}

void TerrainShape::setPosition(int i, eng::Vec2 p) {
    // A negative index becomes a huge size_t, so at() throws for it too, before the flag is
    // raised.
    spline.at(size_t(i)) = p;
    dirty_ = true;
}

void TerrainShape::insertPointAt(int i, eng::Vec2 p) {
    if (i < 0 || i > getPointCount())
        throw std::out_of_range(eng::cat("TerrainShape: no outline position ", i));
    spline.insert(spline.begin() + i, p);
    dirty_ = true;
}

void TerrainShape::removePointAt(int i) {
    spline.erase(spline.begin() + ptrdiff_t(std::clamp(i, 0, getPointCount() - 1)));
    dirty_ = true;
}

void TerrainShape::awake() {
    // The scene's first outline is solid from the start, whatever autoUpdateCollider says.
    bake(true);
}

void TerrainShape::lateUpdate() {
    if (dirty_ || (autoUpdateCollider && colliderStale_)) bake();
}

void TerrainShape::bake() { bake(autoUpdateCollider); }

void TerrainShape::bake(bool collider) {
    // Cleared before the fill is tried, so a failed outline does not by itself cause another try
    // next frame.
    dirty_ = false;
    try {
        if (auto* mesh = getComponent<eng::MeshRenderer>()) mesh->setPoints(spline);
    } catch (const eng::GeometryError& e) {
        eng::log::error(gameObject().path(), ": terrain outline of ", spline.size(),
                        " points cannot be filled: ", e.what());
        return;
    }
    // Stays set while the collider is left out, so turning autoUpdateCollider on later bakes
    // without a new edit.
    colliderStale_ = true;
    if (!collider) return;
    if (auto* col = getComponent<eng::PolygonCollider2D>()) {
        col->points = spline;
        col->rebuild();
    }
    colliderStale_ = false;
}

}  // namespace knockabout
