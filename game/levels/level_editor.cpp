// The level editor inside the loader: while the editor is on (PlayState::editor), the mouse edits the terrain
// outline on a 0.2 grid (a click on open ground inserts a point into the nearest segment, a click on a
// point deletes it, a drag moves it), every point carries a label with its index and coordinates, the
// save key writes the layout back and the arrows step the level.
//
// The save writes the outline as it stands and every other entry as the loader read it: fighters walk
// and die, props fall and break, spawners add enemies, and none of that is the level's design. It goes
// to the loaded layout and, through a temp file and a rename, to the layout's file, and only when the
// written layout would load and rebuild the outline shown.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/atomic_file.h"
#include "engine/render/camera_component.h"
#include "engine/render/text_mesh.h"
#include "game/core/game_instance.h"
#include "game/core/play_state.h"
#include "game/fighters/game_manage.h"
#include "game/levels/map_generator.h"
#include "game/levels/terrain_shape.h"
#include "game/view/music.h"

namespace knockabout {

namespace {

constexpr int kLevelCount = GameManage::levelCount;
/// A release this close to its press (squared screen pixels) is a click, not a drag.
constexpr float kClick = 0.1f;

Vec3 on(eng::Vec2 p) { return {p.x, p.y, 0}; }

// Numbers as the layout generator writes them: the shortest text that reads back as the same float.
void number(std::string& out, float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string_view t(buf, size_t(r.ptr - buf));
    out += t;
    if (t.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void numbers(std::string& out, std::initializer_list<float> v) {
    out += "[";
    for (const float* f = v.begin(); f != v.end(); ++f) {
        if (f != v.begin()) out += ", ";
        number(out, *f);
    }
    out += "]";
}

// Lists of triples one entry per line, lists of numbers on one line, as the generator writes them.
template <class T, class Each>
void list(std::string& out, const char* name, const std::vector<T>& v, Each each, bool oneLine = false) {
    out += "  \"";
    out += name;
    out += "\": [";
    for (size_t i = 0; i < v.size(); ++i) {
        out += oneLine ? (i ? ", " : "") : (i ? ",\n    " : "\n    ");
        each(v[i]);
    }
    out += v.empty() || oneLine ? "],\n" : "\n  ],\n";
}

// One entry per line, in the generator's key order, so that a saved layout diffs line by line.
std::string layoutText(const LevelStructure& l, const std::string& comment) {
    std::string o = "{\n";
    if (!comment.empty()) o += "  \"comment\": " + eng::Json(comment).dump() + ",\n";
    auto triple = [&o](const Vec3& v) { numbers(o, {v.x, v.y, v.z}); };
    list(o, "Points", l.Points, triple);
    list(o, "platf_Pos", l.platf_Pos, triple);
    list(o, "platf_Sca", l.platf_Sca, triple);
    list(o, "ObjPos", l.ObjPos, triple);
    list(
        o, "ObjRot", l.ObjRot, [&o](float r) { number(o, r); }, true);
    list(o, "enemyPos", l.enemyPos, triple);
    if (!l.backg_Ind.empty())
        list(
            o, "backg_Ind", l.backg_Ind, [&o](int i) { o += std::to_string(i); }, true);
    list(o, "backg_Pos", l.backg_Pos, triple);
    list(o, "backg_Sca", l.backg_Sca, triple);
    list(o, "backg_Col", l.backg_Col, [&o](const eng::Color& c) { numbers(o, {c.r, c.g, c.b, c.a}); });
    o += "  \"colorEnvir\": " + eng::Json(l.colorEnvir.address).dump() + "\n}\n";
    return o;
}

}  // namespace

namespace {
// Grid steps per unit, a whole number: dividing by it gives the float nearest a grid value, where
// multiplying by the grid (0.2f is a little above 0.2) lands one float off.
const float kStepsPerUnit = std::round(1 / MapGenerator::grid);

// A coordinate a float rounding away from a grid value (an older save's 35.600002) is that value.
float onGrid(float v) {
    float steps = v * kStepsPerUnit, n = std::nearbyintf(steps);
    return std::abs(steps - n) < 1e-3f ? n / kStepsPerUnit : v;
}

/// How long the failed save's message stays in view, in seconds.
constexpr float kSaveNoteSeconds = 6;
}  // namespace

eng::Vec2 MapGenerator::snap(eng::Vec2 p) {
    return {std::nearbyintf(p.x * kStepsPerUnit) / kStepsPerUnit, std::nearbyintf(p.y * kStepsPerUnit) / kStepsPerUnit};
}

void MapGenerator::toSpline(eng::Vec2 screen) {
    lastMouse_ = screen;
    eng::Vec2 w = cam ? cam->screenToWorldPoint(screen) : screen;
    const eng::Vec2 pos = transform().position();
    const eng::Vec2 s = transform().lossyScale();
    worldToSpline = {w.x / s.x - pos.x / s.x, w.y / s.y - pos.y / s.y, 0};
    snappedPoint = snap(worldToSpline.xy());
}

int MapGenerator::detectNearPoint(Vec3 p) const {
    // A squared distance against a length: the reach grows with the zoom, as designers are used to.
    const float reach = (cam ? cam->size : 5.0f) / 13;
    const auto& pts = spline();
    int best = -1;
    float bestD = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < pts.size(); ++i) {
        float d = (pts[i] - p.xy()).sqrMagnitude();
        if (d < reach && d < bestD) {
            bestD = d;
            best = int(i);
        }
    }
    return best;
}

int MapGenerator::detectNearPointAdd(Vec3 p) const {
    const auto& pts = spline();
    const size_t n = pts.size();
    const eng::Vec2 m = p.xy();
    int best = -1;
    float bestG = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < n; ++i) {
        const eng::Vec2 q = pts[i], pp = pts[(i + 1) % n];
        const float len = (pp - q).sqrMagnitude(), dQ = (q - m).sqrMagnitude(), dP = (pp - m).sqrMagnitude();
        if (!(len > dQ && len > dP)) continue;
        // The distance from m to the segment's line: |√dQ × cos a|, a the angle between the normal and q − m.
        const eng::Vec2 normal{pp.y - q.y, -(pp.x - q.x)};
        const float lengths = normal.magnitude() * std::sqrt(dQ);
        const float g =
            lengths < 1e-15f ? std::sqrt(dQ) : std::abs(eng::Vec2::dot(normal, q - m)) / normal.magnitude();
        if (g < bestG) {
            bestG = g;
            best = int((i + 1) % n);
        }
    }
    return best;
}

void MapGenerator::addPoint() {
    if (!map) return;
    snappedPoint = snap(worldToSpline.xy());
    int at = detectNearPointAdd(on(snappedPoint));
    if (at < 0) return;
    map->insertPointAt(at, snappedPoint);
    destroyText();
    setTextPoint();
}

void MapGenerator::setPosPoint() {
    if (!map) return;
    toSpline(lastMouse_);
    if (index < 0 || index >= map->getPointCount()) return;
    map->setPosition(index, snappedPoint);
    destroyText();
    setTextPoint();
}

void MapGenerator::endSetPosition() {
    if (!map || index < 0 || index >= map->getPointCount()) return;
    map->setPosition(index, snappedPoint);
    destroyText();
    setTextPoint();
}

size_t MapGenerator::minPoints() const { return std::max<size_t>(3, sceneOutline_.size()); }

bool MapGenerator::removePoint(int i) {
    if (!map || i < 0 || i >= map->getPointCount()) return false;
    if (size_t(map->getPointCount()) <= minPoints()) {
        eng::log::warn("MapGenerator: the outline keeps its ", map->getPointCount(),
                       " points (the fewest a level can have)");
        return false;
    }
    map->removePointAt(i);
    destroyText();
    setTextPoint();
    return true;
}

void MapGenerator::setTextPoint() {
    texPoint.clear();
    if (!textPointBase) return;
    eng::GameObject& base = textPointBase->gameObject();
    eng::GameObject* parent = base.transform.parent();
    const auto& pts = spline();
    for (size_t i = 0; i < pts.size(); ++i) {
        eng::TextMesh* label = textPointBase.get();
        if (i > 0) {
            eng::GameObject* copy = world().instantiate(base, {}, 0, parent);
            label = copy->getComponent<eng::TextMesh>();
        }
        label->gameObject().setActive(true);
        label->sortingOrder = 50;
        label->gameObject().transform.setLocalPosition(pts[i] + eng::Vec2{0, 0.1f});
        char text[64];
        std::snprintf(text, sizeof text, "%zu: (%.1f, %.1f)", i, double(pts[i].x), double(pts[i].y));
        label->setText(text);
        texPoint.emplace_back(label);
    }
}

void MapGenerator::keepLabelsReadable() {
    if (!cam) return;
    // The same height on screen at every zoom (about 14 pixels of a 720-pixel view), so zooming in
    // pulls crowded labels apart instead of growing them with the level.
    // Where points crowd (a long run of short segments) the labels would still run into each other:
    // a label whose box would touch one already drawn stays hidden until a closer zoom makes room.
    std::vector<std::pair<eng::Vec2, eng::Vec2>> drawn;  // screen boxes, lower and upper corners
    for (const auto& label : texPoint) {
        if (!label) continue;
        const float scale = std::abs(label->gameObject().transform.lossyScale().y);
        label->size = kLabelShareOfView * cam->size / (scale > 1e-6f ? scale : 1.0f);
        const eng::Vec2 at = label->gameObject().transform.position();
        const eng::Vec2 s = cam->worldToScreenPoint(at);
        const float px = std::abs(cam->worldToScreenPoint(at + eng::Vec2{0, label->size * scale}).y - s.y);
        // Wide enough for the font's digits and line height, so that drawn text never touches.
        const eng::Vec2 half{0.5f * kLabelCharWidth * px * float(label->text.size()), 0.5f * kLabelLineHeight * px};
        const eng::Vec2 lo = s - half, hi = s + half;
        const bool clear = std::none_of(drawn.begin(), drawn.end(), [&](const auto& b) {
            return lo.x < b.second.x && b.first.x < hi.x && lo.y < b.second.y && b.first.y < hi.y;
        });
        label->setEnabled(clear);
        if (clear) drawn.emplace_back(lo, hi);
    }
}

void MapGenerator::destroyText() {
    for (size_t i = 1; i < texPoint.size(); ++i)
        if (texPoint[i]) world().destroy(&texPoint[i]->gameObject());
    texPoint.resize(std::min<size_t>(texPoint.size(), 1));
}

void MapGenerator::update() {
    // The editor's keys and mouse act only in the editor: in play they would overwrite the level with
    // what play made of it, or step the level past either end.
    if (!world().state<PlayState>().editor || !Finished) return;
    if (saveNote && saveNote->gameObject().activeSelf() && world().time.time >= saveNoteUntil_)
        saveNote->gameObject().setActive(false);
    eng::Input& in = world().input();
    const eng::Touch* mouse = nullptr;
    for (const eng::Touch& t : in.touches())
        if (t.fingerId == 0) mouse = &t;

    if (mouse && mouse->phase == eng::TouchPhase::Began) {
        if (point) point->setActive(false);
        mouseDown = on(mouse->position);
        toSpline(mouse->position);
        index = detectNearPoint(worldToSpline);
        if (index == -1) addPoint();
    }
    const bool held =
        mouse && mouse->phase != eng::TouchPhase::Ended && mouse->phase != eng::TouchPhase::Canceled;
    if (!held) {
        toSpline(mouse ? mouse->position : lastMouse_);
        int near = detectNearPoint(worldToSpline);
        if (point) {
            point->setActive(near != -1);
            if (near != -1) point->transform.setLocalPosition(spline()[size_t(near)]);
        }
    } else if (index != -1) {
        lastMouse_ = mouse->position;
        setPosPoint();
    }
    if (mouse && (mouse->phase == eng::TouchPhase::Ended || mouse->phase == eng::TouchPhase::Canceled)) {
        mouseUp = on(mouse->position);
        const float moved = (mouseDown.xy() - mouseUp.xy()).sqrMagnitude();
        if (moved < kClick && index != -1)
            removePoint(index);
        else
            endSetPosition();
    }

    keepLabelsReadable();
    if (in.keyDown(eng::keyCodeByName(saveKey))) SaveLevel();
    if (in.keyDown(eng::key::Up)) changeLevel(1);
    if (in.keyDown(eng::key::Down)) changeLevel(-1);
}

LevelStructure MapGenerator::editedLayout() const {
    LevelStructure l = levels ? *levels : LevelStructure{};
    const auto& pts = spline();
    l.Points.resize(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) l.Points[i] = {onGrid(pts[i].x), onGrid(pts[i].y), float(i)};
    return l;
}

bool MapGenerator::SaveLevel() {
    if (!levels || !Finished) {
        eng::log::warn("MapGenerator: no layout loaded; nothing saved");
        return false;
    }
    LevelStructure l = editedLayout();
    eng::log::info("MapGenerator: saving ", layoutAddress_, " with ", l.Points.size(), " outline points");
    std::vector<std::string> problems = loadProblems(l, limits());
    if (problems.empty() && buildOutline(sceneOutline_, l.Points) != spline())
        problems.push_back(
            eng::cat("Points: ", l.Points.size(), " points would not rebuild the outline shown"));
    if (!problems.empty()) {
        for (const auto& p : problems) eng::log::error(layoutAddress_, ": ", p);
        eng::log::error("MapGenerator: save of ", layoutAddress_,
                        " refused; the layout and its file are unchanged");
        showSaveFailure(eng::cat("Not saved: ", layoutAddress_, ": ", problems.front()));
        return false;
    }

    auto& assets = world().assets();
    const std::filesystem::path file =
        std::filesystem::path(assets.rootDir()) / assets.fileOf(layoutAddress_);
    if (std::filesystem::is_regular_file(file)) {
        std::string comment;
        const eng::Json& old = assets.json(layoutAddress_);
        if (old.is_object() && old.contains("comment") && old["comment"].is_string())
            comment = old["comment"].get<std::string>();
        std::string error;
        if (!eng::writeFileAtomically(file, layoutText(l, comment), error)) {
            eng::log::error("MapGenerator: cannot save ", file.string(), ": ", error,
                            "; the layout is unchanged");
            showSaveFailure(eng::cat("Not saved: ", assets.fileOf(layoutAddress_), ": ", error));
            return false;
        }
        eng::log::info("MapGenerator: saved ", file.string());
    } else {
        eng::log::info("MapGenerator: ", layoutAddress_, " has no file; saved in memory only");
    }
    // The loaded asset is the cache's own object; the next build of this level reads the saved layout.
    *const_cast<LevelStructure*>(levels) = std::move(l);
    Points = levels->Points;
    return true;
}

void MapGenerator::showSaveFailure(const std::string& text) {
    // The designer is looking at the level, not at a terminal.
    if (!saveNote) {
        eng::GameObject* holder = cam ? &cam->gameObject() : &gameObject();
        eng::GameObject* o = world().createObject("SaveNote", holder);
        saveNote = o->addComponent<eng::TextMesh>();
        saveNote->color = {1, 0.25f, 0.2f, 1};
        saveNote->sortingOrder = 100;
    }
    const float half = cam ? cam->size : 5.0f;
    saveNote->gameObject().transform.setLocalPosition({0, half * 0.85f});
    saveNote->size = half * 0.06f;
    saveNote->setText(text);
    saveNote->gameObject().setActive(true);
    saveNoteUntil_ = world().time.time + kSaveNoteSeconds;
}

void MapGenerator::changeLevel(int by) {
    GameInstance* gi = GameInstance::instance(world());
    if (!gi) return;
    gi->Level = ((gi->Level + by) % kLevelCount + kLevelCount) % kLevelCount;
    if (InGameSoundManag* music = InGameSoundManag::instanceMusic(world())) music->FollowCam = false;
    eng::log::info("MapGenerator: editing level index ", gi->Level);
    world().loadSceneAsync(world().sceneName());
}

}  // namespace knockabout
