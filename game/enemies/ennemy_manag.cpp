/*
 * Drives a fighter through one repeating tick: Analyse picks a target, updates the state, acts on
 * it, then checks for death and sleep. Each stage reads what the one before it left in player,
 * joueurDir and AI_STATE, so their order matters. Decisions leave as playDir's direction and as an
 * ability component being enabled. Brains know of one another through the manager's eneManag list,
 * which they join and leave with their lifecycle. start prepares the interval, timers and ground
 * mask that the ticks rely on.
 */
#include "game/enemies/ennemy_manag.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/core/game_instance.h"
#include "game/core/play_state.h"
#include "game/fighters/game_manage.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {

// Trunk bodies whose rotation quaternion z reaches this (about 35 degrees) keep the brain from attacking.
constexpr float kUprightQuatZ = 0.3f;
// A lost target is given up on reaching the place it was last seen (squared distance).
constexpr float kReachedLastSeen = 10;
// Searching walks back to where the target was last seen from, beyond this squared distance.
constexpr float kBackToLookout = 30;
// Number of failed sight checks in a search before the brain stops heading for the last seen place
// and turns to its lookout.
constexpr int kBlindTicks = 7;

float sq2(eng::Vec2 a, eng::Vec2 b) { return (a - b).sqrMagnitude(); }

UnitLife* lifeOf(const PlayerDirection* pd) {
    if (!pd) return nullptr;
    return pd->Char ? pd->Char.get() : pd->getComponent<UnitLife>();
}

}  // namespace

void ennemyManag::describe(eng::Describe<ennemyManag>& d) {
    d.field("priority", &ennemyManag::priority)
        .field("index", &ennemyManag::index)
        .field("player", &ennemyManag::player)
        .field("joueurDir", &ennemyManag::joueurDir)
        .field("ennemy", &ennemyManag::ennemy)
        .field("playDir", &ennemyManag::playDir)
        .field("abilities", &ennemyManag::abilities)
        .field("rangeAbilities", &ennemyManag::rangeAbilities)
        .field("chanceAbilities", &ennemyManag::chanceAbilities)
        .field("TimerAb", &ennemyManag::TimerAb)
        .field("AI_STATE", &ennemyManag::AI_STATE)
        .field("posEnnemy", &ennemyManag::posEnnemy)
        .field("posJoueurOld", &ennemyManag::posJoueurOld)
        .field("numCantSee", &ennemyManag::numCantSee)
        .field("AbilityJump", &ennemyManag::AbilityJump)
        .field("groundedAbility", &ennemyManag::groundedAbility)
        .field("seen", &ennemyManag::seen)
        .field("gm", &ennemyManag::gm)
        .field("distOtherC", &ennemyManag::distOtherC)
        .field("nearSameC", &ennemyManag::nearSameC)
        .field("saftyDist", &ennemyManag::saftyDist)
        .method("Analyse", &ennemyManag::Analyse);
}

ennemyManag::ennemyManag() {
    // The deferred check that runs after an array is loaded reaches the brain through this
    // pointer; without it the lengths would go unchecked.
    abilities.owner = rangeAbilities.owner = chanceAbilities.owner = TimerAb.owner = this;
}

void ennemyManag::checkAbilityArrays(const eng::LoadContext& c) const {
    // The error names the file that wrote the offending array last (a "set" over a template).
    auto reject = [&c](const char* field, const std::string* file, const std::string* path,
                       const std::string& why) {
        eng::LoadContext at = c;
        if (file && !file->empty()) {
            at.file = *file;
            at.objectPath = *path;
        }
        at.field = std::string("ennemyManag.") + field;
        at.fail(why);
    };
    auto array = [&](const char* field, const auto& a) {
        reject(field, &a.file, &a.objectPath,
               eng::cat("has ", a.size(), " entries but abilities has ", abilities.size()));
    };
    // The length of abilities is the reference for the others. An empty TimerAb passes because
    // start fills it. The casts to int below matter: compared as unsigned, the permitted -1 would
    // look larger than any length.
    const size_t n = abilities.size();
    // The four arrays describe the same abilities entry by entry.
    if (rangeAbilities.size() != n) array("rangeAbilities", rangeAbilities);
    if (chanceAbilities.size() != n) array("chanceAbilities", chanceAbilities);
    if (!TimerAb.empty() && TimerAb.size() != n) array("TimerAb", TimerAb);
    if (AbilityJump < -1 || AbilityJump >= int(n))
        reject("AbilityJump", nullptr, nullptr,
               eng::cat("is ", AbilityJump, "; expected -1 or an index below ", n));
    if (groundedAbility < -1 || groundedAbility >= int(n))
        reject("groundedAbility", nullptr, nullptr,
               eng::cat("is ", groundedAbility, "; expected -1 or an index below ", n));
}

