#pragma once
// Level objects that bring enemies and new pieces of level into play: a trigger placing the next
// zone, a spawner feeding enemies one by one while the camera is near, a trigger waking a waiting
// group, the boss room picking the boss of the section, and three empty holders.
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/object.h"
#include "game/abilities/power_up.h"
#include "game/levels/level_structure.h"

namespace eng {
class BoxCollider2D;
}

namespace knockabout {

class GameManage;
class ennemyManag;

/// Places one random `NewZone` template at `pointNewZone` in its first frame, and one more on each
/// player-side contact while its collider is still on (the first placement switches `bx` off).
class TriggerNewZone : public eng::Component {
public:
    static void describe(eng::Describe<TriggerNewZone>& d);
    std::vector<eng::TemplateRef> NewZone;
    bool Production = false;
    eng::Ref<eng::GameObject> pointNewZone;
    eng::Ref<eng::BoxCollider2D> bx;

    void onEnable() override;
    void update() override;
    void onTriggerEnter(eng::Collider2D& other) override;

private:
    bool enabledOnce_ = false;
};

/// A spawner: its tilt in whole degrees is the number of enemies it makes. Every 3 s (`Inst`), while
/// the camera is within sqrt(3000) of it, it counts one down and copies the roster entry of a random
/// brain found at 0.5 s (`init`); it destroys itself when the count is spent.
class enemyGenerator : public eng::Component {
public:
    static void describe(eng::Describe<enemyGenerator>& d);
    eng::Ref<GameManage> gm;
    int numInstance = 0;
    /// The brains present at `init`. Only their roster indexes are kept (`enemyIndexes`): a brain that
    /// dies afterwards is never read again.
    std::vector<eng::Ref<ennemyManag>> enemy;
    std::vector<int> enemyIndexes;
    std::vector<eng::TemplateRef> enemies;

    static constexpr float nearSquared = 3000;
    static constexpr float period = 3;
    int spawned() const { return spawned_; }

    void onEnable() override;
    void init();
    void Inst();

private:
    bool enabledOnce_ = false;
    int spawned_ = 0;
};

/// Switches its waiting enemies on when a player-side body enters, then destroys itself.
class randomRenemyGen : public eng::Component {
public:
    static void describe(eng::Describe<randomRenemyGen>& d);
    std::vector<eng::Ref<eng::GameObject>> Ennemy;
    bool Production = false;

    void update() override;
    void onTriggerEnter(eng::Collider2D& other) override;
};

/// Picks the boss of the section: tier (level index + 1) / bossModulo; tiers 0 and 1 take list 1,
/// 2 list 2, 3 list 3, and from tier 4 on there is none. The boss stands at `posSpawn`.
class BossRoom : public eng::Component {
public:
    static void describe(eng::Describe<BossRoom>& d);
    eng::Asset<poweUpCont> BossList1, BossList2, BossList3;
    Vec3 posSpawn;

    static int tier(int levelIndex, int modulo);
    /// The list of a tier (null from tier 4 on).
    const poweUpCont* listFor(int tier) const;
    eng::Ref<eng::GameObject> boss() const { return boss_; }

    void onEnable() override;

private:
    bool enabledOnce_ = false;
    eng::Ref<eng::GameObject> boss_;
};

/// Holds the objects a zone made.
class ZoneCont : public eng::Component {
public:
    static void describe(eng::Describe<ZoneCont>& d) { d.field("ZoneCreated", &ZoneCont::ZoneCreated); }
    std::vector<eng::Ref<eng::GameObject>> ZoneCreated;
};

/// Holds a group of enemies.
class EnemyCont : public eng::Component {
public:
    static void describe(eng::Describe<EnemyCont>& d) { d.field("time", &EnemyCont::time); }
    int time = 0;
};

/// Marks a place a zone's enemies hold.
class DefensePos : public eng::Component {
public:
    static void describe(eng::Describe<DefensePos>&) {}
};

}  // namespace knockabout
