#pragma once
// The persistent game state: one object that outlives every scene and mirrors the stored settings.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/settings_keys.h"

namespace knockabout {

class GameInstance : public eng::Component {
public:
    static void describe(eng::Describe<GameInstance>& d);

    int difficultyLevel = defaults::difficulty;
    int Level = defaults::level;
    int arme1 = defaults::slot1;
    int arme2 = defaults::slot2;
    float energy = defaults::energy;
    float vie = defaults::life;
    int selectWeapon = defaults::selectedSlot;
    int SoundEffect = defaults::soundEffects;
    int Music = defaults::music;
    eng::Vec2 JoystickPos = defaults::joystick;
    eng::Vec2 ButtonMain = defaults::buttonMain;
    eng::Vec2 Button1 = defaults::button1;
    eng::Vec2 Button2 = defaults::button2;

    /// The world's one surviving instance (null before the first is made).
    static GameInstance* instance(const eng::World& w) { return w.service<GameInstance>(); }
    /// The index of the level being built and played now, and the levels per section: per world,
    /// kept across its scenes.
    struct Shared {
        int levelData = 0;
        int bossModulo = 10;
    };
    static int& levelData(eng::World& w) { return w.state<Shared>().levelData; }
    static int& bossModulo(eng::World& w) { return w.state<Shared>().bossModulo; }

    ~GameInstance() override;
    void awake() override;
    void onDestroy() override;
    void report(eng::Json& out) const override;

    void initJeux();
    void saveJeux();
    void GetControl();
    void SaveControl();
    void DefaultControl();
};

}  // namespace knockabout
