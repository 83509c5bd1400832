#pragma once
// The life of one fighter: damage and healing, the flash, stuns with growing resistance, the side it
// fights on (physics layer 9 or 10) and the death sequence. It keeps the level manager's ally and
// enemy registries up to date.
#include <utility>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/source.h"
#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "game/fighters/behaviour_ref.h"
#include "game/fighters/checked_fields.h"

namespace eng {
class ShapeRenderer;
}

namespace knockabout {

class PlayerDirection;
class ActiveDeath;
class GameManage;
struct ListSounds;
struct colorEnnemy;
class HealthBar;
class Cam;

class UnitLife : public eng::Component {
public:
    static void describe(eng::Describe<UnitLife>& d);

    bool IninityHP = false;
    eng::Ref<PlayerDirection> playDir;
    float MaxHp = 100;  ///< the life left now (the data calls it so; not the full life)
    float MAXHPt = 0;   ///< the full life, taken from MaxHp at start (0 until then)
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
    eng::Ref<eng::AudioSource> source;
    bool bigTransfor = false;
    bool stun = false;
    bool toxic = false;
    bool ANTI_Stun = false;
    eng::Ref<eng::Rigidbody2D> centre;
    eng::Color col;
    eng::Asset<colorEnnemy> colE;
    bool boss = false;
    eng::Ref<HealthBar> healthBar;
    eng::Ref<eng::GameObject> selfDam;
    eng::Ref<GameManage> gm;
    eng::Asset<ListSounds> deathSound;
    eng::Asset<ListSounds> hitSound;
    eng::Asset<ListSounds> collSound;
    eng::Ref<Cam> camData;
    std::vector<eng::Ref<eng::ShapeRenderer>> mask;
    std::vector<eng::Ref<eng::ShapeRenderer>> sp;
    std::vector<eng::Ref<eng::HingeJoint2D>> hjs;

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

    /// The corpse is drawn behind everything.
    void sendSpritesBehind();
    /// Plays one clip of a bag on the shared source, when effects are on and the volume is above 0.01.
    void playFrom(const eng::Asset<ListSounds>& bag, float volume);
    /// Squared distance from the body rb to the camera (0 without either).
    float cameraDistance2() const;
    /// Every rigid body below the fighter.
    std::vector<eng::Rigidbody2D*> allBodies() const;
    /// Out of the level's ally or enemy registry (the last enemy out ends the level).
    void leaveRegistries();
    /// Blows that took life from this fighter while it lived, dealt by `striker` (see blows.h).
    int blowsFrom(const eng::GameObject& striker) const;

private:
    // Loading goes through these so that a 0 in data is an error naming the field.
    // Before start the full life is not known yet (0); a copy takes it from MaxHp at its own start.
    NonZero getMAXHPt() const { return {MAXHPt == 0 ? 1 : MAXHPt}; }
    void setMAXHPt(NonZero v) { MAXHPt = v.value; }
    NonZero getDamageRes() const { return {DamageRes}; }
    void setDamageRes(NonZero v) { DamageRes = v.value; }
    NonZero getStunRes() const { return {stunRes}; }
    void setStunRes(NonZero v) { stunRes = v.value; }

    void flash(float d);
    void noteBlow();
    void setSpriteColors(eng::Color c);
    void setScriptsEnabled(bool on);
    void playerDeath();

    std::vector<std::pair<eng::Ref<eng::GameObject>, int>> blowsBy_;
};

}  // namespace knockabout
