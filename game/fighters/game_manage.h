#pragma once
// The one manager of the game scene: the living fighters by side, the player's freeze while the level
// is built, the cleared-level detection and the hand-over to the next level.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/fighters/level_controls.h"

namespace knockabout {

class PlayerDirection;
class ennemyManag;
class sceneBlackScreen;

class GameManage : public eng::Component {
public:
    static void describe(eng::Describe<GameManage>& d);

    std::vector<eng::Ref<PlayerDirection>> ally;
    std::vector<eng::Ref<PlayerDirection>> ennemy;
    std::vector<eng::Ref<ennemyManag>> eneManag;
    bool edit = false;
    int level = 0;
    eng::Ref<eng::GameObject> nextLevelBtn;
    std::vector<eng::Ref<eng::GameObject>> playerUI;
    eng::Ref<LevelControls> cc;
    int noEnemyTime = 0;
    /// The world's newest level manager (null when its scene has none).
    static GameManage* instance(const eng::World& w) { return w.service<GameManage>(); }
    bool GAME_READY = false;
    bool COUNT_ENEMY_READY = false;
    /// The level is over (cleared, or ended by a level script): nothing new may come into play and
    /// the player's side, soon without controls, takes no more harm.
    bool cleared = false;
    /// A level script brings up the end screen itself (the closing light of the last level): the
    /// cleared level leaves the player in control to walk there.
    bool endScreenByScript = false;
    eng::Ref<PlayerDirection> player;
    eng::Ref<sceneBlackScreen> blackScreen;

    /// Frames in a row without a living enemy (once all are placed) after which the level is cleared.
    static constexpr int clearFrames = 30;
    /// Levels in the game: after the last one play starts again at the first.
    static constexpr int levelCount = 90;

    ~GameManage() override;
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void report(eng::Json& out) const override;

    void LevelFullyLoaded();
    void NextLevelBtn();
    void EndUI();
    void NextLevel();
    void showAd();
    void removebla();
};

}  // namespace knockabout
