#pragma once
// What the draw pass draws. Each frame drawWorld() takes the active, enabled drawables, orders them by
// (screen space last, then sortingOrder, then creation order) and calls draw() on each: world-space
// ones through the active Camera, screen-space ones (the interface) in game-area pixels on top.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace eng {

class World;

/// The one aspect ratio of the game area; the window letterboxes it.
constexpr float kGameAspect = 16.0f / 9.0f;
/// The game area inside an output of w by h pixels.
inline Camera2D::Rect gameArea(int w, int h) { return Camera2D::letterbox(w, h, kGameAspect); }

/// Channel-wise product: a renderer's colour tints the colours it draws.
inline Color tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// Handed to Drawable::draw. Drawables append triangles to `vertices` (output pixels); the pass sends
/// them to the renderer after each draw (call flush() before drawing text yourself to keep the order).
struct DrawContext {
    Renderer& renderer;
    const Camera2D& camera;   ///< world to output pixels; only meaningful for world-space drawables
    Camera2D::Rect area;      ///< the game area in output pixels (origin top-left)
    std::vector<Vertex>& vertices;

    Vec2 toScreen(Vec2 world) const { return camera.worldToScreen(world); }
    float pixelsPerUnit() const { return camera.pixelsPerUnit(); }
    void vertex(Vec2 world, Color c) { vertices.push_back({toScreen(world), c}); }
    void flush() {
        if (!vertices.empty()) renderer.triangles(vertices);
        vertices.clear();
    }
};

/// Base of everything drawn. `color` is the renderer's main colour: the fill of shapes, meshes and
/// text, a tint over the colours of lines and particles.
class Drawable : public Component {
public:
    int sortingOrder = 0;
    Color color;

    virtual void draw(DrawContext& ctx) = 0;
    /// Screen-space drawables (interface) are drawn after every world-space one, in area pixels.
    virtual bool screenSpace() const { return false; }

    template <class C>
    static void describeDrawable(Describe<C>& d) {
        d.field("sortingOrder", &Drawable::sortingOrder).field("color", &Drawable::color);
    }
};

/// Clears the output, fills the game area with the camera's background and draws every drawable.
/// Without an active camera only screen-space drawables are drawn.
void drawWorld(World& world, Renderer& renderer);

/// The drawables of one frame in the order drawWorld draws them.
std::vector<Drawable*> drawOrder(World& world);

/// Text alignment in data: "left", "center" or "right" (or 0, 1, 2).
template <>
struct FieldIO<TextAlign> {
    static void load(TextAlign& v, const Json& j, LoadContext& c);
    static Json save(const TextAlign& v, SaveContext&);
};

}  // namespace eng
