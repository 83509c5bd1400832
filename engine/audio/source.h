#pragma once
// A sound source on an object: one main clip (play, stop, loop: music) and any number of one-shots
// (effects) laid over it. Its playing state is its own, counted in unscaled time, so it reads the
// same with the mixer, the null device or no device at all.
//
// The effects switch: the game keeps priority 128 on its shared source while sound effects are on
// and 127 while they are off; playEffect() plays only at 128. Music (play) and the few sounds that
// ignore the switch (playOneShot) play at any priority.
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/clip.h"
#include "engine/audio/device.h"
#include "engine/core/object.h"

namespace eng {

class AudioSource : public Component {
public:
    static constexpr int kEffectsOn = 128;
    static constexpr int kEffectsOff = 127;
    static void describe(Describe<AudioSource>& d);

    Asset<AudioClip> clip;  ///< the main clip
    int priority = kEffectsOn;
    bool loop = false;

    ~AudioSource() override;

    float volume() const { return volume_; }
    /// 0 to 1; applies to what is playing too.
    void setVolume(float v);
    bool mute() const { return mute_; }
    void setMute(bool m);
    void setClip(const AudioClip* c, std::string address = "");

    /// Plays the main clip from its start (again, when it plays already).
    void play();
    /// Stops the main clip and every one-shot.
    void stop();
    /// The main clip plays: looping, or less than its length since play().
    bool isPlaying() const;
    /// Plays a clip once over whatever plays, at volume × volumeScale.
    void playOneShot(const AudioClip& c, float volumeScale = 1);
    /// The same by address (such as "sound/hit1"); an unknown or bad address is logged and skipped.
    void playOneShot(std::string_view address, float volumeScale = 1);
    bool effectsOn() const { return priority == kEffectsOn; }
    /// A one-shot that sounds only while the effects switch is on.
    void playEffect(const AudioClip& c, float volumeScale = 1) {
        if (effectsOn()) playOneShot(c, volumeScale);
    }
    /// Its object's position.
    Vec2 position() const { return transform().position(); }

    void onDisable() override { stop(); }

private:
    struct Voice {
        VoiceId id;
        float scale;
        float endsAt;  // unscaled time
    };
    float now() const;
    float level(float scale) const { return mute_ ? 0.0f : clamp01(volume_ * scale); }
    float volume_ = 1;
    bool mute_ = false;
    bool playing_ = false;
    float startedAt_ = 0;
    VoiceId main_ = 0;
    std::vector<Voice> oneShots_;
};

}  // namespace eng
