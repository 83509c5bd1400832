// The software fill paths (rows of pixels, triangles cut to the clip and into bands) against SDL
// drawing the same triangles whole: away from the shapes' outlines every pixel must match, so a
// gap, a double blend where two triangles meet, a wrong colour or a fill outside the clip shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/sdl_renderer.h"

using namespace eng;

namespace {

constexpr int kW = 320, kH = 180;
// The game area inside the output, as drawWorld clips it.
constexpr int kClipX = 20, kClipY = 10, kClipW = 280, kClipH = 160;

Image draw(const std::vector<Vertex>& tris, bool reference) {
    auto r = SdlRenderer::offscreen(kW, kH);
    r->clear({0.2f, 0.3f, 0.4f, 1});
    r->setClip(kClipX, kClipY, kClipW, kClipH);
    if (reference) {
        std::vector<SDL_Vertex> v;
        for (const Vertex& x : tris) {
            auto ch = [](float f) { return uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
            v.push_back({{x.pos.x, x.pos.y}, {ch(x.color.r), ch(x.color.g), ch(x.color.b), ch(x.color.a)}, {0, 0}});
        }
        SDL_SetRenderDrawBlendMode(r->sdl(), SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r->sdl(), nullptr, v.data(), int(v.size()), nullptr, 0);
    } else {
        r->triangles(tris);
    }
    Image img;
    EXPECT_TRUE(r->readPixels(img));
    return img;
}

// Pixels that differ by more than `tol` where the reference is flat around them: not an outline, and
// not one of the lines SDL itself blends twice where two translucent triangles meet.
int interiorMismatches(const Image& got, const Image& want, int tol) {
    int bad = 0;
    for (int y = 1; y + 1 < kH; ++y)
        for (int x = 1; x + 1 < kW; ++x) {
            auto w = want.at(x, y);
            bool flat = true;
            for (int dy = -1; dy <= 1 && flat; ++dy)
                for (int dx = -1; dx <= 1 && flat; ++dx) {
                    auto n = want.at(x + dx, y + dy);
                    for (int c = 0; c < 3; ++c) flat = flat && std::abs(int(n[size_t(c)]) - int(w[size_t(c)])) <= 2;
                }
            if (!flat) continue;
            auto g = got.at(x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(g[size_t(c)]) - int(w[size_t(c)])) > tol) {
                    ++bad;
                    break;
                }
        }
    return bad;
}

// A concave outline as a fan around an inside point: many triangles sharing edges.
std::vector<Vertex> hills(Color c, float shift) {
    std::vector<Vertex> v;
    Vec2 centre{160 + shift, 200};
    Vec2 prev{-400 + shift, 400};
    for (int i = 0; i <= 40; ++i) {
        float x = -400 + shift + float(i) * 28;
        Vec2 p{x, 90 + 40 * std::sin(float(i) * 0.7f) + 15 * std::sin(float(i) * 2.3f)};
        if (i > 0) v.insert(v.end(), {{centre, c}, {prev, c}, {p, c}});
        prev = p;
    }
    return v;
}

std::vector<Vertex> quad(Vec2 a, Vec2 b, Color top, Color bottom) {
    Vertex tl{{a.x, a.y}, top}, tr{{b.x, a.y}, top}, bl{{a.x, b.y}, bottom}, br{{b.x, b.y}, bottom};
    return {tl, tr, br, tl, br, bl};
}

TEST(SoftwareFill, MatchesWholeTrianglesAwayFromOutlines) {
    struct Case {
        const char* what;
        std::vector<Vertex> tris;
    };
    std::vector<Vertex> rotated = {{{-300, -50}, {1, 0, 0, 1}}, {{600, 40}, {0, 1, 0, 1}}, {{100, 400}, {0, 0, 1, 1}}};
    std::vector<Vertex> sliver = {{{-2000, 20}, {1, 1, 0, 1}}, {{2000, 160}, {1, 1, 0, 1}}, {{2000, 150}, {1, 1, 0, 1}}};
    std::vector<Vertex> layered = quad({-5000, -3000}, {5000, 90}, {0.9f, 0.5f, 0.2f, 1}, {0.2f, 0.1f, 0.6f, 1});
    for (const Vertex& v : hills({0, 0, 0, 0.19f}, 0)) layered.push_back(v);
    for (const Vertex& v : rotated) layered.push_back({v.pos, {v.color.r, v.color.g, v.color.b, 0.5f}});
    for (const Vertex& v : hills({1, 1, 1, 0.3f}, 13)) layered.push_back(v);
    const Case cases[] = {
        {"a translucent outline of many triangles", hills({0, 0, 0, 0.19f}, 0)},
        {"an opaque outline reaching past the clip", hills({0.4f, 0.7f, 0.3f, 1}, -90)},
        {"a vertical gradient far larger than the view", quad({-5000, -3000}, {5000, 3000}, {1, 0.8f, 0.2f, 1}, {0.1f, 0.2f, 0.9f, 1})},
        {"a gradient across rows (drawn as triangles)", rotated},
        {"a long thin sliver across the view", sliver},
        {"layers over each other, some translucent", layered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image want = draw(c.tris, true), got = draw(c.tris, false);
        // Blends round differently by a few levels per layer (up to 8 under three translucent layers);
        // a double blend or a gap is 20 levels or more.
        EXPECT_EQ(interiorMismatches(got, want, 8), 0);
        // Nothing outside the clip: the border keeps the clear colour.
        EXPECT_EQ(got.at(5, 5), want.at(5, 5));
        EXPECT_EQ(got.at(kW - 3, kH - 3), want.at(kW - 3, kH - 3));
    }
}

}  // namespace
