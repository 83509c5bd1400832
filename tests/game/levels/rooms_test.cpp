// The room builders: the draw rules of a building's storeys, the shipped building and corridor built
// from their templates (the pieces where the draws put them, once), a room of a shipped layout, the
// fading block, the faults of bad lists, and a fighter walking through a building.
#include "game/levels/rooms.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/geometry.h"
#include "engine/core/random.h"
#include "engine/physics/bodies.h"
#include "game/fighters/player_direction.h"
#include "game/levels/zones.h"
#include "tests/game/levels/level_fixture.h"

namespace levels_test {
namespace {

using knockabout::DefaultChambre;
using knockabout::randomRoom;
using knockabout::RoomType2;

// A storey's height and a segment's width, and where a segment's borders sit from its cursor.
constexpr float kFloor = 12.27f, kSegment = 27.102f, kBelow = 61.35f, kAbove = 49.08f;
// The shipped building's first cursor: the middle of the first storey, half a segment in.
constexpr float kStartX = 13.551f, kStartY = 6.135f;
// Four segments at the shipped building's scale of 0.25.
constexpr float kBuildingLength = 4 * kSegment * 0.25f;

// Looks at direct children, not deeper descendants, and keeps their order. The corridor test
// relies on that order when it pairs bars and joints by index.
std::vector<eng::GameObject*> named(eng::GameObject& root, std::string_view name) {
    std::vector<eng::GameObject*> out;
    for (eng::GameObject* c : root.transform.children())
        if (c->name == name) out.push_back(c);
    return out;
}

// Compares local positions, so the expected points are in the building's own units, before its
// 0.25 scale. It tells that a piece stands there, not how many do, so the building test also
// compares totals.
bool hasLocal(const std::vector<eng::GameObject*>& objs, eng::Vec2 p) {
    return std::any_of(objs.begin(), objs.end(), [&](eng::GameObject* o) {
        return (o->transform.localPosition() - p).magnitude() < 1e-3f;
    });
}

// Adds nothing to LevelWorld; it gives the tests below a suite name of their own.
class Rooms : public LevelWorld {};

// Draws many times from one seeded generator and compares the set of results with the set allowed.
// The generator is shared by the cases, so adding a case or changing the draw count shifts the
// draws of the cases after it.
TEST(RoomDraws, NextStoreyCountFollowsTheLastOne) {
    struct Case {
        int n;
        std::set<int> next;
    };
    // Each row pairs the last segment's storey count with every count that may follow it. None
    // exceeds the last count except after 1, which may go to 2; large counts may drop as low as
    // 10, so 12 gives 10 to 12.
    const std::vector<Case> cases = {
        {1, {1, 2}}, {2, {1, 2}}, {5, {4, 5}}, {12, {10, 11, 12}}, {15, {10, 11, 12, 13, 14, 15}}};
    eng::Random r(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::set<int> seen;
        for (int i = 0; i < 3000; ++i) seen.insert(DefaultChambre::nextFloorCount(r, c.n));
        // Set equality fails both ways: on a value outside the allowed set and on an allowed one
        // that 3000 draws did not produce.
        EXPECT_EQ(seen, c.next);
    }
}

// The shift is counted from the last segment's top storey, so the base moves by n - 1 + shift. For
// 15 then 12 storeys, shifts of -24 to -10 move it by -10 to 4; for 2 then 1, the single shift 0
// moves it one storey up.
TEST(RoomDraws, VerticalShiftKeepsTheNextBaseNearTheLast) {
    struct Case {
        int n, k;
        int lo, hi;  // inclusive
    };
    // 5 then 4 storeys: the next base is 2 storeys below to 1 above the last one's (n - 1 + e).
    const std::vector<Case> cases = {
        {5, 4, -6, -3}, {2, 2, -1, 0}, {2, 1, 0, 0}, {1, 2, 0, 0}, {15, 12, -24, -10}};
    eng::Random r(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " then " << c.k);
        std::set<int> seen, want;
        // The bounds are inclusive, and each whole shift between them has to turn up in the draws,
        // not just the two ends.
        for (int v = c.lo; v <= c.hi; ++v) want.insert(v);
        for (int i = 0; i < 3000; ++i) seen.insert(DefaultChambre::nextShift(r, c.n, c.k));
        EXPECT_EQ(seen, want);
    }
}

// With ten levels to a section, level / 10 + 1 gives the stage while it is at most 3, and the
// scene's own value is ignored: level 25 gives 3 although the scene says 1. Past the third section
// the scene's value is used, so level 45 gives 2 or 3 as the scene says.
TEST(RoomDraws, StageComesFromTheSectionUpToTheThird) {
    struct Case {
        int level, scene, stage;
    };
    for (const Case& c : std::vector<Case>{
             {0, 3, 1}, {9, 3, 1}, {10, 3, 2}, {25, 1, 3}, {45, 2, 2}, {45, 3, 3}, {89, 1, 1}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(DefaultChambre::stageFor(c.level, 10, c.scene), c.stage);
    }
}

// Recomputes each expected position from the storey count and base that the building reports, then
// looks for a child there. The draws themselves are free to vary; what is pinned is that the
// pieces agree with them.
TEST_F(Rooms, TheShippedBuildingPutsEachPieceWhereItsDrawsSay) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        // Each place draws a building of its own.
        eng::GameObject* root = world->instantiate("template/room/building", {5 + 40 * float(seed), 0});
        auto* dc = root->getComponent<DefaultChambre>();
        ASSERT_NE(dc, nullptr);
        const auto& segs = dc->segments();
        ASSERT_EQ(segs.size(), 4u);  // MAX_LENGHT 5
        EXPECT_EQ(segs[0].floors, 2);
        // A base of -1 puts the first segment's lower storey one storey under the building's
        // origin, so its upper storey is the one at origin level.
        EXPECT_TRUE(segs[0].base == 0 || segs[0].base == -1);
        auto borders = named(*root, "Border"), ramps = named(*root, "Ramp");
        auto uppers = named(*root, "WindowStorey"), lamps = named(*root, "LampStorey");
        // An upper storey may be either of the two kinds, so both lists are joined and a place
        // counts as filled by whichever stands there.
        uppers.insert(uppers.end(), lamps.begin(), lamps.end());
        int ground = 0, upper = 0;
        for (size_t i = 0; i < segs.size(); ++i) {
            const int n = segs[i].floors, b = segs[i].base;
            EXPECT_TRUE(n == 1 || n == 2);
            if (i > 0) {
                // Level with the last segment, or one storey up after a two-storey one.
                const int step = b - segs[i - 1].base;
                // This is the shift rule for counts of 1 and 2. After one storey the base stays
                // level; after two it stays or rises by one, and rises for certain when the next
                // segment has a single storey.
                EXPECT_TRUE(step == 0 || (step == 1 && segs[i - 1].floors == 2)) << "step " << step;
            }
            // y0 is the middle of the segment's base storey. With base -1 it is 6.135 - 12.27 =
            // -6.135.
            const float x = kStartX + float(i) * kSegment, y0 = kStartY + float(b) * kFloor;
            // The borders sit five storeys from the middles of the segment's lowest and highest
            // storeys. For base -1 and two storeys the bottom one is at -6.135 - 61.35 = -67.485
            // and the top one at -6.135 + 24.54 + 49.08 = 67.485.
            EXPECT_TRUE(hasLocal(borders, {x, y0 - kBelow})) << "bottom border of " << i;
            EXPECT_TRUE(hasLocal(borders, {x, y0 + float(n) * kFloor + kAbove})) << "top border of " << i;
            // A one-storey segment gets its two borders and no storey piece, so it adds nothing to
            // either count. A two-storey one adds one ramp and one upper piece.
            if (n >= 2) {
                EXPECT_TRUE(hasLocal(ramps, {x, y0})) << "ground storey of " << i;
                for (int j = 1; j < n; ++j) EXPECT_TRUE(hasLocal(uppers, {x, y0 + float(j) * kFloor}));
                ground += 1;
                upper += n - 1;
            }
        }
        // Two borders for each of four segments. The totals catch extra or doubled pieces, which
        // the position checks above would let pass.
        EXPECT_EQ(int(borders.size()), 8);
        EXPECT_EQ(int(ramps.size()), ground);
        EXPECT_EQ(int(uppers.size()), upper);
        // Four two-storey segments, for example, make 8 + 4 + 4 = 16 pieces. The exit and the
        // zones are not part of this count.
        EXPECT_EQ(dc->piecesPlaced(), 8 + ground + upper);
        for (eng::GameObject* b : borders) {
            // The local scale stays as the piece has it, and the root's 0.25 brings it to 2.25 in
            // the world.
            EXPECT_FLOAT_EQ(b->transform.localScale().y, 9);
            EXPECT_FLOAT_EQ(b->transform.lossyScale().y, 9 * 0.25f);  // a storey 3.07 high in the level
        }
        // The exit glow stands at the last segment's base storey, a direct child of the building.
        eng::GameObject* exit = root->find("ExitMark");
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->transform.parent(), root);
        // The last segment's middle is at x = 13.551 + 81.306 = 94.857. Its height follows the
        // base and not the top storey, so the exit can be reached from the lowest floor.
        const eng::Vec2 want{kStartX + 3 * kSegment, kStartY + float(segs[3].base) * kFloor};
        EXPECT_NEAR((exit->transform.localPosition() - want).magnitude(), 0, 1e-3f);

