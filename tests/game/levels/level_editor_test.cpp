// The level editor in the shipped game scene, on a temp copy of the assets so that saves write there.
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera_component.h"
#include "engine/render/text_mesh.h"
#include "game/core/game_instance.h"
#include "game/enemies/ennemy_manag.h"
#include "game/fighters/game_manage.h"
#include "game/levels/gen_level.h"
#include "game/levels/layout_check.h"
#include "game/levels/map_generator.h"
#include "game/levels/terrain_shape.h"
#include "tests/fixtures/game_test.h"

namespace levels_test {
namespace {

namespace fs = std::filesystem;
using eng::Json;
using eng::Vec2;
using knockabout::GameManage;
using knockabout::LevelStructure;
using knockabout::MapGenerator;
using knockabout::Vec3;

// Returns the file's exact text, so two results can be compared byte for byte. A file that can't
// be opened gives an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test has its own copy of the assets, and `open` may be called several times on it: what one
// world saves, the next one loads. The input helpers run frames themselves, so an edit has been
// handled by the time they return.
class LevelEditor : public testing_support::GameTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since the copy goes into its `dir`.
        GameTest::SetUp();
        assetsDir = dir / "assets";
        fs::copy(eng::Assets::defaultDir(), assetsDir, fs::copy_options::recursive);
    }
    /// The game scene playing `level` in a fresh world on the copied assets, built and all enemies in.
    MapGenerator* open(int level, bool editor = true) {
        // The old world is destroyed here, and with it everything `mg` led to. Tests that compare
        // across two calls therefore copy the layout or point by value beforehand.
        world.reset();
        knockabout::registerGameComponents();
        world = std::make_unique<eng::World>(1, assetsDir.string());
        // The editor switch and the level number belong to the new world and are set before the
        // scene loads, so that they are in place when its components start.
        world->state<knockabout::LaunchOptions>().editor = editor;
        knockabout::GenLevel::levelOverride(*world) = level;
        world->loadScene("scene/game");
        mg = world->findObjectOfType<MapGenerator>();
        EXPECT_TRUE(mg);
        // Waits at most 600 frames of 0.02, or 12 seconds of game time, instead of hanging on a
        // level that never gets ready.
        for (int i = 0;
             i < 600 && !(GameManage::instance(*world) && GameManage::instance(*world)->COUNT_ENEMY_READY);
             ++i)
            world->frame(0.02f);
        // EXPECT rather than ASSERT, because gtest's fatal checks can't be used in a function that
        // returns a value.
        EXPECT_TRUE(mg->fullyLoaded());
        return mg;
    }
    fs::path layoutFile(int level) const {
        char name[32];
        // File names pad the number to two digits while asset addresses don't: level 3 is
        // `level/3` but lives in `levels/level_03.json`.
        std::snprintf(name, sizeof name, "levels/level_%02d.json", level);
        return assetsDir / name;
    }
    /// Screen pixels of a terrain-space point.
    Vec2 screenOf(Vec2 local) { return mg->cam->worldToScreenPoint(mg->transform().transformPoint(local)); }
    // Press and release fall in separate frames at the same pixel, so the editor sees both and no
    // movement between them. That is what sets a click, which adds or deletes, apart from a drag.
    void click(Vec2 screen) {
        world->input().fingerDown(0, screen);
        world->frame(0.02f);
        world->input().fingerUp(0, screen);
        world->frame(0.02f);
    }
    void drag(Vec2 from, Vec2 to) {
        world->input().fingerDown(0, from);
        world->frame(0.02f);
        // The move gets a frame of its own, so the point is already being dragged when the finger
        // lifts.
        world->input().fingerMove(0, to);
        world->frame(0.02f);
        world->input().fingerUp(0, to);
        world->frame(0.02f);
    }
    void press(int key) {
        world->input().keyEvent(key, true);
        world->frame(0.02f);
        // The key is released as well, so a later press counts as a new one.
        world->input().keyEvent(key, false);
        world->frame(0.02f);
    }
    // A live reference to the edited spline, not a snapshot. Copy a point or the size before an
    // edit if the old value is needed afterwards.
    const std::vector<Vec2>& outline() const { return mg->spline(); }

    fs::path assetsDir;
    MapGenerator* mg = nullptr;
};

