// The loader in a small scene with in-memory layouts and templates (loads complete on the next frame).
#include <algorithm>

#include "engine/core/world.h"
#include "tests/game/levels/level_fixture.h"

namespace levels_test {
namespace {

using knockabout::GameManage;
using knockabout::MapGenerator;

// Adds the shared box template to the world before each test and supplies short builders for
// layout arrays. Building a scene places nothing by itself: the loader works while frames run, so
// a test must step the world before it reads any count.
class LevelLoader : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        addTestTemplates();
    }
    // Gives n entries of [x, 5, t] spaced 3 apart, the last number being the template index. For
    // example entries(3, 0, 40) lies at x = 40, 43 and 46, all of template 0.
    static Json entries(int n, int t, float x0 = 20) {
        Json a = Json::array();
        for (int i = 0; i < n; ++i) a.push_back({x0 + 3 * float(i), 5, t});
        return a;
    }
    static Json repeat(int n, const Json& v) {
        Json a = Json::array();
        for (int i = 0; i < n; ++i) a.push_back(v);
        return a;
    }
    // The same address n times: the indexes 0 to n - 1 are all valid while the placed objects look
    // alike, so a test can check index handling without n different templates.
    static Json boxes(int n) { return repeat(n, "template/test/box"); }
    // The template counts set which indexes a layout may name: an entry of template t needs at
    // least t + 1 templates in its list.
    MapGenerator* build(const Json& layout, int platformTemplates = 1, int objectTemplates = 1,
                        int enemyTemplates = 1) {
        return loaderScene(layout, boxes(platformTemplates), boxes(objectTemplates), boxes(enemyTemplates));
    }
};

// Five platforms and three objects make eight pieces, placed two at a time. As five is odd, some
// batch has to mix one platform with one object, so the batches run over both lists together and
// do not restart for the objects.
TEST_F(LevelLoader, PlacesTwoPerBatchThenReleasesThePlayerThenOneEnemyPerBatch) {
    Json l = emptyLayout();
    l["platf_Pos"] = entries(5, 0);
    l["platf_Sca"] = repeat(5, {2, 0.5, 0});
    l["ObjPos"] = entries(3, 0, 40);
    l["ObjRot"] = repeat(3, 0);
    l["enemyPos"] = entries(2, 0, 60);
    MapGenerator* mg = build(l);
    // runUntil tests the condition before it steps, so it returns right after the frame that
    // placed the first pieces. The table below counts its rows from that moment.
    ASSERT_TRUE(runUntil([&] { return mg->platformsPlaced() > 0; }, 10));
    struct Frame {
        int placed;  // platforms and objects
        bool loaded;
        int enemies;
        bool allPresent;
    };
    // The templates arrive at the start of a frame, so its first 0.02 s wait ends within that frame.
    const std::vector<Frame> want = {
        {4, false, 0, false}, {6, false, 0, false}, {8, false, 0, false},
        {8, true, 1, false},  {8, true, 2, false},  {8, true, 2, true},
    };
    GameManage* gm = GameManage::instance(*world);
    ASSERT_NE(gm, nullptr);
    // Checks come before the step, so row 0 describes the state as found. All eight pieces stand
    // one frame before the player is released, and the enemies count as present one frame after
    // the second is placed.
    for (size_t f = 0; f < want.size(); ++f) {
        SCOPED_TRACE(eng::cat("frame ", f, " of the build"));
        EXPECT_EQ(mg->platformsPlaced() + mg->objectsPlaced(), want[f].placed);
        EXPECT_EQ(mg->fullyLoaded(), want[f].loaded);
        EXPECT_EQ(gm->GAME_READY, want[f].loaded);
        EXPECT_EQ(mg->enemiesPlaced(), want[f].enemies);
        EXPECT_EQ(gm->COUNT_ENEMY_READY, want[f].allPresent);
        world->frame(0.02f);
    }
    // The rows compare only the sum of the two counters; this tells the platforms from the
    // objects.
    EXPECT_EQ(mg->platformsPlaced(), 5);
    EXPECT_EQ(mg->objectsPlaced(), 3);
}

// Twenty entries share template 3 of five, so the list of loaded indexes must hold a single 3,
// with no repeat and none of the four unused templates.
TEST_F(LevelLoader, OneTemplateIsLoadedOnceForAllItsEntries) {
    Json l = emptyLayout();
    l["platf_Pos"] = entries(20, 3);
    l["platf_Sca"] = repeat(20, {1, 1, 45});
    MapGenerator* mg = build(l, 5);
    ASSERT_TRUE(runUntil([&] { return GameManage::instance(*world)->COUNT_ENEMY_READY; }, 30));
    EXPECT_EQ(mg->platformsLoaded, std::vector<int>{3});
    EXPECT_EQ(mg->platformsPlaced(), 20);
    auto placed = world->findObjectsOfType<eng::BoxCollider2D>();
    // The scene's terrain has a polygon collider, so box colliders come from placed templates
    // alone and their number equals the number of platforms.
    ASSERT_EQ(placed.size(), 20u);
    // The third number of a platf_Sca entry is the rotation in degrees, after the two scales.
    EXPECT_NEAR(placed.back()->transform().rotation(), 45, 1e-3);
}

