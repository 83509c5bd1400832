/*
 * Paints a frame in layers: black over the output, the camera's background over the game area,
 * then the sorted drawables. The same filter and sort serve both drawing and the order query, so
 * the two agree. Vertices gather in one buffer that is sent and emptied after each drawable. The
 * JSON form of text alignment is handled here too.
 */
#include "engine/render/drawable.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera_component.h"

namespace eng {
namespace {

struct DrawPass {
    std::vector<Vertex> vertices;
    std::vector<Drawable*> list;
};

void collect(World& world, const Camera* cam, std::vector<Drawable*>& out) {
    out = world.findObjectsOfType<Drawable>();
    std::erase_if(out, [&](Drawable* d) {
        if (!d->enabled()) return true;
        if (d->screenSpace()) return false;
        // With the camera at depth -10, a drawable at -10 is dropped and one at -9 stays.
        return !cam || d->transform().depth() <= cam->depth;
    });
    std::stable_sort(out.begin(), out.end(), [](const Drawable* a, const Drawable* b) {
        // The space is compared first, so an interface drawable with order -5 still follows a
        // world one with order 100.
        if (a->screenSpace() != b->screenSpace()) return b->screenSpace();
        return a->sortingOrder < b->sortingOrder;
    });
}

}  // namespace

std::vector<Drawable*> drawOrder(World& world) {
    std::vector<Drawable*> out;
    collect(world, Camera::main(world), out);
    return out;
}

void drawWorld(World& world, Renderer& renderer) {
    // Kept between frames so the vertex memory is reused. A draw() must not call drawWorld on the
    // same thread, since that would replace the list being looped over.
    thread_local DrawPass pass;
    int w = renderer.width(), h = renderer.height();
    Camera2D::Rect area = gameArea(w, h);
    renderer.setClip(0, 0, w, h);
    renderer.clear({0, 0, 0, 1});
    if (area.w <= 0 || area.h <= 0) return;
    renderer.setClip(area.x, area.y, area.w, area.h);

    Camera* cam = Camera::main(world);
    Camera2D fallback;
    fallback.setViewport(area);
    const Camera2D* view = &fallback;
    if (cam) {
        cam->setViewport(area);
        view = &cam->view();
        Color bg = cam->backgroundColor;
        float x0 = float(area.x), y0 = float(area.y), x1 = float(area.x + area.w), y1 = float(area.y + area.h);
        const Vertex quad[6] = {{{x0, y0}, bg}, {{x1, y0}, bg}, {{x1, y1}, bg}, {{x0, y0}, bg}, {{x1, y1}, bg}, {{x0, y1}, bg}};
        renderer.triangles(quad);
    }

    collect(world, cam, pass.list);
    pass.vertices.clear();
    DrawContext ctx{renderer, *view, area, pass.vertices};
    for (Drawable* d : pass.list) {
        d->draw(ctx);
        ctx.flush();
    }
}

void FieldIO<TextAlign>::load(TextAlign& v, const Json& j, LoadContext& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s == "left") v = TextAlign::Left;
        else if (s == "center") v = TextAlign::Center;
        else if (s == "right") v = TextAlign::Right;
        else c.fail("expected \"left\", \"center\" or \"right\"");
        return;
    }
    int i = 0;
    if (!j.is_number_integer() || (i = j.get<int>()) < 0 || i > 2) c.fail("expected \"left\", \"center\" or \"right\"");
    v = TextAlign(i);
}

Json FieldIO<TextAlign>::save(const TextAlign& v, SaveContext&) {
    // Written as a name even when it was loaded as a number.
    return v == TextAlign::Left ? "left" : v == TextAlign::Center ? "center" : "right";
}

}  // namespace eng
