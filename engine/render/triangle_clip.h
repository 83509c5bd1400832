#pragma once
// Triangles cut to what a software rasteriser should touch. SDL's software renderer walks every pixel
// of a triangle's bounding box (within the clip), so a long thin triangle across the view, or one
// reaching far off screen, costs as much as a full-screen fill. Cutting each triangle to the clip
// rectangle, and a wasteful one into bands across its long side, keeps the walk near the area drawn.
#include <span>
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

struct ClipRect {
    float x0, y0, x1, y1;  ///< pixels, x0 <= x1, y0 <= y1
};

/// Appends to `out` triangles covering exactly the part of each input triangle inside `clip`, with
/// colours interpolated at the cuts. A triangle inside the clip whose bounding box it mostly fills
/// passes unchanged, and so does a translucent one that reaches inside the clip.
void clipTriangles(std::span<const Vertex> in, ClipRect clip, std::vector<Vertex>& out);

}  // namespace eng

namespace eng {

/// One row of pixels [x, x + w) at row y in one colour.
struct Span {
    int x, y, w;
    Color color;
};

/// Rows of pixels covering the triangle a, b, c inside `clip` (pixel centres inside, left and top
/// edges in, right and bottom out, so triangles sharing an edge neither overlap nor leave a gap),
/// for a triangle whose colour doesn't change along a row (one colour, or a vertical gradient).
/// False, and nothing appended, when it does: it must be drawn as a triangle.
bool rowSpans(const Vertex& a, const Vertex& b, const Vertex& c, ClipRect clip, std::vector<Span>& out);

}  // namespace eng
