#pragma once
// The tentacle boss: up to four tentacles that grow out of its limbs as it loses life. The whirl
// (`tentaculSlashBoss`) spins them like the spokes of a wheel, their tips lashing the ground; the
// spikes (`tentaculSpykeBoss`) point them along the aim and shoot them out. Each tentacle is a
// `tentacleControl` chain drawn from a limb; its tip body follows the chain's fourth point.
#include <array>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "engine/render/shapes.h"
#include "game/combat/rope.h"
#include "game/enemies/enemy_attack.h"

namespace knockabout {

/// A chain trailing behind its root along the root's up axis, eased every frame.
class tentacleControl : public jiggletesst {
public:
    static void describe(eng::Describe<tentacleControl>& d);
    /// The chain starts gathered on its root.
    void onEnable() override;
    void fixedUpdate() override {}
    void update() override;
    /// The point a tip follows: the fourth, or the last of a shorter chain.
    eng::Vec2 tipPoint() const;
};

/// How many tentacles a boss at `life` of `full` fights with: one above 95 %, two down to 63.3 %,
/// three down to 47.5 %, four below (and four for a life at or under 0, which has no ratio).
int tentacleCount(float full, float life);

/// What the whirl and the spikes share: the tentacles, their tips and hit boxes, the set-up, the
/// finish and the contact rules.
class TentacleAttack : public EnemyMove {
public:
    static void describe(eng::Describe<TentacleAttack>& d);
    TentacleAttack();

    static constexpr float kRestDist = -2.19f;
    static constexpr int kMax = 4;

    eng::Color TrailColor{1, 1, 1, 1};
    std::vector<eng::Ref<eng::Collider2D>> hitBoxes;  ///< the tips' hit boxes
    std::vector<eng::Ref<eng::LineRenderer>> whip;
    std::vector<eng::Ref<eng::Rigidbody2D>> arme;  ///< the tip bodies
    std::vector<eng::Ref<eng::ShapeRenderer>> spriteArme;
    std::vector<eng::Vec2> pos;
    int numT = 1;
    eng::Ref<UnitLife> unitLife;
    std::vector<eng::Ref<tentacleControl>> tentacle;

    /// The tip a ground contact came from, told by its body's linear drag; -1 for none.
    static int tipByDrag(float drag);
    void contactSol(eng::Vec2 point, eng::Rigidbody2D* body) override;
    void SliceBody() { SliceBodyv = true; }
    void PunchSound() {}

protected:
    bool canStart() const override;
    void begin() override;
    void hitboxOn() override;
    void afterMotion() override;
    void strikeEnd() override;
    void giveBack(bool byStun) override;
    void setHitbox(bool on) override;
    void resolveContact() override;
    void resolveObject() override;
    void resolveAborted(const Pending& p) override;

    /// The limbs in tentacle order: main_1, bras_1, main_2, bras_2.
    std::array<eng::Rigidbody2D*, kMax> limbs() const;
    int count() const;  ///< numT within the arrays' bounds
    void setDist(float d, int upTo);
    virtual float restDist(int i) const { (void)i; return kRestDist; }
    virtual void groundLash() {}
    virtual void hitSound(bool afterBlow) = 0;
    virtual bool logsCount() const { return false; }
};

class tentaculSlashBoss : public TentacleAttack {
public:
    static void describe(eng::Describe<tentaculSlashBoss>& d);

protected:
    void afterMotion() override;
    float restDist(int i) const override { return kRestDist - 0.5f * float(i); }
    void groundLash() override;
    void hitSound(bool afterBlow) override;
};

class tentaculSpykeBoss : public TentacleAttack {
public:
    static void describe(eng::Describe<tentaculSpykeBoss>& d);

protected:
    void hitboxOn() override;
    void windUp() override;
    void strike() override;
    void afterMotion() override;
    void hitSound(bool afterBlow) override;
    bool logsCount() const override { return true; }

private:
    void pose(bool thrust);
};

}  // namespace knockabout