        // Built once: switching it off and on again adds nothing.
        const size_t children = root->transform.children().size();
        root->setActive(false);
        root->setActive(true);
        world->runSteps(2);
        EXPECT_EQ(root->transform.children().size(), children);
        for (const auto& z : dc->zones())
            if (z) world->destroy(z.get());
        world->destroy(root);
        world->runSteps(1);
    }
}

TEST_F(Rooms, ZonesAreTheBuildingsChildrenAndThoseInTheRockOrOutOfReachStandOnTheGroundStorey) {
    struct Case {
        int level;
        const char* zone;
    };
    // Level indexes 0 and 25 fall in the first and third sections, so they give stages 1 and 3,
    // and zones from differently named templates.
    for (const Case& c : std::vector<Case>{{0, "Zone0"}, {25, "Zone1"}}) {
        int placed = 0, buried = 0, moved = 0;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            // The loader scene's terrain: ground at y = 0 from x = -14 to 14; each world seed draws
            // a building of its own there.
            world = testing_support::gameWorld(seed);
            loaderScene(emptyLayout(), Json::array(), Json::array(), Json::array());
            // The terrain has to be complete before the building is made: the zones are read
            // straight after instantiate, with no step between, so they are already placed against
            // the ground by then.
            ASSERT_TRUE(runUntil([&] {
                auto* mg = world->findObjectOfType<knockabout::MapGenerator>();
                return mg && mg->fullyLoaded();
            }));
            // Set on the world just built for this seed, and before the building is made, because
            // the building's stage is read from it right after.
            knockabout::GameInstance::levelData(*world) = c.level;
            // Capture covers the instantiate call alone, so messages from loading the terrain do
            // not enter the count.
            testing::internal::CaptureStderr();
            eng::GameObject* root = world->instantiate("template/room/building", {-14, 0});
            const std::string log = testing::internal::GetCapturedStderr();
            auto* dc = root->getComponent<DefaultChambre>();
            EXPECT_EQ(dc->Etape, c.level == 0 ? 1 : 3);
            buried += dc->segments()[0].base < 0;
            int said = 0;
            // Resuming one character past each match counts each occurrence once and ends at npos.
            for (size_t at = log.find("would stand"); at != std::string::npos; at = log.find("would stand", at + 1))
                ++said;
            EXPECT_EQ(said, dc->zonesMoved()) << "one line for each zone moved";
            moved += dc->zonesMoved();
            for (const auto& z : dc->zones()) {
                ASSERT_TRUE(z);
                EXPECT_EQ(z->name, c.zone);
                EXPECT_EQ(z->transform.parent(), root);
                // The building is scaled by 0.25, so a child zone needs a local scale of 4 to come
                // out at 1.
                EXPECT_NEAR(z->transform.lossyScale().x, 1, 1e-5f);  // its fighters keep their size
                EXPECT_NEAR(z->transform.lossyScale().y, 1, 1e-5f);
                // On flat ground every zone stands at a ground storey's point: in its own storey
                // when that is the ground storey, moved there from the rock or from high up else.
                EXPECT_NEAR(z->transform.position().y, kFloor * 0.25f / 2, 1e-4f);
                // Turns the local x back into a segment number, which has to be whole. A zone at x
                // = 67.755 gives (67.755 - 13.551) / 27.102 = 2, so moving a zone must land it on
                // a segment's middle.
                const float segments = (z->transform.localPosition().x - kStartX) / kSegment;
                EXPECT_NEAR(segments, std::round(segments), 1e-4f) << "under its own storey";
                ++placed;
            }
        }
        // These floors keep the loop from passing on nothing: over 40 seeds there must be zones,
        // buried first storeys, moved zones and zones left in place.
        EXPECT_GT(placed, 20) << c.level;
        EXPECT_GT(buried, 5) << c.level;  // buried first storeys were among the draws
        EXPECT_GT(moved, 5) << c.level;
        EXPECT_GT(placed - moved, 5) << c.level;  // and ground storeys kept theirs
    }
}