TEST(LevelEditorGrid, SnapsInFloatWithHalvesToEven) {
    // The grid step is 0.2 and a tie goes to the even multiple: 0.5 is 2.5 steps and becomes 2, or
    // 0.4, while 0.7 is 3.5 steps and becomes 4, or 0.8. -2.35 is -11.75 steps, no tie, and goes
    // to -12, or -2.4.
    struct Case {
        float in, out;
    } cases[] = {{0.5f, 0.4f}, {0.7f, 0.8f}, {0.1f, 0},      {-0.3f, -0.4f},
                 {0.3f, 0.4f}, {1.0f, 1.0f}, {-2.35f, -2.4f}};
    for (auto c : cases) {
        Vec2 s = MapGenerator::snap({c.in, c.in});
        EXPECT_FLOAT_EQ(s.x, c.out) << c.in;
        EXPECT_FLOAT_EQ(s.y, c.out) << c.in;
    }
}

TEST_F(LevelEditor, ANewPointGoesIntoTheNearestSegmentWithinItsLengthOfBothEnds) {
    open(0);
    // A square with sides of 4 replaces the level's outline. The result is the index the new point
    // would take: 1 lies between points 0 and 1, and 0 stands for the closing side from point 3
    // back to point 0. (2, -1) is outside but about 2.24 from both ends of the bottom side, so it
    // counts. (20, 20) is over 22 from the nearest corner, more than any side's length, so it
    // gives -1.
    mg->map->spline = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    struct Case {
        Vec2 at;
        int index;
    } cases[] = {{{2, 0.5f}, 1}, {{3.5f, 2}, 2}, {{2, 3.6f}, 3},
                 {{0.4f, 2}, 0}, {{2, -1}, 1},   {{20, 20}, -1}};
    for (auto c : cases)
        EXPECT_EQ(mg->detectNearPointAdd({c.at.x, c.at.y, 0}), c.index) << c.at.x << ", " << c.at.y;
}

TEST_F(LevelEditor, AClickInsertsOnTheGridAClickOnAPointDeletesItAndADragMovesIt) {
    open(0);
    ASSERT_TRUE(world->state<knockabout::PlayState>().editor);
    const size_t n = outline().size();
    ASSERT_EQ(mg->texPoint.size(), n) << "one label per point from the build on";

    // Under the middle of the first segment of the start pad, between two far-apart points.
    size_t k = 0;
    // With no break, `k` ends on the last stretch that matches. Being over 8 long, it leaves the
    // click more than 3 units from either end, so the click can't be taken for one on an existing
    // point.
    for (size_t i = 0; i + 1 < n; ++i)
        if (outline()[i].y == 0 && outline()[i + 1].y == 0 &&
            std::abs(outline()[i].x - outline()[i + 1].x) > 8)
            k = i;
    const Vec2 a = outline()[k], b = outline()[k + 1];
    // Chosen off the grid and away from ties: -0.55 is -2.75 steps, which rounds to -3, or -0.6.
    // In x the snap may move the point by up to half a step, 0.1, and the check below allows a
    // little more for the trip through screen pixels.
    const Vec2 at{(a.x + b.x) / 2 + 0.13f, -0.55f};
    click(screenOf(at));
    // Must hold before the lines below read point `k + 1` as the new one.
    ASSERT_EQ(outline().size(), n + 1);
    const Vec2 added = outline()[k + 1];
    EXPECT_EQ(added, MapGenerator::snap(added)) << "on the grid";
    EXPECT_NEAR(added.x, at.x, 0.11f);
    EXPECT_FLOAT_EQ(added.y, -0.6f);
    ASSERT_EQ(mg->texPoint.size(), n + 1);
    const std::string& label = mg->texPoint[k + 1]->text;
    // A label starts with its point's index and a colon, so this also shows that the new label
    // went in at the right place in the list.
    EXPECT_EQ(label.rfind(std::to_string(k + 1) + ":", 0), 0u) << label;
    EXPECT_NE(label.find(eng::cat(added.y)), std::string::npos) << label;

    // A drag moves it to the grid point under the release (away from a tie between two grid points,
    // which the screen round trip could tip either way).
    const Vec2 to = added + Vec2{0.45f, -1.25f};
    // The offset of 0.45 is 2.25 steps and -1.25 is -6.25 steps, so the point should land 0.4 to
    // the right and 1.2 down.
    drag(screenOf(added), screenOf(to));
    ASSERT_EQ(outline().size(), n + 1);
    EXPECT_EQ(outline()[k + 1], MapGenerator::snap(to));

    // A click on it deletes it.
    click(screenOf(outline()[k + 1]));
    EXPECT_EQ(outline().size(), n);
    // The right-hand neighbour has moved back into the slot, so it was the added point that went
    // and not one beside it.
    EXPECT_EQ(outline()[k + 1], b);
    EXPECT_EQ(mg->texPoint.size(), n);

    // A click far from every segment adds nothing.
    click(screenOf({5000, 5000}));
    EXPECT_EQ(outline().size(), n);
}

