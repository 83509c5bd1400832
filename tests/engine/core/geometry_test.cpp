/*
 * Tests triangulation together with signed area, the simple-outline check and the point-in-polygon
 * test. Triangles are not compared with a fixed list: expectTiles accepts any set that covers the
 * outline, judged by total area and a grid of samples. Named shapes and seeded random stars go
 * through it in both windings, a long strip is timed, and unusable outlines must raise
 * GeometryError. The helpers rely on polygonArea and pointInPolygon, which have hand-worked cases
 * of their own at the end.
 */
#include "engine/core/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>

namespace eng {
namespace {

using Outline = std::vector<Vec2>;

// Ground as the terrain builder makes it: a flat bottom and a long wavy top, counter-clockwise.
Outline groundStrip(int topPoints, float width = 200) {
    Outline p{{0, 0}, {width, 0}};
    for (int i = 0; i < topPoints; ++i) {
        // The bottom edge ends at the right, so the top runs from x = width back to 0. topPoints
        // must be at least 2, or this divides zero by zero.
        float x = width - width * float(i) / float(topPoints - 1);
        // The waves take at most 2.5 off the height of 5, so the top stays clear of the bottom
        // edge.
        p.push_back({x, 5 + 2 * std::sin(x * 0.7f) + 0.5f * std::sin(x * 3.1f)});
    }
    return p;
}

Outline reversed(Outline p) {
    std::reverse(p.begin(), p.end());
    return p;
}

float triArea(const std::array<Vec2, 3>& t) { return polygonArea(t); }

// Expects t counter-clockwise, so that q must lie to the left of all three edges. A point exactly
// on an edge counts as outside, which means a sample on an edge shared by two triangles would be
// in neither.
bool strictlyInside(Vec2 q, const std::array<Vec2, 3>& t) {
    for (int i = 0; i < 3; ++i)
        if (Vec2::cross(t[(i + 1) % 3] - t[i], q - t[i]) <= 0) return false;
    return true;
}

// Checks that the triangles tile the outline: every triangle is counter-clockwise and made of
// outline points, the areas add up, and sample points inside the outline lie in exactly one triangle
// while points outside lie in none.
void expectTiles(const Outline& outline, const std::vector<std::array<Vec2, 3>>& tris) {
    // ASSERT leaves only this helper; the calling test carries on with its next shape.
    ASSERT_FALSE(tris.empty());
    // A simple polygon of n points splits into n - 2 triangles; fewer are allowed because an
    // outline may repeat a point. The outline needs at least two points here, as the unsigned
    // subtraction would wrap.
    EXPECT_LE(tris.size(), outline.size() - 2);
    double sum = 0;
    for (auto& t : tris) {
        EXPECT_GT(triArea(t), 0) << "triangle is not counter-clockwise";
        for (Vec2 v : t)
            EXPECT_NE(std::find(outline.begin(), outline.end(), v), outline.end()) << "invented point";
        sum += triArea(t);
    }
    // The outline may be clockwise and its area negative, while the triangles must be
    // counter-clockwise either way.
    double area = std::abs(polygonArea(outline));
    EXPECT_NEAR(sum, area, area * 1e-5);

    float minX = outline[0].x, maxX = minX, minY = outline[0].y, maxY = minY;
    for (Vec2 q : outline) {
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
    // Odd fractions keep samples off edges and points lying on round coordinates.
    const int steps = 37;
    // Counted so that the check cannot pass with every sample falling outside the outline.
    int insideSamples = 0;
    for (int i = 0; i < steps; ++i) {
        for (int j = 0; j < steps; ++j) {
            Vec2 q{minX + (maxX - minX) * (i + 0.4137f) / steps,
                   minY + (maxY - minY) * (j + 0.5731f) / steps};
            int covering = 0;
            // Each hit adds 1, so an overlap shows up as 2 and a gap as 0.
            for (auto& t : tris) covering += strictlyInside(q, t);
            bool inside = pointInPolygon(q, outline);
            insideSamples += inside;
            EXPECT_EQ(covering, inside ? 1 : 0) << "at (" << q.x << ", " << q.y << ")";
        }
    }
    EXPECT_GT(insideSamples, 0);
}

struct Shape {
    std::string name;
    Outline outline;
};

std::vector<Shape> shapes() {
    Outline comb{{0, 0}, {10, 0}, {10, 1}};
    // Each pass adds a tip at y = 6 and a valley at y = 1, so i = 9 gives (9.8, 6) and (9.5, 1).
    // Counting down carries the outline from right to left, which keeps it counter-clockwise. The
    // valleys all lie on one line with (10, 1) and (0, 1).
    for (int i = 9; i >= 0; --i) {
        comb.push_back({i + 0.8f, 6});
        comb.push_back({i + 0.5f, 1});
    }
    comb.push_back({0, 1});
    // List new shapes counter-clockwise, since the test flips them and labels its traces on that
    // basis.
    return {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"triangle", {{0, 0}, {3, 0}, {1, 2}}},
        {"L", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"comb", comb},
        {"collinear_square",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}},
        {"collinear_U",
         {{0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}, {3, 4}, {3, 2}, {3, 1}, {1, 1}, {1, 2}, {1, 4}, {0, 4}, {0, 2}}},
        {"closing_point_repeated", {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}, {0, 0}}},
        {"strip_1000", groundStrip(1000)},
    };
}