// A second world with the same seed is the reference. If building a room took even one number from
// the world's generator, the two sequences would be out of step from the first comparison.
TEST_F(Rooms, RoomsLeaveTheWorldsDrawsAsTheyWere) {
    auto other = testing_support::gameWorld(1);
    world->instantiate("template/level/room", {0, 0});
    world->instantiate("template/room/building", {30, 0});
    world->instantiate("template/room/corridor", {60, 0});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(world->random.next(), other->random.next());
}

TEST_F(Rooms, EmptyPieceListsAndNoExitBuildTheBordersOnly) {
    // The empty list is registered before any room is built, because the tree names it for all
    // three zone lists.
    world->assets().add("rooms/none", Json::parse(R"({"PowerUp": []})"));
    // Storeys may be drawn up to 6 high, yet without storey pieces, an exit or zones to pick from,
    // each segment is left with its two borders.
    const Json tree = Json::parse(R"({"name": "Bare", "components": [{"type": "DefaultChambre",
        "MAX_HEIGHT": 6, "MAX_LENGHT": 7, "MAX_ENEMIES": 50, "Bordure": "template/room/border",
        "EtageBas": [], "EtageHaut": [], "Exit": [],
        "enemyZone1": "rooms/none", "enemyZone2": "rooms/none", "enemyZone3": "rooms/none"}]})");
    for (int i = 0; i < 10; ++i) {
        Json at = tree;
        at["position"] = {float(i) * 100, 0};  // each place draws a room of its own
        eng::GameObject* root = world->build(at, "bare room");
        auto* dc = root->getComponent<DefaultChambre>();
        ASSERT_FALSE(dc->segments().empty());
        EXPECT_EQ(dc->piecesPlaced(), 2 * int(dc->segments().size()));
        EXPECT_TRUE(dc->zones().empty());
        world->destroy(root);
        world->runSteps(1);
    }
}