TEST_F(LevelEditor, ADeleteThatWouldLeaveFewerPointsThanALevelHasIsRefused) {
    open(0);
    // Cuts the outline down to the minimum directly, so that the very next removal is the one to
    // be refused.
    mg->map->spline.resize(mg->minPoints());
    EXPECT_FALSE(mg->removePoint(0));
    EXPECT_EQ(outline().size(), mg->minPoints());
    // Fewer than three corners enclose no area.
    EXPECT_GE(mg->minPoints(), 3u);
}

TEST_F(LevelEditor, ASaveThenAReloadGivesTheEditedLayout) {
    open(3);
    // A copy, as the second `open` destroys the world that owns the original.
    const LevelStructure before = *mg->levels;
    const size_t n = outline().size();
    // Drag point 47 (on the start pad's right) down by a unit.
    const Vec2 p = outline()[47];
    drag(screenOf(p), screenOf(p + Vec2{0, -1}));
    const Vec2 moved = outline()[47];
    // Without a real move the comparison after the reload would hold even if nothing had been
    // saved.
    ASSERT_NE(moved, p);
    press(eng::keyCodeByName(MapGenerator::saveKey));
    // Saving also updates the layout in memory, with the point's index as z.
    EXPECT_EQ(mg->levels->Points[47], (Vec3{moved.x, moved.y, 47}));

    open(3);  // a new launch reads the file
    const LevelStructure& after = *mg->levels;
    ASSERT_EQ(after.Points.size(), n);
    // The file holds the points in outline order, so place and index agree after loading.
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(after.Points[i].z, float(i));
    EXPECT_EQ(outline()[47], moved);
    EXPECT_EQ(after.platf_Pos, before.platf_Pos);
    EXPECT_EQ(after.platf_Sca, before.platf_Sca);
    EXPECT_EQ(after.ObjPos, before.ObjPos);
    EXPECT_EQ(after.ObjRot, before.ObjRot);
    EXPECT_EQ(after.enemyPos, before.enemyPos);
    EXPECT_EQ(after.colorEnvir.address, before.colorEnvir.address);
}

TEST_F(LevelEditor, SavingAShippedLevelUnchangedKeepsItsValuesAndItsComment) {
    for (int level : {0, 47, 89}) {
        SCOPED_TRACE(level);
        // Taken before the scene opens, as the reference for the value-by-value comparison further
        // down.
        const Json shipped = Json::parse(readFile(layoutFile(level)));
        open(level);
        const std::string shippedText = readFile(layoutFile(level));
        ASSERT_TRUE(mg->SaveLevel());
        // Byte for byte, but for whole numbers that the generator writes without ".0".
        std::string text;
        std::istringstream lines(shippedText);
        for (std::string line; std::getline(lines, line);) {
            // The pattern matches a whole number between a bracket or space and a comma or
            // bracket: `[3, -4, 1.5]` becomes `[3.0, -4.0, 1.5]`, and 1.5 stays because a point
            // follows its first digit. The comment line is left out, since numbers in its prose
            // must not change.
            if (line.find("\"comment\"") == std::string::npos)
                line = std::regex_replace(line, std::regex(R"(([\[ ])(-?[0-9]+)([,\]]))"), "$1$2.0$3");
            text += line + "\n";
        }
        EXPECT_EQ(readFile(layoutFile(level)), text);
        const Json saved = Json::parse(readFile(layoutFile(level)));
        EXPECT_EQ(saved["comment"], shipped["comment"]);
        for (auto& [key, value] : shipped.items()) {
            if (key == "comment") continue;
            // Fatal, because `saved` is const and indexing a const Json with a missing key is not
            // allowed.
            ASSERT_TRUE(saved.contains(key)) << key;
            // Numbers as the game reads them, in float.
            std::function<void(const Json&, const Json&, const std::string&)> same =
                [&](const Json& x, const Json& y, const std::string& at) {
                    // Lets 3 match 3.0. Arrays are compared element by element, with the path
                    // carried along in `at` so that a failure names the exact entry.
                    if (x.is_number()) {
                        EXPECT_EQ(x.get<float>(), y.get<float>()) << at;
                    } else if (x.is_array()) {
                        ASSERT_EQ(x.size(), y.size()) << at;
                        for (size_t i = 0; i < x.size(); ++i) same(x[i], y[i], eng::cat(at, "[", i, "]"));
                    } else {
                        EXPECT_EQ(x, y) << at;
                    }
                };
            same(value, saved[key], key);
        }
    }
}

