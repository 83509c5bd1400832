#pragma once
// The dash (`dashPlayer`): the head is launched along the stick and the limp body follows it, laid
// along the dash; then the body is given back, or stays limp as a ragdoll for as long as the button
// is held. It does no damage of its own: its hit box objects are on during the dash and whatever
// relays they carry do the hitting. The scene starts it from a button of its own (onPress/onRelease).
#include <vector>

#include "game/combat/attack_class.h"
#include "game/combat/combat_control.h"

namespace knockabout {

/// The limp dash shared by the dash and the kick boots.
namespace limp_dash {
/// Unsigned angle in degrees between the torso's run and the aim (0 when either is zero).
float runUpAngle(const PlayerDirection& pm);
/// Balance and feet off (the body goes limp); a crouching body stands up first.
void goLimp(PlayerDirection& pm);
/// The feet brought together before the dash: along the run the rear foot joins the other,
/// otherwise the right one does; the moved foot takes the other's rotation.
void feetTogether(PlayerDirection& pm, float angle);
/// Balance, legs and feet on again (the body stands by itself).
void standUp(PlayerDirection& pm);
/// Both feet scripts on or off.
void setFeet(PlayerDirection& pm, bool on);
}  // namespace limp_dash

class dashPlayer : public StepAttack {
public:
    static void describe(eng::Describe<dashPlayer>& d);
    dashPlayer();

    eng::Ref<combatControl> combatcont;
    float angle = 0;
    float dashPowerAdd = 0;
    float test1 = 1;
    std::vector<eng::Ref<eng::GameObject>> Hitbox;
    bool ragdoll = false;
    bool end = false;

    /// The dash button: with the aim held and the body free, starts the dash; held, it keeps the
    /// body limp after the dash.
    void onPress();
    void onRelease();

protected:
    void begin() override;
    void hitboxOn() override { setHitboxes(true); }
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void strikeEnd() override;
    void recovering() override;
    bool holds() const override { return ragdoll; }
    void giveBack(bool byStun) override;

private:
    void setHitboxes(bool on);
};

}  // namespace knockabout
