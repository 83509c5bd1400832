/*
 * Builds small scenes in the fixture's world and checks what gets drawn, either by reading pixels
 * of an image or by looking at the list from drawOrder(). DrawTest supplies a camera with a dark
 * blue background, so a pixel of that colour means nothing was drawn there. pixelIs() takes its
 * probe points in world units, while img.at() takes pixels of the whole image. Tests that create
 * objects for each case destroy them and run a step before the next one.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/shapes.h"
#include "render_support.h"
#include "tests/fixtures/test_world.h"

namespace eng {
namespace {

using render_support::drawToImage;
using render_support::pixelIs;
using render_support::rgb;

class DrawTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Camera* cam = world->createObject("Camera")->addComponent<Camera>();
        cam->backgroundColor = kSky;
    }
    // The box is 2 units square and centred on the given point, so it reaches 1 unit to each side.
    // The order of calls is the creation order, which decides ties.
    ShapeRenderer* box(const char* name, Vec2 at, Color c, int order) {
        GameObject* g = world->createObject(name);
        g->transform.setPosition(at);
        auto* s = g->addComponent<ShapeRenderer>();
        s->size = {2, 2};
        s->color = c;
        s->sortingOrder = order;
        return s;
    }
    static constexpr Color kSky{0, 0, 0.5f, 1};
};

TEST_F(DrawTest, HigherSortingOrderDrawsOnTopAndTiesKeepCreationOrder) {
    struct Case {
        int firstOrder, secondOrder;
        bool firstOnTop;
    };
    // A covers x from -1 to 1 and B from 0 to 2, so 0.5 lies in both while -0.5 and 1.5 each see
    // one box. With equal orders, as in {5, 5}, B wins because it was created later.
    const Case cases[] = {{0, 1, false}, {1, 0, true}, {5, 5, false}, {-3, -7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orders " << c.firstOrder << ", " << c.secondOrder);
        ShapeRenderer* a = box("A", {0, 0}, rgb(0xff0000), c.firstOrder);
        ShapeRenderer* b = box("B", {1, 0}, rgb(0x00ff00), c.secondOrder);
        Image img = drawToImage(*world);
        EXPECT_TRUE(pixelIs(*world, img, {0.5f, 0}, c.firstOnTop ? a->color : b->color));
        EXPECT_TRUE(pixelIs(*world, img, {-0.5f, 0}, a->color));
        EXPECT_TRUE(pixelIs(*world, img, {1.5f, 0}, b->color));
        // The old pair has to be gone before the next case, or its boxes would still cover the
        // same places as the new ones.
        world->destroy(&a->gameObject());
        world->destroy(&b->gameObject());
        world->runSteps(1);
    }
}

// The interface derives from Drawable with screenSpace(): it goes on top of every world drawable.
class Panel : public Drawable {
public:
    bool screenSpace() const override { return true; }
    void draw(DrawContext& ctx) override {
        auto a = ctx.area;
        Vec2 p0{float(a.x), float(a.y)}, p1{float(a.x + a.w / 2), float(a.y + a.h)};
        // Two triangles of three vertices each fill the left half of the area, in pixels: a
        // 320x180 area at the origin is covered for x from 0 to 160 over its full height. They are
        // appended, so anything already in the list stays.
        ctx.vertices.insert(ctx.vertices.end(), {{p0, color}, {{p1.x, p0.y}, color}, {p1, color}, {p0, color}, {p1, color}, {{p0.x, p1.y}, color}});
    }
};

TEST_F(DrawTest, ScreenSpaceDrawablesComeAfterWorldOnesWhateverTheirOrder) {
    auto* panel = world->createObject("Panel")->addComponent<Panel>();
    panel->color = rgb(0xffffff);
    // If both kinds shared one order, -100 against 100 would put the panel first, underneath
    // Front.
    panel->sortingOrder = -100;
    ShapeRenderer* front = box("Front", {-2, 0}, rgb(0xff0000), 100);
    ShapeRenderer* hidden = box("Hidden", {2, 0}, rgb(0x00ff00), 0);
    hidden->setEnabled(false);
    std::vector<Drawable*> order = drawOrder(*world);
    ASSERT_EQ(order.size(), 2u);  // disabled drawables are left out
    EXPECT_EQ(order[0], front);
    EXPECT_EQ(order[1], panel);

    Image img = drawToImage(*world);
    EXPECT_TRUE(pixelIs(*world, img, {-2, 0}, rgb(0xffffff)));  // the panel covers the left half
    EXPECT_TRUE(pixelIs(*world, img, {2, 0}, kSky));

    // Without a camera the world isn't drawn, the interface still is.
    world->destroy(&Camera::main(*world)->gameObject());
    world->runSteps(1);
    order = drawOrder(*world);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], panel);
}

TEST_F(DrawTest, ADrawingAtOrInFrontOfTheCameraDepthIsNotDrawnAndReparentingKeepsItsDepth) {
    GameObject* root = world->createObject("Fighter");
    ShapeRenderer* limb = box("Limb", {0, 0}, rgb(0xff0000), 0);
    limb->gameObject().transform.setParent(root);
    struct Case {
        float rootDepth;
        bool drawn;
    };
    // The limb's own depth is 0, so it takes the root's. The limit is at -10: a drawing exactly
    // there is left out, while one at -9.5 is drawn.
    for (const Case& c : {Case{0, true}, Case{-15, false}, Case{-10, false}, Case{-9.5f, true}, Case{15, true}}) {
        SCOPED_TRACE(c.rootDepth);
        root->transform.setLocalDepth(c.rootDepth);
        EXPECT_FLOAT_EQ(limb->transform().depth(), c.rootDepth) << "depths add up the tree";
        const auto order = drawOrder(*world);
        EXPECT_EQ(std::count(order.begin(), order.end(), limb) == 1, c.drawn);
    }
    root->transform.setLocalDepth(-15);
    // The limb keeps its total depth as it leaves the root, so its local depth has to change from
    // 0 to -15. If it stayed 0, the limb would come back into view.
    limb->gameObject().transform.setParent(nullptr, true);
    EXPECT_FLOAT_EQ(limb->transform().depth(), -15) << "set free where it was";
    GameObject* copy = world->instantiate(limb->gameObject(), {3, 0}, 0, nullptr);
    EXPECT_FLOAT_EQ(copy->transform.depth(), -15) << "a copy keeps it";
}

TEST_F(DrawTest, ShapesFollowTheirObjectAndHonourOffsetFlipAndGradient) {
    GameObject* g = world->createObject("Limb");
    g->transform.setPosition({-1, 1});
    auto* s = g->addComponent<ShapeRenderer>();
    // With the offset the centre is {-1 + 3, 1} = {2, 1}, and a height of 3 makes the shape span y
    // from -0.5 to 2.5. color belongs to the top end and gradientColor to the bottom.
    s->size = {1, 3};
    s->offset = {3, 0};
    s->color = rgb(0xffffff);
    s->useGradient = true;
    s->gradientColor = rgb(0x000000);

    Image img = drawToImage(*world);
    EXPECT_TRUE(pixelIs(*world, img, {2, 1}, Color::lerp(rgb(0), rgb(0xffffff), 0.5f), 6));  // centre: half-way
    EXPECT_TRUE(pixelIs(*world, img, {2, 2.4f}, rgb(0xf0f0f0), 12));                          // near the top
    EXPECT_TRUE(pixelIs(*world, img, {2, -0.4f}, rgb(0x0f0f0f), 12));                         // near the bottom

    s->flipX = true;  // mirrored about the object's origin, offset included
    img = drawToImage(*world);
    EXPECT_TRUE(pixelIs(*world, img, {2, 1}, kSky));
    // The offset changes sign, so the centre moves to x = -1 - 3 = -4.
    EXPECT_TRUE(pixelIs(*world, img, {-4, 1}, Color::lerp(rgb(0), rgb(0xffffff), 0.5f), 6));

    // The flip is undone before turning: a mirrored offset of {-3, 0} would turn into {0, -3} and
    // put the centre at {-1, -2}.
    s->flipX = false;
    g->transform.setRotation(90);  // the offset turns with the object: (3, 0) becomes (0, 3)
    img = drawToImage(*world);
    EXPECT_TRUE(pixelIs(*world, img, {-1, 4}, Color::lerp(rgb(0), rgb(0xffffff), 0.5f), 6));
    EXPECT_TRUE(pixelIs(*world, img, {2, 1}, kSky));
}

TEST_F(DrawTest, LinesRunThroughTheirPointsWithBlendedColours) {
    struct Case {
        bool worldSpace;
        Vec2 objectAt, expectedShift;
    };
    // In world space the points are used as given and the object's position is ignored. In local
    // space the position is added, which moves the whole line up by 2.
    const Case cases[] = {{true, {0, 2}, {0, 0}}, {false, {0, 2}, {0, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldSpace ? "world space" : "local space");
        GameObject* g = world->createObject("Rope");
        g->transform.setPosition(c.objectAt);
        auto* line = g->addComponent<LineRenderer>();
        line->useWorldSpace = c.worldSpace;
        line->width = 0.4f;
        line->startColor = rgb(0xff0000);
        line->endColor = rgb(0x0000ff);
        line->setPositionCount(3);
        line->setPosition(0, {-6, 0});
        line->setPosition(1, {0, 0});
        line->setPosition(2, {0, -4});
        line->setPosition(3, {9, 9});  // out of range: ignored
        ASSERT_EQ(line->positionCount(), 3);

        Image img = drawToImage(*world);
        Vec2 d = c.expectedShift;
        EXPECT_TRUE(pixelIs(*world, img, Vec2{-5.9f, 0} + d, rgb(0xff0000), 12));
        // Colours blend by length: the bend is 6 of 10 units along.
        EXPECT_TRUE(pixelIs(*world, img, Vec2{-0.05f, -0.05f} + d, Color::lerp(rgb(0xff0000), rgb(0x0000ff), 0.6f), 12));
        EXPECT_TRUE(pixelIs(*world, img, Vec2{0, -3.9f} + d, rgb(0x0000ff), 12));
        EXPECT_TRUE(pixelIs(*world, img, Vec2{-3, 0.5f} + d, kSky));  // beyond its half width
        world->destroy(g);
        world->runSteps(1);
    }
}

TEST_F(DrawTest, TheGameAreaIsLetterboxedAndNothingDrawsIntoTheBars) {
    // At 1000 units a side the box would cover the bars as well if drawing weren't clipped to the
    // game area.
    box("Everything", {0, 0}, rgb(0xffffff), 0)->size = {1000, 1000};
    struct Case {
        int w, h;
        std::array<int, 2> inBar, inArea;
    };
    // At 400x180 the area is 320 wide with bars of 40 pixels at the sides, so x = 20 is in one. At
    // 320x300 it is 180 high with bars of 60 above and below, so y = 20 is in one.
    const Case cases[] = {{400, 180, {20, 90}, {200, 90}}, {320, 300, {160, 20}, {160, 150}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Image img = drawToImage(*world, c.w, c.h);
        EXPECT_EQ(img.at(c.inBar[0], c.inBar[1]), (std::array<uint8_t, 4>{0, 0, 0, 255}));
        EXPECT_EQ(img.at(c.inArea[0], c.inArea[1]), (std::array<uint8_t, 4>{255, 255, 255, 255}));
        EXPECT_EQ(Camera::main(*world)->pixelWidth(), 320);
        EXPECT_EQ(Camera::main(*world)->pixelHeight(), 180);
    }
}

TEST_F(DrawTest, CameraScreenPointsHaveTheirOriginAtTheBottomLeftOfTheGameArea) {
    Camera* cam = Camera::main(*world);
    cam->transform().setPosition({10, -3});
    cam->size = 4;
    // The area starts 204 pixels from the window's left edge, yet {0, 0} below maps to lo: the
    // camera component counts its points from the area's own corner with y up, unlike Camera2D's
    // screen points.
    cam->setViewport(gameArea(1001, 333));  // pillarboxed
    ASSERT_EQ(cam->pixelWidth(), 592);
    ASSERT_EQ(cam->pixelHeight(), 333);
    auto [lo, hi] = cam->view().worldBounds();
    struct Case {
        Vec2 screen, world;
    };
    const Case cases[] = {{{0, 0}, lo}, {{592, 333}, hi}, {{296, 166.5f}, {10, -3}}, {{0, 333}, {lo.x, hi.y}}};
    for (const Case& c : cases) {
        Vec2 w = cam->screenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-3f);
        EXPECT_NEAR(w.y, c.world.y, 1e-3f);
        Vec2 back = cam->worldToScreenPoint(c.world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    }
}

}  // namespace
}  // namespace eng
