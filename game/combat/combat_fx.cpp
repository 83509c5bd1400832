/*
 * Shared effects for attacks: one group picks hit particles, shakes the camera and cuts limbs, the
 * other decides whether and how loudly a sound plays. An attack fetches the particle pool once and
 * passes it back in for each hit, so the pool's active flags are the only record of which
 * particles are in use. Distances are squared and never rooted, so a sound's range is a squared
 * distance too. playDistanceSound and playClip do not look at the sound switch, whereas playBag
 * does.
 */
#include "game/combat/combat_fx.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "game/core/list_sounds.h"
#include "game/fighters/unit_life.h"
#include "game/fighters/weapon_list.h"
#include "game/view/cam.h"
#include "game/view/color_schemes.h"
#include "game/view/music.h"

namespace knockabout {

std::vector<eng::Ref<eng::ParticleSystem>> hitParticlePool(eng::World& world) {
    if (weaponList* wl = world.findObjectOfType<weaponList>(true)) return wl->particleEffect;
    return {};
}

eng::ParticleSystem* showHitParticle(const std::vector<eng::Ref<eng::ParticleSystem>>& pool, eng::Color c,
                                     eng::Vec2 at) {
    // An entry counts as free while its object is inactive, so particles must be deactivated when
    // they finish or the pool runs dry. Colour and position are set before activation so that the
    // burst starts with both in place.
    for (const auto& r : pool) {
        eng::ParticleSystem* p = r.get();
        if (!p || p->gameObject().activeSelf()) continue;
        p->startColor = c;
        p->gameObject().transform.setPosition(at);
        p->gameObject().setActive(true);
        return p;
    }
    return nullptr;
}

void shakeCamera(eng::World& world, float checkTime, float powerCheck) {
    if (Cam* cam = world.findObjectOfType<Cam>()) {
        cam->checkTime = checkTime;
        cam->powerCheck = powerCheck;
    }
}

eng::Color victimColor(const UnitLife& victim) {
    if (victim.colE && victim.colE->col.size() > 1) return victim.colE->col[1];
    return victim.col;
}

int cutJointFor(int i) {
    switch (i) {
        case 3:
            return 1;
        case 4:
            return 2;
        case 6:
            return 5;
        case 8:
            return 7;
        default:
            return i;
    }
}

namespace {
// Accepts null, because a fighter's joint list can hold empty references.
void cut(eng::HingeJoint2D* j) {
    if (!j) return;
    j->setUseLimits(false);
    j->setEnabled(false);
}
}  // namespace

void dismember(UnitLife& victim, eng::Rigidbody2D& struck, eng::Random& random, Cut rule, bool broken) {
    const auto& hjs = victim.hjs;
    // A fighter without joints has nothing to lose, but it is still no longer whole.
    if (!hjs.empty()) {
        auto* own = struck.gameObject().getComponent<eng::HingeJoint2D>();
        if (rule == Cut::FirstJoint) {
            cut(hjs[0].get());
        } else if (own) {
            // Example: a blow on the body that owns joint 4 cuts joint 2 with AboveLimb, taking
            // the whole limb, but joint 4 itself with OwnJoint or OwnOnly.
            auto it = std::find_if(hjs.begin(), hjs.end(),
                                   [own](const eng::Ref<eng::HingeJoint2D>& r) { return r.get() == own; });
            if (it != hjs.end()) {
                const int i = int(it - hjs.begin());
                const size_t j = size_t(rule == Cut::AboveLimb ? cutJointFor(i) : i);
                cut(j < hjs.size() ? hjs[j].get() : own);
            }
        } else if (rule != Cut::OwnOnly) {
            cut(hjs[0].get());
            // The extra draw covers the whole list, so it may pick joint 0 again and then nothing
            // more comes off.
            if (random.range(0, 5) == 0) cut(hjs[size_t(random.range(0, int(hjs.size())))].get());
        }
    }
    if (broken) victim.entier = false;
}

}  // namespace knockabout

namespace knockabout {

bool soundEffectsOn(const eng::AudioSource* source) {
    return source && source->priority == eng::AudioSource::kEffectsOn;
}

eng::AudioSource* sharedAudioSource(eng::World& world) { return InGameSoundManag::shared(world); }

void playDistanceSound(eng::World& world, eng::AudioSource* source, const SoundClip& clip, eng::Vec2 p,
                       float min, float max, float range) {
    if (!source) return;
    const eng::Camera* cam = eng::Camera::main(world);
    const float d2 = cam ? (p - cam->transform().position()).sqrMagnitude() : 0;
    // With a range of 400, a sound 10 units away gets 1 - 100 / 400 = 0.75, and at 20 units it is
    // down to min. Without a main camera the distance counts as 0.
    const float v = range > 0 ? 1 - d2 / range : 1;
    playClip(world, source, clip, std::min(std::max(v, min), max));
}

float cappedVolume(eng::World& world, eng::Vec2 p, float range, float cap) {
    const eng::Camera* cam = eng::Camera::main(world);
    const float d2 = cam ? (p - cam->transform().position()).sqrMagnitude() : 0;
    const float v = 1 - d2 / range;
    // With range 100 and cap 0.5, a squared distance of 25 gives 0.75 and returns 0.5, while 80
    // returns 0.2. The -1 can go straight into playBag, which drops it.
    if (v < 0) return -1;
    if (v > cap) return cap;
    return v <= 0.01f ? -1 : v;
}

void playBag(eng::World& world, eng::AudioSource* source, const eng::Asset<ListSounds>& bag, float volume) {
    if (volume <= 0 || !bag || !soundEffectsOn(source)) return;
    if (const eng::AudioClip* c = bag->pick(world.random)) playClip(world, source, *c, volume);
}

void playClip(eng::World&, eng::AudioSource* source, const SoundClip& clip, float volume) {
    if (source) source->playOneShot(clip, volume);
}

}  // namespace knockabout
