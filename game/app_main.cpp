#include "game/app_main.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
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
    std::fprintf(stderr, "knockabout: %s\nusage: knockabout [--headless] [--scene ADDRESS] [--seconds S] [--seed N] [--screenshot FILE.png] [--verbose]\n", msg);
    return 2;
}

int runHeadless(const Options& o) {
    eng::World world(o.seed);
    world.loadScene(o.scene);
    world.runSeconds(o.seconds);
    std::cout << world.report().dump() << std::endl;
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
        } else if (a == "--screenshot") {
            const char* v = next();
            if (!v) return usage("--screenshot needs a file name");
            o.screenshot = v;
        } else {
            return usage(("unknown argument " + a).c_str());
        }
    }
    eng::log::setEnabled(o.verbose);
    registerGameComponents();
    try {
        return runHeadless(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "knockabout: %s\n", e.what());
        return 2;
    }
}

}  // namespace knockabout
