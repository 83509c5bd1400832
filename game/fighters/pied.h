#pragma once
// One foot: ground contact and slope measurement, and the lift that keeps the body up while a foot
// stands.
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/source.h"
#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "engine/render/particles.h"

namespace knockabout {

class PlayerDirection;

class Pied : public eng::Component {
public:
    static void describe(eng::Describe<Pied>& d);

    /// The body lifted while the foot stands.
    eng::Ref<eng::Rigidbody2D> rg;
    eng::Ref<eng::Rigidbody2D> rgPied;
    eng::Vec2 jump;  ///< lift velocity: x from data, y from the slope
    bool haut = false;
    float puissanceJump = 0;
    float BaseJump = 5;
    int TimeControll = 0;
    eng::Ref<PlayerDirection> DirPLayer;
    int count = 0;
    eng::Ref<eng::GameObject> ParticlePoussiere;
    eng::Ref<Pied> autrepied;
    bool piedNum = false;
    bool Joueur = false;
    eng::Ref<eng::ParticleSystem> poussierJoueur;
    eng::Ref<eng::AudioSource> source;
    std::vector<eng::Asset<eng::AudioClip>> Pas;
    float floatyTime = 30;

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onCollisionExit(const eng::Collision& c) override;
    void SoundPas();

    /// The dust objects an enemy's feet look for in the scene, for foot 1 (piedNum false) and foot 2.
    static constexpr const char* dustName1 = "DustFoot1";
    static constexpr const char* dustName2 = "DustFoot2";

private:
    void raiseDust(eng::Vec2 at);
};

}  // namespace knockabout
