/*
 * Orders, moves and scatters the scenery. The drifting layers work on differences: an update first
 * shifts the last camera position into PastCamPos, then reads the new one into ActualCamPos, and
 * adds a scaled part of the change to the layer, so those two assignments must keep their order.
 * InsideBackground instead computes its place afresh from the camera, and randomTileBackground
 * does its work once in start. The drifting layers find their camera by name, while
 * BackgroundManag and InsideBackground ask for the main camera.
 */
#include "game/levels/backgrounds.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/render/shapes.h"

namespace knockabout {
namespace {

eng::GameObject* namedCamera(eng::World& w) {
    eng::GameObject* g = w.find(backgroundCameraName);
    if (!g) eng::log::warn("no '", backgroundCameraName, "' for the background layers to follow");
    return g;
}

eng::Vec2 posOf(const eng::Ref<eng::GameObject>& g) { return g ? g->transform.position() : eng::Vec2{}; }

void moveBy(eng::Transform& t, eng::Vec2 d) { t.setPosition(t.position() + d); }

}  // namespace

void BackgroundManag::describe(eng::Describe<BackgroundManag>& d) {
    d.field("index", &BackgroundManag::index)
        .field("empty", &BackgroundManag::empty)
        .field("sp", &BackgroundManag::sp)
        .field("z", &BackgroundManag::z);
}

void BackgroundManag::onEnable() {
    eng::Vec2 p = transform().position(), s = transform().localScale();
    posOrigin = {p.x, p.y, z};
    scaleOrigin = {s.x, s.y, 1};
    // Truncation goes toward zero: 2.7 gives 2 and -2.7 gives -2, so depths between -1 and 1 share
    // order 0.
    if (sp) sp->sortingOrder = int(std::trunc(z));
}

void BackgroundManag::lateUpdate() {
    eng::Camera* c = eng::Camera::main(world());
    if (!c || !sp) return;
    auto view = c->view().worldBounds();
    eng::Vec2 p = transform().position(), s = transform().lossyScale();
    eng::Vec2 half{std::abs(s.x) * std::max(sp->size.x, 2 * sp->radius) * 0.5f,
                   std::abs(s.y) * std::max(sp->size.y, 2 * sp->radius) * 0.5f};
    bool seen = p.x + half.x >= view[0].x && p.x - half.x <= view[1].x && p.y + half.y >= view[0].y &&
                p.y - half.y <= view[1].y;
    // Logged only on the change from seen to unseen; visible_ starts false, so a background that
    // starts out of view logs nothing.
    if (visible_ && !seen) eng::log::info(gameObject().path(), ": background out of view");
    visible_ = seen;
}

void backgroundObj::describe(eng::Describe<backgroundObj>& d) {
    d.field("plat", &backgroundObj::plat)
        .field("Speed", &backgroundObj::Speed)
        .field("referenceSize", &backgroundObj::referenceSize)
        .field("sizeParallax", &backgroundObj::sizeParallax);
}

void backgroundObj::start() {
    Camera = namedCamera(world());
    cam = Camera ? Camera->getComponent<eng::Camera>() : nullptr;
    if (cam) referenceSize = cam->size;
}

void backgroundObj::fixedUpdate() {
    PastCamPos = ActualCamPos;
    ActualCamPos = posOf(Camera);
    // At a deltaTime of 0.02 the factor deltaTime * 50 is 1, so Speed is then the share of the
    // camera's motion the layer follows.
    moveBy(transform(), (ActualCamPos - PastCamPos) * (Speed * world().time.deltaTime * 50));
}

void Parralax::describe(eng::Describe<Parralax>& d) {
    d.field("Speed", &Parralax::Speed).field("quad", &Parralax::quad);
}

void Parralax::start() {
    Camera = namedCamera(world());
    ObjectSuivre = &gameObject();
}

void Parralax::fixedUpdate() {
    PastCamPos = ActualCamPos;
    ActualCamPos = posOf(Camera);
    // The difference is reversed, so a positive Speed moves the layer against the camera.
    moveBy(transform(), (PastCamPos - ActualCamPos) * (Speed * world().time.deltaTime));
    ancientPos = transform().position().x;
}

void ParralaxTree::describe(eng::Describe<ParralaxTree>& d) {
    d.field("Background", &ParralaxTree::Background)
        .field("Speed", &ParralaxTree::Speed)
        .field("referenceSize", &ParralaxTree::referenceSize)
        .field("sizeParallax", &ParralaxTree::sizeParallax);
}

void ParralaxTree::start() {
    Camera = namedCamera(world());
    cam = Camera ? Camera->getComponent<eng::Camera>() : nullptr;
    if (cam) referenceSize = cam->size;
}

void ParralaxTree::lateUpdate() {
    PastCamPos = ActualCamPos;
    ActualCamPos = posOf(Camera);
    moveBy(transform(), (ActualCamPos - PastCamPos) * Speed);
    if (!cam || referenceSize == 0) return;
    // sizeParallax is the share of the zoom the layer takes on: with 0.2, a camera going from size
    // 5 to 10 gives 1 + 0.2 * (2 - 1) = 1.2. The result replaces the local scale rather than
    // multiplying it, so repeated updates do not compound.
    float s = 1 + sizeParallax * (cam->size / referenceSize - 1);
    newSized = {s, s};
    transform().setLocalScale(newSized);
}

void InsideBackground::describe(eng::Describe<InsideBackground>& d) {
    d.field("decal", &InsideBackground::decal)
        .field("divx", &InsideBackground::divx)
        .field("divy", &InsideBackground::divy);
}

void InsideBackground::start() {
    eng::Camera* c = eng::Camera::main(world());
    cameraF = c ? &c->gameObject() : nullptr;
    transform().setParent(nullptr, true);
}

void InsideBackground::lateUpdate() {
    if (!cameraF) return;
    eng::Vec2 c = cameraF->transform.position();
    // std::rint rounds an exact half to the even neighbour, so the backdrop changes cell at the middle.
    auto snap = [](float v, float cell) { return cell == 0 ? v : std::rint(v / cell) * cell; };
    // With divx 10 a camera x of 14 snaps to 10 and 16 to 20; decal is added afterwards, so it
    // shifts the whole grid.
    transform().setPosition({snap(c.x, divx) + decal.x, snap(c.y, divy) + decal.y});
}

void randomTileBackground::describe(eng::Describe<randomTileBackground>& d) {
    d.field("tileSol", &randomTileBackground::tileSol)
        .field("tileVitre", &randomTileBackground::tileVitre)
        .field("TileMapA", &randomTileBackground::TileMapA)
        .field("NumTile", &randomTileBackground::NumTile)
        .field("persoPos", &randomTileBackground::persoPos);
}

void randomTileBackground::start() {
    if (NumTile <= 0) return;
    auto& r = world().random;
    // Cells may repeat, so NumTile is an upper bound on the distinct cells filled. The draws are
    // made even with no TileMapA, so the world's random sequence advances alike either way.
    for (int i = 0; i < NumTile; ++i) {
        int x = r.range(0, 41);
        int y = r.range(-8, 12);
        size = {x, y, 0};
        const Tile* t = r.range(0, 11) > 4 ? &tileSol : &tileVitre;
        if (TileMapA) TileMapA->SetTile(size, t);
    }
    NumTile = 0;
}

}  // namespace knockabout
