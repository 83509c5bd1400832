/*
 * Loads the `now` clips during awake() itself, then hands each `later` recipe with its file to the
 * synth prefetch; a LoadError is noted and costs only its own address, so the loops go on.
 */
#include "engine/audio/preload.h"

#include "engine/assets/assets.h"
#include "engine/audio/clip.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

void AudioPreload::awake() {
    Assets& a = world().assets();
    for (const std::string& address : now) {
        try {
            a.load<AudioClip>(address);
        } catch (const LoadError& e) {
            a.noteFailure(e.what());
        }
    }
    for (const std::string& address : later) {
        try {
            synth::prefetchMusic(a.json(address), a.fileOf(address));
        } catch (const LoadError& e) {
            a.noteFailure(e.what());
        }
    }
}

}  // namespace eng
