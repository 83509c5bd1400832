/*
 * Checks the on-screen gauges and the black screen by loading small scenes, running a set number
 * of steps and reading back what would be drawn. The health bar tests go through real damage on a
 * fighter's UnitLife, while the rage and fade tests drive their component directly. The fixtures
 * keep pointers into the loaded scene, so they must look them up again after each load. The last
 * test uses a shipped boss scenario to check a bar pinned to the view.
 */
#include "game/fighters/bars.h"

#include <string_view>

#include "engine/render/camera_component.h"
#include "engine/render/drawable.h"
#include "engine/ui/graphics.h"
#include "game/fighters/unit_life.h"
#include "game/view/fade.h"
#include "tests/game/view/view_fixture.h"

namespace view_test {
namespace {

using eng::Json;
using eng::Vec2;
using knockabout::HealthBar;
using knockabout::rageManag;
using knockabout::sceneBlackScreen;
using knockabout::UnitLife;

// The box is 2 high and centred at -1, so its top lies at y = 0.
Json ground() {
    return {{"name", "Ground"},
            {"tag", "Ground"},
            {"position", {0, -1}},
            {"components", {{{"type", "Rigidbody2D"}, {"bodyType", 2}}, {{"type", "BoxCollider2D"}, {"size", {60, 2}}}}}};
}

class ViewHealthBar : public ViewWorld {
protected:
    // The player's bar is the scene's; an enemy brings its own in its template.
    void build(const char* fighter) {
        const bool player = std::string_view(fighter) == "template/fighter/player";
        Json objects = Json::array({ground(),
                                    {{"name", "GameManage"}, {"components", {{{"type", "GameManage"}}}}},
                                    {{"template", fighter}, {"name", "Fighter"}}});
        if (player) {
            // Index 2 is the fighter's entry in the array above, so new objects must go after it.
            // The life points to the bar and the bar back to the fighter, as both need each other.
            objects[2]["set"] = {{"UnitLife.healthBar", "Bar"}};
            objects.push_back({{"template", "template/ui/health_bar"},
                               {"name", "Bar"},
                               {"set", {{"HealthBar.tete", "Fighter/Head"}, {"HealthBar.CharData", "Fighter"}}}});
        }
        loadScene("scene/bar", objects);
        // An enemy's bar is a child of the fighter, so its path differs from that of the player's
        // bar. The lookups are repeated on every call because a test may build several scenes in
        // turn.
        bar = world->find(player ? "Bar" : "Fighter/LifeBar")->getComponent<HealthBar>();
        life = world->find("Fighter")->getComponent<UnitLife>();
        world->runSteps(2);
    }
    void hit(float damage) { life->ApplyDamage(damage); }
    // True only when every drawable under the bar is enabled, inactive objects included, so a
    // half-hidden bar counts as not drawn.
    bool drawn() const {
        for (auto* d : bar->gameObject().getComponentsInChildren<eng::Drawable>(true))
            if (!d->enabled()) return false;
        return true;
    }
    Vec2 green() const { return bar->gameObject().find("Life/Bar")->transform.lossyScale(); }
    Vec2 greenAt() const { return bar->gameObject().find("Life")->transform.localPosition(); }

