/*
 * Swaps the clip on a source the caller supplies and keeps the matching index on the music object,
 * where the reader picks it up.
 */
#include "game/levels/level_music.h"

#include "engine/audio/source.h"
#include "game/view/music.h"

namespace knockabout::levelMusic {

int lastSelectMusic(const eng::World& world) {
    const InGameSoundManag* music = InGameSoundManag::instanceMusic(world);
    return music ? music->lastSelectMusic : -1;
}

void switchTrack(const eng::World& world, eng::AudioSource* source, const eng::AudioClip& clip,
                 const std::string& address, int index, bool play) {
    if (source) {
        // The old clip must not be playing when it is let go.
        source->stop();
        source->loop = true;
        source->setClip(&clip, address);
        if (play) source->play();
    }
    // Recorded even when source is null or play is false.
    if (InGameSoundManag* music = InGameSoundManag::instanceMusic(world)) music->lastSelectMusic = index;
}

}  // namespace knockabout::levelMusic
