#include "engine/core/geometry.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/log.h"

namespace eng {
namespace {

// Predicates run in double: differences of float coordinates are exact there, so collinear input
// (flat ground, axis-aligned walls) is recognised as collinear.
double orient(Vec2 a, Vec2 b, Vec2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// For p already known to be on the line through a and b.
bool withinBox(Vec2 p, Vec2 a, Vec2 b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool segmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    double d1 = orient(c, d, a), d2 = orient(c, d, b), d3 = orient(a, b, c), d4 = orient(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && withinBox(a, c, d)) || (d2 == 0 && withinBox(b, c, d)) ||
           (d3 == 0 && withinBox(c, a, b)) || (d4 == 0 && withinBox(d, a, b));
}

struct Outline {
    std::vector<Vec2> pts;
    std::vector<size_t> source;  // index of each point in the caller's outline, for messages
};

Outline withoutRepeats(std::span<const Vec2> outline) {
    Outline o;
    for (size_t i = 0; i < outline.size(); ++i) {
        if (!o.pts.empty() && outline[i] == o.pts.back()) continue;
        o.pts.push_back(outline[i]);
        o.source.push_back(i);
    }
    while (o.pts.size() > 1 && o.pts.back() == o.pts.front()) {
        o.pts.pop_back();
        o.source.pop_back();
    }
    return o;
}

double signedArea(std::span<const Vec2> p) {
    double twice = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        twice += double(p[j].x) * p[i].y - double(p[i].x) * p[j].y;
    return twice * 0.5;
}

// Finds two edges (named by their first point) that cross, touch or overlap. Edges are swept in
// order of their left end so that a long wavy outline only compares edges that share an x range.
std::optional<std::pair<size_t, size_t>> findCrossing(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    struct Edge {
        float minX, maxX, minY, maxY;
        size_t from;
    };
    std::vector<Edge> edges(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n];
        edges[i] = {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y), i};
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.minX < r.minX; });
    for (size_t i = 0; i < n; ++i) {
        const Edge& e = edges[i];
        for (size_t k = i + 1; k < n && edges[k].minX <= e.maxX; ++k) {
            const Edge& f = edges[k];
            if (f.maxY < e.minY || f.minY > e.maxY) continue;
            size_t ea = e.from, eb = (e.from + 1) % n, fa = f.from, fb = (f.from + 1) % n;
            if (eb == fa || fb == ea) {
                // Neighbours share one point; they only go wrong by doubling back along each other.
                size_t shared = eb == fa ? eb : ea;
                Vec2 u = p[shared == eb ? ea : eb], w = p[shared == fa ? fb : fa], s = p[shared];
                if (orient(u, s, w) == 0 && Vec2::dot(u - s, w - s) > 0)
                    return std::pair{std::min(e.from, f.from), std::max(e.from, f.from)};
            } else if (segmentsMeet(p[ea], p[eb], p[fa], p[fb])) {
                return std::pair{std::min(e.from, f.from), std::max(e.from, f.from)};
            }
        }
    }
    return std::nullopt;
}

// Ear clipping over a counter-clockwise outline. Only non-convex points can spoil an ear, and a
// convex point never turns non-convex as ears are cut, so those are kept once, sorted by x, and each
// ear test looks only at the slice under the triangle's x range.
class EarClipper {
public:
    explicit EarClipper(std::vector<Vec2> pts) : p_(std::move(pts)), n_(int(p_.size())) {
        prev_.resize(n_);
        next_.resize(n_);
        for (int i = 0; i < n_; ++i) {
            prev_[i] = (i + n_ - 1) % n_;
            next_[i] = (i + 1) % n_;
        }
        reflex_.resize(n_);
        for (int i = 0; i < n_; ++i) {
            reflex_[i] = !convex(prev_[i], i, next_[i]);
            if (reflex_[i]) blockers_.push_back(i);
        }
        std::sort(blockers_.begin(), blockers_.end(), [this](int a, int b) { return p_[a].x < p_[b].x; });
    }

    std::vector<std::array<Vec2, 3>> run() {
        std::vector<std::array<Vec2, 3>> tris;
        tris.reserve(n_ - 2);
        int remaining = n_, ear = 0, stop = 0;
        // A full lap without an ear can only come from rounding; one more lap then ignores points
        // lying exactly on a candidate's border.
        bool lenient = false;
        while (remaining > 3) {
            int a = prev_[ear], c = next_[ear];
            double turn = orient(p_[a], p_[ear], p_[c]);
            if (turn == 0 || (turn > 0 && isEar(a, ear, c, lenient))) {
                if (turn != 0) tris.push_back({p_[a], p_[ear], p_[c]});
                unlink(ear);
                --remaining;
                ear = stop = c;
                lenient = false;
                continue;
            }
            ear = c;
            if (ear == stop) {
                if (lenient) throw GeometryError("outline is too degenerate to triangulate");
                lenient = true;
            }
        }
        int a = prev_[ear], c = next_[ear];
        if (orient(p_[a], p_[ear], p_[c]) > 0) tris.push_back({p_[a], p_[ear], p_[c]});
        return tris;
    }

private:
    bool convex(int a, int b, int c) const { return orient(p_[a], p_[b], p_[c]) > 0; }

