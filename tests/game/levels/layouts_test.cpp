// The ninety shipped layouts: every one keeps the validator's rules and builds in the level scene; the
// validator itself catches each kind of broken layout.
#include <box2d/box2d.h>

#include <cmath>
#include <functional>

#include "engine/core/geometry.h"
#include "engine/physics/bodies.h"
#include "engine/physics/physics.h"
#include "game/levels/layout_check.h"
#include "tests/game/levels/level_fixture.h"

namespace levels_test {
namespace {

using knockabout::LevelStructure;
using knockabout::MapGenerator;
using knockabout::Vec3;

// Both helpers work on the fixture's `world`. `sceneLimits` plays level 0, so the limits come from
// a real `MapGenerator`, which stays in the world for the test to find again. `layout` reads the
// asset straight from its address and needs no scene.
class LevelLayouts : public LevelWorld {
protected:
    // What the shipped scene checks layouts against.
    knockabout::LayoutLimits sceneLimits() {
        MapGenerator* mg = playLevel(0);
        return mg->limits();
    }
    LevelStructure layout(int level) {
        // The structure is returned by value, so a test may change its points, platforms or
        // enemies without touching the loaded asset.
        return *world->assets().load<LevelStructure>(eng::cat("level/", level));
    }
};

// The area of the collider's polygons (the solid that answers queries; its chain collides).
float colliderArea(const eng::PolygonCollider2D& c) {
    // Shoelace sum over each polygon, halved at the end. The unit square (0,0), (1,0), (1,1),
    // (0,1) adds 0 + 0 + 1 + 1 = 2, which gives an area of 1. Box2D keeps polygon vertices
    // counterclockwise, so the pieces add up instead of cancelling. The sum runs in double because
    // it takes differences of large products.
    double area = 0;
    for (b2Fixture* f : c.fixtures()) {
        // The collider also owns a chain fixture; casting that shape to a polygon would be
        // undefined behaviour.
        if (f->GetType() != b2Shape::e_polygon) continue;
        auto* s = static_cast<const b2PolygonShape*>(f->GetShape());
        // `j` trails `i` by one and starts at the last vertex, so the closing edge is counted too.
        for (int i = 0, j = s->m_count - 1; i < s->m_count; j = i++)
            area += double(s->m_vertices[j].x) * s->m_vertices[i].y -
                    double(s->m_vertices[i].x) * s->m_vertices[j].y;
    }
    return float(area * 0.5);
}

TEST_F(LevelLayouts, EveryShippedLayoutKeepsTheRules) {
    knockabout::LayoutLimits lim = sceneLimits();
    // An ASSERT, since the loop below indexes the list up to 89 and would read past a shorter one.
    ASSERT_EQ(world->findObjectOfType<MapGenerator>()->levels_addres.size(), 90u);
    for (int i = 0; i < 90; ++i) {
        SCOPED_TRACE(eng::cat("level/", i));
        // A level's number is its place in this list, so entry i has to be the address of level i.
        EXPECT_EQ(world->findObjectOfType<MapGenerator>()->levels_addres[size_t(i)], eng::cat("level/", i));
        LevelStructure l = layout(i);
        // Each problem becomes its own non-fatal failure under the layout's file name, so one run
        // lists everything wrong in all ninety.
        for (const std::string& p : knockabout::shipProblems(l, lim))
            ADD_FAILURE() << world->assets().fileOf(eng::cat("level/", i)) << ": " << p;
        // Ten levels in a row share a colour scheme: integer division puts levels 0 to 9 on scheme
        // 1 and levels 80 to 89 on scheme 9.
        EXPECT_EQ(l.colorEnvir.address, eng::cat("colorenv/", i / 10 + 1));
    }
}

TEST_F(LevelLayouts, EveryLevelAssetLoads) {
    int n = 0;
    for (const std::string& a : world->assets().addresses()) {
        SCOPED_TRACE(a);
        // `rfind` with position 0 can match at the very start only, which makes it a prefix test.
        auto starts = [&](const char* p) { return a.rfind(p, 0) == 0; };
        if (starts("colorenv/"))
            EXPECT_NO_THROW(world->assets().load<knockabout::ColorEnv>(a));
        else if (starts("colorennemy/"))
            EXPECT_NO_THROW(world->assets().load<knockabout::colorEnnemy>(a));
        else if (starts("template/level/"))
            EXPECT_NO_THROW(world->instantiate(a, {0, 0}));
        else
            continue;
        // Reached for the three prefixes alone, as other addresses took the `continue`. The total
        // of 36 catches an asset that disappeared or was added, which the loop by itself would
        // pass over.
        ++n;
    }
    // Schemes, enemy schemes, platforms, objects (the end light, pick-up, doors, spawner, zone trigger,
    // boss room and room among them), the two enemy zones, environments.
    EXPECT_EQ(n, 9 + 2 + 8 + 13 + 2 + 2);
}

TEST_F(LevelLayouts, LaterLevelsAreLongerAndHoldMoreEnemiesOfMoreKinds) {
    // Takes the highest enemy template index, not a count of distinct templates: enemies with z 0,
    // 0 and 3 give 3. A layout with no enemies gives 0.
    auto kinds = [](const LevelStructure& l) {
        int top = 0;
        for (const Vec3& e : l.enemyPos) top = std::max(top, knockabout::indexOf(e.z));
        return top;
    };
    LevelStructure first = layout(0), last = layout(89);
    EXPECT_GT(knockabout::walkEnd(last), knockabout::walkEnd(first) + 80);
    // The margin is added on the right because the sizes are unsigned; a subtraction on the left
    // could wrap round to a huge number.
    EXPECT_GT(last.enemyPos.size(), first.enemyPos.size() + 5);
    EXPECT_GT(kinds(last), kinds(first));
}

TEST_F(LevelLayouts, EveryLayoutBuildsInTheLevelScene) {
    for (int i = 0; i < 90; ++i) {
        SCOPED_TRACE(eng::cat("level index ", i));
        // Each level is built in a new world, so `mg` has to be fetched again every round and the
        // counts below belong to this level alone.
        newWorld();
        MapGenerator* mg = playLevel(i);
        ASSERT_NE(mg, nullptr);
        // The `GameManage` instance may still be null in the first frames, hence the check before
        // its flag is read. The counts below mean something only once the enemies are in.
        ASSERT_TRUE(runUntil([&] {
            return knockabout::GameManage::instance(*world) &&
                   knockabout::GameManage::instance(*world)->COUNT_ENEMY_READY;
        }));
        LevelStructure l = layout(i);
        EXPECT_EQ(knockabout::GameInstance::levelData(*world), i);
        EXPECT_EQ(mg->levelNum, i);
        EXPECT_TRUE(mg->fullyLoaded());
        EXPECT_EQ(mg->platformsPlaced(), int(l.platf_Pos.size()));
        EXPECT_EQ(mg->objectsPlaced(), int(l.ObjPos.size()));
        EXPECT_EQ(mg->enemiesPlaced(), int(l.enemyPos.size()));
        // The terrain is solid over its whole outline: no triangle of it was dropped as a sliver.
        ASSERT_EQ(mg->spline().size(), l.Points.size());
        auto* col = mg->getComponent<eng::PolygonCollider2D>();
        ASSERT_NE(col, nullptr);
        // The sign of the outline's area depends on which way round it runs, so both sides are
        // compared as absolute values. The tolerance is relative: an area of 2000 may differ by
        // 0.2, room for float rounding but not for a lost triangle of any size.
        float want = std::abs(eng::polygonArea(mg->spline()));
        EXPECT_NEAR(std::abs(colliderArea(*col)), want, want * 1e-4f);
        // It collides through one closed chain along the whole outline.
        int chains = 0;
        for (b2Fixture* f : col->fixtures())
            if (f->GetType() == b2Shape::e_chain) {
                ++chains;
                // A closed Box2D chain repeats its first vertex at the end, so an outline of 8
                // points gives a count of 9.
                EXPECT_EQ(static_cast<const b2ChainShape*>(f->GetShape())->m_count, int(l.Points.size()) + 1);
            }
        EXPECT_EQ(chains, 1);
        eng::Json r = world->report();
        EXPECT_EQ(r["MapGenerator"]["level"], i);
        EXPECT_EQ(r["MapGenerator"]["enemies"], l.enemyPos.size());
        EXPECT_EQ(r["MapGenerator"]["loaded"], true);
    }
}

// Points rebuilt in outline order, z = index.
void setOutline(LevelStructure& l, const std::vector<eng::Vec2>& pts) {
    // Indexes are numbered afresh from the vector's order, so points inserted in the middle still
    // leave z running 0 to n - 1 without gaps.
    l.Points.clear();
    for (size_t i = 0; i < pts.size(); ++i) l.Points.push_back({pts[i].x, pts[i].y, float(i)});
}
// The reverse of `setOutline`: z picks the slot, whatever order the points are stored in. Every z
// must be a whole number from 0 to size - 1, so call it before a layout's indexes are spoiled.
std::vector<eng::Vec2> outlineOf(const LevelStructure& l) {
    std::vector<eng::Vec2> o(l.Points.size());
    for (const Vec3& p : l.Points) o[size_t(p.z)] = p.xy();
    return o;
}
// A thin wall 3 high in the middle of the first long flat stretch of floor past x = 20.
void raiseWall(LevelStructure& l) {
    auto o = outlineOf(l);
    const float end = knockabout::walkEnd(l);
    for (size_t i = 0; i + 1 < o.size(); ++i) {
        eng::Vec2 a = o[i], b = o[i + 1];
        // The floor runs from right to left in outline order, so `a` is the right end. The stretch
        // must be over 1 long to hold a wall 0.4 thick. With a = (30, 0) and b = (26, 0), m is 28
        // and the new corners are (28.2, 0), (28.2, 3), (27.8, 3), (27.8, 0), keeping the same
        // direction so that the outline doesn't cross itself.
        if (a.y == b.y && a.x - b.x > 1 && b.x > 20 && a.x < end - 2) {
            float m = (a.x + b.x) / 2;
            o.insert(o.begin() + long(i) + 1,
                     {{m + 0.2f, a.y}, {m + 0.2f, a.y + 3}, {m - 0.2f, a.y + 3}, {m - 0.2f, a.y}});
            setOutline(l, o);
            return;
        }
    }
    // FAIL leaves this helper only, which is why it returns void; the calling test runs on with
    // the layout unchanged.
    FAIL() << "no flat floor to put a wall on";
}

struct Fault {
    const char* what;
    // Gets the rules as well as the layout, because some cases are easier to provoke by moving the
    // start or tightening a limit than by reshaping terrain.
    std::function<void(LevelStructure&, knockabout::LayoutRules&)> spoil;
    const char* expected;  // a problem containing this text
};

TEST_F(LevelLayouts, TheValidatorCatchesEachKindOfBrokenLayout) {
    knockabout::LayoutLimits lim = sceneLimits();
    const float nan = std::nanf("");
    const std::vector<Fault> faults = {
        {"platform scales shorter than positions", [](auto& l, auto&) { l.platf_Sca.pop_back(); },
         "platf_Sca: has"},
        {"an object rotation too many", [](auto& l, auto&) { l.ObjRot.push_back(0); }, "ObjRot: has"},
        {"a platform template past the list", [](auto& l, auto&) { l.platf_Pos[0].z = 10; },
         "platf_Pos[0].z: template index 10 is out of range"},
        {"an object template below 0", [](auto& l, auto&) { l.ObjPos[1].z = -1; },
         "ObjPos[1].z: template index -1"},
        {"an enemy template past the list", [](auto& l, auto&) { l.enemyPos[0].z = 19.5f; },
         "enemyPos[0].z: template index 19"},
        {"a number that is not finite", [nan](auto& l, auto&) { l.enemyPos[0].x = nan; },
         "enemyPos[0]: expected finite"},
        {"an outline that crosses itself",
         [](auto& l, auto&) { std::swap(l.Points[3].z, l.Points[l.Points.size() - 4].z); }, "crosses"},
        {"two points with one index", [](auto& l, auto&) { l.Points[1].z = l.Points[0].z; }, "Points[1].z"},
        {"an index that is not whole", [](auto& l, auto&) { l.Points[5].z += 0.5f; },
         "Points[5].z: 5.5 is not one of the outline indexes"},
        {"fewer than 8 outline points",
         [](auto& l, auto&) {
             // A plain rectangle with extra points on its top edge: it is closed and doesn't cross
             // itself, so the point count is what's wrong with it.
             setOutline(l, {{-14, -10}, {14, -10}, {14, 0}, {0, 0}, {-7, 0}, {-14, 0}});
         },
         "Points: 6 points; a terrain outline has at least 8"},
        {"an enemy in the air", [](auto& l, auto&) { l.enemyPos[0].y += 3; }, "enemyPos[0]: stands"},
        {"an enemy in the ground", [](auto& l, auto&) { l.enemyPos[0].y -= 2; }, "enemyPos[0]: ("},
        {"a start with no ground",
         [](auto&, auto& r) {
             r.playerStart = {-100, 0};
         },
         "the player's start: no ground"},
        {"a wall across the walk", [](auto& l, auto&) { raiseWall(l); }, "the walk from the start ends at"},
        {"a platform too low to pass under",
         [](auto& l, auto&) {
             l.platf_Pos[0] = {3, 1.6f, 0};
             l.platf_Sca[0] = {2, 0.4f, 0};
         },
         "platf_Pos[0]: leaves only"},
        {"a platform in the ground",
         [](auto& l, auto&) {
             l.platf_Pos[0] = {3, 0, 0};
         },
         "platf_Pos[0]: the platform cuts into the terrain"},
        {"an object in the ground",
         [](auto& l, auto&) {
             l.ObjPos[0] = {3, -1, 0};
         },
         "ObjPos[0]: (3, -1) is inside"},
        {"a room past the walk's end",
         [](auto& l, auto&) {
             // Placed relative to the walk's end, so the case still holds if level 0 changes
             // length. The rotation pushed with it keeps `ObjPos` and `ObjRot` equally long;
             // otherwise a length problem would be added.
             const float end = knockabout::walkEnd(l);
             l.ObjPos.push_back({end - 10, 0, 12});
             l.ObjRot.push_back(0);
         },
         "(room): ends at"},
        {"a room over a floor that rises",
         [](auto& l, auto& r) {
             // With the allowed rise below zero even a flat floor counts as rising, so no slope
             // has to be built.
             r.roomRise = -0.5f;
             l.ObjPos.push_back({2, 0, 12});
             l.ObjRot.push_back(0);
         },
         "(room): the floor rises"},
        {"a room over the entrance door",
         [](auto& l, auto&) {
             l.ObjPos.push_back({-8, 0, 12});
             l.ObjRot.push_back(0);
         },
         "(room): overlaps the door"},
    };
    const LevelStructure good = layout(0);
    // The starting layout must have no problems of its own, or one of them could be mistaken for
    // the one a case provokes.
    ASSERT_TRUE(knockabout::shipProblems(good, lim).empty());
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        // A new copy and default rules for every case, so that changes don't pile up from one to
        // the next.
        LevelStructure l = good;
        knockabout::LayoutRules rules;
        f.spoil(l, rules);
        auto problems = knockabout::shipProblems(l, lim, rules);
        // One change can raise several problems; it's enough that the expected text appears in one
        // of them. The whole list is printed if it doesn't.
        bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(f.expected) != std::string::npos;
        });
        std::string all;
        for (auto& p : problems) all += "\n  " + p;
        EXPECT_TRUE(found) << "expected a problem with \"" << f.expected << "\", got:" << all;
    }
}