// One platform for each template index from 0 to 8, all made from the same magenta box, so a
// difference in colour can come only from the index.
TEST_F(LevelLoader, PlatformsOfTheTerrainTemplatesTakeTheTerrainColour) {
    Json l = emptyLayout();
    l["platf_Pos"] = Json::array();
    for (int t = 0; t < 9; ++t) l["platf_Pos"].push_back({20 + 3 * t, 5, t});
    l["platf_Sca"] = repeat(9, {1, 1, 0});
    build(l, 9);
    ASSERT_TRUE(runUntil([&] { return GameManage::instance(*world)->GAME_READY; }, 30));
    const eng::Color terrain = world->assets().load<knockabout::ColorEnv>("colorenv/1")->Terrain;
    const eng::Color own{1, 0, 1, 1};
    auto sprites = world->findObjectsOfType<eng::ShapeRenderer>();
    ASSERT_EQ(sprites.size(), 9u);
    for (auto* sp : sprites) {
        // Recovers the template index from the position, since the search promises no order: x =
        // 32 gives (32 - 20) / 3 = 4. Rounding absorbs float error.
        int t = int(std::lround((sp->transform().position().x - 20) / 3));
        SCOPED_TRACE(eng::cat("platform template ", t));
        bool terrainTemplate = t == 0 || t == 4 || t == 5 || t == 6;
        EXPECT_EQ(sp->color, terrainTemplate ? terrain : own);
    }
}

// A wavy strip whose 8 + extra points are stored shuffled; the loader must put each at its z.
struct OutlineCase {
    // How many points the layout carries. From 8 up they replace the whole outline; below 8 the
    // rest of the scene's outline remains.
    int n;
};
// GoogleTest finds this by argument lookup and prints the number in place of the raw bytes of the
// struct.
void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.n; }

class OutlineFromZ : public LevelLoader, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(OutlineFromZ, PointsGoWhereTheirIndexSays) {
    const int n = GetParam().n;
    std::vector<eng::Vec2> want;
    // Two bottom corners, then n - 2 points from right to left along the top, alternating between
    // y = 0 and y = 1. For n = 8 the top runs through x = 20, 12, 4, -4, -12, -20. The outline
    // must not cross itself or the loader refuses it.
    if (n >= 8) {
        want = {{-20, -12}, {20, -12}};
        for (int i = 0; i < n - 2; ++i) want.push_back({20 - 40 * float(i) / float(n - 3), float(i % 2)});
    } else {
        // Indexes 0-4 only: the scene's points 5-7 ((0, 0), (-7, 0), (-14, 0)) stay where they are.
        want = {{-20, -12}, {0, -12}, {20, -12}, {20, 2}, {7, 2}};
    }
    // The order in which the points are stored. For n = 5 it is 3, 0, 2, 4, 1. A new size must
    // share no factor with 7, or some indexes would repeat and others go missing.
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
        order.push_back((i * 7 + 3) % n);  // a fixed shuffle (7 is prime to 12, 8 and 5)
    Json l = emptyLayout();
    // The third number carries the index, so the place in the array tells the loader nothing.
    for (int i : order) l["Points"].push_back({want[size_t(i)].x, want[size_t(i)].y, i});
    MapGenerator* mg = build(l);
    ASSERT_TRUE(runUntil([&] { return GameManage::instance(*world)->GAME_READY; }, 30));
    world->frame(0.02f);
    if (n < 8)
        for (eng::Vec2 kept : {eng::Vec2{0, 0}, eng::Vec2{-7, 0}, eng::Vec2{-14, 0}}) want.push_back(kept);
    EXPECT_EQ(mg->spline(), want);
    // Holds the full outline, so 8 points even when the layout gave 5.
    EXPECT_EQ(mg->Points.size(), want.size());
    // The collider follows the new outline: its bottom edge is solid, the old outline's top is not.
    auto hit = world->physics().raycast({15, 5}, {0, -1}, 30);
    // The ray falls at x = 15, outside the scene's first outline, which ends at x = 14. A collider
    // left unchanged would give no hit at all.
    ASSERT_TRUE(hit);
    // The wavy top never rises above 1; in the five-point case the ray meets the flat edge between
    // (20, 2) and (7, 2). The extra 0.01 is tolerance.
    EXPECT_LT(hit.point.y, n >= 8 ? 1.01f : 2.01f);
}

// More points than the scene's outline, the same number, and fewer.
INSTANTIATE_TEST_SUITE_P(Sizes, OutlineFromZ,
                         ::testing::Values(OutlineCase{12}, OutlineCase{8}, OutlineCase{5}),
                         [](const auto& p) { return eng::cat("points", p.param.n); });

