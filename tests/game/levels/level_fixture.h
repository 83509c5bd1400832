#pragma once
// Worlds for the level tests: a fresh settings file (a fresh world is a fresh game state), and two ways in: the
// shipped level scene (scene/level) or a small loader scene with in-memory layouts and templates.
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/render/shapes.h"
#include "game/core/game_instance.h"
#include "game/core/settings.h"
#include "game/fighters/game_manage.h"
#include "game/levels/gen_level.h"
#include "game/levels/map_generator.h"
#include "game/levels/terrain_shape.h"
#include "tests/fixtures/game_test.h"

namespace levels_test {

namespace fs = std::filesystem;
using eng::Json;

/// The outline a loader scene starts with (the shipped scene's).
inline Json sceneOutline() {
    return Json::parse("[[-14, -10], [0, -10], [14, -10], [14, 0], [7, 0], [0, 0], [-7, 0], [-14, 0]]");
}

/// A layout with nothing in it but the colour scheme.
inline Json emptyLayout() {
    return Json{{"Points", Json::array()},   {"platf_Pos", Json::array()}, {"platf_Sca", Json::array()},
                {"ObjPos", Json::array()},   {"ObjRot", Json::array()},    {"enemyPos", Json::array()},
                {"colorEnvir", "colorenv/1"}};
}

class LevelWorld : public testing_support::GameTest {
protected:

    /// A new world, as a new launch of the game would have. Tests load each level into its own world:
    /// the engine's scene change leaves the children of the old scene's roots alive (reported).
    void newWorld() {
        world.reset();
        world = testing_support::gameWorld();
    }

    /// Loads the shipped level scene playing `level` and returns its loader.
    knockabout::MapGenerator* playLevel(int level) {
        knockabout::GenLevel::levelOverride(*world) = level;
        world->loadScene("scene/level");
        return world->findObjectOfType<knockabout::MapGenerator>();
    }

    /// Frames of 1/50 s until `done` or `maxFrames`; true when done.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 500) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world->frame(0.02f);
        }
        return done();
    }

    /// A scene with a level manager and a loader whose only layout is `layout` (address level/test),
    /// with the given template address lists (a null layout is not in the catalog). Level index 0 is played.
    knockabout::MapGenerator* loaderScene(const Json& layout, const Json& platforms, const Json& objects,
                                          const Json& enemies) {
        if (!layout.is_null()) world->assets().add("level/test", layout);
        Json loader = {{"type", "MapGenerator"},
                       {"levels_addres", {"level/test"}},
                       {"Platforms_addres", platforms},
                       {"Object_addres", objects},
                       {"Enemys_addres", enemies}};
        Json scene = {{"objects",
                       {{{"name", "GameManage"}, {"components", {{{"type", "GameManage"}}}}},
                        {{"name", "Terrain"},
                         {"tag", "Ground"},
                         {"components",
                          {{{"type", "PolygonCollider2D"}},
                           {{"type", "MeshRenderer"}},
                           {{"type", "TerrainShape"}, {"spline", sceneOutline()}},
                           loader}}}}}};
        world->assets().add("scene/loader-test", scene);
        knockabout::GameInstance::levelData(*world) = 0;
        world->loadScene("scene/loader-test");
        return world->findObjectOfType<knockabout::MapGenerator>();
    }

    /// A plain static box: template/test/box.
    void addTestTemplates() {
        world->assets().add("template/test/box", Json::parse(R"({"name": "Box", "components": [
            {"type": "BoxCollider2D"}, {"type": "ShapeRenderer", "color": "#ff00ff"}]})"));
    }

};

}  // namespace levels_test
