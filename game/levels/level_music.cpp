#include "game/levels/level_music.h"

#include "engine/audio/source.h"
#include "game/view/music.h"

namespace knockabout::levelMusic {

int lastSelectMusic() {
    return InGameSoundManag::instanceMusic ? InGameSoundManag::instanceMusic->lastSelectMusic : -1;
}

void switchTrack(eng::AudioSource* source, const eng::AudioClip& clip, const std::string& address, int index,
                 bool play) {
    if (source) {
        // The old clip must not be playing when it is let go.
        source->stop();
        source->loop = true;
        source->setClip(&clip, address);
        if (play) source->play();
    }
    if (InGameSoundManag::instanceMusic) InGameSoundManag::instanceMusic->lastSelectMusic = index;
}

}  // namespace knockabout::levelMusic
