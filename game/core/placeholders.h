#pragma once
// Stand-ins until the menu and the level loader exist: a menu that starts the stored level, and a
// fixed test layout that reports itself built and its enemies placed.
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace knockabout {

/// Loads the game scene on a touch, on Return or Space, or by itself after autoStartSeconds (0: never).
class MenuStart : public eng::Component {
public:
    static void describe(eng::Describe<MenuStart>& d) {
        d.field("adressableSceneGame", &MenuStart::adressableSceneGame).field("autoStartSeconds", &MenuStart::autoStartSeconds);
    }
    std::string adressableSceneGame = "scene/game";
    float autoStartSeconds = 0;

    void start() override;
    void update() override;

private:
    float startedAt_ = 0;
    bool loading_ = false;
};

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
