/*
 * Loads a scene with a ground box and one enemy, adds a second enemy while it runs, then loads the
 * same scene again and steps on, with no expectations of its own.
 */
#include "tests/game/levels/level_fixture.h"
namespace levels_test { namespace {
class Dbg : public LevelWorld {};
TEST_F(Dbg, Reload) {
    world->assets().add("scene/t", eng::Json::parse(R"({"objects": [
      {"name": "Ground", "tag": "Ground", "components": [{"type": "BoxCollider2D", "size": [80, 2]}]},
      {"template": "template/fighter/enemy", "name": "E", "position": [0, 1.05]}]})"));
    world->loadScene("scene/t");
    world->runSteps(5);
    world->instantiate("template/fighter/enemy", {3, 1.05});
    world->runSteps(5);
    world->loadScene("scene/t");
    world->runSteps(5);
}
}}
