#pragma once
// The persistent game state: one object that outlives every scene and mirrors the stored settings.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace knockabout {

class GameInstance : public eng::Component {
public:
    static void describe(eng::Describe<GameInstance>& d);

    int difficultyLevel = 0;
    int Level = 0;
    int arme1 = 1;
    int arme2 = 5;
    float energy = 0;
    float vie = 50;
    int selectWeapon = 0;
    int SoundEffect = 1;
    int Music = 1;
    eng::Vec2 JoystickPos{348, -73};
    eng::Vec2 ButtonMain{-46.377f, 48.23f};
    eng::Vec2 Button1{-34.002f, 189};
    eng::Vec2 Button2{-188, 35.855f};

    static GameInstance* instance;
    static int levelData;
    static int bossModulo;
    /// Whether the first instance may switch the engine log off (the app clears it unless --verbose;
    /// tests leave it set so their logs stay on).
    static bool keepLog;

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
