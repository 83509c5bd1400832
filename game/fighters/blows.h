#pragma once
// Whose blow a hit is. Damage lands inside some component's step: an attack of a fighter, a hit box
// or zone below a fighter, or a pooled object that a fighter launched (bullets, shots, bombs and what
// they set off). Pool entries have no fighter above them, so each launch records its thrower. A
// fighter made by another (a summon) has a body of its own, so its blows are its own.
#include "engine/core/object.h"

namespace knockabout {

class PlayerDirection;

/// A component that strikes for a fighter it need not sit under (an attack on an object of its own).
class StrikesFor {
public:
    virtual PlayerDirection* strikesFor() const = 0;

protected:
    ~StrikesFor() = default;
};

/// The fighter (the object carrying its PlayerDirection) to whom the running step of `c` belongs;
/// null for steps of no fighter (hazards, props, scenario helpers).
eng::GameObject* strikerOf(const eng::Component* c);
/// The striker of whatever the world is running now.
eng::GameObject* currentStriker(const eng::World& world);
/// `launched` (a pool entry) was just launched by whatever the world is running now.
void recordLauncher(eng::GameObject& launched);

}  // namespace knockabout