// Checks each piece as a chain link: the bar runs from one joint to the next, and the following
// piece starts where it ended.
TEST_F(Rooms, TheShippedCorridorJoinsItsBarsAndKeepsItsTopBarsTwiceItsHeightAbove) {
    eng::GameObject* root = world->instantiate("template/room/corridor", {0, 0});
    auto* c = root->getComponent<RoomType2>();
    ASSERT_NE(c, nullptr);
    EXPECT_GE(c->Hauteur, 20);
    EXPECT_LT(c->Hauteur, 40);
    auto bars = named(*root, "Bar"), joints = named(*root, "Joint");
    // The children alternate, bottom bar then top bar for each piece, and the joints likewise come
    // in start and end pairs. The 2 * i indexing below depends on that order.
    ASSERT_EQ(bars.size(), 12u);  // bottom and top of 6 pieces
    ASSERT_EQ(joints.size(), 12u);
    ASSERT_EQ(c->tilts().size(), 6u);
    EXPECT_GE(c->tilts()[0], -30);
    EXPECT_LT(c->tilts()[0], 30);
    for (size_t i = 0; i < 6; ++i) {
        eng::GameObject *bottom = bars[2 * i], *top = bars[2 * i + 1];
        const float tilt = c->tilts()[i], len = bottom->transform.localScale().x;
        EXPECT_GE(len, 10);
        EXPECT_LE(len, 20);
        EXPECT_FLOAT_EQ(bottom->transform.localScale().y, 1.5f);  // the bar template's own thickness
        // The bar starts at the piece's first joint and ends at its second (vars 2, vars2 1).
        const eng::Vec2 start = joints[2 * i]->transform.localPosition();
        const eng::Vec2 end = joints[2 * i + 1]->transform.localPosition();
        // A bar is positioned by its middle, half its length along the tilt from its start. At 30
        // degrees and length 10 the middle is (4.33, 2.5) from the first joint and the end (8.66,
        // 5).
        EXPECT_NEAR(
            (bottom->transform.localPosition() - (start + eng::rotate({len / 2, 0}, tilt))).magnitude(), 0,
            1e-3f);
        EXPECT_NEAR((end - (start + eng::rotate({len, 0}, tilt))).magnitude(), 0, 1e-3f);
        if (i + 1 < 6) {
            // Each piece has its own start joint, so two joints share the point where neighbouring
            // pieces meet.
            EXPECT_NEAR((joints[2 * i + 2]->transform.localPosition() - end).magnitude(), 0, 1e-4f);
        }
        // The top bar is offset straight up, not along the bar's normal, so the tilt does not
        // change the gap. With Hauteur from 20 up to 40 the offset is 40 up to 80.
        EXPECT_NEAR((top->transform.localPosition() - bottom->transform.localPosition() -
                     eng::Vec2{0, 2 * c->Hauteur})
                        .magnitude(),
                    0, 1e-3f);
        // The remainder compares angles modulo a full turn: a rotation read back as 340 matches a
        // tilt of -20.
        EXPECT_NEAR(std::remainder(top->transform.localRotation() - tilt, 360.0f), 0, 1e-3f);
    }
    EXPECT_EQ(root->getComponentInChildren<eng::Collider2D>(true), nullptr);  // scenery
}

