// Runs the real executable on the demo scene with SDL's dummy video driver and software renderer,
// and checks its screenshot against where the camera maths puts the scene's objects after the same
// physics steps run here.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/geometry.h"
#include "engine/render/image.h"
#include "engine/render/shapes.h"
#include "engine/render/text_mesh.h"
#include "render_support.h"
#include "tests/fixtures/test_world.h"

namespace eng {
namespace {

using render_support::colorOf;
using render_support::hex;

constexpr int kNoVideo = 3;  // the executable's exit code when SDL has no video at all

bool near(std::array<uint8_t, 4> px, Color c, int tolerance) {
    const float want[3] = {c.r * 255, c.g * 255, c.b * 255};
    for (int k = 0; k < 3; ++k)
        if (std::abs(px[k] - want[k]) > tolerance) return false;
    return true;
}

class DemoScreenshot : public ::testing::Test {
protected:
    // The executable runs once for the suite.
    static void SetUpTestSuite() {
        std::string file = testing::TempDir() + "demo_screenshot_" + std::to_string(::getpid()) + ".png";
        std::remove(file.c_str());
        std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy '") + KNOCKABOUT_BIN +
                          "' --scene scene/demo --seconds 2 --screenshot '" + file + "'";
        int status = std::system(cmd.c_str());
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        try {
            if (exitCode == 0) shot = readPng(file);
        } catch (const std::exception& e) {
            readError = e.what();
        }
        std::remove(file.c_str());
    }
    void SetUp() override {
        if (exitCode == kNoVideo) GTEST_SKIP() << "SDL video cannot start on this machine";
        ASSERT_EQ(exitCode, 0) << "the executable failed";
        ASSERT_EQ(readError, "");
        // The same scene and steps as the executable ran (its screenshot frames are one step each).
        world = testing_support::gameWorld();
        world->loadScene("scene/demo");
        world->runSeconds(2);
        view = render_support::viewFor(*world, shot);
    }

    std::array<uint8_t, 4> pixelAt(Vec2 worldPoint) const {
        Vec2 s = view.worldToScreen(worldPoint);
        return img.at(int(std::floor(s.x)), int(std::floor(s.y)));
    }
    template <class T>
    T& part(const char* object) {
        GameObject* g = world->find(object);
        EXPECT_NE(g, nullptr) << object;
        T* t = g ? g->getComponent<T>() : nullptr;
        if (!t) throw std::runtime_error(std::string(object) + " has no such component");
        return *t;
    }

    static inline int exitCode = -1;
    static inline Image shot;
    static inline std::string readError;
    const Image& img = shot;
    std::unique_ptr<World> world;
    Camera2D view;
};

TEST_F(DemoScreenshot, TerrainBodiesAndSkyAreWhereTheCameraPutsThem) {
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);

    auto& terrain = part<MeshRenderer>("Terrain");
    const auto& outline = terrain.points.points();
    for (Vec2 p : {Vec2{-8, -3}, Vec2{0, -4.5f}, Vec2{8, -3}, Vec2{-7, -0.7f}}) {
        ASSERT_TRUE(pointInPolygon(p, outline));
        EXPECT_TRUE(near(pixelAt(p), terrain.color, 2)) << p.x << ", " << p.y << ": " << hex(colorOf(pixelAt(p)));
    }
    // Just above the ground is sky, so the outline was filled along its edge and no further.
    Color sky = Camera::main(*world)->backgroundColor;
    for (Vec2 p : {Vec2{-8, -0.2f}, Vec2{7.5f, -0.9f}, Vec2{0, 1.5f}})
        EXPECT_TRUE(near(pixelAt(p), sky, 2)) << p.x << ", " << p.y << ": " << hex(colorOf(pixelAt(p)));

    for (const char* name : {"Crate", "Ball"}) {
        Vec2 at = world->find(name)->transform.position();
        EXPECT_LT(at.y, 0) << name << " has fallen";
        Color c = part<ShapeRenderer>(name).color;
        EXPECT_TRUE(near(pixelAt(at), c, 2)) << name << " at " << at.x << ", " << at.y << ": " << hex(colorOf(pixelAt(at)));
    }
    // The capsule's gradient runs along its own axis: its centre is half-way between the two colours.
    auto& pill = part<ShapeRenderer>("Pill");
    Vec2 at = pill.transform().position();
    Color mid = Color::lerp(pill.gradientColor, pill.color, 0.5f);
    EXPECT_TRUE(near(pixelAt(at), mid, 4)) << hex(colorOf(pixelAt(at))) << " expected " << hex(mid);
    EXPECT_TRUE(near(pixelAt(at + pill.transform().up() * 0.55f), pill.color, 24));
    EXPECT_TRUE(near(pixelAt(at - pill.transform().up() * 0.55f), pill.gradientColor, 24));
}

TEST_F(DemoScreenshot, TheTitleIsCentredOnItsObject) {
    auto& title = part<TextMesh>("Title");
    Vec2 centre = view.worldToScreen(title.transform().position());
    float px = title.size * view.pixelsPerUnit();
    // Ink: pixels of the text's colour, searched in a generous band around where it should be.
    int x0 = int(centre.x - 8 * px), x1 = int(centre.x + 8 * px), y0 = int(centre.y - 1.5f * px), y1 = int(centre.y + 1.5f * px);
    int count = 0, minX = img.width, maxX = -1, minY = img.height, maxY = -1;
    for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, img.width); ++x)
            if (near(img.at(x, y), title.color, 8)) {
                ++count;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    ASSERT_GT(count, 500) << "no text drawn around " << centre.x << ", " << centre.y;
    EXPECT_NEAR((minX + maxX) * 0.5f, centre.x, 3);
    EXPECT_NEAR((minY + maxY) * 0.5f, centre.y, 0.2f * px);
    // Lower-case letters with ascenders: the ink is most of the font size tall, and ten letters wide.
    EXPECT_NEAR(maxY - minY, 0.75f * px, 0.15f * px);
    EXPECT_GT(maxX - minX, 4 * px);
    EXPECT_LT(maxX - minX, 7 * px);
}

}  // namespace
}  // namespace eng
