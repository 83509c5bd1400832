#pragma once
// Simple particles: a burst at the first step after enabling (and at each cycle while looping), an optional steady rate,
// straight flight with gravity and a constant added velocity, colour over lifetime. Simulated in
// physics steps with a generator seeded from world.random, so runs repeat exactly. A system that
// doesn't loop switches its own object off once its duration is over and its last particle has died
// (pooled effects are reused by activating them again, which restarts them).
#include <vector>

#include "engine/core/curves.h"
#include "engine/core/random.h"
#include "engine/render/drawable.h"

namespace eng {

class ParticleSystem : public Drawable {
public:
    static void describe(Describe<ParticleSystem>& d);

    float duration = 1;  ///< seconds of emission (one cycle while looping)
    bool looping = false;
    float startLifetime = 1;
    float startSpeed = 5;  ///< in a random direction
    float startSize = 0.2f;  ///< side of the square particle, world units
    Color startColor;
    float gravityModifier = 0;  ///< times the physics gravity
    Vec2 velocityOverLifetime;  ///< added to every particle's own velocity
    float rateOverTime = 0;     ///< particles per second while emitting
    int burstCount = 10;        ///< emitted at the start of each cycle
    int maxParticles = 200;
    Gradient colorOverLifetime;  ///< over each particle's normalised age; no keys = white

    /// Starts emitting unless already playing.
    void play();
    /// Clears the particles and starts again.
    void restart();
    /// Stops emitting; the system ends once its particles have died.
    void stop();
    void clear() { particles_.clear(); }
    /// Emits n particles now (within maxParticles).
    void emit(int n);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return int(particles_.size()); }

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
    void draw(DrawContext& ctx) override;

private:
    struct Particle {
        Vec2 pos, vel;
        float age, life, size;
        Color color;
    };
    std::vector<Particle> particles_;
    Random rng_;
    float elapsed_ = 0;
    float toEmit_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
};

}  // namespace eng
