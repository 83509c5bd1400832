#pragma once
// A whole session played by a script (never part of the shipped game): from the boot scene through
// the menu's Story page and level page into a level, then on through the end screen's "Next level"
// button (and "Continue" after a knock-out, a few tries per level) until the last asked level is
// cleared, with the scripted player at the controls. Every button is pressed as a finger would, on
// the live interface. On each load it also turns the pause page's sound and music switches off and
// on again and checks the kept music object follows them. At the end it goes Home and listens for
// level music over the menu. Its report lists each level played.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/pointer.h"

namespace knockabout {

class GameManage;
class UnitLife;

class Campaign : public eng::Component {
public:
    static void describe(eng::Describe<Campaign>& d);

    /// The first and last level index to play, and the tries (loads) allowed per level.
    int from = 0;
    int to = -1;  ///< -1: from + 9, at most the last level
    int tries = 5;
    /// Game seconds a try may last: a scripted player stuck in the terrain restarts from the pause page.
    float tryLimit = 300;

    struct Level {
        int level = 0;
        bool cleared = false;
        int tries = 0;
        float clearedAt = -1;  ///< game seconds from the load that cleared it
        float hurtAfterClear = 0;
        bool audioWired = true;
    };
    std::vector<Level> levels;
    bool reachedEnding = false;
    bool menuSilent = false;
    /// The run is over: Home was pressed and the menu listened to, or nothing more can be done.
    bool finished = false;
    std::string stoppedBecause;

    /// The campaign of the world, when there is one.
    static Campaign* instance(const eng::World& w) { return w.service<Campaign>(); }

    ~Campaign() override;
    void awake() override;
    void update() override;
    void report(eng::Json& out) const override;

private:
    enum class Phase { Menu, Play, Home, Listen };
    struct Snapshot {
        eng::Ref<UnitLife> life;
        float hp;
    };
    void menuStep();
    void levelStep();
    void onLoad(GameManage& gm);
    /// False when the audio check still runs.
    bool audioStep();
    void trackHurt();
    void goHome();
    /// A try that ran out of time goes again through the pause page's Restart.
    void restart();
    /// Presses the button at `path` now and releases it next frame; false when it is not shown.
    bool click(const std::string& path);
    bool click(eng::GameObject* button);
    /// An interstitial on screen is closed by its close control.
    bool closeAd();
    void checkSwitch(bool effectsOn, int musicPlays);
    bool shown(const std::string& path) const;
    void stop(std::string why);

    Phase phase_ = Phase::Menu;
    eng::Ref<GameManage> gm_;
    float loadedAt_ = 0;
    int audioStage_ = 0;
    float audioWaitSince_ = -1;  // real seconds
    float clearedSeen_ = -1;
    int endFrames_ = 0;
    int knockedFrames_ = 0;
    int listenFrames_ = 0;
    int menuFrames_ = 0;
    int menuClicks_ = 0;
    int waitFrames_ = 0;
    // A finger of its own, so that a mouse in a window run does not take its presses.
    eng::CodeFinger finger_{97};
    std::vector<Snapshot> side_;
};

}  // namespace knockabout