TEST_F(LevelEditor, ASaveAfterPlayWritesTheLayoutAsLoaded) {
    open(5);
    const LevelStructure before = *mg->levels;
    const std::string file = readFile(layoutFile(5));
    // Play happens: enemies walk and die, props fall, a spawner adds one.
    auto enemies = world->findObjectsOfType<knockabout::ennemyManag>();
    // The next lines use enemies 0 and 1.
    ASSERT_GE(enemies.size(), 2u);
    // One enemy is moved, one removed and one added, and the props are shifted. A save that
    // collected positions from the scene would differ from `before` in count as well as in values.
    enemies[0]->transform().setPosition(enemies[0]->transform().position() + Vec2{7, 3});
    world->destroy(&enemies[1]->gameObject());
    world->instantiate("template/enemy/sword", {30, 5});
    for (auto* o : world->findObjectsOfType<knockabout::objectManag>())
        o->transform().setPosition(o->transform().position() + Vec2{1, -2});
    world->runSeconds(2);
    ASSERT_TRUE(mg->SaveLevel());
    EXPECT_EQ(mg->levels->enemyPos, before.enemyPos);
    EXPECT_EQ(mg->levels->ObjPos, before.ObjPos);
    EXPECT_EQ(mg->levels->platf_Pos, before.platf_Pos);
    EXPECT_EQ(mg->levels->Points, before.Points);
    // Opening the level again shows that the file, and not just the layout in memory, kept the
    // loaded positions.
    open(5);
    EXPECT_EQ(mg->levels->enemyPos, before.enemyPos);
    EXPECT_EQ(mg->levels->ObjPos, before.ObjPos);
}

TEST_F(LevelEditor, TheLoaderMarksWhatItPlacesWithTheTemplateIndex) {
    open(12);
    auto platforms = world->findObjectsOfType<knockabout::platformManag>();
    auto objects = world->findObjectsOfType<knockabout::objectManag>();
    // Equal counts first, since the loops below use one index for both the scene objects and the
    // layout entries.
    ASSERT_EQ(platforms.size(), mg->levels->platf_Pos.size());
    ASSERT_EQ(objects.size(), mg->levels->ObjPos.size());
    for (size_t i = 0; i < platforms.size(); ++i)
        EXPECT_EQ(platforms[i]->index, knockabout::indexOf(mg->levels->platf_Pos[i].z)) << "in placing order";
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects[i]->index, knockabout::indexOf(mg->levels->ObjPos[i].z));
}

