/*
 * Checks how MeshRenderer turns an outline into triangles, draws it and refuses a bad one.
 * Triangles are judged by their total area and the drawn result by sampling pixels. Bad outlines
 * arrive in two ways: as JSON through build(), which reports a LoadError, and straight through
 * setPoints(), which throws a GeometryError.
 */
#include <gtest/gtest.h>

#include "engine/render/shapes.h"
#include "render_support.h"
#include "tests/fixtures/test_world.h"

namespace eng {
namespace {

using render_support::rgb;

// Adds up sizes without their sign, so triangles of opposite winding can't cancel out. A total
// above the outline's own area points to an overlap or a spill, one below it to a gap.
float triangleArea(const std::vector<std::array<Vec2, 3>>& tris) {
    float sum = 0;
    for (auto& t : tris) sum += std::abs(polygonArea(t));
    return sum;
}

using MeshTest = testing_support::TestWorld;

TEST_F(MeshTest, TrianglesCoverExactlyTheOutlineAndFollowItsChanges) {
    // A valley with a bump (concave twice), then a comb with deep teeth, wound the other way.
    const std::vector<Vec2> valley = {{-9, -5}, {9, -5}, {9, -1}, {6, -1.5f}, {4, -3}, {2, -3}, {0.5f, -2.2f},
                                      {-1, -3.2f}, {-3, -3.2f}, {-5, -1.5f}, {-7, -0.5f}, {-9, -0.5f}};
    const std::vector<Vec2> comb = {{0, 0}, {0, 4}, {1, 4}, {1, 1}, {2, 1}, {2, 4}, {3, 4}, {3, 1}, {4, 1}, {4, 4}, {5, 4}, {5, 0}};
    auto* mesh = world->createObject("Terrain")->addComponent<MeshRenderer>();
    // One mesh takes both outlines in turn, so triangles left over from the valley would make the
    // comb's total too large.
    for (const auto* outline : {&valley, &comb}) {
        mesh->setPoints(*outline);
        ASSERT_FALSE(mesh->triangles().empty());
        EXPECT_NEAR(triangleArea(mesh->triangles()), std::abs(polygonArea(*outline)), 1e-3f);
        EXPECT_EQ(mesh->points.points(), *outline);
    }
    EXPECT_NEAR(triangleArea(mesh->triangles()), 5 * 4 - 2 * 3, 1e-4f);
}

TEST_F(MeshTest, TheMeshIsFilledWhereTheOutlineIsAndNowhereElse) {
    Camera* cam = world->createObject("Camera")->addComponent<Camera>();
    cam->backgroundColor = rgb(0x000000);
    auto* mesh = world->createObject("Comb")->addComponent<MeshRenderer>();
    mesh->color = rgb(0x40c020);
    mesh->setPoints({{0, 0}, {0, 4}, {1, 4}, {1, 1}, {2, 1}, {2, 4}, {3, 4}, {3, 1}, {4, 1}, {4, 4}, {5, 4}, {5, 0}});
    // Centres the comb on the origin, with x from -2.5 to 2.5 and y from -2 to 2. A probe at y =
    // 1.5 is at 3.5 in the outline's own units, well above the spine, which ends at 1.
    mesh->transform().setPosition({-2.5f, -2});
    Image img = render_support::drawToImage(*world);
    for (float x : {-2.0f, 0.0f, 2.0f}) EXPECT_TRUE(render_support::pixelIs(*world, img, {x, 1.5f}, mesh->color)) << x;  // teeth
    for (float x : {-1.0f, 1.0f}) EXPECT_TRUE(render_support::pixelIs(*world, img, {x, 1.5f}, rgb(0))) << x;             // gaps
    EXPECT_TRUE(render_support::pixelIs(*world, img, {0, -1.5f}, mesh->color));                                           // spine
}

TEST_F(MeshTest, ABadOutlineInDataIsALoadErrorNamingTheFileAndField) {
    struct Case {
        const char* what;
        Json points;
        const char* reason;
    };
    // The crossing outline also has a signed area of 0, as its two lobes cancel out, so looking
    // for "cross" makes sure the message names the crossing itself.
    const Case cases[] = {
        {"crossing", Json::parse("[[0,0],[2,2],[2,0],[0,2]]"), "cross"},
        {"two points", Json::parse("[[0,0],[1,1]]"), "3"},
        {"flat", Json::parse("[[0,0],[1,0],[2,0]]"), "area"},
        {"not points", Json::parse("[[0,0],[1],[2,0]]"), "[x, y]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* type : {"MeshRenderer", "ShapeRenderer"}) {
            Json tree = {{"name", "Ground"}, {"components", Json::array({{{"type", type}, {"points", c.points}}})}};
            try {
                world->build(tree, "levels/ground.json");
                ADD_FAILURE() << type << " accepted the outline";
            } catch (const LoadError& e) {
                std::string m = e.what();
                EXPECT_NE(m.find("levels/ground.json"), std::string::npos) << m;
                EXPECT_NE(m.find(std::string(type) + ".points"), std::string::npos) << m;
                EXPECT_NE(m.find(c.reason), std::string::npos) << m;
            }
        }
    }
    EXPECT_EQ(world->find("Ground"), nullptr);  // nothing of a failed tree is left
}

TEST_F(MeshTest, ABadOutlineAtRunTimeThrowsAndKeepsThePreviousMesh) {
    auto* mesh = world->createObject("Terrain")->addComponent<MeshRenderer>();
    const std::vector<Vec2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->setPoints(square);
    // The throw must leave both the points and the triangles of the square in place, so an outline
    // has to pass its checks before either is replaced.
    EXPECT_THROW(mesh->setPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}}), GeometryError);
    EXPECT_EQ(mesh->points.points(), square);
    EXPECT_NEAR(triangleArea(mesh->triangles()), 1, 1e-5f);
    mesh->setPoints({});  // empty is allowed: nothing is drawn
    EXPECT_TRUE(mesh->triangles().empty());
}

}  // namespace
}  // namespace eng