TEST(Triangulate, TilesEveryShapeInBothWindings) {
    for (const Shape& s : shapes()) {
        for (bool flip : {false, true}) {
            SCOPED_TRACE(s.name + (flip ? " clockwise" : " counter-clockwise"));
            Outline o = flip ? reversed(s.outline) : s.outline;
            expectTiles(o, triangulate(o));
        }
    }
}

TEST(Triangulate, TilesRandomStarShapes) {
    // The fixed seed repeats the same stars on each run, though the distribution may map it
    // differently in another standard library.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> radius(0.2f, 3.0f);
    for (int round = 0; round < 60; ++round) {
        int n = 3 + round;
        Outline o;
        for (int i = 0; i < n; ++i) {
            float deg = 360.0f * float(i) / float(n);
            // Every fourth star is snapped to a coarse grid to provoke collinear and near-collinear points.
            Vec2 q = rotate({radius(rng), 0}, deg);
            // Snaps to quarters: 0.37 * 4 = 1.48 rounds to 1 and gives 0.25.
            if (round % 4 == 3) q = {std::round(q.x * 4) / 4, std::round(q.y * 4) / 4};
            // Neighbours can snap to the same grid point, so repeats in a row are dropped. The
            // last point may still equal the first, which isSimple accepts.
            if (o.empty() || q != o.back()) o.push_back(q);
        }
        // Snapping can also make a star touch itself or collapse, and triangulate rejects such
        // outlines, so those rounds are skipped.
        if (!isSimple(o) || std::abs(polygonArea(o)) < 1e-3f) continue;
        SCOPED_TRACE("star " + std::to_string(round));
        expectTiles(o, triangulate(o));
        expectTiles(reversed(o), triangulate(reversed(o)));
    }
}

TEST(Triangulate, LongGroundStripIsQuick) {
    Outline o = groundStrip(2000);
    auto start = std::chrono::steady_clock::now();
    auto tris = triangulate(o);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The strip has 2002 points, two at the bottom and 2000 on top, so exactly 2000 triangles are
    // due.
    EXPECT_EQ(tris.size(), o.size() - 2);
    // Measured well under 1 ms optimised; the margin only catches a slower algorithm.
    EXPECT_LT(ms, 50.0);
}

