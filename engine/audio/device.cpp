/*
 * Implements the silent device, which records requests instead of playing them, and holds the
 * process's one device in a function-local static. Voice ids count up from 1; each start volume is
 * stored for setVolume to update and volumeOf to read.
 */
#include "engine/audio/device.h"

#include <algorithm>

#include "engine/audio/clip.h"

namespace eng {

VoiceId NullAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
    VoiceId v = next_++;
    plays.push_back({v, clip.id(), volume, loop});
    volumes_.emplace_back(v, volume);
    return v;
}

// Leaves volumes_ alone, so volumeOf still answers for a stopped voice.
void NullAudioDevice::stop(VoiceId v) { stops.push_back(v); }

void NullAudioDevice::setVolume(VoiceId v, float volume) {
    for (auto& [id, vol] : volumes_)
        if (id == v) vol = volume;
}

float NullAudioDevice::volumeOf(VoiceId v) const {
    for (auto& [id, vol] : volumes_)
        if (id == v) return vol;
    return -1;
}

namespace audio {
namespace {
std::unique_ptr<AudioDevice>& slot() {
    static std::unique_ptr<AudioDevice> d;
    return d;
}
}  // namespace

AudioDevice* device() { return slot().get(); }
void setDevice(std::unique_ptr<AudioDevice> d) {
    slot().reset();  // the old one closes before the new one opens the hardware
    slot() = std::move(d);
}

}  // namespace audio
}  // namespace eng
