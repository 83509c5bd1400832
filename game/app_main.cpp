#include "game/app_main.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/device.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "game/core/launch_options.h"
#include "game/registry.h"
#include "game/shell/campaign.h"
#include "game/view/load_notice.h"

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
    bool frameStats = false;
    bool campaign = false;  ///< the scene plays a whole session (a Campaign object)
    LaunchOptions launch;   ///< what the game's own pieces read of the command line
};

constexpr double kMaxSeconds = 86400;

constexpr const char* kUsage =
    "usage: knockabout [--headless] [--scene ADDRESS] [--seconds S] [--seed N] [--level N] [--to N] [--tries K] [--screenshot FILE.png] [--frame-stats] [--editor] [--verbose]\n"
    "  --headless         run without a window as fast as possible and print a JSON report\n"
    "  --scene ADDRESS    the scene to start (default scene/boot)\n"
    "  --seconds S        game seconds to run, 0 to 86400 (headless default 10; a campaign runs to its end)\n"
    "  --seed N           random seed, 0 to 4294967295 (default 1)\n"
    "  --level N          level index 0-89, with scene/game or a scene built on it; the first level of scenario/campaign\n"
    "  --to N             scenario/campaign: the last level index to clear (default the first + 9)\n"
    "  --tries K          scenario/campaign: loads allowed per level, 1-100 (default 5)\n"
    "  --screenshot FILE  write the last frame as PNG (windowed only)\n"
    "  --frame-stats      at the end of a windowed run, print the frame count and frame times\n"
    "  --editor           edit the level (scene/game unless --scene says otherwise)\n"
    "  --verbose          turn the log on\n"
    "  --help             print this and exit\n";

// The level game scene, or a scene built on it (a scenario adding objects to it): the scenes that
// --level and --editor mean something to. An unreadable scene is left to the run to report; a damaged
// catalog throws its LoadError.
bool playsLevels(const std::string& scene) {
    eng::Assets assets(eng::Assets::defaultDir());
    std::string at = scene;
    for (int depth = 0; depth < 8; ++depth) {
        if (at == "scene/game") return true;
        if (!assets.has(at)) return false;
        try {
            const eng::Json& j = assets.json(at);
            auto base = j.is_object() ? j.find("base") : j.end();
            if (base == j.end() || !base->is_string()) return false;
            at = base->get<std::string>();
        } catch (const eng::LoadError&) {
            return false;
        }
    }
    return false;
}

// A scene that plays a whole session: one of its own objects carries a Campaign.
bool runsCampaign(const std::string& scene) {
    eng::Assets assets(eng::Assets::defaultDir());
    if (!assets.has(scene)) return false;
    try {
        const eng::Json& j = assets.json(scene);
        auto objects = j.is_object() ? j.find("objects") : j.end();
        if (objects == j.end() || !objects->is_array()) return false;
        for (const eng::Json& o : *objects)
            if (o.is_object() && o.contains("components") && o["components"].is_array())
                for (const eng::Json& c : o["components"])
                    if (c.is_object() && c.value("type", "") == "Campaign") return true;
    } catch (const std::exception&) {
    }
    return false;
}

bool campaignFinished(const eng::World& world) {
    const Campaign* c = Campaign::instance(world);
    return c && c->finished;
}

int usage(const std::string& msg) {
    std::fprintf(stderr, "knockabout: %s\n%s", msg.c_str(), kUsage);
    return 2;
}

// The whole text as one finite number within [lo, hi] ("", "1e9", "inf", "5x" and "-1" for a seed
// are refused rather than read as something else).
std::optional<double> strictNumber(const char* text, double lo, double hi, bool whole) {
    if (!text || !*text) return std::nullopt;
    std::string_view t(text);
    double v = 0;
    if (whole) {
        uint64_t u = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), u);
        if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
        if (double(u) > hi) return std::nullopt;
        v = double(u);
    } else {
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    }
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

// Prints a load error unless the assets already logged it: each failure is said once.
void reportLoadError(eng::World& world, const eng::LoadError& e) {
    const auto& noted = world.assets().failures();
    if (std::find(noted.begin(), noted.end(), std::string(e.what())) == noted.end())
        std::fprintf(stderr, "knockabout: %s\n", e.what());
}