// What goes wrong: a layout or template that does not load, a level index with no layout, an empty
// layout, and layouts the loader refuses.
struct FailureCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // May change the layout, the loader's address lists, or neither; it runs after the scene is
    // loaded and before the loader's first frame.
    std::function<void(Json& layout, MapGenerator& loader)> spoil;
    // The catalog lists one layout, so 0 is the only index that has one.
    int levelIndex;
    bool loaded;      // reported fully loaded (the player is released) and all enemies present
    int platforms;    // placed
    const char* log;  // a logged line contains this
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class LoaderFailures : public LevelLoader, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoaderFailures, AreLoggedAndNeverIndexPastAList) {
    const FailureCase& c = GetParam();
    Json l = emptyLayout();
    l["platf_Pos"] = {{20, 5, 1}, {23, 5, 0}, {26, 5, 1}};
    l["platf_Sca"] = repeat(3, {1, 1, 0});
    world->assets().add("level/test", l);
    // A null layout tells loaderScene to add none, as the good one is already in the catalog.
    MapGenerator* mg = loaderScene(nullptr, boxes(2), boxes(1), boxes(1));
    // Before the loader's first frame, as if the scene said so.
    c.spoil(l, *mg);
    // The case edits a local copy, so the layout has to be added again under the same address to
    // take effect.
    world->assets().add("level/test", l);
    // Must follow loaderScene, which sets the index to 0.
    knockabout::GameInstance::levelData(*world) = c.levelIndex;
    testing::internal::CaptureStderr();
    world->runSeconds(0.5f);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(mg->fullyLoaded(), c.loaded);
    EXPECT_EQ(GameManage::instance(*world)->COUNT_ENEMY_READY, c.loaded);
    EXPECT_EQ(mg->platformsPlaced(), c.platforms);
    EXPECT_NE(log.find(c.log), std::string::npos) << log;
    // Noted as a failure, so that a headless run says so in its exit code.
    if (!c.loaded) {
        EXPECT_FALSE(world->assets().failures().empty()) << "a level that is not built is a load failure";
    }
}

// The base layout names templates 1, 0 and 1, so losing template 1 leaves one platform and the
// level still counts as loaded. A refused layout places nothing. In crossingOutline, point 1 moves
// from (0, -10) to (0, 5), and its edges then cut the top edge at y = 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderFailures,
    ::testing::Values(
        FailureCase{"missingLayout", [](Json&, MapGenerator&) {}, 1, false, 0,
                    "level index 1 has no layout (1 layouts)"},
        FailureCase{"negativeIndex", [](Json&, MapGenerator&) {}, -1, false, 0,
                    "level index -1 has no layout"},
        FailureCase{"layoutFailsToLoad", [](Json&, MapGenerator& m) { m.levels_addres[0] = "level/missing"; },
                    0, false, 0, "layout level/missing failed to load"},
        FailureCase{"layoutNotAnObject", [](Json& l, MapGenerator&) { l = "a text"; }, 0, false, 0,
                    "expected an object"},
        // Template 1 fails first; template 0 still arrives before the build, which skips 1's entries.
        FailureCase{"oneOfTwoTemplatesFails",
                    [](Json&, MapGenerator& m) { m.Platforms_addres[1].address = "template/test/missing"; },
                    0, true, 1, "platf_Pos[0] skipped: platform template 1 did not load"},
        FailureCase{"emptyLayout", [](Json& l, MapGenerator&) { l = emptyLayout(); }, 0, true, 0,
                    "level index 0 built"},
        FailureCase{"unequalArrays", [](Json& l, MapGenerator&) { l["platf_Sca"].erase(0); }, 0, false, 0,
                    "platf_Sca: has 2 entries but platf_Pos has 3"},
        FailureCase{"templateIndexOutOfRange", [](Json& l, MapGenerator&) { l["platf_Pos"][2][2] = 2; }, 0,
                    false, 0, "platf_Pos[2].z: template index 2 is out of range (2 platform templates)"},
        FailureCase{"crossingOutline",
                    [](Json& l, MapGenerator&) { l["Points"] = Json::parse("[[0, 5, 1]]"); }, 0, false, 0,
                    "crosses or touches itself"},
        FailureCase{"outlineIndexTooHigh",
                    [](Json& l, MapGenerator&) { l["Points"] = Json::parse("[[0, 0, 9]]"); }, 0, false, 0,
                    "Points[0].z: outline index 9 is outside 0-7"}),
    [](const auto& p) { return std::string(p.param.name); });

// JSON text has no way to write NaN, so the value is put into the in-memory layout. One bad enemy
// coordinate refuses the whole level, and the log must name both the layout and the entry.
TEST_F(LevelLoader, ANumberThatIsNotFiniteIsALoadErrorNamingTheLayout) {
    Json l = emptyLayout();
    l["enemyPos"] = {{20, std::nan(""), 0}};
    testing::internal::CaptureStderr();
    MapGenerator* mg = build(l);
    world->runSeconds(0.2f);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(mg->fullyLoaded());
    EXPECT_NE(log.find("level/test"), std::string::npos) << log;
    EXPECT_NE(log.find("enemyPos[0]: expected finite numbers"), std::string::npos) << log;
}

}  // namespace
}  // namespace levels_test
