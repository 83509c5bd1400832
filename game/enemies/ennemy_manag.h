#pragma once
// The brain of every computer-driven fighter, enemy or converted ally. A few times a second
// (`Analyse`, a repeating call by name) it picks the nearest fighter of the other side, moves between
// idle, engaged and searching, writes the fighter's `direction` and, when engaged, starts at most one
// behaviour of its `abilities` list by enabling it. The side is read from its own UnitLife.Ally on
// every tick, so a fighter converted to faction 9 turns on its former side with the same brain.
//
// Far idle fighters sleep: the brain deactivates its own object (the fighter's root) while its target
// is at a squared distance of 4000 or more; the repeating call goes on and wakes it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/fighters/behaviour_ref.h"

namespace knockabout {

class PlayerDirection;
class GameManage;
class ennemyManag;

/// One of the brain's parallel ability arrays. Loading any of them checks, once the whole template
/// (and any "set" over it) is built, that they all agree; the error names the file, object and field.
template <class T>
struct AbilityArray : std::vector<T> {
    using std::vector<T>::vector;
    /// Set by the brain that holds the array.
    const ennemyManag* owner = nullptr;
    /// Where the array was last loaded from (file and object), for the error.
    std::string file, objectPath;
};

class ennemyManag : public eng::Component {
public:
    static void describe(eng::Describe<ennemyManag>& d);
    ennemyManag();

    enum State { Idle = 0, Engaged = 1, Searching = 2 };

    int priority = 0;
    int index = 0;
    eng::Ref<eng::GameObject> player;
    eng::Ref<PlayerDirection> joueurDir;
    eng::Ref<eng::GameObject> ennemy;
    eng::Ref<PlayerDirection> playDir;
    AbilityArray<BehaviourRef> abilities;
    AbilityArray<int> rangeAbilities;
    AbilityArray<int> chanceAbilities;
    AbilityArray<int> TimerAb;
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
    void findManager();
    void joinManager();
    void leaveManager();
    /// Step 1 of a tick: the nearest foe, or what stands in when there is none.
    void chooseTarget();
    void updateState();
    void engagedAction();
    void chooseAbility();
    eng::Vec2 ownPos() const;
    eng::Vec2 targetPos() const;
    int difficulty() const;
    eng::Component* ability(int i) const;

    float interval_ = 0;
    uint32_t groundMask_ = 0;
};

}  // namespace knockabout

template <class T>
struct eng::FieldIO<knockabout::AbilityArray<T>> {
    static void load(knockabout::AbilityArray<T>& v, const Json& j, LoadContext& c) {
        FieldIO<std::vector<T>>::load(v, j, c);
        v.file = c.file;
        v.objectPath = c.objectPath;
        c.defer(nullptr, [&v, copy = c] {
            if (v.owner) v.owner->checkAbilityArrays(copy);
        });
    }
    static Json save(const knockabout::AbilityArray<T>& v, SaveContext& c) {
        return FieldIO<std::vector<T>>::save(v, c);
    }
};
