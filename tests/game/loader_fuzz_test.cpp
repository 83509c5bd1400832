// Mutated copies of the shipped assets and of a settings file load cleanly or fail with a named
// LoadError: never a crash, a hang or another exception. A fixed number of runs per kind keeps the
// suite fast; KNOCKABOUT_FUZZ_RUNS=N runs N per kind (run it under the asan preset).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/platform/kvstore.h"
#include "game/combat/punch.h"
#include "game/levels/gen_level.h"
#include "game/levels/level_structure.h"
#include "game/registry.h"
#include "game/view/color_schemes.h"
#include "tests/fixtures/game_test.h"

namespace {

namespace fs = std::filesystem;
using eng::Json;

int runsPerKind() {
    const char* n = std::getenv("KNOCKABOUT_FUZZ_RUNS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 12;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Values that sit just past the loaders' limits or past the types' ranges.
const char* const kNasty[] = {"-1", "0", "1e39", "-1e39", "2147483648", "4294967296", "-2147483649", "1e300",
                              "null", "true", "\"\"", "\"x\"", "[]", "{}", "[[[[1]]]]", "1000.5", "40", "-0.5"};

// One mutation: mostly on the parsed tree (a number, a string or a list swapped for a nasty value,
// a key dropped), sometimes on the bytes (cut, repeat, flip).
std::string mutate(const std::string& text, std::mt19937& rng) {
    auto pick = [&](size_t n) { return size_t(rng() % std::max<size_t>(n, 1)); };
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_discarded() && rng() % 4 != 0) {
        std::vector<Json*> nodes;
        std::function<void(Json&)> walk = [&](Json& n) {
            nodes.push_back(&n);
            if (n.is_structured())
                for (auto& c : n) walk(c);
        };
        walk(j);
        int edits = 1 + int(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            Json* n = nodes[pick(nodes.size())];
            if (n->is_object() && !n->empty() && rng() % 3 == 0) {
                auto it = n->begin();
                std::advance(it, long(pick(n->size())));
                n->erase(it.key());
                break;  // the node list now points into freed children
            }
            *n = Json::parse(kNasty[pick(std::size(kNasty))]);
            break;
        }
        return j.dump();
    }
    std::string s = text;
    switch (rng() % 3) {
        case 0: s.resize(pick(s.size())); break;
        case 1: {
            size_t at = pick(s.size()), len = pick(64);
            s.insert(at, s.substr(at, len));
            break;
        }
        default:
            for (int i = 0; i < 4; ++i) s[pick(s.size())] = char(rng());
    }
    return s;
}

class LoaderFuzz : public ::testing::Test {
protected:
    void SetUp() override {
        knockabout::registerGameComponents();
        std::string d = (fs::temp_directory_path() / "knockabout-fuzz-XXXXXX").string();
        ASSERT_NE(::mkdtemp(d.data()), nullptr);
        dir = d;
        fs::copy(KNOCKABOUT_ASSET_DIR, dir, fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Mutates the file behind `address` (or `file`) and runs `use` on a fresh world each time.
    void fuzz(const std::string& file, const std::function<void(eng::World&)>& use, uint32_t seed) {
        fs::path path = dir / file;
        const std::string original = readFile(path);
        std::mt19937 rng(seed);
        int loaded = 0, refused = 0;
        for (int i = 0; i < runsPerKind(); ++i) {
            std::string bytes = mutate(original, rng);
            std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
            try {
                eng::World world(1, dir.string());
                use(world);
                ++loaded;
            } catch (const eng::LoadError& e) {
                ++refused;
                EXPECT_EQ(std::string(e.what()).find("json.exception"), std::string::npos) << e.what();
            } catch (const std::exception& e) {
                ADD_FAILURE() << file << " run " << i << ": not a LoadError: " << e.what() << "\n" << bytes.substr(0, 2000);
            }
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << original;
        EXPECT_EQ(loaded + refused, runsPerKind());
    }
    std::string fileOf(const std::string& address) { return eng::Assets(dir.string()).fileOf(address); }
    fs::path dir;
};

TEST_F(LoaderFuzz, Templates) {
    for (const char* a : {"template/fighter/player", "template/fighter/enemy"})
        fuzz(fileOf(a), [&](eng::World& w) {
            w.instantiate(a, {0, 0});
            w.runSteps(20);
        }, 1);
}

TEST_F(LoaderFuzz, AttackData) {
    fuzz(fileOf("punch/sword"), [](eng::World& w) { w.assets().load<knockabout::Punch>("punch/sword"); }, 2);
    fuzz(fileOf("weapon/sword"), [](eng::World& w) { w.assets().load<knockabout::ArmeSO>("weapon/sword"); }, 3);
}

TEST_F(LoaderFuzz, LayoutsAndColourSchemes) {
    fuzz(fileOf("level/0"), [](eng::World& w) { w.assets().load<knockabout::LevelStructure>("level/0"); }, 4);
    fuzz(fileOf("colorenv/1"), [](eng::World& w) { w.assets().load<knockabout::ColorEnv>("colorenv/1"); }, 5);
}

TEST_F(LoaderFuzz, CatalogAndPhysicsSettings) {
    fuzz("catalog.json", [](eng::World& w) { w.instantiate("template/fighter/player", {0, 0}); }, 6);
    fuzz(fileOf("settings/physics"), [](eng::World& w) {
        w.instantiate("template/fighter/player", {0, 0});
        w.runSteps(10);
    }, 7);
}

TEST_F(LoaderFuzz, SettingsFile) {
    const std::string good = R"({"ints": {"difficulty": 1, "best_level": 12}, "floats": {"life": 50.5, "energy": 0.25}})";
    std::mt19937 rng(8);
    fs::path file = dir / "settings.json";
    for (int i = 0; i < runsPerKind() * 4; ++i) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << mutate(good, rng);
        testing::internal::CaptureStderr();
        {
            eng::KeyValueStore kv(file);
            kv.getInt("difficulty", 0);
            kv.setInt("round", i);
            EXPECT_TRUE(kv.flush());
        }
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(eng::KeyValueStore(file).getInt("round", -1), i) << "the file stays readable after a save";
    }
}

// Numbers only, changed to values the loaders' limits accept, in copies of the shipped assets that a
// scene then plays: an accepted value must never abort in Box2D, hang the run or turn a body to NaN
// (the body would be frozen and the log would say so). A refused one is a named LoadError.
// In the suite each target plays once; KNOCKABOUT_FUZZ_RUNS=N plays N in all.
int numericRuns();

// A file and a scene that plays what is in it.
struct Target {
    const char* file;
    const char* scene;
    int level = -1;  // for scene/game
};

const Target kTargets[] = {
    {"templates/weapons/katana.json", "scenario/duel-11"},
    {"templates/weapons/rifle.json", "scenario/duel-7"},
    {"templates/weapons/pistol.json", "scenario/duel-5"},
    {"templates/weapons/shotgun.json", "scenario/duel-6"},
    {"templates/weapons/kick_boots.json", "scenario/duel-1"},
    {"templates/weapons/claws.json", "scenario/duel-3"},
    {"templates/weapons/gauntlet.json", "scenario/duel-4"},
    {"templates/weapons/energy_blast.json", "scenario/duel-8"},
    {"templates/weapons/whip.json", "scenario/duel-9"},
    {"templates/weapons/motorbike.json", "scenario/duel-10"},
    {"templates/weapons/great_sword.json", "scenario/duel-12"},
    {"templates/weapons/sword.json", "scenario/sword-duel"},
    {"templates/fighters/player.json", "scenario/duel-arena"},
    {"templates/fighters/enemy.json", "scenario/arena-mixed"},
    {"templates/bosses/bomb.json", "scenario/boss-bomb"},
    {"templates/bosses/brain.json", "scenario/boss-brain"},
    {"templates/bosses/electric.json", "scenario/boss-electric"},
    {"templates/levels/object_2.json", "scene/game", 47},
    {"levels/level_00.json", "scene/game", 0},
    {"settings/physics.json", "scenario/arena"},
};

int numericRuns() { return std::getenv("KNOCKABOUT_FUZZ_RUNS") ? runsPerKind() : int(std::size(kTargets)); }

// A value inside the limits or at their edges: boundaries, the original scaled up or down, or a
// plain number from the ranges the game's data use.
Json inRange(const Json& original, std::mt19937& rng) {
    static const double kEdges[] = {0, -0.0, 1e-3, -1e-3, 1e-6, 0.01, 99999, -99999, 10000, -10000, 3600, -3600,
                                    1000, -1000, 999, -999, 100, -100, 50, 4, -4, 1};
    static const double kFactors[] = {-1, 0.5, 2, 10, 100, 1000, 1e-3, 0};
    const double was = original.get<double>();
    double v = 0;
    switch (rng() % 3) {
        case 0: v = kEdges[rng() % std::size(kEdges)]; break;
        case 1: v = was * kFactors[rng() % std::size(kFactors)]; break;
        default: v = std::uniform_real_distribution<double>(-1000, 1000)(rng);
    }
    if (original.is_number_integer()) return Json(int64_t(std::llround(std::clamp(v, -100000.0, 100000.0))));
    return Json(v);
}

// Changes one to three numbers; `changed` says which (as JSON pointers) and to what.
std::string mutateNumbers(const std::string& text, std::mt19937& rng, std::string& changed) {
    Json j = Json::parse(text);
    std::vector<std::pair<Json*, std::string>> numbers;
    std::function<void(Json&, const std::string&)> walk = [&](Json& n, const std::string& at) {
        if (n.is_number()) numbers.emplace_back(&n, at);
        else if (n.is_object())
            for (auto& [k, c] : n.items()) walk(c, at + "/" + k);
        else if (n.is_array())
            for (size_t i = 0; i < n.size(); ++i) walk(n[i], at + "/" + std::to_string(i));
    };
    walk(j, "");
    int edits = 1 + int(rng() % 3);
    for (int e = 0; e < edits && !numbers.empty(); ++e) {
        auto& [n, at] = numbers[rng() % numbers.size()];
        *n = inRange(*n, rng);
        changed += " " + at + " = " + n->dump();
    }
    return j.dump();
}

int count(const std::string& s, const std::string& what) {
    int n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

class NumericFuzz : public testing_support::GameTest {
protected:
    NumericFuzz() : GameTest(false) {}
    void SetUp() override {
        GameTest::SetUp();
        eng::log::setEnabled(false);  // errors only: they are what is counted
        assets = dir / "assets";
        fs::copy(KNOCKABOUT_ASSET_DIR, assets, fs::copy_options::recursive);
    }
    fs::path assets;
};

TEST_F(NumericFuzz, InRangeNumbersNeverAbortHangOrFreezeABody) {
    std::mt19937 rng(11);
    int loaded = 0, refused = 0, frozen = 0;
    double slowest = 0;
    for (int i = 0; i < numericRuns(); ++i) {
        const Target& t = kTargets[size_t(i) % std::size(kTargets)];
        fs::path path = assets / t.file;
        const std::string original = readFile(path);
        std::string changed;
        const std::string bytes = mutateNumbers(original, rng, changed);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        // A long run names each case before it plays, so that an abort (which ends the process with
        // stderr captured) still says which change did it.
        if (std::getenv("KNOCKABOUT_FUZZ_RUNS")) {
            std::printf("run %d: %s in %s:%s\n", i, t.file, t.scene, changed.c_str());
            std::fflush(stdout);
        }
        auto start = std::chrono::steady_clock::now();
        testing::internal::CaptureStderr();
        std::string failure;
        bool wasRefused = true;
        try {
            world = std::make_unique<eng::World>(uint64_t(i), assets.string());
            knockabout::GenLevel::levelOverride(*world) = t.level;
            world->loadScene(t.scene);
            world->runSeconds(3);
            wasRefused = !world->assets().failures().empty();
            world.reset();
        } catch (const eng::LoadError&) {
            world.reset();
        } catch (const std::exception& e) {
            world.reset();
            failure = e.what();
        }
        const std::string log = testing::internal::GetCapturedStderr();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, took);
        (wasRefused ? refused : loaded) += 1;
        const int froze = count(log, "is no longer finite");
        frozen += froze;
        EXPECT_TRUE(failure.empty()) << t.file << " run " << i << ":" << changed << ": not a LoadError: " << failure;
        EXPECT_EQ(froze, 0) << t.file << " run " << i << " in " << t.scene << ":" << changed << "\n" << log.substr(0, 1000);
        EXPECT_LT(took, 30) << t.file << " run " << i << " took " << took << " s";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << original;
    }
    std::printf("numeric fuzz: %d runs, %d played, %d refused by name, %d frozen bodies, slowest run %.2f s\n", numericRuns(),
                loaded, refused, frozen, slowest);
    EXPECT_GT(loaded, numericRuns() / 3) << "most changed values lie within the limits and play";
}

}  // namespace
