/*
 * Lets the music object follow the camera when told to, and finds the audio source that callers
 * should use: shared() prefers the kept instance's source to that of a duplicate.
 */
#include "game/view/music.h"

#include "engine/audio/source.h"
#include "engine/core/world.h"
#include "game/core/single_instance.h"

namespace knockabout {

void InGameSoundManag::describe(eng::Describe<InGameSoundManag>& d) {
    d.field("FollowCam", &InGameSoundManag::FollowCam)
        .field("lastSelectMusic", &InGameSoundManag::lastSelectMusic)
        .field("camera", &InGameSoundManag::camera)
        .method("CamFollow", &InGameSoundManag::CamFollow);
}

// Takes this object out of the world's services, so that a lookup cannot return it once it is
// destroyed.
InGameSoundManag::~InGameSoundManag() { world().clearService(this); }

void InGameSoundManag::awake() { claimFirstInstance(*this); }

void InGameSoundManag::fixedUpdate() {
    if (FollowCam && camera) transform().setPosition(camera->transform.position());
}

eng::AudioSource* InGameSoundManag::source() const { return getComponent<eng::AudioSource>(); }

eng::AudioSource* InGameSoundManag::shared(eng::World& world, eng::AudioSource* current) {
    InGameSoundManag* kept = instanceMusic(world);
    if (current) {
        const InGameSoundManag* owner = current->getComponent<InGameSoundManag>();
        // A source that is not on a music object stays as the caller gave it; only one on a
        // duplicate, while another instance is kept, is replaced.
        if (!owner || owner == kept || !kept) return current;
    }
    if (kept)
        if (eng::AudioSource* s = kept->source()) return s;
    return current ? current : world.findObjectOfType<eng::AudioSource>();
}

}  // namespace knockabout