// ---- lifecycle ----

void ennemyManag::findManager() { gm = GameManage::instance(world()); }

void ennemyManag::joinManager() {
    if (!gm) return;
    auto& list = gm->eneManag;
    // Both onEnable and start join, so the search keeps a brain from being listed twice.
    if (std::none_of(list.begin(), list.end(),
                     [this](const eng::Ref<ennemyManag>& r) { return r.get() == this; }))
        list.push_back(this);
}

void ennemyManag::leaveManager() {
    if (!gm) return;
    std::erase_if(gm->eneManag, [this](const eng::Ref<ennemyManag>& r) { return !r || r.get() == this; });
}

int ennemyManag::difficulty() const {
    const GameInstance* gi = GameInstance::instance(world());
    return gi ? gi->difficultyLevel : defaults::difficulty;
}

void ennemyManag::start() {
    AI_STATE = Idle;
    findManager();
    joinManager();
    // At difficulties 0 and 1 the random draw makes brains tick at different rates; any other
    // level thinks every 0.5 s. The first tick comes after 0.5 s in every case.
    switch (difficulty()) {
        case 0:
            interval_ = world().random.range(0.5f, 1.0f);
            break;
        case 1:
            interval_ = world().random.range(0.25f, 0.5f);
            break;
        default:
            interval_ = 0.5f;
            break;
    }
    invokeRepeating("Analyse", 0.5f, interval_);
    // Any loaded timers are discarded, so each ability starts ready. The next line likewise
    // replaces a loaded saftyDist: 100 is a squared distance, so allies count as near within 10
    // units.
    TimerAb.assign(chanceAbilities.size(), 0);
    saftyDist = 100;
    const int layer = world().physics().layerByName(tags::GroundLayer);
    // layerByName may give a negative index, and shifting by one is undefined, so an unknown layer
    // becomes an empty mask.
    groundMask_ = layer >= 0 ? 1u << layer : 0u;
}

void ennemyManag::onEnable() {
    findManager();
    joinManager();
}

void ennemyManag::onDisable() { leaveManager(); }

void ennemyManag::onDestroy() { leaveManager(); }

// ---- helpers ----

eng::Vec2 ennemyManag::ownPos() const {
    return ennemy ? ennemy->transform.position() : transform().position();
}

eng::Vec2 ennemyManag::targetPos() const { return player ? player->transform.position() : ownPos(); }

eng::Component* ennemyManag::ability(int i) const {
    return i >= 0 && size_t(i) < abilities.size() ? abilities[size_t(i)].get() : nullptr;
}

// Besides answering, a clear line stores where both fighters stood. A blocked one leaves the old
// positions in place, and the search steers by exactly those.
bool ennemyManag::traceRay(const eng::GameObject& from, const eng::GameObject& to) {
    const eng::Vec2 a = from.transform.position(), b = to.transform.position();
    bool clear = true;
    // A target standing on the point itself (an ally aiming at itself) is in sight without a ray.
    if (sq2(a, b) > 1e-10f) clear = !world().physics().linecast(a, b, groundMask_);
    if (clear) {
        posJoueurOld = player ? player->transform.position() : b;
        posEnnemy = ennemy ? ennemy->transform.position() : a;
    }
    seen = clear;
    return clear;
}

// Returns the first match in list order, not the nearest, as an index into gm->eneManag. Joining
// and leaving shift that list, so use the index within the same tick.
int ennemyManag::otherAllyInCombat() const {
    if (!gm || !playDir || !playDir->rb) return -1;
    const eng::Vec2 me = playDir->rb->position();
    const auto& list = gm->eneManag;
    for (size_t i = 0; i < list.size(); ++i) {
        const ennemyManag* o = list[i].get();
        if (!o || o == this || !o->enabled()) continue;
        const PlayerDirection* other = o->playDir.get();
        if (other && other->rb && sq2(other->rb->position(), me) < saftyDist) return int(i);
    }
    return -1;
}

// ---- the tick ----

