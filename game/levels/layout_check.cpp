/*
 * Checks a level's data and returns what it finds as readable messages. loadProblems covers what
 * building the level needs; shipProblems runs it first, then turns the data into a Scene of
 * terrain and solid platforms and measures standing heights, the walk to the right and the placed
 * objects. The stages are ordered: the geometry relies on finite numbers and a complete outline,
 * so early returns stop before later stages would misread bad data. walk supplies the x limit that
 * checkStructure holds the objects to.
 */
#include "game/levels/layout_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/core/geometry.h"
#include "engine/core/log.h"

namespace knockabout {

using eng::Vec2;

// Lays Points over the scene's outline: an entry replaces the vertex its z names, and vertices
// that no entry names keep their place. When there are more points than vertices, placeholders go
// in at position 2; with 4 scene vertices and 6 points the order becomes 0, 1, two placeholders,
// then the old 2 and 3. Of two entries naming one vertex the first wins. With problems null, bad
// entries are skipped silently.
std::vector<Vec2> buildOutline(std::span<const Vec2> sceneOutline, std::span<const Vec3> points,
                               std::vector<std::string>* problems) {
    std::vector<Vec2> out(sceneOutline.begin(), sceneOutline.end());
    for (size_t i = out.size(); i < points.size(); ++i)
        out.insert(out.begin() + std::min<size_t>(2, out.size()), Vec2(float(i), float(i)));
    std::vector<int> movedBy(out.size(), -1);
    for (size_t k = 0; k < points.size(); ++k) {
        int i = indexOf(points[k].z);
        if (i < 0 || size_t(i) >= out.size()) {
            if (problems)
                problems->push_back(
                    eng::cat("Points[", k, "].z: outline index ", i, " is outside 0-", out.size() - 1));
            continue;
        }
        if (movedBy[size_t(i)] >= 0) {
            if (problems)
                problems->push_back(eng::cat("Points[", k, "].z: outline index ", i, " is also Points[",
                                             movedBy[size_t(i)], "]"));
            continue;
        }
        movedBy[size_t(i)] = int(k);
        out[size_t(i)] = points[k].xy();
    }
    return out;
}

namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void checkFinite(std::vector<std::string>& p, const char* name, const std::vector<Vec3>& v) {
    for (size_t i = 0; i < v.size(); ++i)
        if (!finite(v[i])) p.push_back(eng::cat(name, "[", i, "]: expected finite numbers"));
}

void checkParallel(std::vector<std::string>& p, const char* a, size_t na, const char* b, size_t nb) {
    if (na != nb)
        p.push_back(eng::cat(b, ": has ", nb, " entries but ", a, " has ", na, " (the two are parallel)"));
}

void checkIndexes(std::vector<std::string>& p, const char* name, const std::vector<Vec3>& v, int count,
                  const char* kind) {
    for (size_t i = 0; i < v.size(); ++i) {
        int t = indexOf(v[i].z);
        if (t < 0 || t >= count)
            p.push_back(eng::cat(name, "[", i, "].z: template index ", t, " is out of range (", count, " ",
                                 kind, " templates)"));
    }
}

// A platform: the unit square scaled by (sx, sy) and turned by r degrees about its position.
std::array<Vec2, 4> platformCorners(Vec3 pos, Vec3 sca) {
    // Taking abs keeps the corners in the same turning order for a mirrored platform. A scale of
    // (4, 2) gives corners at (+-2, +-1) before the turn.
    Vec2 h{std::abs(sca.x) * 0.5f, std::abs(sca.y) * 0.5f};
    std::array<Vec2, 4> c{Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}};
    for (auto& v : c) v = pos.xy() + eng::rotate(v, sca.z);
    return c;
}

// Where the vertical line at x crosses the outline's edges, from the bottom up. An edge counts for
// x in [left, right), so a vertex is crossed once and vertical edges never.
std::vector<float> verticalHits(std::span<const Vec2> poly, float x) {
    std::vector<float> ys;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 a = poly[j], b = poly[i];
        if (a.x > b.x) std::swap(a, b);
        // The half-open test implies b.x > a.x, so the division never meets zero. The edge (0, 0)
        // to (4, 2) at x = 1 yields 0.5.
        if (a.x <= x && x < b.x) ys.push_back(a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
    }
    std::sort(ys.begin(), ys.end());
    return ys;
}

