#pragma once
// The game's window: resizable, HiDPI-aware, drawing a 16:9 game area letterboxed inside it. It turns
// SDL events into input (mouse as finger 0, touches, keys, wheel) and asks the app to quit when the
// window is closed. Audio is not opened here, so a missing sound device never stops the window.
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/render/camera.h"
#include "engine/render/sdl_renderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class World;

class WindowError : public std::runtime_error {
public:
    WindowError(const std::string& what, bool noVideo) : std::runtime_error(what), noVideo_(noVideo) {}
    /// SDL video could not start at all (no display, no driver), as opposed to a failed window.
    bool noVideo() const { return noVideo_; }

private:
    bool noVideo_;
};

class Window {
public:
    struct Options {
        std::string title = "knockabout";
        int width = 1280, height = 720;  ///< window size in points
        /// Frames are spaced to at most this rate; 0 lets them run as fast as they can.
        int maxFps = 240;
    };
    /// Opens the window; throws WindowError.
    explicit Window(const Options& o);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    /// The game area in output pixels (origin top-left).
    Camera2D::Rect gameArea() const;
    bool vsync() const { return vsync_; }

    /// Feeds the events since the last call to world.input(); closing the window calls app::requestQuit.
    void pollEvents(World& world);
    /// Draws the world into the frame (see drawWorld).
    void draw(World& world);
    /// The drawn frame as an image; call before present().
    bool capture(Image& out) { return renderer_->readPixels(out); }
    void present();

private:
    void handle(const SDL_Event& e, World& world);
    Vec2 mouseToOutput(int x, int y) const;
    int fingerId(long long sdlFinger);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool vsync_ = false;
    int maxFps_ = 240;
    uint64_t lastPresent_ = 0;
    bool mouseDown_ = false;
    std::unordered_map<long long, int> fingers_;  // SDL finger ids to ours (1 up; 0 is the mouse)
    int nextFinger_ = 1;
};

}  // namespace eng
