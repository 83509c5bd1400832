#pragma once
// The terrain: a closed outline in the object's own space, filled by the object's MeshRenderer and,
// once the collider follows it, made solid by its PolygonCollider2D (triangulated, so the inside is
// solid and a ray from inside hits at once). Changes are pushed once per frame, after the frame's
// updates, so a level build that moves a hundred points triangulates once.
#include <vector>

#include "engine/core/object.h"

namespace eng {
class MeshRenderer;
class PolygonCollider2D;
}  // namespace eng

namespace knockabout {

class TerrainShape : public eng::Component {
public:
    static void describe(eng::Describe<TerrainShape>& d);

    /// The outline, closed implicitly (the last point joins the first).
    std::vector<eng::Vec2> spline;
    /// The collider follows the outline (the mesh always does).
    bool autoUpdateCollider = false;

    int getPointCount() const { return int(spline.size()); }
    eng::Vec2 getPosition(int i) const { return spline.at(size_t(i)); }
    void setPosition(int i, eng::Vec2 p);
    /// Inserts before index i (i = the count appends).
    void insertPointAt(int i, eng::Vec2 p);
    void removePointAt(int i);

    /// Pushes the outline now: to the mesh, and to the collider when it follows. An outline that cannot
    /// be filled is logged and the previous one stays.
    void bake();

    void awake() override;
    void lateUpdate() override;

private:
    void bake(bool collider);
    bool dirty_ = false;
    bool colliderStale_ = false;
};

}  // namespace knockabout
