#include "engine/render/triangle_clip.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Bands this many pixels across: small enough that a sliver's box stays near its area, large
// enough that the extra triangles cost less than the pixels they save.
constexpr float kBand = 32;
// A triangle whose box is at most this many pixels, or at most this many times its area, is drawn whole.
constexpr float kSmallBox = 4096;
constexpr float kWasteRatio = 2.5f;

constexpr int kMaxPoly = 16;  // a triangle cut by six lines has at most nine corners

struct Poly {
    Vertex v[kMaxPoly];
    int n = 0;
};

Vertex lerp(const Vertex& a, const Vertex& b, float t) {
    return {{a.pos.x + (b.pos.x - a.pos.x) * t, a.pos.y + (b.pos.y - a.pos.y) * t},
            {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t}};
}

// Keeps the part of p where sign * (coordinate axis - at) >= 0.
void cut(const Poly& p, int axis, float at, float sign, Poly& out) {
    out.n = 0;
    auto side = [&](const Vertex& v) { return sign * ((axis == 0 ? v.pos.x : v.pos.y) - at); };
    for (int i = 0; i < p.n; ++i) {
        const Vertex& a = p.v[i];
        const Vertex& b = p.v[(i + 1) % p.n];
        float da = side(a), db = side(b);
        if (da >= 0) out.v[out.n++] = a;
        if ((da >= 0) != (db >= 0)) {
            Vertex m = lerp(a, b, da / (da - db));
            // The cut lands exactly on the line: no rounding may leave a hair outside it.
            (axis == 0 ? m.pos.x : m.pos.y) = at;
            out.v[out.n++] = m;
        }
        if (out.n > kMaxPoly - 2) break;
    }
}

void clipTo(const Poly& p, const ClipRect& r, Poly& out) {
    Poly a, b;
    cut(p, 0, r.x0, 1, a);
    cut(a, 0, r.x1, -1, b);
    cut(b, 1, r.y0, 1, a);
    cut(a, 1, r.y1, -1, out);
}

float area(const Poly& p) {
    float s = 0;
    for (int i = 0; i < p.n; ++i) {
        const Vec2 &a = p.v[i].pos, &b = p.v[(i + 1) % p.n].pos;
        s += a.x * b.y - b.x * a.y;
    }
    return std::abs(s) * 0.5f;
}

ClipRect box(const Poly& p) {
    ClipRect r{p.v[0].pos.x, p.v[0].pos.y, p.v[0].pos.x, p.v[0].pos.y};
    for (int i = 1; i < p.n; ++i) {
        r.x0 = std::min(r.x0, p.v[i].pos.x), r.x1 = std::max(r.x1, p.v[i].pos.x);
        r.y0 = std::min(r.y0, p.v[i].pos.y), r.y1 = std::max(r.y1, p.v[i].pos.y);
    }
    return r;
}

void fan(const Poly& p, std::vector<Vertex>& out) {
    for (int i = 1; i + 1 < p.n; ++i) {
        out.push_back(p.v[0]);
        out.push_back(p.v[i]);
        out.push_back(p.v[i + 1]);
    }
}

}  // namespace

void clipTriangles(std::span<const Vertex> in, ClipRect clip, std::vector<Vertex>& out) {
    for (size_t t = 0; t + 2 < in.size(); t += 3) {
        Poly p;
        p.n = 3;
        p.v[0] = in[t], p.v[1] = in[t + 1], p.v[2] = in[t + 2];
        ClipRect b = box(p);
        if (b.x1 <= clip.x0 || b.x0 >= clip.x1 || b.y1 <= clip.y0 || b.y0 >= clip.y1) continue;
        bool inside = b.x0 >= clip.x0 && b.x1 <= clip.x1 && b.y0 >= clip.y0 && b.y1 <= clip.y1;
        float boxArea = (b.x1 - b.x0) * (b.y1 - b.y0);
        // SDL's rasteriser may cover a shared edge from both sides: a translucent triangle is not
        // cut, or its cuts would show as lines blended twice.
        bool translucent = p.v[0].color.a < 1 || p.v[1].color.a < 1 || p.v[2].color.a < 1;
        if (translucent || (inside && (boxArea <= kSmallBox || boxArea <= kWasteRatio * area(p)))) {
            out.insert(out.end(), in.begin() + long(t), in.begin() + long(t) + 3);
            continue;
        }
        Poly c;
        clipTo(p, clip, c);
        if (c.n < 3) continue;
        b = box(c);
        boxArea = (b.x1 - b.x0) * (b.y1 - b.y0);
        if (boxArea <= kSmallBox || boxArea <= kWasteRatio * area(c)) {
            fan(c, out);
            continue;
        }
        // Bands across the long side of the box, on a fixed grid so neighbours share their cuts.
        int axis = b.x1 - b.x0 >= b.y1 - b.y0 ? 0 : 1;
        float lo = axis == 0 ? b.x0 : b.y0, hi = axis == 0 ? b.x1 : b.y1;
        for (float at = std::floor(lo / kBand) * kBand; at < hi; at += kBand) {
            Poly a, band;
            cut(c, axis, at, 1, a);
            cut(a, axis, at + kBand, -1, band);
            if (band.n >= 3) fan(band, out);
        }
    }
}

}  // namespace eng

