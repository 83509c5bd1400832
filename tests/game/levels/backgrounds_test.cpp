// The scenery behind a level: depth order, grid-snapped backdrop, parallax layers, random tiles and
// line caps.
#include "game/levels/backgrounds.h"

#include "engine/render/camera_component.h"
#include "engine/render/shapes.h"
#include "game/levels/color_gradient_adapt.h"
#include "tests/game/levels/level_fixture.h"

namespace levels_test {
namespace {

using eng::Vec2;

// Builds small scenes in memory, advances them by frames or fixed steps, and compares the
// scenery's positions, scales, tiles and colours with worked-out values. scene() puts a camera in
// front of the test's objects, registers the whole as an asset and loads it. It returns the
// camera, so a test can move or zoom it and advance again. Tests with several cases call
// newWorld() before each scene, so nothing carries over from the case before.
class Backgrounds : public LevelWorld {
protected:
    // A camera by the name the layers look for, then the given objects.
    eng::GameObject* scene(Vec2 camPos, const Json& objects, float camSize = 5) {
        Json all = Json::array({{{"name", knockabout::backgroundCameraName},
                                 {"position", {camPos.x, camPos.y}},
                                 {"components", {{{"type", "Camera"}, {"size", camSize}}}}}});
        for (auto& o : objects) all.push_back(o);
        world->assets().add("scene/bg-test", Json{{"objects", all}});
        world->loadScene("scene/bg-test");
        return world->find(knockabout::backgroundCameraName);
    }
    Vec2 pos(const char* name) { return world->find(name)->transform.position(); }
};

TEST_F(Backgrounds, ASpriteDrawsAtTheOrderOfItsDepth) {
    // The depth is cut toward zero: 2.7 gives 2 where rounding would give 3, and -0.5 gives 0
    // where a floor would give -1.
    for (auto [z, order] : {std::pair{-3.0f, -3}, std::pair{2.7f, 2}, std::pair{-0.5f, 0}}) {
        newWorld();
        Json sprite = {{"name", "Sprite"},
                       {"components",
                        {{{"type", "ShapeRenderer"}},
                         {{"type", "BackgroundManag"}, {"z", z}, {"sp", "Sprite"}, {"index", 4}}}}};
        scene({0, 0}, Json::array({sprite}));
        auto* bm = world->find("Sprite")->getComponent<knockabout::BackgroundManag>();
        EXPECT_EQ(bm->sp->sortingOrder, order) << "z " << z;
        // The origin keeps the uncut depth, fraction included.
        EXPECT_EQ(bm->posOrigin.z, z);
    }
}

// The cell is the camera's position over the cell size, rounded: 14.9 / 10 = 1.49 gives cell 1 at
// x 10, and 15 / 10 = 1.5 gives cell 2 at x 20. At 25 the quotient 2.5 goes back to 2, so the
// backdrop stays at 20.
TEST_F(Backgrounds, TheBackdropJumpsOneCellWhenTheCameraPassesTheMiddle) {
    // An exact half goes to the even cell.
    for (auto [camX, cellX] : {std::pair{14.9f, 10.0f}, std::pair{15.0f, 20.0f}, std::pair{25.0f, 20.0f},
                               std::pair{-15.0f, -20.0f}}) {
        newWorld();
        Json parent = {
            {"name", "Holder"},
            {"position", {100, 100}},
            {"children",
             {{{"name", "Backdrop"},
               {"components",
                {{{"type", "InsideBackground"}, {"divx", 10}, {"divy", 4}, {"decal", {0.5, -1}}}}}}}}};
        scene({camX, 5}, Json::array({parent}));
        world->frame(0.02f);
        eng::GameObject* b = world->find("Backdrop");
        EXPECT_EQ(b->parent(), nullptr) << "it leaves its parent";
        // Camera y 5 over a cell height of 4 is 1.25, so cell 1 at y 4; the offset (0.5, -1) is
        // added after snapping. The parent's (100, 100) must leave no trace in the result.
        EXPECT_EQ(b->transform.position(), Vec2(cellX + 0.5f, 4 - 1)) << "camera x " << camX;
    }
}

TEST_F(Backgrounds, LayersTakeTheirPlaceFromTheCameraOnTheFirstStepThenFollowIt) {
    eng::GameObject* cam = scene({30, 5}, Json::parse(R"([
        {"name": "Far", "components": [{"type": "backgroundObj", "Speed": 0.5}]},
        {"name": "Near", "components": [{"type": "Parralax", "Speed": 0.5}]},
        {"name": "Trees", "components": [{"type": "ParralaxTree", "Speed": 0.5}]}])"));
    world->runSteps(1);
    // The layers' memory of the camera starts at the origin, so the first step moves each layer by
    // its share of where the camera starts.
    EXPECT_NEAR(pos("Far").x, 15, 1e-4f);
    // Far and Trees move with the camera by Speed: 30 * 0.5 = 15 across and, for Far, 5 * 0.5 =
    // 2.5 up. Near moves against it and far less: 30 * 0.5 * 0.02 = 0.3 to the left.
    EXPECT_NEAR(pos("Far").y, 2.5f, 1e-4f);
    EXPECT_NEAR(pos("Near").x, -0.3f, 1e-5f);
    EXPECT_NEAR(pos("Near").y, -0.05f, 1e-5f);
    EXPECT_NEAR(pos("Trees").x, 15, 1e-4f);
    // One unit to the right adds 0.5 to Far and Trees and takes 0.01 from Near. The camera's
    // height is unchanged, so Far's must be too.
    cam->transform.setPosition({31, 5});
    world->runSteps(1);
    EXPECT_NEAR(pos("Far").x, 15.5f, 1e-4f);
    EXPECT_NEAR(pos("Near").x, -0.31f, 1e-5f);
    EXPECT_NEAR(pos("Trees").x, 15.5f, 1e-4f);
    EXPECT_NEAR(world->find("Near")->getComponent<knockabout::Parralax>()->ancientPos, -0.31f, 1e-5f);
    EXPECT_NEAR(pos("Far").y, 2.5f, 1e-4f);
}

TEST_F(Backgrounds, ATreeLayerGrowsWithTheZoom) {
    eng::GameObject* cam = scene(
        {0, 0}, Json::parse(R"([{"name": "Trees", "components": [{"type": "ParralaxTree", "Speed": 0.3}]}])"),
        6);
    world->frame(0.02f);
    // At the size the scene started with, the scale stays 1, whatever that size is in units.
    EXPECT_EQ(world->find("Trees")->transform.localScale(), Vec2(1, 1));
    cam->getComponent<eng::Camera>()->size = 12;
    world->frame(0.02f);
    // Doubling the view from 6 to 12 enlarges the trees by a fifth only, equally on both axes.
    EXPECT_NEAR(world->find("Trees")->transform.localScale().x, 1.2f, 1e-6f);
    EXPECT_NEAR(world->find("Trees")->transform.localScale().y, 1.2f, 1e-6f);
}

TEST_F(Backgrounds, RandomTilesFallInsideTheirField) {
    scene({0, 0}, Json::parse(R"([{"name": "TileMap", "components": [
        {"type": "TileGrid"},
        {"type": "randomTileBackground", "NumTile": 30, "TileMapA": "TileMap",
         "tileSol": {"color": "#ff0000"}, "tileVitre": {"color": "#0000ff", "fill": 0.5}}]}])"));
    world->frame(0.02f);
    auto* grid = world->find("TileMap")->getComponent<knockabout::TileGrid>();
    auto* rt = world->find("TileMap")->getComponent<knockabout::randomTileBackground>();
    // The count is used up as tiles are laid, and one frame is enough for all 30.
    EXPECT_EQ(rt->NumTile, 0);
    // Two draws can hit the same cell, which holds one tile, so 30 draws may leave fewer than 30.
    // The field has 41 * 20 = 820 cells, which makes a fall to 20 or below extremely unlikely.
    EXPECT_GT(grid->tileCount(), 20u);
    EXPECT_LE(grid->tileCount(), 30u);
    int sol = 0;
    for (const auto& [cell, tile] : grid->tiles()) {
        EXPECT_GE(cell.first, 0);
        EXPECT_LE(cell.first, 40);
        EXPECT_GE(cell.second, -8);
        EXPECT_LE(cell.second, 11);
        EXPECT_TRUE(tile.color == rt->tileSol.color || tile.color == rt->tileVitre.color);
        sol += tile.color == rt->tileSol.color;
    }
    // Some tiles but not all have the first colour, so both kinds were drawn.
    EXPECT_GT(sol, 0);
    EXPECT_LT(sol, int(grid->tileCount()));
}

TEST_F(Backgrounds, LineCapsTakeTheLinesEndColoursAfterAWhile) {
    scene({0, 0}, Json::parse(R"([
        {"name": "Line", "components": [{"type": "LineRenderer", "positions": [[0, 0], [4, 0]],
            "startColor": "#ff0000", "endColor": "#00ff00"}]},
        {"name": "Cap0", "components": [{"type": "ShapeRenderer"}]},
        {"name": "Cap1", "components": [{"type": "ShapeRenderer"}]},
        {"name": "Caps", "components": [{"type": "colorGradientAdapt", "lr": "Line", "limit": ["Cap0", "Cap1"]}]}])"));
    auto cap = [&](const char* n) { return world->find(n)->getComponent<eng::ShapeRenderer>()->color; };
    world->runSeconds(0.3f);
    // At 0.3 s the caps still have the default colour; the change has to come before 0.5 s.
    EXPECT_EQ(cap("Cap0"), eng::Color{});
    world->runSeconds(0.2f);
    // The order is crossed: the first cap takes the line's end colour, green, and the second its
    // start colour, red.
    EXPECT_EQ(cap("Cap0"), (eng::Color{0, 1, 0, 1}));
    EXPECT_EQ(cap("Cap1"), (eng::Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace levels_test
