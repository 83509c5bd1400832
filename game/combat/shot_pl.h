#pragma once
// The player's guns (powers 5, 6 and 7): one behaviour, three templates and three sets of data. A
// shot is an aimed wind-up with a growing camera shake, then on one step a volley of pooled bullets
// spread around the aim, a recoil of the whole body and a camera kick, then a short recovery. A gun
// whose data asks for it (knockbackTouch above 1) fires again at once while the button is held.
#include <vector>

#include "game/combat/attack_class.h"
#include "game/combat/launch_pool.h"

namespace knockabout {

class projectil;
class rageManag;

class ShotPl : public PlayerWeapon {
public:
    static void describe(eng::Describe<ShotPl>& d);
    ShotPl();

    float staminaCost = 0.05f;
    bool resetHit = false;
    int numBullet = 0;
    LaunchPool Projectile;
    std::vector<eng::Ref<projectil>> Proj;
    eng::Ref<eng::GameObject> PrepShot;
    eng::Ref<eng::GameObject> targetBase;
    eng::Ref<knockabout::rageManag> rage;

    static constexpr float ragePerHit = 0.4f;

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void contactObject(eng::Rigidbody2D& body) override;
    void weaponInit() override;
    void weaponRemove() override;
    /// A bullet of this gun struck a fighter.
    void bulletHit();
    void onDestroy() override;

protected:
    void init() override;
    void begin() override;
    void windUp() override;
    void strike() override;
    void strikeEnd() override;
    void giveBack(bool byStun) override;
    bool restarts() const override;
    bool mustAbort() const override;

private:
    void aim();
    void volley();
    void showAim(bool on);
};

}  // namespace knockabout
