#pragma once
// The brain of every computer-driven fighter, enemy or converted ally. A few times a second
// (`Analyse`, a repeating call by name) it picks the nearest fighter of the other side, moves between
// idle, engaged and searching, writes the fighter's `direction` and, when engaged, starts at most one
// behaviour of its `abilities` list by enabling it. The side is read from its own UnitLife.Ally on
// every tick, so a fighter converted to faction 9 turns on its former side with the same brain.
//
// Far idle fighters sleep: the brain deactivates its own object (the fighter's root) while its target
// is at a squared distance of 4000 or more; the repeating call goes on and wakes it.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/fighters/behaviour_ref.h"

namespace knockabout {

class PlayerDirection;
class GameManage;
class ennemyManag;

/// A list field that checks, once its template is built, that the brain's parallel ability arrays
/// agree; the error names the file, the object and the field.
template <class T>
struct AbilityArray {
    std::vector<T> items;
    std::shared_ptr<ennemyManag*> owner;
};

class ennemyManag : public eng::Component {
public:
    static void describe(eng::Describe<ennemyManag>& d);

    enum State { Idle = 0, Engaged = 1, Searching = 2 };

    int priority = 0;
    int index = 0;
    eng::Ref<eng::GameObject> player;
    eng::Ref<PlayerDirection> joueurDir;
    eng::Ref<eng::GameObject> ennemy;
    eng::Ref<PlayerDirection> playDir;
    std::vector<BehaviourRef> abilities;
    std::vector<int> rangeAbilities;
    std::vector<int> chanceAbilities;
    std::vector<int> TimerAb;
    int AI_STATE = Idle;
    eng::Vec2 posEnnemy;
    eng::Vec2 posJoueurOld;
    int numCantSee = 0;
    int AbilityJump = -1;
    int groundedAbility = -1;
    bool seen = false;
    eng::Ref<GameManage> gm;
    float distOtherC = 0;
    int nearSameC = -1;
    float saftyDist = 200;

    /// Squared distances of the rules (squared world units).
    static constexpr float sightRange = 3000;
    static constexpr float sleepRange = 4000;
    static constexpr float crowdFrom = 200;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    /// One tick; only ever run by the repeating call by name.
    void Analyse();
    /// Line of sight against the ground layer: true when the way is clear.
    bool traceRay(const eng::GameObject& from, const eng::GameObject& to);
    void actionState();
    int otherAllyInCombat() const;

    /// The thinking interval drawn for this brain (seconds); 0 before it starts.
    float thinkInterval() const { return interval_; }
    /// Whether the brain still thinks (it stops for good at its fighter's death or with no foe left).
    bool thinking() const { return isInvoking("Analyse"); }

    /// Rejects parallel ability arrays of unequal length and ability indexes out of range.
    void checkAbilityArrays(const eng::LoadContext& c) const;

private:
    template <class T>
    AbilityArray<T> getArray(const std::vector<T>& v) const {
        return {v, nullptr};
    }
    void setAbilities(AbilityArray<BehaviourRef> a) { adopt(abilities, std::move(a)); }
    AbilityArray<BehaviourRef> getAbilities() const { return getArray(abilities); }
    void setRange(AbilityArray<int> a) { adopt(rangeAbilities, std::move(a)); }
    AbilityArray<int> getRange() const { return getArray(rangeAbilities); }
    void setChance(AbilityArray<int> a) { adopt(chanceAbilities, std::move(a)); }
    AbilityArray<int> getChance() const { return getArray(chanceAbilities); }
    void setTimer(AbilityArray<int> a) { adopt(TimerAb, std::move(a)); }
    AbilityArray<int> getTimer() const { return getArray(TimerAb); }
    template <class T>
    void adopt(std::vector<T>& into, AbilityArray<T> a) {
        into = std::move(a.items);
        if (a.owner) *a.owner = this;
    }

    void findManager();
    void joinManager();
    void leaveManager();
    /// Step 1 of a tick; false when the tick must end here.
    bool chooseTarget();
    void updateState();
    void engagedAction();
    void chooseAbility();
    eng::Vec2 ownPos() const;
    eng::Vec2 targetPos() const;
    int difficulty() const;
    eng::Component* ability(int i) const;

    float interval_ = 0;
    int groundMask_ = 0;
};

}  // namespace knockabout

template <class T>
struct eng::FieldIO<knockabout::AbilityArray<T>> {
    static void load(knockabout::AbilityArray<T>& v, const Json& j, LoadContext& c) {
        FieldIO<std::vector<T>>::load(v.items, j, c);
        v.owner = std::make_shared<knockabout::ennemyManag*>(nullptr);
        // Runs once the whole tree (and any "set" over it) is loaded, when every array is known.
        c.fixups->push_back([owner = v.owner, copy = c] {
            if (*owner) (*owner)->checkAbilityArrays(copy);
        });
    }
    static Json save(const knockabout::AbilityArray<T>& v, SaveContext& c) { return FieldIO<std::vector<T>>::save(v.items, c); }
};
