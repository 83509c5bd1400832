#pragma once
// The level music: one object kept across scene loads (the first one created survives, later copies
// destroy themselves) whose audio source plays the section's track and follows the camera. Its source
// is the scene's first, so it is also the shared source of the sound-effects switch.
//
// The level set-up changes the track through game/levels/level_music.h, which reads and writes
// lastSelectMusic: a level whose track is already the last loaded loads nothing, so the music plays on
// from one level to the next without restarting.
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {
class AudioSource;
class World;
}

namespace knockabout {

class InGameSoundManag : public eng::Component {
public:
    static void describe(eng::Describe<InGameSoundManag>& d);

    /// The world's one surviving music object (null before the first is made).
    static InGameSoundManag* instanceMusic(const eng::World& w) { return w.service<InGameSoundManag>(); }
    bool FollowCam = false;
    /// The track last loaded; -1 before the first.
    int lastSelectMusic = -1;
    eng::Ref<eng::GameObject> camera;

    ~InGameSoundManag() override;
    void awake() override;
    void fixedUpdate() override;

    void CamFollow() { FollowCam = true; }
    /// The music source on this object.
    eng::AudioSource* source() const;

    /// The shared source (music and the effects switch) to use in place of `current`: the surviving
    /// music object's when `current` is unset or sits on a later scene's copy, which destroys itself;
    /// `current` when it is some other source; the scene's first source when there is no music object.
    static eng::AudioSource* shared(eng::World& world, eng::AudioSource* current = nullptr);
};

}  // namespace knockabout