int runHeadless(const Options& o) {
    eng::World world(o.seed);
    world.state<LaunchOptions>() = o.launch;
    try {
        world.loadScene(o.scene);
        if (o.campaign) {
            // Game seconds: the pause page it opens on each load stops the clock, not the run.
            const float seconds = o.secondsGiven ? o.seconds : float(kMaxSeconds);
            while (world.time.time < seconds && !campaignFinished(world)) world.frame(0.02f);
        } else {
            world.runSeconds(o.seconds);  // a template instantiated in play can throw too
        }
    } catch (const eng::LoadError& e) {
        reportLoadError(world, e);
        return 2;
    }
    std::cout << world.report().dump() << std::endl;
    // Whatever did not load was logged when it failed; the report is printed all the same, and
    // scripts tell such a run from a good one by its exit code.
    return world.assets().failures().empty() ? 0 : 2;
}

// Frame count and the 50th, 99th percentile and longest frame, so that stutter shows in one line.
void printFrameStats(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
    std::printf("frames %zu, p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", ms.size(), at(0.5), at(0.99), ms.empty() ? 0.0 : ms.back());
    std::fflush(stdout);
}

// Exit code when there is no video at all (no display, no driver), so scripts can tell it from a failure.
constexpr int kNoVideo = 3;

int runWindowed(const Options& o) {
    std::unique_ptr<eng::Window> window;
    try {
        eng::Window::Options wo;
        if (!o.screenshot.empty() || o.frameStats) wo.maxFps = 0;  // nobody watches, or the cost is asked: as fast as it goes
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
    world.state<LaunchOptions>() = o.launch;
    try {
        world.loadScene(o.scene);
    } catch (const eng::LoadError& e) {
        // Someone is looking at the window, not at a terminal: say which file and field is wrong.
        reportLoadError(world, e);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Knockabout cannot start", e.what(), nullptr);
        return 2;
    }
    world.prepare();

    if (!o.screenshot.empty()) {
        // Frames of one physics step each, as in a headless run: the picture doesn't depend on the
        // machine's speed, and the same seconds headless reach the same state.
        float seconds = o.secondsGiven ? o.seconds : 3;
        long frames = std::lround(seconds * 50.0f);
        eng::Image shot;
        const double freq = double(SDL_GetPerformanceFrequency());
        std::vector<double> frameMs;
        for (long i = 0; i <= frames && !eng::app::quitRequested(); ++i) {
            uint64_t begin = SDL_GetPerformanceCounter();
            window->pollEvents(world);
            if (i > 0) world.frame(0.02f);
            window->draw(world);
            if (i == frames && !window->capture(shot)) {
                std::fprintf(stderr, "knockabout: cannot read the frame for %s\n", o.screenshot.c_str());
                return 2;
            }
            window->present();
            if (o.frameStats) frameMs.push_back(double(SDL_GetPerformanceCounter() - begin) * 1000 / freq);
        }
        if (o.frameStats) printFrameStats(frameMs);
        if (shot.width == 0) {
            std::fprintf(stderr, "knockabout: stopped before the screenshot was taken\n");
            return 1;
        }
        eng::writePng(o.screenshot, shot);
        if (o.secondsGiven) std::cout << world.report().dump() << std::endl;
        return 0;
    }

    // One unshown drawing of the prepared scene: the first frame finds the renderer's caches filled.
    window->draw(world);
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    std::vector<double> frameMs;  // the work of each frame (events, step, draw, present), for --frame-stats
    while (!eng::app::quitRequested() && !(o.secondsGiven && world.time.time >= o.seconds) &&
           !campaignFinished(world)) {
        uint64_t begin = SDL_GetPerformanceCounter();
        window->pollEvents(world);
        uint64_t now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a debugger) must not arrive as one huge step.
        float dt = float(std::min((now - last) / freq, 0.1));
        last = now;
        world.frame(dt);
        if (auto failed = world.takeSceneFailure(); !failed.address.empty()) {
            std::fprintf(stderr, "knockabout: %s\n", failed.error.c_str());
            // Someone is looking at the window: the menu comes back with the message on it.
            if (!LoadNotice::backToMenu(world, failed.address, failed.error)) {
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Knockabout cannot go on", failed.error.c_str(), nullptr);
                return 2;
            }
        }
        window->draw(world);
        window->present();
        if (o.frameStats) frameMs.push_back(double(SDL_GetPerformanceCounter() - begin) * 1000 / freq);
    }
    if (o.frameStats) printFrameStats(frameMs);
    // A timed run (and a campaign, whatever it came to) can be checked from a script as a headless one.
    if (o.secondsGiven || o.campaign) std::cout << world.report().dump() << std::endl;
    return 0;
}

}  // namespace

