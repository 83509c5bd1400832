/*
 * Lays out interface rectangles, converts between screen and local units, and gathers and draws a
 * canvas's graphics. A layout pairs a box in the rectangle's own units, with its pivot at zero,
 * with a frame that maps those units to the screen. It is worked out afresh on each call by
 * recursing through the parent rectangles up to the canvas or the bare screen, so a changed field
 * shows in the next query.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/graphics.h"
#include "engine/ui/pointer.h"

namespace eng {

std::optional<Vec2> UiFrame::toLocal(Vec2 screen) const {
    // A scale of nearly zero cannot be inverted, so a flattened rectangle has no local point to
    // give.
    if (std::abs(scale.x) < 1e-12f || std::abs(scale.y) < 1e-12f) return std::nullopt;
    return Vec2{(screen.x - origin.x) / scale.x, (screen.y - origin.y) / scale.y};
}

void Canvas::describe(Describe<Canvas>& d) {
    d.field("sortingOrder", &Drawable::sortingOrder)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::scaleFactor() const {
    Vec2 screen = world().input().screenSize();
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1;
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms balances doubling against halving: a screen twice the reference width
    // and half its height gives logs 1 and -1, so a match of 0.5 yields factor 1, where a plain
    // average would give 1.25.
    return std::exp2(lerp(logW, logH, clamp01(matchWidthOrHeight)));
}

// The size is in canvas units: 1920 pixels at factor 2 are 960 units.
UiBox Canvas::rect() const { return {{0, 0}, world().input().screenSize() / scaleFactor()}; }

namespace {

// Collects parents before their children, and an inactive object drops its whole subtree.
void collectGraphics(GameObject& go, bool isRoot, std::vector<UIGraphic*>& out) {
    if (!go.activeSelf()) return;
    // A canvas further down draws itself.
    if (!isRoot && go.getComponent<Canvas>()) return;
    for (auto& c : go.components())
        if (auto* g = dynamic_cast<UIGraphic*>(c.get()); g && g->enabled() && !go.destroyed())
            out.push_back(g);
    for (GameObject* child : go.children()) collectGraphics(*child, false, out);
}

}  // namespace

std::vector<UIGraphic*> Canvas::graphics() const {
    std::vector<UIGraphic*> out;
    if (!gameObject().activeInHierarchy()) return out;
    collectGraphics(gameObject(), true, out);
    // The sort must be stable: graphics with equal sortingOrder keep their hierarchy order, so
    // children are drawn after their parents.
    std::stable_sort(out.begin(), out.end(), [](const UIGraphic* a, const UIGraphic* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

void Canvas::start() { UiEventSystem::ensure(world()); }

void Canvas::draw(DrawContext& ctx) {
    // The draw pass knows the game area; touches and layout must agree with it.
    world().input().setScreenArea(ctx.area.x, ctx.area.y, ctx.area.w, ctx.area.h);
    // Built after the screen area is set, because scaleFactor() takes the screen size from the
    // same input object.
    UiDraw d{ctx, scaleFactor()};
    for (UIGraphic* g : graphics()) {
        g->drawUi(d);
        ctx.flush();
    }
}

void UIRect::describe(Describe<UIRect>& d) {
    d.field("anchorMin", &UIRect::anchorMin)
        .field("anchorMax", &UIRect::anchorMax)
        .field("pivot", &UIRect::pivot)
        .field("anchoredPosition", &UIRect::anchoredPosition)
        .field("sizeDelta", &UIRect::sizeDelta);
}

Canvas* UIRect::canvas() const {
    for (GameObject* g = &gameObject(); g; g = g->parent())
        if (auto* c = g->getComponent<Canvas>()) return c;
    return nullptr;
}

UIRect* UIRect::parentRect() const {
    if (gameObject().getComponent<Canvas>()) return nullptr;
    for (GameObject* g = gameObject().parent(); g; g = g->parent()) {
        // The canvas test comes before the rectangle test, so a UIRect on the canvas object is not
        // returned; parentLayout() then uses the canvas itself.
        if (g->getComponent<Canvas>()) return nullptr;
        if (auto* r = g->getComponent<UIRect>()) return r;
    }
    return nullptr;
}

UIRect::Layout UIRect::parentLayout() const {
    if (UIRect* p = parentRect()) return p->layout();
    if (Canvas* c = canvas()) {
        float s = c->scaleFactor();
        return {c->rect(), {{0, 0}, {s, s}}};
    }
    return {{{0, 0}, world().input().screenSize()}, {}};
}

UIRect::Layout UIRect::layout() const {
    if (Canvas* c = gameObject().getComponent<Canvas>()) {
        // The canvas's own rect is the whole screen, whatever its fields say.
        float s = c->scaleFactor();
        return {c->rect(), {{0, 0}, {s, s}}};
    }
    Layout parent = parentLayout();
    const UiBox& pr = parent.rect;
    Vec2 aMin{pr.min.x + anchorMin.x * pr.size.x, pr.min.y + anchorMin.y * pr.size.y};
    Vec2 aMax{pr.min.x + anchorMax.x * pr.size.x, pr.min.y + anchorMax.y * pr.size.y};
    // sizeDelta is added to the span between the anchors: in a parent 800 wide, anchors 0.25 and
    // 0.75 span 400, and a delta of -20 gives 380. With equal anchors it is the size itself.
    Vec2 size = aMax - aMin + sizeDelta;
    // With those anchors at 200 and 600, pivot 0.5 and anchoredPosition 10 put the pivot at 410.
    Vec2 pivotInParent{lerp(aMin.x, aMax.x, pivot.x) + anchoredPosition.x,
                       lerp(aMin.y, aMax.y, pivot.y) + anchoredPosition.y};
    Vec2 s = transform().localScale();
    Layout out;
    out.rect = {{-pivot.x * size.x, -pivot.y * size.y}, size};
    // The frame's origin is the pivot, so local scale grows the rectangle around it, and scales
    // multiply down the hierarchy.
    out.frame = {parent.frame.toScreen(pivotInParent),
                 {parent.frame.scale.x * s.x, parent.frame.scale.y * s.y}};
    return out;
}

UiBox UIRect::rect() const { return layout().rect; }
UiFrame UIRect::frame() const { return layout().frame; }

UiBox UIRect::screenRect() const {
    Layout l = layout();
    Vec2 a = l.frame.toScreen(l.rect.min), b = l.frame.toScreen(l.rect.max());
    // A negative scale swaps the corners, so they are sorted again to keep the size from turning
    // negative.
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo, hi - lo};
}

std::array<Vec2, 4> UIRect::screenCorners() const {
    UiBox r = screenRect();
    return {r.min, Vec2{r.min.x, r.max().y}, r.max(), Vec2{r.max().x, r.min.y}};
}

void UIRect::setScreenPosition(Vec2 screen) {
    // A canvas's layout ignores its own fields, so moving it would have no effect.
    if (gameObject().getComponent<Canvas>()) return;
    // The pivot moves one for one with anchoredPosition, in the parent's units.
    UiFrame pf = parentLayout().frame;
    if (std::abs(pf.scale.x) < 1e-12f || std::abs(pf.scale.y) < 1e-12f) return;
    Vec2 now = screenPosition();
    // The screen distance is divided by the parent's scale: 30 pixels at scale 2 move the position
    // by 15 units.
    anchoredPosition += Vec2{(screen.x - now.x) / pf.scale.x, (screen.y - now.y) / pf.scale.y};
}

std::optional<Vec2> screenToRect(const UIRect& rect, Vec2 screen) { return rect.frame().toLocal(screen); }

}  // namespace eng
