#pragma once
// The life of one fighter: damage and healing, the flash, stuns with growing resistance, the side it
// fights on (physics layer 9 or 10) and the death sequence. It keeps the level manager's ally and
// enemy registries up to date.
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "game/fighters/behaviour_ref.h"

namespace eng {
class ShapeRenderer;
}

namespace knockabout {

class PlayerDirection;
class ActiveDeath;
class GameManage;

class UnitLife : public eng::Component {
public:
    static void describe(eng::Describe<UnitLife>& d);

    bool IninityHP = false;
    eng::Ref<PlayerDirection> playDir;
    float MaxHp = 100;
    float MAXHPt = 0;
    float DamageRes = 1;
    float stunRes = 1;
    float stunResDef = 1;
    float stunDuration = 0;
    bool entier = true;
    bool InstantDeath = false;
    eng::Ref<ActiveDeath> deathScript;
    std::vector<BehaviourRef> scriptRemove;
    bool Joueur = false;
    bool Ally = false;
    bool bigTransfor = false;
    bool stun = false;
    bool toxic = false;
    bool ANTI_Stun = false;
    eng::Ref<eng::Rigidbody2D> centre;
    eng::Color col;
    bool boss = false;
    eng::Ref<eng::GameObject> selfDam;
    eng::Ref<GameManage> gm;
    std::vector<eng::Ref<eng::ShapeRenderer>> mask;
    std::vector<eng::Ref<eng::ShapeRenderer>> sp;
    std::vector<eng::Ref<eng::HingeJoint2D>> hjs;

    void awake() override;
    void start() override;

    /// Damage when positive, healing when negative (divided by DamageRes).
    void ApplyDamage(float d);
    /// Stuns for amount / 1.7 seconds, divided by the resistance.
    void StunActivate(float a);
    /// Moves the living fighter to the player's side (9) or the enemy side (10).
    void changeFaction(int n);
    void changeFactionDelay() { changeFaction(10); }
    void RemoveStun();
    void ActiveSelfDam();
    void BiggerReverseTimer();
    void BiggerReverse();
    void bigTrans() { bigTransfor = false; }
    void DesRigid();
    void deflash();
    void init();
    void ParalyseReverseTimer();
    void ParalyseReverse();
    void ToxicState();
    void removeMask();
    void soundDeath();
    void damEvent();
    void infinityHp() {}
    void CombAct() {}

private:
    void flash(float d);
    void setSpriteColors(eng::Color c);
    std::vector<eng::Rigidbody2D*> allBodies() const;
    void playerDeath();
};

}  // namespace knockabout