int runApp(int argc, char** argv) {
    Options o;
    int level = -1, to = -1, tries = -1;
    std::vector<std::string> given;  // options that take a value: a second one is a mistake, not an override
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--scene" || a == "--seconds" || a == "--seed" || a == "--level" || a == "--screenshot") {
            if (std::find(given.begin(), given.end(), a) != given.end()) return usage(a + " is given twice");
            given.push_back(a);
        }
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--headless") o.headless = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--editor") o.launch.editor = true;
        else if (a == "--scene") {
            const char* v = next();
            if (!v) return usage("--scene needs an address");
            o.scene = v;
        } else if (a == "--seconds") {
            auto v = strictNumber(next(), 0, kMaxSeconds, false);
            if (!v) return usage("--seconds needs a number of seconds from 0 to 86400");
            o.seconds = float(*v);
            o.secondsGiven = true;
        } else if (a == "--seed") {
            auto v = strictNumber(next(), 0, 4294967295.0, true);
            if (!v) return usage("--seed needs a whole number from 0 to 4294967295");
            o.seed = uint64_t(*v);
        } else if (a == "--level") {
            auto v = strictNumber(next(), 0, 89, true);
            if (!v) return usage("--level needs a level index 0-89");
            level = int(*v);
        } else if (a == "--to") {
            auto v = strictNumber(next(), 0, 89, true);
            if (!v) return usage("--to needs a level index 0-89");
            to = int(*v);
        } else if (a == "--tries") {
            auto v = strictNumber(next(), 1, 100, true);
            if (!v) return usage("--tries needs a whole number from 1 to 100");
            tries = int(*v);
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--screenshot") {
            const char* v = next();
            if (!v || !*v) return usage("--screenshot needs a file name");
            o.screenshot = v;
        } else {
            return usage("unknown argument " + a);
        }
    }
    if (o.launch.editor && o.scene == "scene/boot") o.scene = "scene/game";  // the editor edits levels
    // Options the run would ignore are mistakes worth hearing about.
    if (o.launch.editor && o.headless) return usage("--editor needs a window (drop --headless)");
    bool levels = false;
    try {
        o.campaign = runsCampaign(o.scene);
        if (level >= 0 || o.launch.editor) levels = playsLevels(o.scene);
    } catch (const eng::LoadError& e) {  // a damaged catalog: the run could not start anyway
        std::fprintf(stderr, "knockabout: %s\n", e.what());
        return 2;
    }
    if ((to >= 0 || tries >= 0) && !o.campaign) return usage("--to and --tries apply to scenario/campaign only");
    if (o.campaign && level >= 0 && to >= 0 && to < level) return usage("--to must not come before --level");
    if (level >= 0 && !o.campaign && !levels)
        return usage("--level applies to scene/game, the scenes built on it and scenario/campaign only");
    if (o.launch.editor && !levels)
        return usage("--editor applies to scene/game and the scenes built on it only");
    if (!o.screenshot.empty() && o.headless) return usage("--screenshot needs a window (drop --headless)");
    if (o.frameStats && o.headless) return usage("--frame-stats needs a window (drop --headless)");
    if (o.campaign) {
        // The campaign picks its levels on the menu's pages, as a player would.
        o.launch.campaignFrom = level;
        o.launch.campaignTo = to;
        o.launch.campaignTries = tries;
    } else if (level >= 0) {
        o.launch.level = level;
    }
    eng::log::setEnabled(o.verbose);
    o.launch.keepLog = o.verbose;  // the game switches the log off at start unless asked
    registerGameComponents();
    try {
        return o.headless ? runHeadless(o) : runWindowed(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "knockabout: %s\n", e.what());
        return 2;
    }
}

}  // namespace knockabout
