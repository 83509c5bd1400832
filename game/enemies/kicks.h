#pragma once
// The enemies' kicks: `Hit_one`, a two-footed flying kick whose feet strike on the attack layer and
// whose first contact with a fighter ends the flight at once (the kicker bounces off its victim).
#include <vector>

#include "engine/core/object.h"
#include "engine/render/particles.h"
#include "game/enemies/enemy_attack.h"

namespace knockabout {

class Hit_one : public EnemyMove {
public:
    static void describe(eng::Describe<Hit_one>& d);
    Hit_one();

    int realTime = 0;
    float angle = 0;  ///< between the run-up and the aim at the start, degrees
    eng::Ref<eng::Rigidbody2D> body, body2;  ///< the kicking feet
    float dashPowerAdd = 0;
    std::vector<eng::Asset<SoundClip>> punch;  ///< hit sounds
    std::vector<eng::Ref<eng::ParticleSystem>> partTrail;
    /// Relays pinned to the feet; they strike while the feet do.
    std::vector<eng::Ref<eng::GameObject>> hitbox;
    float autoKnockback = 10;
    float ration = 1;
    float test1 = 1, test2 = 1, test3 = 1, test4 = 1;

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void contactObject(eng::Rigidbody2D&) override {}
    /// Plays one hit clip at full volume, whatever the sound switch says.
    void PunchSound();
    /// The feet go back to the body, red: reached by name after each kick.
    void stop();
    void coupEnnemy();

protected:
    void init() override;
    void begin() override;
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void strikeEnd() override;
    int endStep() const override;
    void giveBack(bool byStun) override;

private:
    void feetOnLayer(bool attacking);
    void tintFeet(eng::Color c);
};

}  // namespace knockabout
