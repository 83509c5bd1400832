#pragma once
// Where sound goes. One device for the process: null (silent) until the windowed app opens the
// mixer, and in every headless run. Sources keep their own playing state, so the game behaves the
// same with or without a device; the device only makes it heard.
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class AudioClip;

using VoiceId = uint64_t;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts the clip; 0 when it cannot (every channel busy): the sound is then skipped.
    virtual VoiceId play(const AudioClip& clip, float volume, bool loop) = 0;
    /// Stops a voice; a voice that already ended is ignored.
    virtual void stop(VoiceId v) = 0;
    /// Volume 0 to 1 of a playing voice.
    virtual void setVolume(VoiceId v, float volume) = 0;
};

/// Plays nothing and remembers what it was asked (tests count plays with it).
class NullAudioDevice : public AudioDevice {
public:
    struct Play {
        VoiceId voice;
        uint64_t clip;  ///< AudioClip::id()
        float volume;
        bool loop;
    };
    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void stop(VoiceId v) override;
    void setVolume(VoiceId v, float volume) override;

    std::vector<Play> plays;
    std::vector<VoiceId> stops;
    /// The volume last set for a voice (its start volume when never changed); -1 for an unknown voice.
    float volumeOf(VoiceId v) const;

private:
    std::vector<std::pair<VoiceId, float>> volumes_;
    VoiceId next_ = 1;
};

namespace audio {
/// The process's device; null means silent.
AudioDevice* device();
/// Replaces (and closes) the device; null makes the game silent.
void setDevice(std::unique_ptr<AudioDevice> d);
/// SDL_mixer at 44100 Hz; null (after a log line) when no audio device can be opened, as on a
/// machine without a sound card. Honours SDL_AUDIODRIVER (e.g. "dummy").
std::unique_ptr<AudioDevice> openMixerDevice();
}  // namespace audio

}  // namespace eng
