#pragma once
// Everything drawn reduces to coloured triangles and text in screen pixels (origin top-left, y down).
// The SDL back end draws them with SDL_RenderGeometry; the null back end draws nothing.
#include <span>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace eng {

struct Vertex {
    Vec2 pos;  ///< screen pixels
    Color color;
};

enum class TextAlign { Left, Center, Right };

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual int width() const = 0;   ///< output size in pixels
    virtual int height() const = 0;
    /// Fills the whole output, whatever the clip.
    virtual void clear(Color c) = 0;
    /// Triangles as a flat list, three vertices each.
    virtual void triangles(std::span<const Vertex> v) = 0;
    /// One line of text; `pixelHeight` is the font size. `pos` is the top of the text at the alignment point.
    virtual void text(std::string_view s, Vec2 pos, float pixelHeight, Color c, TextAlign align = TextAlign::Left) = 0;
    /// Width and height in pixels of a line of text at that size.
    virtual Vec2 measureText(std::string_view s, float pixelHeight) = 0;
    /// Letterbox: the game area inside the output (draws outside it are clipped).
    virtual void setClip(int x, int y, int w, int h) = 0;
    /// What has been drawn since the last present, opaque. False when the back end keeps no pixels.
    virtual bool readPixels(Image& /*out*/) { return false; }
};

class NullRenderer : public Renderer {
public:
    NullRenderer(int w = 1280, int h = 720) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    void clear(Color) override {}
    void triangles(std::span<const Vertex>) override {}
    void text(std::string_view, Vec2, float, Color, TextAlign) override {}
    Vec2 measureText(std::string_view s, float px) override { return {float(s.size()) * px * 0.55f, px}; }
    void setClip(int, int, int, int) override {}

private:
    int w_, h_;
};

}  // namespace eng