void ennemyManag::chooseTarget() {
    UnitLife* own = lifeOf(playDir.get());
    const bool ally = own && own->Ally;
    PlayerDirection* best = nullptr;
    if (gm && playDir && playDir->rb) {
        const eng::Vec2 me = playDir->rb->position();
        float bestD = INFINITY;
        // A converted ally hunts in the enemy list and everyone else in the ally list. On equal
        // distances the earlier entry wins, since only a strictly smaller one replaces it.
        for (const auto& r : ally ? gm->ennemy : gm->ally) {
            PlayerDirection* c = r.get();
            if (!c || !c->rb || c == playDir.get()) continue;
            const float d = sq2(c->rb->position(), me);
            if (d < bestD) {
                bestD = d;
                best = c;
            }
        }
    }
    if (best) {
        player = &best->rb->gameObject();
        joueurDir = best;
        return;
    }
    // An ally without foes targets itself and goes on thinking: its distance is 0, so it stays
    // awake and can pick up a foe that appears later.
    if (ally) {
        player = ennemy.get();
        joueurDir = playDir.get();
        return;
    }
    // No player-side fighter is left: this is the brain's last tick. It still runs through, so the
    // state, the death check and the sleep check see the last target one more time.
    joueurDir = playDir.get();
    // player is left untouched, so this last tick still measures distances to the old target,
    // while joueurDir already points at the fighter itself.
    cancelInvoke("Analyse");
    AI_STATE = Idle;
}

void ennemyManag::Analyse() {
    chooseTarget();
    if (!player) {
        joueurDir.reset();
        if (playDir) playDir->direction = {};
        eng::log::info(gameObject().path(), ": the brain's target is gone");
        return;
    }
    // The state is updated first so that a target sighted now is acted on in this same tick.
    updateState();
    actionState();

    UnitLife* own = lifeOf(playDir.get());
    // A life of exactly 0 is dead too (UnitLife dies at 0).
    if (own && own->MaxHp <= 0) {
        cancelInvoke("Analyse");
        AI_STATE = Idle;
        leaveManager();
    }

    // In plain units a fighter sleeps from about 63 away and sees up to about 55, so it wakes
    // before it could notice its target. One that has just died is Idle with its call cancelled,
    // so if it is put to sleep here this brain will not wake it again.
    if (sq2(ownPos(), targetPos()) < sleepRange) {
        if (!gameObject().activeSelf()) gameObject().setActive(true);
    } else if (AI_STATE == Idle && !world().state<PlayState>().editor && !(playDir && playDir->Combat)) {
        if (gameObject().activeSelf()) gameObject().setActive(false);
    }
}

void ennemyManag::updateState() {
    auto& rnd = world().random;
    switch (AI_STATE) {
        case Idle:
            distOtherC = sq2(ownPos(), targetPos());
            // The range test comes first, so distant fighters cost no ray cast.
            if (distOtherC < sightRange && ennemy && traceRay(*ennemy, *player)) AI_STATE = Engaged;
            break;
        case Engaged:
            // Sight is tested on roughly one engaged tick in ten, so the stored positions can be
            // several ticks old when a search begins.
            if (rnd.value() > 0.9f && ennemy && !traceRay(*ennemy, *player)) AI_STATE = Searching;
            break;
        case Searching:
            // The search ends by chance, about one tick in ten, or within about 3.2 units of the
            // last seen place. Both ways out of the search clear numCantSee, so the next one
            // starts with its full count.
            if (rnd.value() > 0.9f || sq2(ownPos(), posJoueurOld) < kReachedLastSeen) {
                AI_STATE = Idle;
                numCantSee = 0;
            } else if (ennemy && traceRay(*ennemy, *player)) {
                AI_STATE = Engaged;
                numCantSee = 0;
            } else {
                ++numCantSee;
            }
            break;
        default:
            break;
    }
}

void ennemyManag::actionState() {
    UnitLife* own = lifeOf(playDir.get());
    if (!playDir || !own || own->MaxHp <= 0) return;
    PlayerDirection& pd = *playDir;
    auto& rnd = world().random;
    switch (AI_STATE) {
        case Idle: {
            eng::Vec2 r;
            // Redrawing points outside the unit circle keeps every direction equally likely; the
            // corners of the square would otherwise favour diagonals. Dividing by 1.5 then limits
            // the length to about 0.67.
            do r = {rnd.range(-1.0f, 1.0f), rnd.range(-1.0f, 1.0f)};
            while (r.sqrMagnitude() > 1);
            pd.direction = r / 1.5f;
            break;
        }
        case Searching: {
            const eng::Vec2 me = ownPos();
            float threshold = 0.6f;
            // The search has three phases: go to the last seen place, return to the lookout, then
            // face from there towards where the target was. The return leaves the switch early and
            // never jumps. On a unit vector the jump threshold of 0.6 means steeper than about 37
            // degrees, and 0.3 about 17.
            if (numCantSee < kBlindTicks) {
                pd.direction = (posJoueurOld - me).normalized();
            } else if (sq2(me, posEnnemy) > kBackToLookout) {
                pd.direction = (posEnnemy - me).normalized();
                break;
            } else {
                pd.direction = (posJoueurOld - posEnnemy).normalized();
                threshold = 0.3f;
            }
            eng::Component* jump = ability(AbilityJump);
            if (!pd.Combat && jump && pd.direction.y > threshold) {
                const int draw = rnd.range(0, 101);
                // ability() has already proved the index valid for abilities, and the load check
                // makes chanceAbilities equally long. A draw equal to the chance succeeds.
                if (draw <= chanceAbilities[size_t(AbilityJump)] && !jump->enabled()) jump->setEnabled(true);
            }
            break;
        }
        case Engaged:
            engagedAction();
            break;
        default:
            break;
    }
}

