#include "engine/platform/window.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/app.h"
#include "engine/render/drawable.h"

namespace eng {

Window::Window(const Options& o) : maxFps_(o.maxFps) {
    // Touches must not also arrive as mouse events, nor the mouse as touches: the mouse is finger 0.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The software renderer draws into the window's own pixels; left to itself SDL would show them
    // through a GL texture, which costs more than the game's drawing.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(cat("cannot start SDL video: ", SDL_GetError()), true);
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot open the window: " + err, false);
    }
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!sdlRenderer_) {
        std::string err = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot make a renderer: " + err, false);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    log::info("renderer ", info.name ? info.name : "?", vsync_ ? " with vsync" : " without vsync");
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
    // One black frame while the window opens: the window system's first present (buffers, a GL
    // context) is paid here, not by the game's first frame.
    renderer_->clear({0, 0, 0, 1});
    const Vertex dot[3] = {{{0, 0}, {0, 0, 0, 1}}, {{1, 0}, {0, 0, 0, 1}}, {{0, 1}, {0, 0, 0, 1}}};
    renderer_->triangles(dot);
    renderer_->present();
}

Window::~Window() {
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Camera2D::Rect Window::gameArea() const { return eng::gameArea(renderer_->width(), renderer_->height()); }

Vec2 Window::mouseToOutput(int x, int y) const {
    // With HiDPI the output has more pixels than the window has points.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return {float(x) * float(renderer_->width()) / float(std::max(ww, 1)),
            float(y) * float(renderer_->height()) / float(std::max(wh, 1))};
}

int Window::fingerId(long long sdlFinger) {
    auto [it, added] = fingers_.try_emplace(sdlFinger, nextFinger_);
    if (added) ++nextFinger_;
    return it->second;
}

void Window::pollEvents(World& world) {
    Camera2D::Rect a = gameArea();
    world.input().setScreenArea(a.x, a.y, a.w, a.h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, world);
}

void Window::handle(const SDL_Event& e, World& world) {
    Input& in = world.input();
    auto output = [&](float nx, float ny) { return Vec2{nx * float(renderer_->width()), ny * float(renderer_->height())}; };
    switch (e.type) {
        case SDL_QUIT: app::requestQuit(); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            // Escape too arrives as a plain key: what it means (close a page, pause) is the game's to say.
            in.keyEvent(int(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            in.fingerDown(0, in.windowToScreen(mouseToOutput(e.button.x, e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            in.fingerMove(0, in.windowToScreen(mouseToOutput(e.motion.x, e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            in.fingerUp(0, in.windowToScreen(mouseToOutput(e.button.x, e.button.y)));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            in.scrollEvent(e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
            break;
        case SDL_FINGERDOWN:
            in.fingerDown(fingerId(e.tfinger.fingerId), in.windowToScreen(output(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_FINGERMOTION:
            in.fingerMove(fingerId(e.tfinger.fingerId), in.windowToScreen(output(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_FINGERUP:
            in.fingerUp(fingerId(e.tfinger.fingerId), in.windowToScreen(output(e.tfinger.x, e.tfinger.y)));
            fingers_.erase(e.tfinger.fingerId);
            if (fingers_.empty()) nextFinger_ = 1;
            break;
        case SDL_WINDOWEVENT:
            // A mouse released outside the window never sends its button-up.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
                mouseDown_ = false;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                in.fingerUp(0, in.windowToScreen(mouseToOutput(x, y)));
            }
            break;
        default: break;
    }
}

void Window::draw(World& world) { drawWorld(world, *renderer_); }

void Window::present() {
    renderer_->present();
    // Spaced even with vsync: some drivers (the dummy one) claim it and don't wait.
    if (maxFps_ <= 0) return;
    uint64_t freq = SDL_GetPerformanceFrequency(), now = SDL_GetPerformanceCounter();
    uint64_t frame = freq / uint64_t(maxFps_);
    if (lastPresent_ && now - lastPresent_ < frame) {
        SDL_Delay(uint32_t((frame - (now - lastPresent_)) * 1000 / freq));
        now = SDL_GetPerformanceCounter();
    }
    lastPresent_ = now;
}

}  // namespace eng
