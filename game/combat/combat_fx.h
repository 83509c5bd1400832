#pragma once
// Effects every attack shares: the sound rule, hit particles from the scene's pool, the camera shake
// and cutting off limbs.
#include <vector>

#include "engine/audio/source.h"
#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "engine/render/particles.h"
#include "game/combat/punch.h"

namespace knockabout {

class UnitLife;
struct ListSounds;

/// Sound effects are on exactly when the shared source's priority is 128 (127 is off).
bool soundEffectsOn(const eng::AudioSource* source);
/// The scene's first audio source.
eng::AudioSource* sharedAudioSource(eng::World& world);
/// Plays `clip` once at clamp(1 - |p - camera|² / range, min, max); the caller applies the switch.
void playDistanceSound(eng::World& world, eng::AudioSource* source, const SoundClip& clip, eng::Vec2 p,
                       float min, float max, float range);

/// The volume of a thrown object's sound at `p`: v = 1 - |p - camera|² / range, `cap` when above it;
/// negative (play nothing) when v < 0 or v <= 0.01.
float cappedVolume(eng::World& world, eng::Vec2 p, float range, float cap);
/// One clip of the bag at `volume` when sound effects are on; nothing at a volume of 0 or less.
void playBag(eng::World& world, eng::AudioSource* source, const eng::Asset<ListSounds>& bag, float volume);

/// Plays `clip` once at `volume` on the shared source.
void playClip(eng::World& world, eng::AudioSource* source, const SoundClip& clip, float volume);

/// The particleEffect pool of the scene's weaponList (empty without one).
std::vector<eng::Ref<eng::ParticleSystem>> hitParticlePool(eng::World& world);
/// The first inactive particle of the pool takes the colour, moves to `at` and starts; with every
/// one active nothing is shown. Returns the particle used, or null.
eng::ParticleSystem* showHitParticle(const std::vector<eng::Ref<eng::ParticleSystem>>& pool, eng::Color c,
                                     eng::Vec2 at);

/// Writes the camera's shake request (Cam.checkTime steps of Cam.powerCheck strength).
void shakeCamera(eng::World& world, float checkTime, float powerCheck);

/// The colour of a struck fighter's hit particles for the player's weapons: entry 1 of its colour
/// list, or its body colour when it has none.
eng::Color victimColor(const UnitLife& victim);

/// The joint cut when a blow lands on the body whose own joint is entry i of the fighter's joints:
/// a lower limb segment is cut at the joint above it (elbows 3, 4 at the shoulders 1, 2; knees 6, 8
/// at the hips 5, 7).
int cutJointFor(int i);

/// Which joint a killing blow cuts.
enum class Cut {
    AboveLimb,   ///< the struck limb's joint, a lower segment at the joint above it (claws)
    OwnJoint,    ///< the struck body's own joint when it is one of the fighter's (the sword family)
    OwnOnly,     ///< as OwnJoint, but a body without a joint loses nothing (the katana's plain slash)
    FirstJoint,  ///< joint 0 whatever was struck (the katana's charged strike)
};
/// Cuts off the struck limb of a fighter killed by a player's weapon, then marks it no longer whole
/// when `broken`. With AboveLimb and OwnJoint, a struck body with no joint cuts joint 0 and, one time
/// in five, one more drawn from all of them; a joint that is not one of the fighter's cuts nothing.
void dismember(UnitLife& victim, eng::Rigidbody2D& struck, eng::Random& random, Cut rule = Cut::AboveLimb,
               bool broken = true);

}  // namespace knockabout
