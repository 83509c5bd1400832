#pragma once
// The scenery behind the fighters: background sprites ordered by depth, layers that drift with the
// camera at their own rates, a backdrop that jumps along a grid behind the camera and a tile grid
// sprinkled with random tiles. None of them touches gameplay.
//
// The parallax layers take the camera's position when they start, so their first step moves them by
// the camera's first motion, not by its whole distance from the origin.
#include "engine/core/object.h"
#include "game/levels/level_structure.h"
#include "game/levels/tile_grid.h"

namespace eng {
class Camera;
class LineRenderer;
class ShapeRenderer;
}  // namespace eng

namespace knockabout {

/// The camera object the background layers follow, found by this name.
inline constexpr const char* backgroundCameraName = "Main Camera";

class BackgroundManag : public eng::Component {
public:
    static void describe(eng::Describe<BackgroundManag>& d);

    /// Background kind, saved by the level editor.
    int index = 0;
    Vec3 posOrigin;
    Vec3 scaleOrigin;
    eng::Ref<eng::GameObject> empty;
    eng::Ref<eng::ShapeRenderer> sp;
    /// The object's depth: transforms are 2D, so the z of its position is kept here.
    float z = 0;

    void onEnable() override;
    void lateUpdate() override;

private:
    bool visible_ = false;
};

class backgroundObj : public eng::Component {
public:
    static void describe(eng::Describe<backgroundObj>& d);

    eng::Ref<BackgroundManag> plat;
    eng::Ref<eng::GameObject> Camera;
    eng::Ref<eng::Camera> cam;
    float referenceSize = 2;
    eng::Vec2 ActualCamPos, PastCamPos;
    float Speed = 0;
    float sizeParallax = 0.2f;
    eng::Vec2 newSized;

    void start() override;
    void fixedUpdate() override;
};

class Parralax : public eng::Component {
public:
    static void describe(eng::Describe<Parralax>& d);

    eng::Ref<eng::GameObject> Camera;
    eng::Vec2 ActualCamPos, PastCamPos;
    float Speed = 0;
    eng::Ref<eng::GameObject> ObjectSuivre;
    float ancientPos = 0;
    float quad = 0;

    void start() override;
    void fixedUpdate() override;
};

class ParralaxTree : public eng::Component {
public:
    static void describe(eng::Describe<ParralaxTree>& d);

    eng::Ref<eng::GameObject> Camera;
    eng::Ref<eng::Camera> cam;
    eng::Ref<eng::LineRenderer> Background;
    eng::Vec2 ActualCamPos, PastCamPos;
    float Speed = 0;
    float referenceSize = 2;
    float sizeParallax = 0.2f;
    eng::Vec2 newSized;

    void start() override;
    void lateUpdate() override;
};

class InsideBackground : public eng::Component {
public:
    static void describe(eng::Describe<InsideBackground>& d);

    eng::Ref<eng::GameObject> cameraF;
    eng::Vec2 decal;
    /// Cell size; 0 keeps that axis on the camera.
    float divx = 1, divy = 1;

    void start() override;
    void lateUpdate() override;
};

class randomTileBackground : public eng::Component {
public:
    static void describe(eng::Describe<randomTileBackground>& d);

    Tile tileSol, tileVitre;
    eng::Ref<TileGrid> TileMapA;
    CellPos size;
    int NumTile = 0;
    eng::Ref<eng::GameObject> persoPos;
    CellPos posCellKey;

    void start() override;
};

}  // namespace knockabout
