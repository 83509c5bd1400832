#pragma once
// The end of the game and the small scripts a level may carry: the closing light, the upgrade walls,
// the tutorial trigger, the save-folder lister, the older persistent manager and the empty markers.
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/clip.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {
class AudioSource;
class BoxCollider2D;
class ParticleSystem;
}  // namespace eng

namespace knockabout {

class Cam;
class GameInstance;
class UnitLife;
class combatControl;
class PlayerDirection;

/// The light at the end of the game. The player's arrival (a trigger contact on layer 9) holds the
/// camera on it, then, by calls by name: `raysActive` after 2 s, `explActive` after 7 s and `endgame`
/// (the end buttons) after 14 s; `stopMusic` runs 0.3 s after the light is created. Off until
/// `raysActive`: the per-step work (fading ray sounds, the camera hold) runs while it is on.
class Enlight : public eng::Component {
public:
    static void describe(eng::Describe<Enlight>& d);

    eng::Ref<eng::GameObject> field;
    eng::Ref<eng::GameObject> Rays;
    eng::Ref<eng::GameObject> expl;
    eng::Ref<eng::BoxCollider2D> bc;
    eng::Asset<eng::AudioClip> orb;
    eng::Asset<eng::AudioClip> LightRay;
    eng::Ref<eng::AudioSource> source;
    eng::Ref<Cam> camData;
    eng::Ref<eng::ParticleSystem> ps;
    int numParticle = 0;
    float volumeRay = 0.8f;
    eng::Ref<GameInstance> GI;
    bool stopGame = false;

    /// Each ray sound is this much quieter than the last; none below minRayVolume.
    void report(eng::Json& out) const override { out["Enlight"] = {{"reached", stopGame}}; }

    static constexpr float rayFade = 0.07f;
    static constexpr float minRayVolume = 0.01f;

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;

    void stopMusic();
    void raysActive();
    void explActive();
    void endgame();
};

/// Raises the first wall whose level threshold the best level reached is still below.
class UpgradeSystem : public eng::Component {
public:
    static void describe(eng::Describe<UpgradeSystem>& d);
    std::vector<int> levelUpgrade;
    std::vector<eng::Ref<eng::GameObject>> UpgradeWall;
    void start() override;
};

/// The tutorial trigger: a player-side fighter touching it has life 25 and stamina 0.6.
class SetStatTuto : public eng::Component {
public:
    static void describe(eng::Describe<SetStatTuto>& d);
    eng::Ref<UnitLife> ul;
    eng::Ref<combatControl> cc;
    static constexpr float life = 25;
    static constexpr float stamina = 0.6f;
    void onTriggerEnter(eng::Collider2D& other) override;
};

/// Lists the save folder (created when missing). Nothing in the game writes or reads these files.
class PlayerSaveManag : public eng::Component {
public:
    static void describe(eng::Describe<PlayerSaveManag>& d);
    std::vector<std::string> saveFiles;
    static constexpr const char* folderName = "saves";
    void onEnable() override;
    void GetLoadFiles();
};

/// An older persistent manager kept for the scenes that carry it: the first survives scene loads. Not
/// `GameManage` (fighters/game_manage.h), the per-level manager, one letter longer.
class GameManag : public eng::Component {
public:
    static void describe(eng::Describe<GameManag>& d);
    /// The world's one surviving manager of this kind (null before the first is made).
    static GameManag* instance(const eng::World& w) { return w.service<GameManag>(); }
    int level = 0;
    int LevelMax = 1;
    int difficultyLevel = 0;
    bool MusicSound = false;
    static constexpr const char* levelMaxKey = "level_max";
    ~GameManag() override;
    void awake() override;
    void onEnable() override;
    void ReverseSound() { MusicSound = !MusicSound; }

private:
    bool enabledOnce_ = false;
};

/// Markers with no behaviour of their own.
class Main : public eng::Component {
public:
    static void describe(eng::Describe<Main>& d);
    eng::Ref<PlayerDirection> DirPLayer;
    int text = 0;
};
class cinematicScript : public eng::Component {
public:
    static void describe(eng::Describe<cinematicScript>&) {}
};
class InstanteTheOne : public eng::Component {
public:
    static void describe(eng::Describe<InstanteTheOne>&) {}
};
class EndTheOne : public eng::Component {
public:
    static void describe(eng::Describe<EndTheOne>&) {}
};

}  // namespace knockabout
