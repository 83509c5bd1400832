#pragma once
// The two doors of every level. The entrance shows "section - level" and plays its opening sound;
// the exit shows the enemies left, turns its icons from red to white when the enemy registry empties,
// opens 1 s after that (never before `initDoor`, 2 s after it starts) and closes behind the player's
// body when it walks in. The level's end itself stays the level manager's.
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/clip.h"
#include "engine/core/object.h"

namespace eng {
class AudioSource;
class BoxCollider2D;
class ShapeRenderer;
class TextMesh;
class UIAnimator;
}  // namespace eng

namespace knockabout {

class Cam;
class GameInstance;
class GameManage;

class startDoor : public eng::Component {
public:
    static void describe(eng::Describe<startDoor>& d);

    eng::Ref<eng::TextMesh> NumNiveau;
    eng::Asset<eng::AudioClip> OpenDoor;
    eng::Ref<eng::AudioSource> source;
    eng::Ref<Cam> camData;

    static constexpr const char* separator = " - ";
    /// "section - level in the section" of a level index.
    static std::string label(int levelIndex, int perSection);

    void onEnable() override;
    void Init();

private:
    bool enabledOnce_ = false;
};

class NextLevelDoor : public eng::Component {
public:
    static void describe(eng::Describe<NextLevelDoor>& d);

    int level = 0;
    bool levelClear = false;
    eng::Ref<eng::UIAnimator> anim;
    bool open = false;
    bool init = false;
    std::vector<eng::Ref<eng::ShapeRenderer>> iconPorte;
    eng::Ref<eng::BoxCollider2D> bc;
    eng::Ref<eng::TextMesh> textEnemies;
    int numEnnemies = 0;
    eng::Ref<GameInstance> GI;
    eng::Ref<eng::GameObject> player;
    eng::Ref<GameManage> gm;
    eng::Asset<eng::AudioClip> CloseDoor;
    eng::Asset<eng::AudioClip> OpenDoor;
    eng::Ref<eng::AudioSource> source;
    eng::Ref<Cam> camData;

    static constexpr const char* openTrigger = "Open";
    static constexpr const char* closeTrigger = "Close";
    /// The player is in: the door has closed behind it.
    bool closed() const { return closed_; }

    void onEnable() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;

    void initDoor() { init = true; }
    void OpenDoorSound();
    /// Runs 1.2 s after the player walked in; the level manager ends the level.
    void DoorClosed();

private:
    bool enabledOnce_ = false;
    bool closed_ = false;
    std::string shown_;
};

}  // namespace knockabout