    HealthBar* bar = nullptr;
    UnitLife* life = nullptr;
};

TEST_F(ViewHealthBar, AnEnemysBarShowsItsLifeAfterAHitAndHidesWhenItsTimeIsUp) {
    build("template/fighter/enemy");
    EXPECT_FALSE(drawn());
    hit(30);
    // No step has run since the hit, so applying the damage must itself show the bar.
    EXPECT_TRUE(drawn());
    EXPECT_FLOAT_EQ(bar->ratio(), 0.7f);
    EXPECT_NEAR(green().x, 0.7f, 1e-6f);
    // The green part moves left by the share of life lost, 0.7 - 1 = -0.3, as it shrinks.
    EXPECT_NEAR(greenAt().x, -0.3f, 1e-6f);
    Vec2 head = world->find("Fighter/Head")->transform.position();
    EXPECT_NEAR(bar->transform().position().y, head.y + 3, 1e-4f);
    world->runSteps(HealthBar::showSteps);
    EXPECT_TRUE(drawn());
    world->runSteps(2);
    EXPECT_FALSE(drawn());

    // Every hit starts the time again.
    hit(10);
    world->runSteps(400);
    // By the last check, 800 steps have passed since the first of these two hits. With showSteps
    // below 800, the bar is still up only because this hit restarted its time.
    hit(10);
    world->runSteps(400);
    EXPECT_TRUE(drawn());
    EXPECT_NEAR(green().x, 0.5f, 1e-6f);
}

TEST_F(ViewHealthBar, ThePlayersBarStaysUpAtFortyPercentOrBelow) {
    struct Case {
        float damage;
        bool stillShown;
    };
    // Out of 100 life, these leave 50, 40 and 10 percent. The middle case pins the border: exactly
    // 40 percent still keeps the bar up.
    const Case cases[] = {{50, false}, {60, true}, {90, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        build("template/fighter/player");
        world->runSteps(10);
        hit(c.damage);
        world->runSteps(HealthBar::showSteps + 10);
        EXPECT_EQ(drawn(), c.stillShown);
    }
}

TEST_F(ViewHealthBar, ADeadFightersBarHides) {
    build("template/fighter/player");
    // This leaves 30 percent, which by itself would keep the player's bar up, so the hiding
    // checked below can only come from the death.
    hit(70);
    life->ApplyDamage(40);
    world->runSteps(1);
    EXPECT_FALSE(drawn());
}

class ViewRage : public ViewWorld {
protected:
    void SetUp() override {
        ViewWorld::SetUp();
        loadScene("scene/rage", Json::array({{{"name", "Head"}, {"position", {3, 1}}},
                                             {{"template", "template/ui/rage_bar"},
                                              {"name", "Rage"},
                                              {"set", {{"rageManag.tete", "Head"}}}}}));
        rage = world->find("Rage")->getComponent<rageManag>();
        sprite = world->find("Rage/Bar")->getComponent<eng::Drawable>();
    }
    rageManag* rage = nullptr;
    eng::Drawable* sprite = nullptr;
};

TEST_F(ViewRage, RageDrainsToEmptyAndHoldsFullOnceItReachesOne) {
    struct Case {
        float before;
        int steps;
        float after;
        bool full;
    };
    // Rage drains by 0.0004 per step, so 0.5 falls to 0.46 in 100 steps, and 0.0002 stops at 0
    // instead of going negative. From 1 upwards it is set to 1.05 and stays there however many
    // steps pass.
    const Case cases[] = {
        {0.5f, 100, 0.46f, false},
        {0.0002f, 5, 0, false},
        {0, 3, 0, false},
        {1, 1, 1.05f, true},
        {1.4f, 200, 1.05f, true},
        {0.9999f, 1, 0.9995f, false},
    };
    // The same bar serves all cases in order, so the last one also checks that the colour goes
    // back from full to black.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        rage->Rage = c.before;
        world->runSteps(c.steps);
        EXPECT_NEAR(rage->Rage, c.after, 1e-5f);
        EXPECT_EQ(sprite->color, c.full ? (eng::Color{1, 0, 1, 1}) : (eng::Color{0, 0, 0, 1}));
    }
}

TEST_F(ViewRage, TheBarRidesTwoAboveTheHeadScaledByRage) {
    rage->Rage = 0.6f;
    world->runSteps(1);
    eng::Transform& bar = world->find("Rage/Bar")->transform;
    EXPECT_EQ(bar.position(), (Vec2{3, 3}));
    // One step drains 0.0004, yet the expected width is the full 0.6, so the scale is taken from
    // the rage before the drain.
    EXPECT_EQ(bar.localScale(), (Vec2{0.6f, 0.2f}));
}

class ViewFade : public ViewWorld {};

TEST_F(ViewFade, TheBlackScreenFadesOutIn59StepsOnceActivated) {
    loadScene("scene/fade", Json::array({{{"name", "Canvas"},
                                          {"components", {{{"type", "Canvas"}}}},
                                          {"children", {{{"template", "template/ui/black_screen"}, {"name", "Black"}}}}}}));
    eng::GameObject* black = world->find("Canvas/Black");
    auto* fade = black->getComponent<sceneBlackScreen>();
    auto* image = black->getComponent<eng::UIImage>();
    world->runSteps(20);
    EXPECT_EQ(image->color, (eng::Color{0, 0, 0, 1})) << "it waits for the level to be built";
    fade->activate();
    world->runSteps(1);  // enabled during a frame, it first runs in the next step
    // Measured after the first fading step, so the check below covers only the 57 that follow,
    // each multiplying alpha by 0.95. That leaves about 5 percent of this value.
    float a = image->color.a;
    world->runSteps(57);
    EXPECT_NEAR(image->color.a, a * std::pow(0.95f, 57.0f), 1e-4f);
    EXPECT_TRUE(black->activeSelf());
    // The 59th step, after 1 and 57, switches off the object, the fade and the image together.
    world->runSteps(1);
    EXPECT_FALSE(black->activeSelf());
    EXPECT_FALSE(fade->enabled());
    EXPECT_FALSE(image->enabled());
}

}  // namespace
}  // namespace view_test

namespace view_test {
namespace {

// A boss's bar stands at the top centre of the view, away from the player's bars over the fight.
TEST_F(ViewWorld, ABossBarStaysAtTheTopOfTheViewAsTheCameraMoves) {
    world->loadScene("scenario/boss-twoblade");
    world->runSeconds(0.2f);
    HealthBar* bossBar = nullptr;
    for (HealthBar* b : world->findObjectsOfType<HealthBar>())
        if (b->pinToView) bossBar = b;
    ASSERT_NE(bossBar, nullptr) << "the shipped boss carries a pinned bar";
    ASSERT_TRUE(bossBar->CharData && bossBar->CharData->boss);
    // A light hit brings the bar up without coming near to killing the boss.
    bossBar->CharData->ApplyDamage(5);
    eng::Camera* cam = eng::Camera::main(*world);
    ASSERT_NE(cam, nullptr);
    // The waits add up: the first look comes after 0.1 s, the second after 2.1 s, when the fight
    // may have moved the camera.
    for (float t : {0.1f, 2.0f}) {
        SCOPED_TRACE(t);
        world->runSeconds(t);
        const Vec2 s = cam->worldToScreenPoint(bossBar->transform().position());
        const Vec2 screen = world->input().screenSize();
        EXPECT_NEAR(s.x, screen.x / 2, 2);
        // The bar must lie in the top 15 percent but still on the screen: on one 1000 high,
        // between 850 and 1000.
        EXPECT_GT(s.y, screen.y * 0.85f);
        EXPECT_LT(s.y, screen.y);
    }
}

}  // namespace
}  // namespace view_test