TEST_F(LevelEditor, TheValidatorRefusesABrokenSaveAndTheOldFileStays) {
    open(2);
    const std::string file = readFile(layoutFile(2));
    const LevelStructure before = *mg->levels;
    // Point 1 thrown across the whole outline: it crosses itself.
    mg->map->setPosition(1, {400, 400});
    // The spline still holds the broken outline at this point; the checks below show that neither
    // the file nor `mg->levels` took it over.
    EXPECT_FALSE(mg->SaveLevel());
    EXPECT_EQ(readFile(layoutFile(2)), file);
    EXPECT_EQ(mg->levels->Points, before.Points);
    // Looks through the whole layout folder, so a leftover is found whatever level it was written
    // for.
    for (const auto& e : fs::directory_iterator(layoutFile(2).parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "no temp file left";
    // The designer sees why in the view, for a few seconds.
    ASSERT_TRUE(mg->saveNote);
    EXPECT_TRUE(mg->saveNote->gameObject().activeInHierarchy());
    EXPECT_EQ(mg->saveNote->text.rfind("Not saved: level/2: Points: ", 0), 0u) << mg->saveNote->text;
    // Longer than the note stays up, so it must have hidden itself by then.
    world->runSeconds(7);
    EXPECT_FALSE(mg->saveNote->gameObject().activeInHierarchy());
}

// A save replaces the file but keeps its mode, and writes a point on the grid as the grid value
// (35.6, not the 35.600002 that multiplying by 0.2f gives).
TEST_F(LevelEditor, ASaveKeepsTheFileModeAndWritesGridPointsExactly) {
    // Two different modes, so that a save which applied one fixed mode to its new file would fail
    // at least one round. The second round opens what the first one saved, with point 47 already a
    // unit lower.
    for (fs::perms mode : {fs::perms(0644), fs::perms(0640)}) {
        open(3);
        fs::permissions(layoutFile(3), mode);
        const Vec2 p = outline()[47];
        const Vec2 to = p + Vec2{0, -1};
        drag(screenOf(p), screenOf(to));
        const Vec2 moved = outline()[47];
        ASSERT_TRUE(mg->SaveLevel());
        // The mask keeps the read, write and execute bits of owner, group and others, and drops
        // special bits.
        EXPECT_EQ(fs::status(layoutFile(3)).permissions() & fs::perms::all, mode);
        const std::string text = readFile(layoutFile(3));
        // `%g` prints six significant digits, so a float near 35.6 comes out as `35.6`. Text with
        // neither a point nor an exponent gets `.0`: 12 becomes `12.0`.
        auto shortest = [](float v) {  // as a layout writes it: whole numbers with ".0"
            char b[32];
            std::snprintf(b, sizeof b, "%g", double(v));
            return std::string(b) + (std::strpbrk(b, ".e") ? "" : ".0");
        };
        const std::string expect = "[" + shortest(moved.x) + ", " + shortest(moved.y) + ", 47.0]";
        EXPECT_NE(text.find(expect), std::string::npos) << expect;
        // Every coordinate the editor put there reads back as its grid value.
        const Json saved = Json::parse(text);
        for (int i : {0, 1}) {
            double v = saved["Points"][47][size_t(i)].get<double>();
            // Read as double, where a float's rounding error would show: 35.6 times 5 rounds to
            // 178 and back to exactly 35.6, but 35.600002 comes back as 35.6 and doesn't match
            // itself.
            EXPECT_EQ(v, std::round(v * 5) / 5) << v;
        }
    }
}

TEST_F(LevelEditor, TheEditorKeysDoNothingInPlay) {
    open(4, false);
    ASSERT_FALSE(world->state<knockabout::PlayState>().editor);
    const std::string file = readFile(layoutFile(4));
    auto* gi = knockabout::GameInstance::instance(*world);
    const int level = gi->Level;
    press(eng::keyCodeByName(MapGenerator::saveKey));
    press(eng::key::Up);
    // Time for a level change to take effect, had the arrow key started one.
    world->runSeconds(0.5f);
    EXPECT_EQ(readFile(layoutFile(4)), file);
    EXPECT_EQ(knockabout::GameInstance::instance(*world)->Level, level);
    const size_t n = outline().size();
    // In the editor this click would delete point 3, so an unchanged size shows that the mouse is
    // ignored in play too.
    click(screenOf(outline()[3]));
    EXPECT_EQ(outline().size(), n);
}

TEST_F(LevelEditor, TheArrowsStepTheLevelAndWrapAtBothEnds) {
    struct Case {
        int from, key, to;
    } cases[] = {{89, eng::key::Up, 0}, {0, eng::key::Down, 89}, {10, eng::key::Up, 11}};
    for (auto c : cases) {
        open(c.from);
        press(c.key);
        // The level number changes with the key press itself; the scene follows later, hence the
        // frames below before `levelData` is checked.
        EXPECT_EQ(knockabout::GameInstance::instance(*world)->Level, c.to) << c.from;
        for (int i = 0; i < 20; ++i) world->frame(0.02f);
        EXPECT_EQ(knockabout::GameInstance::levelData(*world), c.to)
            << "the scene is loaded again at the new level";
    }
}

// The editor is for someone at the window: headless it is refused, in a window it opens the level.
TEST(LevelEditorSwitch, TheEditorSwitchOpensTheGameSceneInAWindowOnly) {
    auto exitCode = [](const std::string& args) {
        // The dummy SDL drivers let the windowed run work on a machine without a display or sound
        // device.
        std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software " +
                          std::string(KNOCKABOUT_BIN) + " " + args + " >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        // `system` returns a wait status, not the exit code. A run ended by a signal gives -1,
        // which can't be confused with the 2 of a refusal or the 0 of a normal end.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(exitCode("--headless --editor --level 2 --seconds 2"), 2);
    EXPECT_EQ(exitCode("--editor --level 2 --seconds 1"), 0);
}

}  // namespace
}  // namespace levels_test

namespace levels_test {
namespace {

TEST_F(LevelEditor, TheEditorHidesTheGameButtonsAndKeepsItsLabelsReadableAtEveryZoom) {
    open(0);
    world->runSeconds(0.1f);
    eng::GameObject* canvas = nullptr;
    // The canvas is looked up by name among the world's roots and asserted, so that a renamed one
    // fails the test instead of passing as hidden.
    for (eng::GameObject* root : world->roots())
        if (root->name == "Canvas") canvas = root;
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->activeInHierarchy()) << "the stick, the buttons and the pause button are the game's";

    auto pixelsHigh = [&] {
        eng::TextMesh* label = mg->texPoint.at(1).get();
        const float h = world->input().screenSize().y;
        // The camera's size is half the view's height in world units, so h / (2 * size) is pixels
        // per unit. At size 10 on a screen 720 high that is 36, and a label 0.39 units high shows
        // about 14 pixels. The lossy scale takes in the scaling of the label's parents.
        return label->size * std::abs(label->gameObject().transform.lossyScale().y) * h / (2 * mg->cam->size);
    };
    const float far = mg->cam->size;
    EXPECT_NEAR(pixelsHigh(), 14, 0.5f);
    for (int i = 0; i < 40; ++i) {
        world->input().scrollEvent(1);
        world->frame(0.02f);
    }
    // Shows that the zoom really changed; otherwise the same label height would prove nothing.
    ASSERT_LT(mg->cam->size, far - 20) << "the wheel zooms in";
    EXPECT_NEAR(pixelsHigh(), 14, 0.5f) << "as high on screen as before, so crowded labels come apart";
}

// Level 0's floor is a long run of short segments: at the editor's first zoom their labels would run
// into one another. Every label drawn stands clear of the others; zooming in makes room for more.
TEST_F(LevelEditor, DrawnPointLabelsNeverOverlapAndZoomingInShowsMore) {
    open(0);
    world->runSeconds(0.1f);
    struct Box {
        Vec2 lo, hi;
    };
    // Drawn boxes measured as the font sets them: a digit is about 0.64 of the text height wide.
    auto drawnBoxes = [&] {
        std::vector<Box> boxes;
        const float h = world->input().screenSize().y;
        for (const auto& label : mg->texPoint) {
            // A label can be hidden by its component or through its object, and either way it
            // takes up no room.
            if (!label->enabled() || !label->gameObject().activeInHierarchy()) continue;
            const float px = label->size * std::abs(label->gameObject().transform.lossyScale().y) * h / (2 * mg->cam->size);
            const Vec2 at = mg->cam->worldToScreenPoint(label->gameObject().transform.position());
            // Half of 0.64 for each character, since the box extends both ways from the label's
            // centre. Five characters at 14 pixels give 22.4 to each side and 7 up and down.
            const Vec2 half{0.32f * px * float(label->text.size()), 0.5f * px};
            boxes.push_back({at - half, at + half});
        }
        return boxes;
    };
    // Two boxes overlap when their ranges cross on both axes. The strict comparison lets boxes
    // touch edge to edge, and starting `j` after `i` counts each pair once.
    auto overlaps = [](const std::vector<Box>& b) {
        int n = 0;
        for (size_t i = 0; i < b.size(); ++i)
            for (size_t j = i + 1; j < b.size(); ++j)
                n += b[i].lo.x < b[j].hi.x && b[j].lo.x < b[i].hi.x && b[i].lo.y < b[j].hi.y && b[j].lo.y < b[i].hi.y;
        return n;
    };
    const std::vector<Box> far = drawnBoxes();
    // Hiding all the labels would also avoid overlaps, so some must remain; the next check makes
    // sure that some really were hidden.
    EXPECT_GT(far.size(), 0u) << "labels still show at the first zoom";
    EXPECT_LT(far.size(), mg->texPoint.size()) << "the floor's points crowd at the first zoom";
    EXPECT_EQ(overlaps(far), 0);
    for (int i = 0; i < 40; ++i) {
        world->input().scrollEvent(1);
        world->frame(0.02f);
    }
    const std::vector<Box> near = drawnBoxes();
    // The camera shows less of the level now, yet more labels are drawn, so those hidden before
    // have to come back as the points spread apart.
    EXPECT_GT(near.size(), far.size()) << "zooming in makes room for more labels";
    EXPECT_EQ(overlaps(near), 0);
}

}  // namespace
}  // namespace levels_test
