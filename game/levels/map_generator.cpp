/*
 * Turns a level index into a built level in stages. The layout is loaded and checked first, then
 * each distinct enemy, platform and object template it names is requested, and the build starts
 * once all three kinds report ready. SetLevel then runs as a routine that colours the scene,
 * reshapes the ground and places entries over many steps, telling GameManage when the ground is
 * done and again when the enemies are. The kinds share one code path through Kind, and a layout
 * problem ends in refuse, with nothing built.
 */
#include "game/levels/map_generator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/render/shapes.h"
#include "engine/render/text_mesh.h"
#include "game/core/game_instance.h"
#include "game/core/play_state.h"
#include "game/fighters/game_manage.h"
#include "game/levels/color_gradient_adapt.h"
#include "game/levels/terrain_shape.h"
#include "game/levels/tile_grid.h"
#include "game/view/load_notice.h"

namespace knockabout {

// Describes one kind of template through pointers to the generator's own members, so that
// requesting, receiving and placing are written once. A template index is a position in addres,
// and the same position in loaded.
struct MapGenerator::Kind {
    const char* name;   // in log lines
    const char* field;  // the layout's list of entries
    std::vector<eng::TemplateRef> MapGenerator::*loaded;
    std::vector<eng::TemplateRef> MapGenerator::*addres;
    std::vector<int> MapGenerator::*loadedList;
    std::vector<int> MapGenerator::*loadingList;
    bool MapGenerator::*ready;
};

void MapGenerator::describe(eng::Describe<MapGenerator>& d) {
    d.field("levels_addres", &MapGenerator::levels_addres)
        .field("Platforms_addres", &MapGenerator::Platforms_addres)
        .field("Object_addres", &MapGenerator::Object_addres)
        .field("Enemys_addres", &MapGenerator::Enemys_addres)
        .field("map", &MapGenerator::map)
        .field("mapC", &MapGenerator::mapC)
        .field("spHex", &MapGenerator::spHex)
        .field("textPointBase", &MapGenerator::textPointBase)
        .field("point", &MapGenerator::point)
        .field("notice", &MapGenerator::notice)
        .method("FinalCont", &MapGenerator::FinalCont);
}

// The owner may be gone by the time a load finishes; the reference then gives null and the result
// is dropped. The same holds for the two closures below.
void EnemyLoadClosure::operator()(eng::LoadHandle& h) const {
    if (MapGenerator* m = owner.get()) m->OnEnemyTemplateLoaded(h, index);
}
void PlatformLoadClosure::operator()(eng::LoadHandle& h) const {
    if (MapGenerator* m = owner.get()) m->OnPlatformTemplateLoaded(h, index);
}
void ObjectLoadClosure::operator()(eng::LoadHandle& h) const {
    if (MapGenerator* m = owner.get()) m->OnObjectTemplateLoaded(h, index);
}

void MapGenerator::start() {
    cam = eng::Camera::main(world());
    invoke("FinalCont", 0.1f);
    if (!map) map = getComponent<TerrainShape>();
    if (!mapC && map) mapC = map->getComponent<eng::MeshRenderer>();
    // A copy, taken before the build inserts and moves outline points, so that limits() goes on
    // judging layouts against the outline the scene came with.
    sceneOutline_ = spline();
    if (eng::GameObject* line = world().find(backgroundLineName))
        in = line->getComponent<eng::LineRenderer>();
    LoadCurrentLevel();
}

const std::vector<eng::Vec2>& MapGenerator::spline() const {
    // Static, so that the reference returned without a map stays valid.
    static const std::vector<eng::Vec2> none;
    return map ? map->spline : none;
}

LayoutLimits MapGenerator::limits() const {
    // Counted from the address lists, since the loaded lists are not sized until a layout has
    // passed its checks.
    return {int(Platforms_addres.size()), int(Object_addres.size()), int(Enemys_addres.size()),
            sceneOutline_.empty() ? spline() : sceneOutline_};
}

// Until the build starts the level shown is the one asked for, so a refused level still appears
// under its own index.
void MapGenerator::report(eng::Json& out) const {
    // The placed-object count can't take the top-level "objects" (the world's live object count), so
    // the full set is also nested.
    int level = Finished ? levelNum : requestedLevel_;
    out["level"] = level;
    out["platforms"] = platformsPlaced_;
    out["enemies"] = enemiesPlaced_;
    out["loaded"] = fullyLoaded_;
    if (world().state<PlayState>().editor) out["editor"] = true;
    out["MapGenerator"] = {{"level", level},
                           {"platforms", platformsPlaced_},
                           {"objects", objectsPlaced_},
                           {"enemies", enemiesPlaced_},
                           {"loaded", fullyLoaded_}};
}

void MapGenerator::LoadCurrentLevel() { loadLevel(GameInstance::levelData(world())); }

// Indexes start at 0: with 3 layouts, 0 to 2 are accepted and 3 is refused. An empty address in
// the list is refused as well.
void MapGenerator::loadLevel(int levelIndex) {
    requestedLevel_ = levelIndex;
    if (levelIndex < 0 || size_t(levelIndex) >= levels_addres.size() ||
        levels_addres[size_t(levelIndex)].empty()) {
        refuse(eng::cat("level index ", levelIndex, " has no layout (", levels_addres.size(), " layouts)"));
        return;
    }
    layoutAddress_ = levels_addres[size_t(levelIndex)];
    eng::Ref<MapGenerator> self(this);
    // The callback holds a reference instead of a bare pointer, because the generator can be
    // destroyed while the layout is loading.
    world().loadAssetAsync(layoutAddress_)->onDone = [self](eng::LoadHandle& h) {
        if (MapGenerator* m = self.get()) m->OnLevelStructureLoaded(h);
    };
}

void MapGenerator::OnLevelStructureLoaded(eng::LoadHandle& h) {
    if (!h.ok()) {
        refuse(eng::cat("layout ", h.address, " failed to load: ", h.error), true);
        return;
    }
    const LevelStructure* l = nullptr;
    try {
        l = world().assets().load<LevelStructure>(h.address);
    } catch (const eng::LoadError& e) {
        refuse(e.what(), true);
        return;
    }
    // Must come before the templates are requested: the index in each entry's z is used there, and
    // later in place, without a range check.
    auto problems = loadProblems(*l, limits());
    if (!problems.empty()) {
        std::string file = world().assets().fileOf(h.address);
        // Noted as load failures: a headless run exits with an error, as for any other bad file.
        for (auto& p : problems) world().assets().noteFailure(file + ": " + p);
        refuse(eng::cat(file, ": ", problems.front()), true);
        return;
    }
    // The generator keeps only a pointer. SetLevel reads through it across its waits, so the asset
    // has to stay loaded until the build ends.
    levels = l;
    eng::log::info("MapGenerator: layout ", h.address, " loaded");
    requestTemplates(enemyKind(), l->enemyPos);
    requestTemplates(platformKind(), l->platf_Pos);
    requestTemplates(objectKind(), l->ObjPos);
    // A layout that names no template at all has nothing to wait for.
    CheckAllLoaded();
}

void MapGenerator::refuse(const std::string& why, bool noted) {
    // A load failure, noted once: a headless run exits with an error, as for any other bad file.
    // Noted already (the loader's own error): the why is context, not a second error.
    const std::string line = eng::cat("MapGenerator: ", why, "; the level is not built");
    if (noted) eng::log::info(line);
    else world().assets().noteFailure(line);
    // The player would otherwise hang over the scene's bare ground with nothing to do.
    if (notice) notice->Show(eng::cat("Level ", requestedLevel_ + 1, " cannot be played"), why);
}

// Asks for each template once, however many entries use it: z values 2, 2 and 5 give two requests.
// The loaded list is given its full size first, because results are stored by index in whatever
// order they arrive.
void MapGenerator::requestTemplates(const Kind& k, const std::vector<Vec3>& entries) {
    auto& loading = this->*k.loadingList;
    (this->*k.loaded).resize((this->*k.addres).size());
    for (const Vec3& e : entries) {
        int t = indexOf(e.z);
        // The list of loads in flight also serves to spot repeats.
        if (std::find(loading.begin(), loading.end(), t) != loading.end()) continue;
        loading.push_back(t);
        auto h = world().loadAssetAsync((this->*k.addres)[size_t(t)].address);
        // Kinds are told apart by address, which works because each kind function returns the same
        // static object every time.
        if (&k == &enemyKind())
            h->onDone = EnemyLoadClosure{this, t};
        else if (&k == &platformKind())
            h->onDone = PlatformLoadClosure{this, t};
        else
            h->onDone = ObjectLoadClosure{this, t};
    }
    // With no entries no callback will ever come, so the kind has to be marked ready here or the
    // build would wait forever.
    if (entries.empty()) this->*k.ready = true;
}

void MapGenerator::OnEnemyTemplateLoaded(eng::LoadHandle& h, int t) { onTemplateLoaded(enemyKind(), h, t); }
void MapGenerator::OnPlatformTemplateLoaded(eng::LoadHandle& h, int t) {
    onTemplateLoaded(platformKind(), h, t);
}
void MapGenerator::OnObjectTemplateLoaded(eng::LoadHandle& h, int t) { onTemplateLoaded(objectKind(), h, t); }

void MapGenerator::onTemplateLoaded(const Kind& k, eng::LoadHandle& h, int t) {
    auto& loading = this->*k.loadingList;
    // The index leaves the list on failure too; otherwise one bad template would hold up the whole
    // level.
    std::erase(loading, t);
    if (h.ok()) {
        eng::log::info("MapGenerator: ", k.name, " template ", t, " (", h.address, ") loaded");
        (this->*k.loadedList).push_back(t);
        (this->*k.loaded)[size_t(t)] = (this->*k.addres)[size_t(t)];
    } else {
        eng::log::info("MapGenerator: ", k.name, " template ", t, " (", h.address, ") failed to load");
    }
    // A failed template leaves its slot empty; its kind is ready once every other request is in.
    if (loading.empty()) this->*k.ready = true;
    // Asked after every result, since any of the three kinds may be the last to finish.
    CheckAllLoaded();
}

void MapGenerator::CheckAllLoaded() {
    // Finished turns true when the build is started, not when it ends, and keeps a second build
    // from starting.
    if (!Finished && platformReady && objectReady && enemyReady) StartBuild();
}

void MapGenerator::StartBuild() {
    startRoutine(SetLevel(GameInstance::levelData(world())));
    if (map) map->autoUpdateCollider = true;
    Finished = true;
    Points.assign(spline().size(), Vec3{});
}

// Puts one entry into the world. Null means it was skipped, because its template failed to load or
// could not be instantiated, and callers then neither set it up nor count it. The z of pos only
// picks the template and is not passed on as a depth.
eng::GameObject* MapGenerator::place(const Kind& k, size_t entry, Vec3 pos, float rotation) {
    int t = indexOf(pos.z);
    const eng::TemplateRef& tmpl = (this->*k.loaded)[size_t(t)];
    if (!tmpl) {
        eng::log::warn("MapGenerator: ", k.field, "[", entry, "] skipped: ", k.name, " template ", t,
                       " did not load");
        return nullptr;
    }
    try {
        return world().instantiate(tmpl, pos.xy(), rotation);
    } catch (const eng::LoadError& e) {
        world().assets().noteFailure(e.what());  // already noted when the load threw: not logged twice
        eng::log::info("MapGenerator: ", k.field, "[", entry, "] skipped");
        return nullptr;
    }
}

// Runs in pieces, so other game code runs between the waits and can see a half-built level.
eng::Routine MapGenerator::SetLevel(int levelIndex) {
    levelNum = levelIndex;
    const LevelStructure& l = *levels;
    // Can be dereferenced because validate refuses a layout without a colour scheme.
    const ColorEnv& c = *l.colorEnvir;
    if (in) applyGradient(*in, c.background2);
    if (mapC) mapC->color = c.Terrain;
    if (!spHex.empty() && spHex[0]) spHex[0]->color = c.Hecagon[1];
    if (eng::GameObject* tiles = world().find(tileMapName))
        if (auto* grid = tiles->getComponent<TileGrid>()) grid->color = c.Hecagon[0];

    if (map) {
        // Adds outline points until there are as many as in the layout; surplus points are not
        // removed. With 4 in the scene and 6 in the layout, i runs over 4 and 5, inserting
        // placeholders at (4, 4) and (5, 5). Each goes in at position 2, which shifts the later
        // points along, so real positions are set only afterwards.
        for (int i = map->getPointCount(); i < int(l.Points.size()); ++i)
            map->insertPointAt(2, {float(i), float(i)});
        // The z names the outline point to move, so the order of entries in the layout does not
        // matter.
        for (const Vec3& p : l.Points) map->setPosition(indexOf(p.z), p.xy());
    }
    if (world().state<PlayState>().editor) setTextPoint();

    // Carried over from platforms to objects: after 3 platforms the first object completes a pair
    // and triggers the wait. Skipped entries count as well.
    int batch = 0;
    for (size_t k = 0; k < l.platf_Pos.size(); ++k) {
        // Here x and y are the scale, while z is the platform's rotation.
        Vec3 sca = l.platf_Sca[k];
        if (eng::GameObject* go = place(platformKind(), k, l.platf_Pos[k], sca.z)) {
            go->transform.setLocalScale({sca.x, sca.y});
            int t = indexOf(l.platf_Pos[k].z);
            go->addComponent<platformManag>()->index = t;
            // These platforms take the ground's colour and the others keep their own. The numbers
            // are positions in Platforms_addres, so reordering that list changes which ones are
            // tinted.
            if (t == 0 || t == 4 || t == 5 || t == 6)
                if (auto* sp = go->getComponent<eng::ShapeRenderer>()) sp->color = c.Terrain;
            ++platformsPlaced_;
        }
        if (++batch == 2) {
            batch = 0;
            co_await eng::waitSeconds(0.02f);
        }
    }
    for (size_t k = 0; k < l.ObjPos.size(); ++k) {
        if (eng::GameObject* go = place(objectKind(), k, l.ObjPos[k], l.ObjRot[k])) {
            go->addComponent<objectManag>()->index = indexOf(l.ObjPos[k].z);
            ++objectsPlaced_;
        }
        if (++batch == 2) {
            batch = 0;
            co_await eng::waitSeconds(0.02f);
        }
    }
    // Set before any enemy is placed: from here on "loaded" covers the ground, platforms and
    // objects, while the enemy count is still 0.
    fullyLoaded_ = true;
    if (GameManage* gm = GameManage::instance(world())) {
        // Raised before the call, so LevelFullyLoaded already finds the flag set.
        gm->GAME_READY = true;
        gm->LevelFullyLoaded();
    }
    for (size_t k = 0; k < l.enemyPos.size(); ++k) {
        if (place(enemyKind(), k, l.enemyPos[k], 0)) ++enemiesPlaced_;
        // One wait per entry, placed or not: 10 enemies take at least 0.2 s.
        co_await eng::waitSeconds(0.02f);
    }
    // Looked up again because the manager may have changed during the waits. The flag follows the
    // last entry, so enemiesPlaced_ is final by then, and it is set even when the layout has no
    // enemies.
    if (GameManage* gm = GameManage::instance(world())) gm->COUNT_ENEMY_READY = true;
    eng::log::info("MapGenerator: level index ", levelIndex, " built: ", platformsPlaced_, " platforms, ",
                   objectsPlaced_, " objects, ", enemiesPlaced_, " enemies");
}

const MapGenerator::Kind& MapGenerator::platformKind() {
    // The values must follow the member order of Kind. The two template lists share a type, as do
    // the two index lists, so swapping either pair would still compile.
    static const MapGenerator::Kind k{"platform",
                                      "platf_Pos",
                                      &MapGenerator::Platforms,
                                      &MapGenerator::Platforms_addres,
                                      &MapGenerator::platformsLoaded,
                                      &MapGenerator::platformsLoading,
                                      &MapGenerator::platformReady};
    return k;
}
const MapGenerator::Kind& MapGenerator::objectKind() {
    static const MapGenerator::Kind k{"object",
                                      "ObjPos",
                                      &MapGenerator::Object,
                                      &MapGenerator::Object_addres,
                                      &MapGenerator::objectLoaded,
                                      &MapGenerator::objectLoading,
                                      &MapGenerator::objectReady};
    return k;
}
const MapGenerator::Kind& MapGenerator::enemyKind() {
    static const MapGenerator::Kind k{"enemy",
                                      "enemyPos",
                                      &MapGenerator::Enemys,
                                      &MapGenerator::Enemys_addres,
                                      &MapGenerator::EnemysLoaded,
                                      &MapGenerator::EnemysLoading,
                                      &MapGenerator::enemyReady};
    return k;
}

}  // namespace knockabout
