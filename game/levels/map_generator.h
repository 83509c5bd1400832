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
class TextMesh;
}  // namespace eng

namespace knockabout {

class LoadNotice;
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

/// Added by the loader to every platform and object it places, with the template index it came from:
/// what the loader placed, as opposed to what play made (spawner and room products, bosses).
class platformManag : public eng::Component {
public:
    static void describe(eng::Describe<platformManag>& d) { d.field("index", &platformManag::index); }
    int index = 0;
};
class objectManag : public eng::Component {
public:
    static void describe(eng::Describe<objectManag>& d) { d.field("index", &objectManag::index); }
    int index = 0;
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
    /// Says on screen why a level cannot be built (optional).
    eng::Ref<LoadNotice> notice;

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

    // ---- the level editor (level_editor.cpp), while the editor is on (PlayState::editor) ----
    /// One label per outline point; element 0 is textPointBase.
    std::vector<eng::Ref<eng::TextMesh>> texPoint;
    eng::Ref<eng::TextMesh> textPointBase;
    /// The outline point grabbed by the mouse, -1 for none.
    int index = -1;
    /// The mouse in the terrain's space (z = 0); screen positions of the last press and release.
    Vec3 worldToSpline, mouseDown, mouseUp;
    eng::Vec2 snappedPoint;
    /// Shown on the outline point under the mouse.
    eng::Ref<eng::GameObject> point;
    /// The save key (the arrows change the level by one).
    static constexpr const char* saveKey = "k";
    /// Grid of the outline's points.
    static constexpr float grid = 0.2f;

    void update() override;
    /// A terrain-space point on the grid, in float: halves go to the even multiple. The nearest float
    /// to the grid value, so that a saved layout reads 35.6, not 35.600002.
    static eng::Vec2 snap(eng::Vec2 p);
    /// The line across the top of the view that says why a save failed (made by the first failure).
    eng::Ref<eng::TextMesh> saveNote;
    /// A screen position into worldToSpline and snappedPoint.
    void toSpline(eng::Vec2 screen);
    int detectNearPoint(Vec3 p) const;
    int detectNearPointAdd(Vec3 p) const;
    void addPoint();
    void setPosPoint();
    void endSetPosition();
    /// Removes outline point i unless the outline would get fewer points than the loader can build.
    bool removePoint(int i);
    void setTextPoint();
    /// Sizes the point labels to the camera's zoom.
    void keepLabelsReadable();
    static constexpr float kLabelShareOfView = 0.039f;
    static constexpr float kLabelCharWidth = 0.65f;   ///< of the font height, a digit's advance and a little
    static constexpr float kLabelLineHeight = 1.2f;
    void destroyText();
    /// Writes the outline and the loaded entries back into the layout and, atomically, into its file.
    /// Refused (false, logged, nothing changed) when the result would not load as it stands.
    bool SaveLevel();
    /// The persistent level index by ±1, wrapping over the ninety levels, and the scene again.
    void changeLevel(int by);
    /// Puts `text` across the top of the view for a few seconds.
    void showSaveFailure(const std::string& text);
    /// The layout written for the outline as it stands (the loaded layout otherwise).
    LevelStructure editedLayout() const;
    const std::string& layoutAddress() const { return layoutAddress_; }
    /// Fewest outline points an edit may leave: what the loader can build from the scene's outline.
    size_t minPoints() const;

    /// Placed so far (entries whose template failed are skipped), and whether the level was reported
    /// fully loaded.
    int platformsPlaced() const { return platformsPlaced_; }
    int objectsPlaced() const { return objectsPlaced_; }
    int enemiesPlaced() const { return enemiesPlaced_; }
    bool fullyLoaded() const { return fullyLoaded_; }

private:
    float saveNoteUntil_ = 0;
    struct Kind;
    static const Kind& platformKind();
    static const Kind& objectKind();
    static const Kind& enemyKind();
    /// The level cannot be built: logged, and said on screen.
    void refuse(const std::string& why, bool noted = false);
    void requestTemplates(const Kind& k, const std::vector<Vec3>& entries);
    void onTemplateLoaded(const Kind& k, eng::LoadHandle& h, int t);
    eng::GameObject* place(const Kind& k, size_t entry, Vec3 pos, float rotation);

    std::string layoutAddress_;
    /// The scene's own outline, which every layout starts from.
    std::vector<eng::Vec2> sceneOutline_;
    eng::Vec2 lastMouse_;
    int requestedLevel_ = -1;
    int platformsPlaced_ = 0, objectsPlaced_ = 0, enemiesPlaced_ = 0;
    bool fullyLoaded_ = false;
};

}  // namespace knockabout
