#include "engine/core/object.h"

namespace knockabout {

/// Registers the engine's drawing, interface and audio components (they live in engine/ but are
/// registered here with the rest, so that an engine-only world stays small).
void registerPresentationComponents() {}

}  // namespace knockabout
