#pragma once
// Draws a test world into an offscreen software renderer (no display needed) and reads pixels back
// at world points through the scene's camera.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/render/drawable.h"
#include "engine/render/sdl_renderer.h"

namespace render_support {

inline eng::Image drawToImage(eng::World& w, int width = 320, int height = 180) {
    auto r = eng::SdlRenderer::offscreen(width, height);
    eng::drawWorld(w, *r);
    eng::Image img;
    EXPECT_TRUE(r->readPixels(img));
    return img;
}

/// The camera of the world as drawn into an image of that size.
inline eng::Camera2D viewFor(eng::World& w, const eng::Image& img) {
    eng::Camera* c = eng::Camera::main(w);
    EXPECT_NE(c, nullptr);
    eng::Camera2D v = c ? c->view() : eng::Camera2D{};
    v.setViewport(eng::gameArea(img.width, img.height));
    return v;
}

inline std::string hex(eng::Color c) {
    std::ostringstream s;
    s << "#" << std::hex << std::setfill('0');
    for (float v : {c.r, c.g, c.b}) s << std::setw(2) << int(std::lround(eng::clamp01(v) * 255));
    return s.str();
}

inline eng::Color colorOf(std::array<uint8_t, 4> p) { return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f}; }

/// The pixel under a world point has colour c, within `tolerance` (0-255) per channel.
inline ::testing::AssertionResult pixelIs(eng::World& w, const eng::Image& img, eng::Vec2 world, eng::Color c, int tolerance = 3) {
    eng::Vec2 s = viewFor(w, img).worldToScreen(world);
    int x = int(std::floor(s.x)), y = int(std::floor(s.y));
    if (x < 0 || y < 0 || x >= img.width || y >= img.height)
        return ::testing::AssertionFailure() << "world (" << world.x << ", " << world.y << ") is outside the picture";
    auto px = img.at(x, y);
    const float wanted[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) {
        float want = wanted[k] * 255;
        if (std::abs(px[k] - want) > tolerance)
            return ::testing::AssertionFailure() << "at world (" << world.x << ", " << world.y << ") pixel (" << s.x << ", " << s.y
                                                 << "): " << hex(colorOf(px)) << ", expected " << hex(c);
    }
    return ::testing::AssertionSuccess();
}

inline eng::Color rgb(uint32_t hexRgb) {
    return {float(hexRgb >> 16 & 255) / 255.0f, float(hexRgb >> 8 & 255) / 255.0f, float(hexRgb & 255) / 255.0f, 1};
}

}  // namespace render_support
