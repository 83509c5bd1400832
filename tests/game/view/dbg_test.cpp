/*
 * Plays the playground scene for 200 frames of 0.02 s, four seconds, and prints the black screen's
 * and the player's state; it asserts nothing.
 */
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "game/fighters/player_direction.h"
#include "game/view/fade.h"
#include "view_fixture.h"
namespace view_test {
TEST_F(ViewWorld, DebugPlayground) {
    world->loadScene("scene/playground");
    auto* bs = world->find("Canvas/BlackScreen");
    auto* f = bs->getComponent<knockabout::sceneBlackScreen>();
    auto* gm = knockabout::GameManage::instance;
    auto* pl = world->find("Player")->getComponent<knockabout::PlayerDirection>();
    for (int i = 0; i < 200; ++i) {
        world->frame(0.02f);
        // Every tenth frame gives 20 lines. The manager is fetched once before the loop, and a
        // null one prints as a null reference.
        if (i % 10 == 0) printf("%d en=%d a=%f gm=%p bsref=%p head=%f,%f chest=%f\n", i, f->enabled(), bs->getComponent<eng::UIImage>()->color.a, (void*)gm, gm ? (void*)gm->blackScreen.get() : nullptr,
            pl->tete->transform().position().x, pl->tete->transform().position().y, pl->rb->transform().position().x);
    }
}
}
