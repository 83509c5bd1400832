#pragma once
// The scene's camera: an orthographic view centred on its object. The draw pass gives it the game
// area each frame; until then it assumes a 1280 by 720 area.
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace eng {

class Camera : public Component {
public:
    static void describe(Describe<Camera>& d);

    float size = 5;  ///< orthographic half-height in world units
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    /// Where the camera sits on the depth axis: world-space drawings at this depth or nearer are not drawn.
    float depth = -10;

    /// The first enabled camera on an active object, in creation order; null when there is none.
    static Camera* main(World& world);

    /// The view now: at the object's position, `size`, the last game area.
    const Camera2D& view();
    void setViewport(const Camera2D::Rect& area) { view_.setViewport(area); }
    /// Size of the game area in pixels.
    int pixelWidth() const { return view_.viewport().w; }
    int pixelHeight() const { return view_.viewport().h; }

    /// Game-area pixels with the origin at the bottom-left (as touches report them) to a world point.
    Vec2 screenToWorldPoint(Vec2 screen);
    /// A world point to game-area pixels, origin bottom-left.
    Vec2 worldToScreenPoint(Vec2 world);

    void onEnable() override { world().mainCameraDirty = true; }
    void onDisable() override { world().mainCameraDirty = true; }
    void onActiveChanged(bool) override { world().mainCameraDirty = true; }

private:
    Camera2D view_;
};

}  // namespace eng
