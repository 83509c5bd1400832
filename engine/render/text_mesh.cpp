/*
 * Draws a line of text at its object's screen position, flushing the context first to keep the
 * draw order.
 */
#include "engine/render/text_mesh.h"

#include <cmath>

namespace eng {

void TextMesh::describe(Describe<TextMesh>& d) {
    describeDrawable(d);
    d.field("text", &TextMesh::text).field("size", &TextMesh::size).field("alignment", &TextMesh::alignment);
}

void TextMesh::draw(DrawContext& ctx) {
    if (text.empty()) return;
    float px = size * std::abs(transform().lossyScale().y) * ctx.pixelsPerUnit();
    // Skips text under one pixel high; the negated form catches a NaN size too.
    if (!(px >= 1)) return;
    Vec2 at = ctx.toScreen(transform().position());
    Vec2 extent = ctx.renderer.measureText(text, px);
    ctx.flush();
    ctx.renderer.text(text, {at.x, at.y - extent.y * 0.5f}, px, color, alignment);
}

}  // namespace eng