void ennemyManag::engagedAction() {
    PlayerDirection& pd = *playDir;
    auto& rnd = world().random;
    eng::Vec2 aim = targetPos() - ownPos();
    // The scatter is in world units, so it matters most up close: 0.2 sideways turns the aim by
    // about 11 degrees at distance 1 but by about 0.6 at 20. The vertical range is centred on 0.1,
    // so aims lean slightly upward.
    aim.x += rnd.range(-0.2f, 0.2f);
    aim.y += rnd.range(-0.1f, 0.3f);
    pd.direction = aim.normalized();

    nearSameC = otherAllyInCombat();
    bool untouched = true;
    if (difficulty() == 0 && sq2(ownPos(), targetPos()) > crowdFrom && nearSameC != -1) {
        const ennemyManag* b = gm->eneManag[size_t(nearSameC)].get();
        const bool bAttacking = b->playDir && b->playDir->Combat;
        // With priority 2, this brain yields to a 3 at any time, to a 1 only while that one is in
        // combat, and to another 2 that is closer to its target. At equal priority and distance
        // neither yields. Yielding reverses the direction and skips the choice of an ability.
        const bool giveWay = b->priority > priority || (b->priority < priority && bAttacking) ||
                             (b->priority == priority && b->distOtherC < distOtherC);
        if (giveWay) {
            pd.direction = -pd.direction;
            untouched = false;
        }
    }
    if (untouched) {
        const UnitLife* target = lifeOf(joueurDir.get());
        if (target && target->stun) {
            // Facing a stunned target the fighter backs off at half strength and starts nothing.
            pd.direction = pd.direction * -0.5f;
            untouched = false;
        }
    }
    if (untouched) chooseAbility();

    // Runs after the choice, and a timer stands still while its ability is enabled. Once the
    // ability ends, the next two engaged ticks see 2 and 1, and the third sees 0 and may start it
    // again. Ticks in other states do not count down.
    for (size_t i = 0; i < TimerAb.size(); ++i) {
        eng::Component* a = ability(int(i));
        if (TimerAb[i] > 0 && !(a && a->enabled())) --TimerAb[i];
    }
}

void ennemyManag::chooseAbility() {
    PlayerDirection& pd = *playDir;
    const UnitLife* own = lifeOf(&pd);
    if (pd.Combat || (own && own->stun)) return;
    distOtherC = sq2(ownPos(), targetPos());
    // A missing body counts as not upright, so a fighter lacking either trunk body starts no
    // ability.
    auto upright = [](const eng::Ref<eng::Rigidbody2D>& b) {
        return b && std::abs(eng::quatZ(b->rotation())) < kUprightQuatZ;
    };
    const bool fullSpeed = world().time.timeScale > 0.99f;
    // List order is precedence, as the first entry to pass every test ends the loop. Ranges are
    // squared: 400 reaches 20 units. An entry that fails its draw or is still cooling down leaves
    // the turn to the next one.
    for (size_t i = 0; i < abilities.size() && i < rangeAbilities.size() && i < chanceAbilities.size(); ++i) {
        if (!(distOtherC <= float(rangeAbilities[i]))) continue;
        if (world().random.range(0, 101) > chanceAbilities[i]) continue;
        const int timer = i < TimerAb.size() ? TimerAb[i] : 0;
        if (!fullSpeed || timer > 0 || !upright(pd.rb) || !upright(pd.rb2)) continue;
        eng::Component* a = abilities[i].get();
        // An entry that got this far uses up the tick even if it cannot start, because it is
        // already enabled or is the grounded ability while the fighter lacks control.
        if (a && !a->enabled() && !(int(i) == groundedAbility && !pd.control)) {
            a->setEnabled(true);
            if (i < TimerAb.size()) TimerAb[i] = 2;
        }
        return;
    }
}

}  // namespace knockabout
