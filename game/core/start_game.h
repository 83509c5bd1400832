#pragma once
// The boot scene's one behaviour: loads the menu scene by address as soon as it exists.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {
struct LoadHandle;
}

namespace knockabout {

/// The first scene of the game: it opens the menu, and the level's home button returns to it.
inline constexpr const char* startScene = "scene/boot";

class startGame : public eng::Component {
public:
    static void describe(eng::Describe<startGame>& d) {
        d.field("adressableSceneMenu", &startGame::adressableSceneMenu);
    }

    std::string adressableSceneMenu;
    std::shared_ptr<eng::LoadHandle> handle;

    void awake() override;
    void LoadAddressableScene(const std::string& scene);

private:
    eng::Routine LoadAddressableSceneRoutine(std::string scene);
};

}  // namespace knockabout