// Twice the signed area of the triangle a, b, c: positive when c lies left of the line from a to
// b, zero when the three are in line.
double orient(Vec2 a, Vec2 b, Vec2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// True only for a proper crossing, where each segment has its ends strictly on opposite sides of
// the other. A mere touch gives a zero and counts as no crossing, so a platform edge may rest
// against the terrain.
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    double d1 = orient(c, d, a), d2 = orient(c, d, b), d3 = orient(a, b, c), d4 = orient(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

struct Scene {
    std::vector<Vec2> outline;
    /// The solid platforms, and the platf_Pos index of each (lava is a trigger flush with the floor:
    /// neither a surface nor a ceiling).
    std::vector<std::array<Vec2, 4>> platforms;
    std::vector<size_t> platformIndex;

    // The nearest surface under p (terrain or a platform top), if any.
    std::optional<float> groundBelow(Vec2 p) const {
        // The highest crossing at or below p wins. It is sure to be a top surface only when p lies
        // outside the shapes; from inside it could be an underside, so checkStanding calls
        // insideSomething first.
        std::optional<float> best;
        auto consider = [&](std::span<const Vec2> poly) {
            for (float y : verticalHits(poly, p.x))
                if (y <= p.y && (!best || y > *best)) best = y;
        };
        consider(outline);
        for (auto& c : platforms) consider(c);
        return best;
    }
    bool insideSomething(Vec2 p) const {
        if (eng::pointInPolygon(p, outline)) return true;
        return std::any_of(platforms.begin(), platforms.end(),
                           [&](auto& c) { return eng::pointInPolygon(p, c); });
    }
};

// Reports at most one problem for the point, since the gap means nothing from inside a shape or
// without ground. above is the expected height over the ground: with above 0.9 and standTolerance
// 0.05, a point 1.0 over its ground is off by 0.1 and is reported.
void checkStanding(std::vector<std::string>& p, const Scene& s, const std::string& what, Vec2 at,
                   const LayoutRules& r, float above) {
    if (s.insideSomething(at)) {
        p.push_back(eng::cat(what, ": (", at.x, ", ", at.y, ") is inside the terrain or a platform"));
        return;
    }
    auto g = s.groundBelow(at);
    if (!g) {
        p.push_back(eng::cat(what, ": no ground under (", at.x, ", ", at.y, ")"));
        return;
    }
    float gap = at.y - *g;
    if (std::abs(gap - above) > r.standTolerance)
        p.push_back(
            eng::cat(what, ": stands ", gap, " above the ground under it, expected ", above, " +- ", r.standTolerance));
}

void checkStanding(std::vector<std::string>& p, const Scene& s, const std::string& what, Vec2 at,
                   const LayoutRules& r) {
    checkStanding(p, s, what, at, r, r.rootAboveGround);
}

struct Walk {
    float end = 0;
    std::vector<std::string> problems;
};

// Samples the floor from the player's start rightward and sets end to the last x that passed.
// Rises can stop it, drops do not. Running out of outline leaves stop empty, which counts as a
// normal finish; if the first sample already fails, end stays at the start.
Walk walk(const Scene& s, const LayoutRules& r) {
    Walk w;
    w.end = r.playerStart.x;
    float maxX = -1e30f, maxY = -1e30f;
    for (Vec2 v : s.outline) {
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    std::vector<float> heights;
    // The window in samples: 2 wide at a step of 0.25 is 8, so a height is compared with the one 8
    // samples back.
    const int windowSamples = std::max(1, int(std::lround(r.window / r.step)));
    std::string stop;
    for (int k = 0;; ++k) {
        // Computed from k rather than summed, so rounding does not build up along the walk.
        float x = r.playerStart.x + float(k) * r.step;
        if (x >= maxX) break;
        auto hits = verticalHits(s.outline, x);
        if (hits.size() < 2) break;
        // Two hits are the terrain's underside and its floor; with more, the highest may no longer
        // be the floor being walked.
        if (hits.size() > 2) {
            stop = eng::cat("the terrain hangs over the floor at x = ", x);
            break;
        }
        float h = hits.back();
        if (k > 0 && h - heights.back() > r.maxStepRise) {
            stop = eng::cat("the floor rises by ", h - heights.back(), " at x = ", x);
            break;
        }
        // Catches slopes whose single steps all pass: a rise of 0.2 per sample stays under a
        // maxStepRise of 0.3 but adds up to 1.6 over 8 samples.
        if (int(heights.size()) >= windowSamples &&
            h - heights[heights.size() - size_t(windowSamples)] > r.maxWindowRise) {
            stop = eng::cat("the floor is too steep before x = ", x);
            break;
        }
        for (size_t i = 0; i < s.platforms.size(); ++i)
            for (float y : verticalHits(s.platforms[i], x))
                if (y > h && y < h + r.headroom)
                    w.problems.push_back(eng::cat("platf_Pos[", s.platformIndex[i], "]: leaves only ", y - h,
                                                  " of headroom over the walk at x = ", x));
        heights.push_back(h);
        w.end = x;
    }
    if (stop.empty()) return w;
    // Stopping at the level's end wall is the goal: beyond it there is only the wall's top.
    for (float x = w.end + r.step; x < maxX; x += r.step) {
        auto hits = verticalHits(s.outline, x);
        // Floor within 0.01 of the outline's highest point is taken for the wall's top; the first
        // lower floor is reported and ends the search.
        if (hits.size() >= 2 && hits.back() < maxY - 0.01f) {
            w.problems.push_back(eng::cat("the walk from the start ends at x = ", w.end, " (", stop,
                                          "), but there is floor at x = ", x));
            break;
        }
    }
    return w;
}

// Doors, pick-ups, spawners and boss rooms: where the player can reach them and they have room.
void checkStructure(std::vector<std::string>& p, const LevelStructure& l, const Scene& s, float walkEnd,
                    const LayoutRules& r) {
    int starts = 0, exits = 0;
    const float left = r.playerStart.x - 20;
    std::vector<std::pair<float, float>> keepClear;  // (x, half width) of the doors and boss rooms
    // Gathered before the main loop because a room can come earlier in ObjPos than the door it
    // overlaps.
    for (const Vec3& o : l.ObjPos) {
        const int t = indexOf(o.z);
        if (t == r.startDoorObject || t == r.exitDoorObject) keepClear.push_back({o.x, 1.5f});
        if (t == r.bossRoomObject) keepClear.push_back({o.x, r.bossRoomWidth / 2});
    }
    auto onWalk = [&](const std::string& what, Vec2 at) {
        // walkEnd is the last sample that passed, so the floor may go on for up to one more step.
        if (at.x < left || at.x > walkEnd + r.step) {
            p.push_back(eng::cat(what, ": x = ", at.x, " is off the walk from the start (", left, " to ", walkEnd, ")"));
            return false;
        }
        return true;
    };
    for (size_t i = 0; i < l.ObjPos.size(); ++i) {
        const Vec2 at = l.ObjPos[i].xy();
        const int t = indexOf(l.ObjPos[i].z);
        const std::string what = eng::cat("ObjPos[", i, "]");
        if (t == r.startDoorObject || t == r.exitDoorObject) {
            (t == r.startDoorObject ? starts : exits) += 1;
            if (onWalk(what + " (door)", at)) checkStanding(p, s, what + " (door)", at, r, r.doorAboveGround);
        } else if (t == r.powerUpObject) {
            if (!onWalk(what + " (power-up)", at)) continue;
            auto g = s.groundBelow(at);
            if (!g || at.y - *g > r.pickUpMaxAbove)
                p.push_back(eng::cat(what, " (power-up): no walkable ground within ", r.pickUpMaxAbove, " under (",
                                     at.x, ", ", at.y, ")"));
        } else if (t == r.spawnerObject) {
            if (onWalk(what + " (spawner)", at)) checkStanding(p, s, what + " (spawner)", at, r);
        } else if (t == r.bossRoomObject) {
            if (!onWalk(what + " (boss room)", at)) continue;
            checkStanding(p, s, what + " (boss room)", at, r, 0);
            const float h = r.bossFloor / 2, w = r.bossRoomWidth / 2;
            for (float x = at.x - h; x <= at.x + h; x += r.step) {
                // Probing from 0.3 above lets a floor slightly higher than the room's be found:
                // one 0.1 higher is hit and fails the 0.05 limit, while a probe at at.y would look
                // past it.
                auto g = s.groundBelow({x, at.y + 0.3f});
                if (!g || std::abs(*g - at.y) > 0.05f) {
                    p.push_back(eng::cat(what, " (boss room): the floor is not flat ", r.bossFloor, " wide"));
                    break;
                }
            }
            bool blocked = false;
            for (float x = at.x - w; x <= at.x + w && !blocked; x += r.step)
                for (float y = at.y + 0.3f; y <= at.y + r.bossRoomHeight && !blocked; y += r.step)
                    blocked = s.insideSomething({x, y});
            if (blocked)
                p.push_back(eng::cat(what, " (boss room): less than ", r.bossRoomWidth, " by ", r.bossRoomHeight,
                                     " free above its floor"));
        } else if (t == r.roomObject) {
            if (!onWalk(what + " (room)", at)) continue;
            checkStanding(p, s, what + " (room)", at, r, 0);
            const float end = at.x + r.roomLength;
            if (end > walkEnd) {
                p.push_back(
                    eng::cat(what, " (room): ends at x = ", end, ", past the walk's end at ", walkEnd));
                continue;
            }
            for (float x = at.x; x <= end; x += r.step) {
                // Tests one point just above the allowed rise: with a roomRise of 0.5, terrain
                // covering a height of 0.51 is reported. Drops pass this test.
                if (eng::pointInPolygon({x, at.y + r.roomRise + 0.01f}, s.outline)) {
                    p.push_back(eng::cat(what, " (room): the floor rises more than ", r.roomRise,
                                         " under it at x = ", x));
                    break;
                }
            }
            // Touching is allowed: a door at 10 keeps 8.5 to 11.5 clear, so a room starting at
            // 11.5 passes and one starting at 11 does not.
            for (auto [cx, half] : keepClear)
                if (cx + half > at.x && cx - half < end)
                    p.push_back(eng::cat(what, " (room): overlaps the door or boss room at x = ", cx));
        }
    }
    if (starts != 1) p.push_back(eng::cat("ObjPos: ", starts, " entrance doors; a level has one"));
    if (exits != 1) p.push_back(eng::cat("ObjPos: ", exits, " exit doors; a level has one"));
}

// Points may be stored in any order, so a copy is sorted by z to give the outline. Lava is
// skipped, which is why platformIndex must be filled beside platforms for messages to name the
// right entry.
Scene sceneOf(const LevelStructure& l, const LayoutRules& r) {
    Scene s;
    std::vector<Vec3> pts = l.Points;
    std::sort(pts.begin(), pts.end(), [](Vec3 a, Vec3 b) { return a.z < b.z; });
    for (Vec3 v : pts) s.outline.push_back(v.xy());
    for (size_t i = 0; i < l.platf_Pos.size() && i < l.platf_Sca.size(); ++i) {
        if (int(l.platf_Pos[i].z) == r.lavaPlatform) continue;
        s.platforms.push_back(platformCorners(l.platf_Pos[i], l.platf_Sca[i]));
        s.platformIndex.push_back(i);
    }
    return s;
}

}  // namespace

std::vector<std::string> loadProblems(const LevelStructure& l, const LayoutLimits& lim) {
    std::vector<std::string> p;
    checkFinite(p, "Points", l.Points);
    checkFinite(p, "platf_Pos", l.platf_Pos);
    checkFinite(p, "platf_Sca", l.platf_Sca);
    checkFinite(p, "ObjPos", l.ObjPos);
    checkFinite(p, "enemyPos", l.enemyPos);
    for (size_t i = 0; i < l.ObjRot.size(); ++i)
        if (!std::isfinite(l.ObjRot[i])) p.push_back(eng::cat("ObjRot[", i, "]: expected a finite number"));
    if (!p.empty()) return p;  // nothing below means anything with NaNs about
    checkParallel(p, "platf_Pos", l.platf_Pos.size(), "platf_Sca", l.platf_Sca.size());
    checkParallel(p, "ObjPos", l.ObjPos.size(), "ObjRot", l.ObjRot.size());
    checkParallel(p, "backg_Pos", l.backg_Pos.size(), "backg_Sca", l.backg_Sca.size());
    checkParallel(p, "backg_Pos", l.backg_Pos.size(), "backg_Col", l.backg_Col.size());
    checkIndexes(p, "platf_Pos", l.platf_Pos, lim.platformTemplates, "platform");
    checkIndexes(p, "ObjPos", l.ObjPos, lim.objectTemplates, "object");
    checkIndexes(p, "enemyPos", l.enemyPos, lim.enemyTemplates, "enemy");
    if (!l.colorEnvir) p.push_back("colorEnvir: expected the address of a colour scheme");
    // Marks the count so that only buildOutline's own problems suppress the shape test: an outline
    // with placeholders left in could yield a second, misleading message.
    size_t before = p.size();
    std::vector<Vec2> outline = buildOutline(lim.sceneOutline, l.Points, &p);
    if (p.size() == before && (!eng::isSimple(outline) || eng::polygonArea(outline) == 0))
        p.push_back(
            eng::cat("Points: the terrain outline of ", outline.size(), " points crosses or touches itself"));
    return p;
}

std::vector<std::string> shipProblems(const LevelStructure& l, const LayoutLimits& lim,
                                      const LayoutRules& rules) {
    std::vector<std::string> p = loadProblems(l, lim);
    const size_t n = l.Points.size();
    if (n < 8) p.push_back(eng::cat("Points: ", n, " points; a terrain outline has at least 8"));
    std::vector<bool> seen(n, false);
    for (size_t k = 0; k < n; ++k) {
        float z = l.Points[k].z;
        // The range tests come before seen[size_t(z)] and guard that lookup. This is stricter than
        // loadProblems: with 8 points the z values must be 0 to 7 once each, so 2.5 or a second 3
        // is reported.
        if (!std::isfinite(z) || z != std::trunc(z) || z < 0 || z >= float(n) || seen[size_t(z)])
            p.push_back(eng::cat("Points[", k, "].z: ", z, " is not one of the outline indexes 0-", n - 1,
                                 " used once each"));
        else
            seen[size_t(z)] = true;
    }
    if (!p.empty()) return p;
    Scene s = sceneOf(l, rules);
    // loadProblems tested Points merged into the scene's outline, whereas this outline is Points
    // alone.
    if (!eng::isSimple(s.outline)) p.push_back("Points: the outline crosses or touches itself");
    if (!p.empty()) return p;

    for (size_t i = 0; i < s.platforms.size(); ++i) {
        bool hit = false;
        for (Vec2 c : s.platforms[i]) hit = hit || eng::pointInPolygon(c, s.outline);
        // Corners outside the terrain are not enough: a spike can pass through a platform's
        // middle, so the edges are compared as well.
        for (size_t e = 0; e < 4 && !hit; ++e)
            for (size_t a = 0, b = s.outline.size() - 1; a < s.outline.size() && !hit; b = a++)
                hit =
                    segmentsCross(s.platforms[i][e], s.platforms[i][(e + 1) % 4], s.outline[b], s.outline[a]);
        if (hit) p.push_back(eng::cat("platf_Pos[", s.platformIndex[i], "]: the platform cuts into the terrain"));
    }
    for (size_t i = 0; i < l.ObjPos.size(); ++i)
        if (s.insideSomething(l.ObjPos[i].xy()))
            p.push_back(eng::cat("ObjPos[", i, "]: (", l.ObjPos[i].x, ", ", l.ObjPos[i].y,
                                 ") is inside the terrain or a platform"));
    checkStanding(p, s, "the player's start", rules.playerStart, rules);
    for (size_t i = 0; i < l.enemyPos.size(); ++i)
        checkStanding(p, s, eng::cat("enemyPos[", i, "]"), l.enemyPos[i].xy(), rules);
    Walk w = walk(s, rules);
    p.insert(p.end(), w.problems.begin(), w.problems.end());
    checkStructure(p, l, s, w.end, rules);
    return p;
}

// Runs none of the checks above, so the z values of Points must already be finite for the sort in
// sceneOf to have an order.
float walkEnd(const LevelStructure& l, const LayoutRules& rules) { return walk(sceneOf(l, rules), rules).end; }

}  // namespace knockabout