TEST_F(Rooms, ACorridorTiltNeverLeavesSeventyDegreesAndAZeroDivisorKeepsPositionsFinite) {
    // The same corridor is built with a usual divisor and with zero, where a plain division would
    // give infinite or undefined positions.
    for (float vars : {2.0f, 0.0f}) {
        SCOPED_TRACE(vars);
        // A thousand pieces give the tilts room to wander to their limit, which the six of the
        // shipped corridor may not reach.
        Json tree = Json::parse(R"({"name": "Long", "components": [{"type": "RoomType2", "Segment": 1000,
            "Bordure": "template/room/bar", "Arrondi": "template/room/joint", "Point": "P", "Point2": "P2"}],
            "children": [{"name": "P"}, {"name": "P2"}]})");
        tree["components"][0]["vars"] = vars;
        eng::GameObject* root = world->build(tree, "long corridor");
        const auto& t = root->getComponent<RoomType2>()->tilts();
        ASSERT_EQ(t.size(), 1000u);
        for (size_t i = 0; i < t.size(); ++i) {
            EXPECT_LE(std::abs(t[i]), RoomType2::maxTilt);
            if (i > 0) {
                // Neighbouring tilts differ by at most 45 degrees, also when the limit cuts a step
                // short.
                EXPECT_LE(std::abs(t[i] - t[i - 1]), 45.0f);
            }
        }
        // Exact comparison works because a tilt stopped at the limit holds the limit itself. It
        // also proves that the bound above was really put to use.
        EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](float a) { return std::abs(a) == 70.0f; }));
        for (eng::GameObject* b : named(*root, "Bar")) {
            const eng::Vec2 p = b->transform.position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
        world->destroy(root);
        world->runSteps(1);
    }
}

