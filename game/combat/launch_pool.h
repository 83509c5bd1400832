#pragma once
// Pools of launched objects (bullets, energy balls, later the enemies' shots): entry 0 is the model
// that comes with the owner's template, the other entries are copies of it made when the owner is
// equipped. A launch takes the first entry whose object is inactive; an entry goes back to the pool
// by deactivating its own object, so no object is made or destroyed per launch.
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bodies.h"

namespace knockabout {

using LaunchPool = std::vector<eng::Ref<eng::Rigidbody2D>>;

/// Detaches the model (entry 0) from its owner, so a launched entry no longer follows the owner, and
/// replaces every further entry by a copy of it. An empty pool or a missing model stays as it is.
void buildPool(eng::World& world, LaunchPool& pool);
/// The first entry whose object is inactive, or -1 with every entry in flight.
int freeEntry(const LaunchPool& pool);
/// Puts the entry on `layer` (the owner's hand layer + 2: the side's attack layer), at `pos` turned to
/// `rot` degrees, at rest, and activates it; the caller gives it its speed.
void launchEntry(eng::Rigidbody2D& entry, int layer, eng::Vec2 pos, float rot);
/// Destroys every entry's object (with the owner).
void destroyPool(eng::World& world, LaunchPool& pool);

}  // namespace knockabout
