/*
 * Drives the mixer through voice ids while keeping its own record of what plays. play() stores the
 * main voice's id and start time, playOneShot() appends a voice with its scale and end time, and
 * stop() clears both. The device is fetched anew for each call and may be null, so isPlaying()
 * answers from the clip's length and the clock alone.
 */
#include "engine/audio/source.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .field("priority", &AudioSource::priority)
        .property("mute", &AudioSource::mute, &AudioSource::setMute)
        .field("loop", &AudioSource::loop)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop);
}

AudioSource::~AudioSource() {
    // A world torn down runs no callbacks; its sounds must not play on without it.
    if (AudioDevice* dev = audio::device()) {
        if (main_) dev->stop(main_);
        for (auto& v : oneShots_) dev->stop(v.id);
    }
}

float AudioSource::now() const { return world().time.unscaledTime; }

void AudioSource::setVolume(float v) {
    volume_ = clamp01(v);
    if (AudioDevice* dev = audio::device()) {
        if (main_) dev->setVolume(main_, level(1));
        for (auto& s : oneShots_) dev->setVolume(s.id, level(s.scale));
    }
}

void AudioSource::setMute(bool m) {
    mute_ = m;
    // Pushes the new level to voices already playing. level() gives 0 while muted and volume_
    // stays as it was, so unmuting brings the old loudness back.
    setVolume(volume_);
}

void AudioSource::setClip(const AudioClip* c, std::string address) {
    // A real change of clip silences the one-shots too; setting the same clip again lets
    // everything play on.
    if (c != clip.ptr) stop();
    clip.ptr = c;
    clip.address = std::move(address);
}

void AudioSource::play() {
    AudioDevice* dev = audio::device();
    if (dev && main_) dev->stop(main_);
    main_ = 0;
    // Set even without a device, so that isPlaying() still runs its course.
    playing_ = clip.ptr != nullptr;
    startedAt_ = now();
    if (dev && clip.ptr) main_ = dev->play(*clip.ptr, level(1), loop);
}

void AudioSource::stop() {
    if (AudioDevice* dev = audio::device()) {
        if (main_) dev->stop(main_);
        for (auto& v : oneShots_) dev->stop(v.id);
    }
    main_ = 0;
    oneShots_.clear();
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip.ptr) return false;
    return loop || now() - startedAt_ < clip.ptr->length();
}

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
    float t = now();
    // Ended one-shots stay listed until the next one-shot or stop(); dropping them here keeps the
    // list from growing.
    std::erase_if(oneShots_, [&](const Voice& v) { return v.endsAt <= t; });
    AudioDevice* dev = audio::device();
    if (!dev || c.samples().empty()) return;
    // Id 0 stands for no voice, so nothing is recorded for it.
    if (VoiceId id = dev->play(c, level(volumeScale), false))
        oneShots_.push_back({id, volumeScale, t + c.length()});
}

void AudioSource::playOneShot(std::string_view address, float volumeScale) {
    try {
        playOneShot(*world().assets().load<AudioClip>(std::string(address)), volumeScale);
    } catch (const LoadError& e) {
        world().assets().noteFailure(e.what());  // once, however often the sound is asked for
    }
}

}  // namespace eng
