#pragma once
// The seam between the level set-up and the level music object (InGameSoundManag, kept across scenes):
// the set-up reads and writes which track plays through these two calls only. Without a music object
// (a scene that has none) lastSelectMusic reads -1 and nothing is recorded.
#include <string>

namespace eng {
class World;
class AudioSource;
class AudioClip;
}  // namespace eng

namespace knockabout::levelMusic {

/// The music index that plays now, -1 for none (or no music object).
int lastSelectMusic(const eng::World& world);

/// Makes `clip` the source's music from now on, recorded as music `index`: the track playing is
/// stopped before its clip is replaced, and the new one starts when `play`. A null source only records.
void switchTrack(const eng::World& world, eng::AudioSource* source, const eng::AudioClip& clip,
                 const std::string& address, int index, bool play);

}  // namespace knockabout::levelMusic
