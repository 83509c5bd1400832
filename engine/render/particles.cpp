/*
 * Emits, moves and draws square particles. Enabling clears old particles and raises flags;
 * fixedUpdate then does the burst, the steady emission, the movement and removal, and the
 * shutdown, in that order. playing_ lasts until the last particle has gone, while emitting_ can
 * end earlier, through the duration or stop.
 */
#include "engine/render/particles.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace eng {
namespace {
// Sums of float steps fall a hair short of round durations; the world's step clock allows as much.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

void ParticleSystem::describe(Describe<ParticleSystem>& d) {
    describeDrawable(d);
    d.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("velocityOverLifetime", &ParticleSystem::velocityOverLifetime)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .method("Play", &ParticleSystem::play)
        .method("Stop", &ParticleSystem::stop);
}

void ParticleSystem::awake() {
    // An own generator, seeded once, so the number of particles never shifts the game's draws.
    uint64_t seed = world().random.next();
    rng_.reseed(seed << 32 | world().random.next());
    colorOverLifetime.sort();
}

void ParticleSystem::onEnable() { restart(); }

void ParticleSystem::play() {
    if (playing_) return;
    elapsed_ = 0;
    toEmit_ = 0;
    playing_ = emitting_ = burstDue_ = true;
}

void ParticleSystem::restart() {
    particles_.clear();
    // play returns early while playing_ is set, so it is cleared first.
    playing_ = false;
    play();
}

// playing_ stays set, so fixedUpdate can let live particles finish and then switch the object off,
// even for a looping system.
void ParticleSystem::stop() { emitting_ = burstDue_ = false; }

void ParticleSystem::emit(int n) {
    // Room is negative if maxParticles was lowered below the live count, which the n <= 0 test
    // catches. With a limit of 200 and 195 alive, a request for 10 adds 5.
    int room = std::max(maxParticles, 0) - int(particles_.size());
    n = std::min(n, room);
    if (n <= 0) return;
    Vec2 at = transform().position();
    for (int i = 0; i < n; ++i) {
        float a = rng_.range(0.0f, 360.0f) * kDeg2Rad;
        Vec2 dir{std::cos(a), std::sin(a)};
        // The lifetime floor keeps draw from dividing age by zero.
        particles_.push_back({at, dir * startSpeed, 0, std::max(startLifetime, 1e-3f), startSize, startColor});
    }
}

void ParticleSystem::fixedUpdate() {
    float dt = world().time.deltaTime;
    // The burst waits for the step, so that a pooled effect placed just after activating it bursts
    // at its new place.
    if (burstDue_) {
        burstDue_ = false;
        emit(burstCount);
    }
    if (playing_ && emitting_) {
        elapsed_ += dt;
        if (rateOverTime > 0) {
            toEmit_ += rateOverTime * dt;
            // Only whole particles are emitted and the fraction carries over: at rate 30 and dt
            // 0.02, toEmit_ reaches 0.6, then 1.2, which emits 1 and keeps 0.2.
            int n = int(toEmit_);
            toEmit_ -= float(n);
            emit(n);
        }
        if (elapsed_ >= duration - kTimeSlack) {
            // A looping system with a duration of 0 takes the else branch, so fmod never gets a
            // zero divisor and emission ends.
            if (looping && duration > 0) {
                elapsed_ = std::fmod(elapsed_, duration);
                emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    Vec2 g = world().physics().gravity() * gravityModifier * dt;
    std::erase_if(particles_, [&](Particle& p) {
        p.age += dt;
        if (p.age >= p.life - kTimeSlack) return true;
        // Gravity changes the velocity before the move uses it. velocityOverLifetime enters only
        // the position, so it doesn't build up in vel.
        p.vel += g;
        p.pos += (p.vel + velocityOverLifetime) * dt;
        return false;
    });
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
        gameObject().setActive(false);
    }
}

void ParticleSystem::draw(DrawContext& ctx) {
    for (const Particle& p : particles_) {
        Color c = tint(tint(p.color, colorOverLifetime.evaluate(p.age / p.life)), color);
        if (c.a <= 0) continue;
        float h = p.size * 0.5f;
        // Corners run a, b, d, e around the square; the two triangles share the diagonal from a to
        // d.
        Vec2 a = p.pos + Vec2{-h, -h}, b = p.pos + Vec2{h, -h}, d = p.pos + Vec2{h, h}, e = p.pos + Vec2{-h, h};
        ctx.vertex(a, c);
        ctx.vertex(b, c);
        ctx.vertex(d, c);
        ctx.vertex(a, c);
        ctx.vertex(d, c);
        ctx.vertex(e, c);
    }
}

}  // namespace eng
