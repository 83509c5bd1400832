/*
 * Checks Camera2D's arithmetic without drawing anything. The first two tests cover the static
 * letterbox(), once with exact rectangles and once with rules swept over many window sizes. The
 * others give a camera a viewport, then compare its mappings with worked numbers or with their own
 * inverses. setViewport() also sets the aspect, which the horizontal bounds depend on, so it is
 * called before any point is mapped.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using Rect = Camera2D::Rect;

// A window side or an aspect of 0 has to give the default Rect. For 1001x333 the width is 333 * 16
// / 9 = 592, which leaves 409 pixels: 204 go left and 205 right.
TEST(Camera2D, LetterboxIsTheLargestCentredRectOfTheAspect) {
    struct Case {
        int windowW, windowH;
        float aspect;
        Rect expected;
    };
    const Case cases[] = {
        {1280, 720, 16.0f / 9.0f, {0, 0, 1280, 720}},
        {1920, 1080, 16.0f / 9.0f, {0, 0, 1920, 1080}},
        {1001, 333, 16.0f / 9.0f, {204, 0, 592, 333}},  // pillarbox, odd leftover pixel on the right
        {333, 1001, 16.0f / 9.0f, {0, 407, 333, 187}},  // letterbox, 187.3 rounds down
        {1920, 1200, 16.0f / 9.0f, {0, 60, 1920, 1080}},
        {801, 601, 4.0f / 3.0f, {0, 0, 801, 601}},  // 601 * 4 / 3 = 801.3: a fit to the pixel
        {1000, 1000, 1, {0, 0, 1000, 1000}},
        {0, 720, 16.0f / 9.0f, {}},
        {1280, 720, 0, {}},
    };
    for (const Case& c : cases) {
        Rect r = Camera2D::letterbox(c.windowW, c.windowH, c.aspect);
        EXPECT_EQ(r, c.expected) << c.windowW << "x" << c.windowH << " gave " << r.x << "," << r.y << " "
                                 << r.w << "x" << r.h;
    }
}

TEST(Camera2D, LetterboxFillsOneSideAndSplitsTheBars) {
    for (int w : {1, 7, 333, 640, 1001, 1279, 2561}) {
        for (int h : {1, 9, 333, 480, 1001, 1439}) {
            for (float aspect : {16.0f / 9.0f, 4.0f / 3.0f, 1.0f, 9.0f / 19.5f}) {
                Rect r = Camera2D::letterbox(w, h, aspect);
                SCOPED_TRACE(testing::Message() << w << "x" << h << " aspect " << aspect);
                // Rounding alone could lose a side: a window 1 pixel high at aspect 9 / 19.5 wants
                // a width of 0.46, which would round to 0, so the result is held at 1 or more.
                ASSERT_GE(r.w, 1);
                ASSERT_GE(r.h, 1);
                EXPECT_GE(r.x, 0);
                EXPECT_GE(r.y, 0);
                // When the leftover is odd the two bars differ by one pixel, and the extra one
                // must be on the right or at the bottom.
                int right = w - r.x - r.w, bottom = h - r.y - r.h;
                EXPECT_TRUE(right == r.x || right == r.x + 1) << "left " << r.x << " right " << right;
                EXPECT_TRUE(bottom == r.y || bottom == r.y + 1) << "top " << r.y << " bottom " << bottom;
                // One side fills the window, the other is the aspect's length rounded to a pixel (at least
                // 1).
                bool fullHeight = r.h == h && (r.w == 1 || std::abs(r.w - h * aspect) <= 0.5f + 1e-3f);
                bool fullWidth = r.w == w && (r.h == 1 || std::abs(r.h - w / aspect) <= 0.5f + 1e-3f);
                EXPECT_TRUE(fullHeight || fullWidth) << r.w << "x" << r.h;
            }
        }
    }
}

TEST(Camera2D, MapsTheViewOntoTheViewport) {
    Camera2D cam;
    cam.setViewport(204, 0, 592, 333);
    cam.position = {10, -3};
    // size is half the visible height in world units: 333 pixels over 2 * 4 units is 41.625 pixels
    // per unit, and y runs from -3 - 4 = -7 to -3 + 4 = 1.
    cam.size = 4;
    EXPECT_FLOAT_EQ(cam.aspect, 592.0f / 333.0f);
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 333.0f / 8);

    auto [lo, hi] = cam.worldBounds();
    EXPECT_NEAR(lo.x, 10 - 4 * cam.aspect, 1e-4f);
    EXPECT_FLOAT_EQ(lo.y, -7);
    EXPECT_NEAR(hi.x, 10 + 4 * cam.aspect, 1e-4f);
    EXPECT_FLOAT_EQ(hi.y, 1);

    struct Case {
        Vec2 world, screen;
    };
    const Case cases[] = {
        {{10, -3}, {204 + 296, 166.5f}},  // centre
        {lo, {204, 333}},                 // bottom-left of the world is bottom-left of the viewport
        {hi, {796, 0}},
        {{lo.x, hi.y}, {204, 0}},
        {{10, -2}, {500, 166.5f - 333.0f / 8}},  // a unit up is pixelsPerUnit pixels up the screen
        {{11, -3}, {500 + 333.0f / 8, 166.5f}},  // and square pixels across
    };
    for (const Case& c : cases) {
        Vec2 s = cam.worldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.world.x << ", " << c.world.y;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.world.x << ", " << c.world.y;
    }

    // Viewport points run from 0 to 1 with y up, so {0, 0} is the corner lo, which in screen
    // pixels is {204, 333}.
    EXPECT_NEAR(cam.viewportToWorld({0, 0}).x, lo.x, 1e-5f);
    EXPECT_NEAR(cam.viewportToWorld({0, 0}).y, lo.y, 1e-5f);
    EXPECT_NEAR(cam.viewportToWorld({1, 1}).x, hi.x, 1e-5f);
    EXPECT_NEAR(cam.viewportToWorld({1, 1}).y, hi.y, 1e-5f);
    EXPECT_EQ(cam.viewportToWorld({0.5f, 0.5f}), cam.position);
}

TEST(Camera2D, ScreenAndWorldRoundTripAtOddWindowSizes) {
    const int windows[][2] = {{1001, 333}, {333, 1001}, {1280, 720}, {799, 601}, {3, 5}};
    const Vec2 worldPoints[] = {{0, 0}, {-37.25f, 12.5f}, {1234.5f, -0.01f}, {3.3f, 1000}};
    // Some of these lie outside the smaller windows, such as {640, 360} for 3x5. The mapping must
    // carry on past the viewport's edge, since a clamp would break the round trip.
    const Vec2 screenPoints[] = {{0, 0}, {17.5f, 3}, {640, 360}, {1000.75f, 998}};
    for (auto [w, h] : windows) {
        Camera2D cam;
        cam.setViewport(Camera2D::letterbox(w, h, 16.0f / 9.0f));
        cam.position = {-12.5f, 7.25f};
        cam.size = 6.5f;
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        for (Vec2 p : worldPoints) {
            Vec2 back = cam.screenToWorld(cam.worldToScreen(p));
            // The allowed error grows with the coordinate because a float's spacing does: about
            // 0.12 at 1234.5, but 1e-4 at 0.
            EXPECT_NEAR(back.x, p.x, 1e-4f * (1 + std::abs(p.x)));
            EXPECT_NEAR(back.y, p.y, 1e-4f * (1 + std::abs(p.y)));
        }
        for (Vec2 s : screenPoints) {
            Vec2 back = cam.worldToScreen(cam.screenToWorld(s));
            EXPECT_NEAR(back.x, s.x, 1e-3f);
            EXPECT_NEAR(back.y, s.y, 1e-3f);
        }
    }
}

TEST(Camera2D, ScreenYGrowsDownWhileWorldYGrowsUp) {
    Camera2D cam;
    cam.setViewport(0, 0, 1280, 720);
    Vec2 top = cam.screenToWorld({640, 10}), bottom = cam.screenToWorld({640, 710});
    EXPECT_GT(top.y, bottom.y);
    EXPECT_FLOAT_EQ(top.x, bottom.x);
}

}  // namespace
}  // namespace eng
