#pragma once
// The set-up of a hand-made test level (the playground): it reports itself built and its enemies
// placed, as the level loader does for the real levels.
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace knockabout {

/// The level set-up of the fixed test layout: the level index is the stored one, the layout is
/// built as soon as the scene is, and its enemies are all present one placement later.
class TestLayoutSetup : public eng::Component {
public:
    static void describe(eng::Describe<TestLayoutSetup>&) {}
    void start() override;

private:
    eng::Routine build();
};

}  // namespace knockabout
