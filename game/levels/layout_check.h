#pragma once
// Checks of level layouts. The loader refuses a layout with any load problem (it would index past a
// template list, build a broken outline or place garbage); the shipped layouts must also keep the
// playability rules, which a test runs over every level before it ships.
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/levels/level_structure.h"

namespace knockabout {

/// What a layout is checked against: the loader's template lists and the scene's terrain.
struct LayoutLimits {
    int platformTemplates = 0;
    int objectTemplates = 0;
    int enemyTemplates = 0;
    /// The terrain outline the scene starts with, before a layout moves its points.
    std::vector<eng::Vec2> sceneOutline;
};

/// The playability rules of shipped layouts. Platform templates are unit squares scaled by platf_Sca.
struct LayoutRules {
    /// Where the game scene puts the player (its root object).
    eng::Vec2 playerStart{0, 1.2f};
    /// A fighter's root stands this far above the ground under its feet, within the tolerance.
    float rootAboveGround = 1.2f;
    float standTolerance = 0.6f;
    /// The walk is sampled every `step` units; between samples the floor may rise by `maxStepRise`,
    /// and by `maxWindowRise` over any `window` units (about a 31° slope).
    float step = 0.25f;
    float maxStepRise = 0.4f;
    float window = 2;
    float maxWindowRise = 1.2f;
    /// Free height above the floor all along the walk.
    float headroom = 2.4f;

    /// The lava pool among the platform templates (the game scene's Platforms_addres): a trigger flush
    /// with the floor, walked through (or jumped), never stood on or under.
    int lavaPlatform = 9;
    /// The level's structure among the object templates (the game scene's Object_addres).
    int powerUpObject = 6;
    int startDoorObject = 7;
    int exitDoorObject = 8;
    int spawnerObject = 9;
    int zoneObject = 10;
    int bossRoomObject = 11;
    int roomObject = 12;
    /// A door's root stands this far above the floor; a pick-up floats at most this high over it.
    float doorAboveGround = 1.6f;
    float pickUpMaxAbove = 2.5f;
    /// A boss stands on flat floor this wide, under a room this wide and high free of platforms.
    float bossFloor = 4;
    float bossRoomWidth = 8;
    float bossRoomHeight = 6;
    /// A room stands on the floor where it begins; the floor under its length may rise this much at
    /// most (its foundations meet the ground), and it ends before the walk does, clear of the doors
    /// and the boss room. Rooms are scenery: the walk checked on the terrain is the walk with them.
    float roomLength = 27.102f;
    float roomRise = 0.3f;
};

/// The outline the loader builds: the scene's outline, one point inserted at position 2 for each
/// layout point from index 8 up, then every layout point moved to the index its z names. Entries
/// whose z is out of range or repeated are reported to `problems` (when given) and skipped.
std::vector<eng::Vec2> buildOutline(std::span<const eng::Vec2> sceneOutline, std::span<const Vec3> points,
                                    std::vector<std::string>* problems = nullptr);

/// Problems that make the loader refuse a layout, each naming the field ("platf_Pos[3].z: ...").
std::vector<std::string> loadProblems(const LevelStructure& l, const LayoutLimits& lim);

/// Load problems plus the playability rules: an outline of at least 8 points whose z run exactly
/// 0 .. N-1, ground under the player's start, a walk from the start to the far end (the wall whose
/// top is the outline's highest point, with no floor beyond it), enemies standing on ground, objects
/// and platforms clear of the terrain; one entrance and one exit door standing on the walk, pick-ups
/// over walkable ground, spawners standing inside the walk, boss rooms with room for a boss, rooms
/// on the floor along the walk.
std::vector<std::string> shipProblems(const LevelStructure& l, const LayoutLimits& lim,
                                      const LayoutRules& rules = {});

/// The right end of the walk from the player's start: where the exit door stands when the layout
/// keeps the rules.
float walkEnd(const LevelStructure& l, const LayoutRules& rules = {});

}  // namespace knockabout