TEST_F(LevelLayouts, AFighterThrownAt80UnitsASecondStopsOnTheTerrain) {
    // The shipped level 0 collides through its chain; a thrown fighter's limbs must not tunnel through.
    MapGenerator* mg = playLevel(0);
    ASSERT_TRUE(runUntil([&] { return mg->fullyLoaded(); }));
    world->frame(0.02f);
    auto* terrain = mg->getComponent<eng::PolygonCollider2D>();
    // Physics queries take a bit mask of layers: a terrain on layer 8 gives 256.
    const uint32_t ground = 1u << mg->gameObject().layer();
    struct Throw {
        const char* what;
        float x;
        eng::Vec2 velocity;
    };
    // The slanted throws have the same speed as the straight one: the root of 50² + 62.4² is about
    // 80.
    const Throw throws[] = {{"straight down", 6, {0, -80}}, {"down and forward", 2, {50, -62.4f}}, {"down and back", 12, {-50, -62.4f}}};
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.what);
        // Finds the surface height at this x, from y 60 downwards. The ASSERT makes sure the
        // terrain is the first thing hit there, so the fighter starts 4 units above it.
        eng::RaycastHit surface = world->physics().raycast({t.x, 60}, {0, -1}, 200, ground);
        ASSERT_EQ(surface.collider, terrain);
        eng::GameObject* f = world->instantiate("template/fighter/player", {t.x, surface.point.y + 4});
        std::vector<eng::Rigidbody2D*> bodies = f->getComponentsInChildren<eng::Rigidbody2D>();
        ASSERT_FALSE(bodies.empty());
        world->runSteps(1);
        // All limbs get the same velocity, so the fighter flies as one body and its joints don't
        // start out pulling against each other.
        for (auto* b : bodies) b->setVelocity(t.velocity);
        world->runSteps(50);
        for (auto* b : bodies) {
            eng::Vec2 p = b->transform().position();
            // Two checks, because a limb that went right through is no longer inside the solid.
            // The upward ray finds that one: it would meet the terrain overhead.
            EXPECT_NE(world->physics().overlapPoint(p, ground), terrain) << b->gameObject().name << " inside the terrain";
            EXPECT_NE(world->physics().raycast(p, {0, 1}, 100, ground).collider, terrain)
                << b->gameObject().name << " under the terrain at " << p.x << ", " << p.y;
        }
        // The fighter goes, and a frame passes, before the next throw, so that its limbs aren't in
        // the way.
        world->destroy(f);
        world->frame(0.02f);
    }
}

}  // namespace
}  // namespace levels_test