TEST_F(Rooms, AShippedLayoutsRoomIsBuiltInTheGameScene) {
    // Level index 63's room stands near the start; 10 is the first section with rooms.
    for (int level : {10, 63}) {
        SCOPED_TRACE(level);
        newWorld();
        // The override belongs to the world, so it is set after newWorld replaces the world and
        // before the scene loads.
        knockabout::GenLevel::levelOverride(*world) = level;
        world->loadScene("scene/game");
        // The manager may not exist on the first steps, so it is tested for null before its flag
        // is read.
        ASSERT_TRUE(runUntil([&] {
            return knockabout::GameManage::instance(*world) &&
                   knockabout::GameManage::instance(*world)->COUNT_ENEMY_READY;
        }));
        const auto l = *world->assets().load<knockabout::LevelStructure>(eng::cat("level/", level));
        // The first entry with z equal to 12 gives the point where the room is expected.
        const auto at = std::find_if(l.ObjPos.begin(), l.ObjPos.end(), [](auto& o) { return o.z == 12; });
        ASSERT_NE(at, l.ObjPos.end());
        auto* placer = world->findObjectOfType<randomRoom>();
        ASSERT_NE(placer, nullptr);
        ASSERT_TRUE(placer->placed());
        eng::GameObject& room = *placer->placed();
        EXPECT_NEAR((room.transform.position() - at->xy()).magnitude(), 0, 1e-3f);
        auto* dc = room.getComponent<DefaultChambre>();
        auto* rc = room.getComponent<RoomType2>();
        // Either kind of room is accepted, and whichever was placed is held to its shipped length.
        ASSERT_TRUE(dc || rc) << room.name;
        if (dc) {
            EXPECT_EQ(dc->segments().size(), 4u);
        }
        if (rc) {
            EXPECT_EQ(rc->tilts().size(), 6u);
        }
        EXPECT_EQ(world->findObjectsOfType<randomRoom>().size(), 1u);
    }
}

TEST_F(Rooms, EveryBuildingOfTheShippedLevelsMakesItsZonesOutOfTheRockAndWithinReach) {
    int buildings = 0, zones = 0, moved = 0;
    for (int level = 0; level < 90; ++level) {
        SCOPED_TRACE(level);
        const auto l = *world->assets().load<knockabout::LevelStructure>(eng::cat("level/", level));
        // A layout without such an entry has no room to check, so the level is skipped before a
        // world is built for it.
        if (std::none_of(l.ObjPos.begin(), l.ObjPos.end(), [](auto& o) { return o.z == 12; })) continue;
        newWorld();
        knockabout::MapGenerator* mg = playLevel(level);
        ASSERT_TRUE(runUntil([&] { return mg->fullyLoaded(); }));
        auto* placer = world->findObjectOfType<randomRoom>();
        ASSERT_TRUE(placer && placer->placed());
        auto* dc = placer->placed()->getComponent<DefaultChambre>();
        if (!dc) continue;  // the corridor has no zones
        ++buildings;
        EXPECT_FALSE(dc->zones().empty());
        const std::vector<eng::Vec2> rock = mg->spline();
        const float storey = kFloor * 0.25f;
        for (const auto& z : dc->zones()) {
            ASSERT_TRUE(z);
            EXPECT_EQ(z->transform.parent(), placer->placed().get());
            EXPECT_NEAR(z->transform.lossyScale().x, 1, 1e-5f);
            const eng::Vec2 p = z->transform.position();
            // The rock is the terrain's outline as a closed polygon, tested in world coordinates.
            EXPECT_FALSE(eng::pointInPolygon(p, rock)) << p.x << ", " << p.y;
            bool groundNear = false;
            // Probes 16 depths down to one storey, about 0.19 apart, so thin ground counts too. On
            // flat ground a zone stands half a storey up, and the rock begins around the eighth
            // probe.
            for (int k = 1; k <= 16; ++k) groundNear |= eng::pointInPolygon(p - eng::Vec2{0, storey * k / 16}, rock);
            EXPECT_TRUE(groundNear) << p.x << ", " << p.y;
            // Its fighters stand out of the rock too.
            for (auto* pd : z->getComponentsInChildren<knockabout::PlayerDirection>(true))
                EXPECT_FALSE(eng::pointInPolygon(pd->rb->position(), rock));
        }
        zones += int(dc->zones().size());
        moved += dc->zonesMoved();
    }
    // Levels can be skipped above, so these totals make sure that enough buildings were checked,
    // that they average more than one zone, and that some zone had to be moved.
    EXPECT_GT(buildings, 20);
    EXPECT_GT(zones, buildings);
    EXPECT_GT(moved, 0);
}

