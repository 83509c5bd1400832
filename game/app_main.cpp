#include "game/app_main.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "engine/audio/device.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "game/core/game_instance.h"
#include "game/core/game_manage.h"
#include "game/levels/gen_level.h"
#include "game/registry.h"

namespace knockabout {
namespace {

struct Options {
    bool headless = false;
    bool verbose = false;
    std::string scene = "scene/boot";
    float seconds = 10;
    bool secondsGiven = false;
    uint64_t seed = 1;
    std::string screenshot;
};

int usage(const char* msg) {
    std::fprintf(stderr, "knockabout: %s\nusage: knockabout [--headless] [--scene ADDRESS] [--seconds S] [--seed N] [--level N] [--screenshot FILE.png] [--editor] [--verbose]\n", msg);
    return 2;
}

int runHeadless(const Options& o) {
    eng::World world(o.seed);
    world.loadScene(o.scene);
    world.runSeconds(o.seconds);
    std::cout << world.report().dump() << std::endl;
    return 0;
}

// Exit code when there is no video at all (no display, no driver), so scripts can tell it from a failure.
constexpr int kNoVideo = 3;

int runWindowed(const Options& o) {
    std::unique_ptr<eng::Window> window;
    try {
        eng::Window::Options wo;
        if (!o.screenshot.empty()) wo.maxFps = 0;  // nobody watches: as fast as it goes
        window = std::make_unique<eng::Window>(wo);
    } catch (const eng::WindowError& e) {
        std::fprintf(stderr, "knockabout: %s\n", e.what());
        return e.noVideo() ? kNoVideo : 2;
    }
    // Sound only for someone playing; without a device the game goes on silent. Closed after the
    // world is gone, so no source outlives it.
    struct SoundScope {
        explicit SoundScope(bool on) {
            if (on) eng::audio::setDevice(eng::audio::openMixerDevice());
        }
        ~SoundScope() { eng::audio::setDevice(nullptr); }
    } sound(o.screenshot.empty());
    eng::World world(o.seed);
    world.loadScene(o.scene);

    if (!o.screenshot.empty()) {
        // Frames of one physics step each, as in a headless run: the picture doesn't depend on the
        // machine's speed, and the same seconds headless reach the same state.
        float seconds = o.secondsGiven ? o.seconds : 3;
        long frames = std::lround(seconds * 50.0f);
        eng::Image shot;
        for (long i = 0; i <= frames && !eng::app::quitRequested(); ++i) {
            window->pollEvents(world);
            if (i > 0) world.frame(0.02f);
            window->draw(world);
            if (i == frames && !window->capture(shot)) {
                std::fprintf(stderr, "knockabout: cannot read the frame for %s\n", o.screenshot.c_str());
                return 2;
            }
            window->present();
        }
        if (shot.width == 0) {
            std::fprintf(stderr, "knockabout: stopped before the screenshot was taken\n");
            return 1;
        }
        eng::writePng(o.screenshot, shot);
        return 0;
    }

    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    while (!eng::app::quitRequested() && !(o.secondsGiven && world.time.time >= o.seconds)) {
        window->pollEvents(world);
        uint64_t now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a debugger) must not arrive as one huge step.
        float dt = float(std::min((now - last) / freq, 0.1));
        last = now;
        world.frame(dt);
        window->draw(world);
        window->present();
    }
    return 0;
}

}  // namespace

int runApp(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--headless") o.headless = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--editor") GameManage::editorSwitch = true;
        else if (a == "--scene") {
            const char* v = next();
            if (!v) return usage("--scene needs an address");
            o.scene = v;
        } else if (a == "--seconds") {
            const char* v = next();
            char* end = nullptr;
            o.seconds = v ? std::strtof(v, &end) : -1;
            if (!v || *end || !(o.seconds >= 0)) return usage("--seconds needs a number of seconds");
            o.secondsGiven = true;
        } else if (a == "--seed") {
            const char* v = next();
            char* end = nullptr;
            o.seed = v ? std::strtoull(v, &end, 10) : 0;
            if (!v || *end) return usage("--seed needs a whole number");
        } else if (a == "--level") {
            const char* v = next();
            char* end = nullptr;
            long level = v ? std::strtol(v, &end, 10) : -1;
            if (!v || *end || level < 0 || level > 89) return usage("--level needs a level index 0-89");
            GenLevel::levelOverride = int(level);
        } else if (a == "--screenshot") {
            const char* v = next();
            if (!v) return usage("--screenshot needs a file name");
            o.screenshot = v;
        } else {
            return usage(("unknown argument " + a).c_str());
        }
    }
    if (GameManage::editorSwitch && o.scene == "scene/boot") o.scene = "scene/game";  // the editor edits levels
    eng::log::setEnabled(o.verbose);
    GameInstance::keepLog = o.verbose;  // the game switches the log off at start unless asked
    registerGameComponents();
    try {
        return o.headless ? runHeadless(o) : runWindowed(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "knockabout: %s\n", e.what());
        return 2;
    }
}

}  // namespace knockabout
