#pragma once
// The blinker's escapes, `TeleportationOrb` and `blink`: the fighter draws back, leaves a puff of
// smoke, vanishes from view and flies off (along its aim, or now and then in a random direction), and
// shows again when the move ends. They deal no damage; a fighter touched ends the move early.
#include "engine/core/object.h"
#include "game/enemies/enemy_attack.h"

namespace knockabout {

class VanishMove : public EnemyMove {
public:
    static void describe(eng::Describe<VanishMove>& d);
    VanishMove();

    /// The object that carries the fighter's drawing; depth -15 puts it behind the camera.
    eng::Ref<eng::GameObject> charact;
    /// Smoke left where the move vanished.
    eng::Ref<eng::GameObject> fumer;

    void contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) override;
    void contactObject(eng::Rigidbody2D&) override {}

protected:
    /// The flight follows the aim when a draw in [0, draws()) is at least 2.
    virtual int draws() const = 0;
    void init() override;
    bool canStart() const override;
    bool mustAbort() const override { return false; }
    void begin() override;
    void windUp() override;
    /// The vanish, at HitboxTime.
    void afterMotion() override;
    void giveBack(bool byStun) override;
};

class TeleportationOrb : public VanishMove {
public:
    static void describe(eng::Describe<TeleportationOrb>& d) { d.base<VanishMove>(); }

protected:
    int draws() const override { return 5; }
};

class blink : public VanishMove {
public:
    static void describe(eng::Describe<blink>& d) { d.base<VanishMove>(); }

protected:
    int draws() const override { return 6; }
};

}  // namespace knockabout