namespace eng {

bool rowSpans(const Vertex& a, const Vertex& b, const Vertex& c, ClipRect clip, std::vector<Span>& out) {
    const Vec2 p0 = a.pos, p1 = b.pos, p2 = c.pos;
    float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (!(std::abs(area) > 1e-6f)) return true;  // no area: no pixel centre inside
    float xmin = std::min({p0.x, p1.x, p2.x}), xmax = std::max({p0.x, p1.x, p2.x});
    float ymin = std::min({p0.y, p1.y, p2.y}), ymax = std::max({p0.y, p1.y, p2.y});
    // The colour plane: its change along x over the triangle's width must stay under half a step.
    float k[4][3] = {{a.color.r, b.color.r, c.color.r}, {a.color.g, b.color.g, c.color.g},
                     {a.color.b, b.color.b, c.color.b}, {a.color.a, b.color.a, c.color.a}};
    float dy[4], base[4];
    for (int ch = 0; ch < 4; ++ch) {
        float d1 = k[ch][1] - k[ch][0], d2 = k[ch][2] - k[ch][0];
        float dx = (d1 * (p2.y - p0.y) - d2 * (p1.y - p0.y)) / area;
        dy[ch] = (d2 * (p1.x - p0.x) - d1 * (p2.x - p0.x)) / area;
        if (std::abs(dx) * (xmax - xmin) > 0.5f / 255) return false;
        base[ch] = k[ch][0] + dx * ((xmin + xmax) * 0.5f - p0.x) - dy[ch] * p0.y;
    }
    int row0 = std::max(int(std::ceil(ymin - 0.5f)), int(std::ceil(clip.y0)));
    int row1 = std::min(int(std::ceil(ymax - 0.5f)), int(std::ceil(clip.y1)));
    int col0 = int(std::ceil(clip.x0)), col1 = int(std::ceil(clip.x1));
    // Each edge from its upper end, so two triangles sharing it compute the same crossings.
    struct Edge {
        Vec2 top, bottom;
    };
    auto edge = [](Vec2 u, Vec2 v) { return (u.y < v.y || (u.y == v.y && u.x < v.x)) ? Edge{u, v} : Edge{v, u}; };
    const Edge edges[3] = {edge(p0, p1), edge(p1, p2), edge(p2, p0)};
    for (int y = row0; y < row1; ++y) {
        float yc = float(y) + 0.5f;
        float xs[3];
        int n = 0;
        for (const Edge& e : edges)
            if (e.top.y <= yc && yc < e.bottom.y)
                xs[n++] = e.top.x + (yc - e.top.y) * (e.bottom.x - e.top.x) / (e.bottom.y - e.top.y);
        if (n < 2) continue;
        float xl = std::min(xs[0], xs[1]), xr = std::max(xs[0], xs[1]);
        int x0 = std::max(int(std::ceil(xl - 0.5f)), col0), x1 = std::min(int(std::ceil(xr - 0.5f)), col1);
        if (x1 <= x0) continue;
        Color col{base[0] + dy[0] * yc, base[1] + dy[1] * yc, base[2] + dy[2] * yc, base[3] + dy[3] * yc};
        out.push_back({x0, y, x1 - x0, col});
    }
    return true;
}

}  // namespace eng
