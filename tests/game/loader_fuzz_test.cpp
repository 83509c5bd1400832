// Mutated copies of the shipped assets and of a settings file load cleanly or fail with a named
// LoadError: never a crash, a hang or another exception. A fixed number of runs per kind keeps the
// suite fast; KNOCKABOUT_FUZZ_RUNS=N runs N per kind (run it under the asan preset).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/platform/kvstore.h"
#include "game/combat/punch.h"
#include "game/levels/color_schemes.h"
#include "game/levels/level_structure.h"
#include "game/registry.h"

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

}  // namespace