TEST(Triangulate, RejectsUnusableOutlines) {
    struct Case {
        std::string name;
        Outline outline;
        std::string message;
    };
    // The crossing rows include outlines that merely touch themselves: touching_at_a_point visits
    // (1, 1) twice, and in point_on_an_edge the point (2, 0) lies on the bottom edge.
    const Case cases[] = {
        {"empty", {}, "at least 3 points"},
        {"two_points", {{0, 0}, {1, 1}}, "at least 3 points"},
        {"one_point_repeated", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, "at least 3 distinct points"},
        {"collinear", {{0, 0}, {1, 1}, {3, 3}}, "zero area"},
        {"flat_there_and_back", {{0, 0}, {1, 0}, {2, 0}, {1, 0}}, "zero area"},
        {"bow_tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, "crosses itself"},
        {"touching_at_a_point", {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}}, "crosses itself"},
        {"point_on_an_edge", {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, "crosses itself"},
        {"point_on_a_wall", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 3}, {4, 2}, {0, 1}}, "crosses itself"},
        {"doubling_back", {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {5, 4}, {0, 5}}, "crosses itself"},
        {"not_finite", {{0, 0}, {1, 0}, {NAN, 1}}, "not a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            triangulate(c.outline);
            // Reached only when triangulate returned normally. ADD_FAILURE records that and lets
            // the loop go on, where FAIL would leave the test.
            ADD_FAILURE() << "no GeometryError";
        } catch (const GeometryError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(Triangulate, CrossingMessageNamesTheCallersPoints) {
    // The repeated point must not shift the numbering the designer sees.
    Outline bowTie{{0, 0}, {0, 0}, {2, 2}, {2, 0}, {0, 2}};
    try {
        triangulate(bowTie);
        FAIL() << "no GeometryError";
    } catch (const GeometryError& e) {
        // The crossing edges are (0, 0)-(2, 2) and (2, 0)-(0, 2). Without the duplicate, (2, 0)
        // would be point 2, but the caller listed it as point 3.
        EXPECT_STREQ(e.what(), "outline crosses itself: the edge from point 0 meets the edge from point 3");
    }
}

TEST(Polygon, AreaIsSignedByWinding) {
    Outline l{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    // A 4 by 1 foot plus a 1 by 2 upright makes 6.
    EXPECT_FLOAT_EQ(polygonArea(l), 6);
    EXPECT_FLOAT_EQ(polygonArea(reversed(l)), -6);
    EXPECT_FLOAT_EQ(polygonArea(Outline{{0, 0}, {1, 0}}), 0);
}

TEST(Polygon, IsSimple) {
    struct Case {
        Outline outline;
        bool simple;
    };
    // A repeated closing point and a straight run of points are fine; the last row fails because
    // (2, 0) to (1, 0) runs back over the first edge.
    const Case cases[] = {
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, true},
        {{{0, 0}, {1, 0}, {2, 0}, {2, 1}}, true},
        {{{0, 0}, {1, 0}}, false},
        {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false},
        {{{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}}, false},
        {{{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, false},
        {{{0, 0}, {2, 0}, {1, 0}, {1, 1}}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(isSimple(cases[i].outline), cases[i].simple) << "case " << i;
}

TEST(Polygon, PointInPolygonForEitherWinding) {
    Outline l{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    struct Case {
        Vec2 p;
        bool inside;
    };
    // The point (2.5, 2.5) lies in the notch of the L, within its bounding box but outside the
    // outline. No case sits on the boundary, so the answer there is left open.
    const Case cases[] = {{{0.5f, 0.5f}, true},  {{3.5f, 0.5f}, true}, {{0.5f, 2.5f}, true},
                          {{2.5f, 2.5f}, false}, {{-1, 0.5f}, false},  {{5, 0.5f}, false},
                          {{0.5f, 4}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(pointInPolygon(c.p, l), c.inside) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(pointInPolygon(c.p, reversed(l)), c.inside) << c.p.x << ", " << c.p.y;
    }
}

}  // namespace
}  // namespace eng
