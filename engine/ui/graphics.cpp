/*
 * Draws images as coloured rectangles and labels as text, both placed by the UIRect on their own
 * object. Rectangles are queued as vertices in the draw context, while text goes directly to the
 * renderer, so the two must be kept in step for the drawing order to hold.
 */
#include "engine/ui/graphics.h"

#include <cmath>
#include <iterator>

namespace eng {

void UiDraw::box(const UiBox& r, Color c) {
    if (c.a <= 0 || r.size.x <= 0 || r.size.y <= 0) return;
    // toOutput flips y, so a is the lower-left corner with the larger y: in an area 720 high
    // starting at 0, a screen y of 100 becomes 620.
    Vec2 a = toOutput(r.min), b = toOutput(r.max());
    Vertex q[6] = {{{a.x, a.y}, c}, {{b.x, a.y}, c}, {{b.x, b.y}, c},
                   {{a.x, a.y}, c}, {{b.x, b.y}, c}, {{a.x, b.y}, c}};
    ctx.vertices.insert(ctx.vertices.end(), std::begin(q), std::end(q));
}

bool UIGraphic::hit(Vec2 screen) const {
    UIRect* r = rect();
    return r && r->screenRect().contains(screen);
}

void UIImage::describe(Describe<UIImage>& d) {
    describeGraphic(d);
    d.field("fillMethod", &UIImage::fillMethod).field("fillAmount", &UIImage::fillAmount);
}

void UIImage::drawUi(UiDraw& d) {
    UIRect* r = rect();
    if (!r) return;
    UiBox box = r->screenRect();
    float f = clamp01(fillAmount);
    // box.min stays put, so the bar shrinks towards its left or bottom edge: 200 pixels at 0.25
    // leave the left 50. hit still tests the whole rect.
    if (fillMethod == Fill::Horizontal) box.size.x *= f;
    if (fillMethod == Fill::Vertical) box.size.y *= f;
    d.box(box, color);
}

void UILabel::describe(Describe<UILabel>& d) {
    describeGraphic(d);
    d.field("text", &UILabel::text)
        .field("fontSize", &UILabel::fontSize)
        .field("alignment", &UILabel::alignment);
}

void UILabel::drawUi(UiDraw& d) {
    UIRect* r = rect();
    if (!r || text.empty() || color.a <= 0) return;
    UiBox box = r->screenRect();
    float px = fontSize * std::abs(r->frame().scale.y);
    // Written as a negation so that a NaN size is turned away too.
    if (!(px >= 1)) return;
    float x = alignment == TextAlign::Left    ? box.min.x
              : alignment == TextAlign::Right ? box.max().x
                                              : box.center().x;
    Vec2 top = d.toOutput({x, box.center().y + px * 0.5f});
    // Boxes queued so far must go out before the text, or they would be painted over it.
    d.ctx.flush();
    d.ctx.renderer.text(text, top, px, color, alignment);
}

void FieldIO<UIImage::Fill>::load(UIImage::Fill& v, const Json& j, LoadContext& c) {
    // A value that is not a string becomes empty, matches no name and ends in the failure below.
    std::string s = j.is_string() ? j.get<std::string>() : "";
    if (s == "none")
        v = UIImage::Fill::None;
    else if (s == "horizontal")
        v = UIImage::Fill::Horizontal;
    else if (s == "vertical")
        v = UIImage::Fill::Vertical;
    else
        c.fail("expected \"none\", \"horizontal\" or \"vertical\"");
}

Json FieldIO<UIImage::Fill>::save(const UIImage::Fill& v, SaveContext&) {
    return v == UIImage::Fill::None ? "none" : v == UIImage::Fill::Horizontal ? "horizontal" : "vertical";
}

}  // namespace eng
