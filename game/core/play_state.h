#pragma once
// What the level manager says about the level in play, for readers below it (the camera, the
// controls, the fighters, the abilities): one per world, written by GameManage.
namespace knockabout {

struct PlayState {
    /// The level editor is on (GameManage copies its `edit` here every frame).
    bool editor = false;
    /// The last registered enemy has died (set by UnitLife, taken by GameManage).
    bool endLevel = false;
};

}  // namespace knockabout