    void unlink(int v) {
        int a = prev_[v], c = next_[v];
        next_[a] = c;
        prev_[c] = a;
        stale_ += reflex_[v];
        reflex_[v] = false;
        for (int u : {a, c}) {
            if (reflex_[u] && convex(prev_[u], u, next_[u])) {
                reflex_[u] = false;
                ++stale_;
            }
        }
        // Drop points that can no longer block once they make up half the list, keeping the scans
        // short while long fans are cut.
        if (stale_ * 2 > blockers_.size()) {
            std::erase_if(blockers_, [this](int u) { return !reflex_[u]; });
            stale_ = 0;
        }
    }

    bool isEar(int a, int b, int c, bool lenient) const {
        Vec2 A = p_[a], B = p_[b], C = p_[c];
        float minX = std::min({A.x, B.x, C.x}), maxX = std::max({A.x, B.x, C.x});
        float minY = std::min({A.y, B.y, C.y}), maxY = std::max({A.y, B.y, C.y});
        auto it = std::lower_bound(blockers_.begin(), blockers_.end(), minX,
                                   [this](int v, float x) { return p_[v].x < x; });
        for (; it != blockers_.end() && p_[*it].x <= maxX; ++it) {
            int v = *it;
            if (!reflex_[v] || v == a || v == b || v == c) continue;
            Vec2 q = p_[v];
            if (q.y < minY || q.y > maxY || q == A || q == B || q == C) continue;
            double o1 = orient(A, B, q), o2 = orient(B, C, q), o3 = orient(C, A, q);
            if (lenient ? (o1 > 0 && o2 > 0 && o3 > 0) : (o1 >= 0 && o2 >= 0 && o3 >= 0)) return false;
        }
        return true;
    }

    std::vector<Vec2> p_;
    int n_;
    std::vector<int> prev_, next_, blockers_;
    std::vector<bool> reflex_;  // not convex and still part of the outline
    size_t stale_ = 0;          // blockers_ entries that are no longer reflex
};

}  // namespace

float polygonArea(std::span<const Vec2> outline) {
    return outline.size() < 3 ? 0.0f : float(signedArea(outline));
}

bool isSimple(std::span<const Vec2> outline) {
    Outline o = withoutRepeats(outline);
    return o.pts.size() >= 3 && !findCrossing(o.pts);
}

bool pointInPolygon(Vec2 p, std::span<const Vec2> outline) {
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        Vec2 a = outline[j], b = outline[i];
        if ((a.y > p.y) != (b.y > p.y)) {
            double x = a.x + (double(p.y) - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

std::vector<std::array<Vec2, 3>> triangulate(std::span<const Vec2> outline) {
    if (outline.size() < 3) throw GeometryError(cat("outline needs at least 3 points, got ", outline.size()));
    for (size_t i = 0; i < outline.size(); ++i)
        if (!std::isfinite(outline[i].x) || !std::isfinite(outline[i].y))
            throw GeometryError(cat("outline point ", i, " is not a finite number"));
    Outline o = withoutRepeats(outline);
    if (o.pts.size() < 3)
        throw GeometryError(cat("outline needs at least 3 distinct points, got ", o.pts.size()));

    // Zero area means flat: every point within rounding of the line through the first point and the
    // point farthest from it. (A bow-tie also sums to zero but is reported as crossing itself.)
    Vec2 origin = o.pts[0], far = origin;
    for (Vec2 q : o.pts)
        if ((q - origin).sqrMagnitude() > (far - origin).sqrMagnitude()) far = q;
    double length = Vec2::distance(origin, far), thickness = 0;
    for (Vec2 q : o.pts) thickness = std::max(thickness, std::abs(orient(origin, far, q)) / length);
    if (thickness <= 1e-6 * length)
        throw GeometryError("outline has zero area: all its points lie on one line");

    if (auto hit = findCrossing(o.pts))
        throw GeometryError(cat("outline crosses itself: the edge from point ", o.source[hit->first],
                                " meets the edge from point ", o.source[hit->second]));

    if (signedArea(o.pts) < 0) std::reverse(o.pts.begin(), o.pts.end());
    return EarClipper(std::move(o.pts)).run();
}

}  // namespace eng
