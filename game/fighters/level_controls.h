#pragma once
// What the level manager (GameManage) asks of the player's controls, which sit in a folder above it.
#include "engine/core/object.h"

namespace knockabout {

class GameInstance;

/// The player's controls as the level manager sees them (the combat controller is them): what the end
/// of a level turns off and what the next level starts with.
class LevelControls : public eng::Component {
public:
    /// The level is over: the controls go off and their bars are hidden.
    virtual void endLevelControls() = 0;
    /// Stores the weapons held and the one selected, for the next level.
    virtual void keepWeapons(GameInstance& gi) const = 0;
    virtual float energy() const = 0;
};

}  // namespace knockabout