TEST_F(Rooms, TheBuildingsDustFadesEveryTwoSecondsAndGoes) {
    eng::GameObject* root = world->instantiate("template/room/building", {0, 0});
    eng::GameObject* dust = root->find("Dust");
    ASSERT_NE(dust, nullptr);
    auto* fade = dust->getComponent<knockabout::plusDeBlocFin>();
    auto* sp = dust->getComponent<eng::ShapeRenderer>();
    ASSERT_TRUE(fade && sp && fade->end);
    EXPECT_FALSE(fade->enabled());  // only its repeating call runs
    const float a0 = sp->color.a;
    // Samples just before and just after the first fade: 1.9 s leaves the alpha untouched, 2.1 s
    // shows one step of 0.07.
    world->runSeconds(1.9f);
    EXPECT_FLOAT_EQ(sp->color.a, a0);
    world->runSeconds(0.2f);
    EXPECT_NEAR(sp->color.a, a0 - 0.07f, 1e-5f);
    // 0.6 goes below 0.1 on the 8th fade, at 16 s.
    world->runSeconds(13.8f);
    // At 15.9 s seven fades have brought 0.6 to 0.11, still above the limit. The eighth makes it
    // 0.04, and at 16.2 s the block is off.
    EXPECT_TRUE(dust->activeSelf());
    world->runSeconds(0.3f);
    EXPECT_FALSE(dust->activeSelf());

    // A block not marked to end stays as it is.
    eng::GameObject* block = world->build(Json::parse(R"({"name": "Block", "components": [
        {"type": "ShapeRenderer", "shape": "box"}, {"type": "plusDeBlocFin", "sp": ""}]})"),
                                          "block");
    // Ten seconds span several fade periods, so a fade that ignored the missing end mark would
    // show in the alpha.
    world->runSeconds(10);
    EXPECT_TRUE(block->activeSelf());
    EXPECT_FLOAT_EQ(block->getComponent<eng::ShapeRenderer>()->color.a, 1);
}

TEST_F(Rooms, AFighterWalksThroughABuilding) {
    world->loadScene("scenario/walk");
    // The buildings start at x = 2, 42 and 82 and are each 27.1 long, so there is open ground
    // between them.
    for (int i = 0; i < 3; ++i) world->instantiate("template/room/building", {2 + 40 * float(i), 0});
    eng::GameObject* chest = world->find("Player/Chest");
    ASSERT_NE(chest, nullptr);
    world->runSeconds(40);
    // Past the third building's far end, still on the ground.
    EXPECT_GT(chest->transform.position().x, 82 + kBuildingLength);
    EXPECT_LT(chest->transform.position().y, 3);
}

}  // namespace
}  // namespace levels_test
