#pragma once
// The level set-up of the game scene: fixes which level is played (GameInstance::levelData), loads the
// environment templates and, shortly after, the section's music.
//
// Start order: GenLevel writes levelData in its start, and MapGenerator reads it in its own start, so
// the scene lists the GenLevel object before the MapGenerator object (starts run in creation order).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/object.h"

namespace eng {
struct LoadHandle;
class AudioSource;
}  // namespace eng

namespace knockabout {

class GameInstance;
class GenLevel;

/// The completion of one music load: the owner and the music index it asked for.
struct MusicLoadClosure {
    eng::Ref<GenLevel> owner;
    int index = 0;
    void operator()(eng::LoadHandle& h) const;
};

class GenLevel : public eng::Component {
public:
    static void describe(eng::Describe<GenLevel>& d);

    /// Environment templates: 0 for every level, 1 in addition at level index 80.
    std::vector<eng::TemplateRef> levels;
    std::vector<eng::Ref<eng::GameObject>> LabEnv;
    int choiceLevel = 0;
    int section = 0;
    bool InstantLevel = true;
    eng::Ref<GameInstance> GI;
    /// The first audio source of the scene (the music object's, which outlives the scene).
    eng::Ref<eng::AudioSource> source;
    /// Music clip addresses by music index (entry 0 unused by the section table).
    std::vector<std::string> music;

    /// The level index to play instead of the stored one (the app's --level, LaunchOptions::level);
    /// -1 for none. When unset, the environment variable KNOCKABOUT_LEVEL is read instead. Either is
    /// used once (and cleared), becoming GameInstance::Level, so that the next level follows on from it.
    static int& levelOverride(eng::World& w);
    /// Level indexes run 0 .. levelCount - 1.
    static constexpr int levelCount = 90;
    /// Level index / bossModulo + 1: 1 to 9.
    int sectionOf(int levelIndex) const;
    /// The music index of a section (1, 2, 3, 1, 2, 3, 3, 3, 2); 0 outside sections 1 to 9.
    static int musicIndexOf(int section);

    void start() override;

    void CreateLevelType(int environment);
    void OnEnvironmentLoaded(eng::LoadHandle& h);
    void LoadMusic(int index);
    void OnMusicLoaded(eng::LoadHandle& h, int index);
    /// True while a loaded track is still being synthesised off the frame.
    bool musicPending() const { return musicPending_ > 0; }
    void init();

    /// Music loads started by this set-up (a level of the section that already plays starts none).
    int musicLoadsStarted() const { return musicLoads_; }

private:
    void SwitchMusic(const std::string& address, int index);
    int musicLoads_ = 0;
    int musicPending_ = 0;
};

}  // namespace knockabout
