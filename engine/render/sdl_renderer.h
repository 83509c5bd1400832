#pragma once
// The SDL back end: triangles through SDL_RenderGeometry, text through SDL_ttf (DejaVu Sans).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class SdlRenderer : public Renderer {
public:
    /// Draws through a renderer that the caller keeps (the window's).
    explicit SdlRenderer(SDL_Renderer* r);
    /// Draws into an offscreen software surface of w by h pixels; needs no display. Throws
    /// std::runtime_error when SDL cannot make it.
    static std::unique_ptr<SdlRenderer> offscreen(int w, int h);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int width() const override;
    int height() const override;
    void clear(Color c) override;
    void triangles(std::span<const Vertex> v) override;
    void text(std::string_view s, Vec2 pos, float pixelHeight, Color c, TextAlign align = TextAlign::Left) override;
    Vec2 measureText(std::string_view s, float pixelHeight) override;
    void setClip(int x, int y, int w, int h) override;
    bool readPixels(Image& out) override;

    /// Shows the frame and lets go of text that has not been drawn for a while.
    void present();
    SDL_Renderer* sdl() const { return r_; }
    /// The font file text is drawn with; empty when none was found (text is then left out).
    const std::string& fontFile() const;

private:
    struct Impl;
    SdlRenderer(SDL_Renderer* r, void* ownedSurface);
    void geometry(std::span<const Vertex> v);
    void flushSpans();
    /// The surface rows of pixels can be written into straight: the software target, when its pixels
    /// are 32-bit with byte channels; null otherwise.
    SDL_Surface* directTarget() const;
    void writeSpans(SDL_Surface* s);
    void setBlend(int mode);
    SDL_Renderer* r_;
    void* ownedSurface_ = nullptr;  // SDL_Surface of an offscreen renderer
    std::unique_ptr<Impl> impl_;
};

/// The font for text: $KNOCKABOUT_FONT, else DejaVu Sans where Debian puts it, else what fontconfig
/// offers for it; empty when there is none.
std::string findFontFile();

}  // namespace eng
