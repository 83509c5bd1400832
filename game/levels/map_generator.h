#pragma once
// The level loader of the game scene: loads the layout of GameInstance::levelData by address, then
// every distinct template it names, then builds the level in timed batches: the terrain outline and
// colours, two platforms or objects per 0.02 s, the level reported fully loaded (the player is
// released), one enemy per 0.02 s, and all enemies reported present.
//
// It reads levelData in its start, so GenLevel (which writes it) must come first in the scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/levels/layout_check.h"
#include "game/levels/level_structure.h"

namespace eng {
struct LoadHandle;
class Camera;
class LineRenderer;
class MeshRenderer;
class ShapeRenderer;
}  // namespace eng

namespace knockabout {

class MapGenerator;
class TerrainShape;

// The completion of one template load: the owner and the template index it asked for.
struct EnemyLoadClosure {
    eng::Ref<MapGenerator> owner;
    int index = 0;
    void operator()(eng::LoadHandle& h) const;
};
struct PlatformLoadClosure {
    eng::Ref<MapGenerator> owner;
    int index = 0;
    void operator()(eng::LoadHandle& h) const;
};
struct ObjectLoadClosure {
    eng::Ref<MapGenerator> owner;
    int index = 0;
    void operator()(eng::LoadHandle& h) const;
};

class MapGenerator : public eng::Component {
public:
    static void describe(eng::Describe<MapGenerator>& d);

    /// The loaded layout; null until it loads (and when it was refused).
    const LevelStructure* levels = nullptr;
    /// Layout addresses by level index.
    std::vector<std::string> levels_addres;
    /// Loaded templates by template index (empty until loaded).
    std::vector<eng::TemplateRef> Platforms;
    std::vector<eng::TemplateRef> Platforms_addres;
    std::vector<eng::TemplateRef> Object;
    std::vector<eng::TemplateRef> Object_addres;
    std::vector<eng::TemplateRef> Enemys;
    std::vector<eng::TemplateRef> Enemys_addres;
    std::vector<int> platformsLoaded, objectLoaded, EnemysLoaded;
    std::vector<int> platformsLoading, objectLoading, EnemysLoading;
    bool objectReady = false, platformReady = false, enemyReady = false;
    eng::Ref<TerrainShape> map;
    eng::Ref<eng::MeshRenderer> mapC;
    eng::Ref<eng::LineRenderer> in;
    std::vector<eng::Ref<eng::ShapeRenderer>> spHex;
    bool Finished = false;
    /// Scratch copy of the outline, sized at the build (the editor's save writes it).
    std::vector<Vec3> Points;
    int levelNum = 0;
    eng::Ref<eng::Camera> cam;

    /// Scene objects found by name: the background line and the tile map.
    static constexpr const char* backgroundLineName = "BackgroundLine";
    static constexpr const char* tileMapName = "TileMap";

    void start() override;
    void report(eng::Json& out) const override;

    void LoadCurrentLevel();
    void loadLevel(int levelIndex);
    void OnLevelStructureLoaded(eng::LoadHandle& h);
    void OnEnemyTemplateLoaded(eng::LoadHandle& h, int t);
    void OnPlatformTemplateLoaded(eng::LoadHandle& h, int t);
    void OnObjectTemplateLoaded(eng::LoadHandle& h, int t);
    void CheckAllLoaded();
    void StartBuild();
    /// The building routine for a level index (runs once StartBuild starts it).
    eng::Routine SetLevel(int levelIndex);
    void FinalCont() {}

    /// What a layout is checked against before it is built.
    LayoutLimits limits() const;
    /// The outline the terrain has now.
    const std::vector<eng::Vec2>& spline() const;

    /// Placed so far (entries whose template failed are skipped), and whether the level was reported
    /// fully loaded.
    int platformsPlaced() const { return platformsPlaced_; }
    int objectsPlaced() const { return objectsPlaced_; }
    int enemiesPlaced() const { return enemiesPlaced_; }
    bool fullyLoaded() const { return fullyLoaded_; }

private:
    struct Kind;
    static const Kind& platformKind();
    static const Kind& objectKind();
    static const Kind& enemyKind();
    void requestTemplates(const Kind& k, const std::vector<Vec3>& entries);
    void onTemplateLoaded(const Kind& k, eng::LoadHandle& h, int t);
    eng::GameObject* place(const Kind& k, size_t entry, Vec3 pos, float rotation);

    std::string layoutAddress_;
    int requestedLevel_ = -1;
    int platformsPlaced_ = 0, objectsPlaced_ = 0, enemiesPlaced_ = 0;
    bool fullyLoaded_ = false;
};

}  // namespace knockabout
