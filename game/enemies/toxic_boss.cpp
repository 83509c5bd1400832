/*
 * Runs the toxic boss's face and its six attacks: three that send out projectiles or a helper, and
 * three leaps that strike with the body. Each attack starts in begin, moves in windUp and strike
 * or fires from afterMotion, and cleans up in giveBack. The shared contact code sets `time` to one
 * step before AttackTime, so a touch brings the next event forward; attacks that must act just
 * once therefore keep their own flag. The face supplies the life ratio that sizes a volley and
 * opens or shuts the mouth around some attacks.
 */
#include "game/enemies/toxic_boss.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/enemies/ennemy_manag.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/jambe.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {


/// The side's attack layer for launched objects: hand 1's layer + 2.
int launchLayer(const PlayerDirection& pm, int fallback) {
    return pm.main_1 ? pm.main_1->gameObject().layer() + 2 : fallback;
}

}  // namespace

// ---- ToxicBossManag ----

void ToxicBossManag::describe(eng::Describe<ToxicBossManag>& d) {
    d.field("cible", &ToxicBossManag::cible)
        .field("eye", &ToxicBossManag::eye)
        .field("unit", &ToxicBossManag::unit)
        .field("behavior", &ToxicBossManag::behavior)
        .field("init", &ToxicBossManag::init)
        .field("mouth", &ToxicBossManag::mouth)
        .field("pos", &ToxicBossManag::pos)
        .field("open", &ToxicBossManag::open)
        .field("closed", &ToxicBossManag::closed)
        .method("Init", &ToxicBossManag::Init)
        .method("openMouth", &ToxicBossManag::openMouth)
        .method("closeMouth", &ToxicBossManag::closeMouth);
}

void ToxicBossManag::onEnable() {
    // The face may be enabled many times, but Init is asked for just once.
    if (asked_) return;
    asked_ = true;
    // Init is called by its name one second later, so this string must match the name registered
    // in describe.
    invoke("Init", 1.0f);
}

void ToxicBossManag::Init() {
    init = true;
    // The brain finds its target on its first think; a face without a brain still follows the aim.
    if (behavior) cible = behavior->player;
}

// The mouth takes the list's point count, so that a list of another length cannot leave stale points.
void ToxicBossManag::openMouth() {
    if (mouth) mouth->setPositions(open);
}

void ToxicBossManag::closeMouth() {
    if (mouth) mouth->setPositions(closed);
}

float ToxicBossManag::lifeRatio() const {
    if (!unit || unit->MaxHp <= 0) return 0;
    // The ratio grows as the boss weakens, since MaxHp is the value that reaches 0 at death
    // (summon tests it so): MAXHPt 200 with MaxHp 100 gives 2. No unit, or no life left, gives 0.
    const float r = unit->MAXHPt / unit->MaxHp;
    return std::isfinite(r) ? r : 0;
}

void ToxicBossManag::fixedUpdate() {
    PlayerDirection* body = behavior ? behavior->playDir.get() : nullptr;
    if (init && body) {
        const eng::Vec2 d = body->direction;
        // Up is 0, right +90, left -90, down 180: the eye art is drawn for this turn.
        const float z = std::atan2(d.x, d.y) * eng::kRad2Deg;
        for (auto& e : eye)
            if (e) e->transform.setRotation(z);
    }
    // During an attack the mouth keeps the shape the attack gave it; the idle ripple below runs
    // only outside Combat, or when there is no body to ask.
    if (body && body->Combat) return;
    if (!mouth || mouth->positionCount() == 0) return;
    // The point count can change when the mouth takes another list, so the stored index is brought
    // back into range before use.
    pos = std::clamp(pos, 0, mouth->positionCount() - 1);
    const float r1 = world().random.range(-2.0f, -1.46f);
    const float r2 = world().random.range(-0.05f, 0.05f);
    // One point moves per step and keeps its x. The two random parts add up to a height between
    // -2.05 and -1.41, so the clamp matters only if their ranges are changed.
    mouth->setPosition(pos, {mouth->position(pos).x, std::clamp(r1 + r2, -3.0f, -1.4f)});
    pos = (pos + 1) % mouth->positionCount();
}

// ---- ToxicAttack ----

template <class T>
void ToxicAttack::describeToxic(eng::Describe<T>& d) {
    d.template base<EnemyMove>().field("managface", &ToxicAttack::managface);
}

void ToxicAttack::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    objectInfo = unit;
    knockBody = &body;
    fighterBody_ = &body;
    hitthings = true;
    time = data().AttackTime - 1;
}

void ToxicAttack::balanceToggle() {
    PlayerDirection& pm = *playMove;
    balance(pm, false);
    // `balance` has just switched this one off with the other; it must come second or the chest
    // would stay limp.
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
}

void ToxicAttack::mouth(bool open) {
    if (!managface) return;
    if (open)
        managface->openMouth();
    else
        managface->closeMouth();
}

void ToxicAttack::land(UnitLife& victim, eng::Vec2 centre, eng::Vec2 touch) {
    const Punch& p = data();
    victim.ApplyDamage(p.Damage);
    victim.StunActivate(p.StunTime);
    eng::Rigidbody2D* struck = fighterBody_.get();
    if (struck) hitParticle(victim.col, struck->position());
    // The struck body's velocity is set after the centre's, so if both are the same body, `touch`
    // is the one that stays.
    if (victim.entier && victim.centre) victim.centre->setVelocity(centre);
    if (struck) struck->setVelocity(touch);
}

void ToxicAttack::release(bool mouthToo) {
    PlayerDirection& pm = *playMove;
    if (mouthToo) mouth(false);
    pm.Combat = false;
    pm.controlBras = true;
    pm.controlBras2 = true;
    useLimits(pm.mainH_1.get(), true);
    balance(pm, true);
    // Cleared so that the next attack does not start with this one's contacts.
    hitthings = hittobj = hitArme = false;
    fighterBody_ = nullptr;
}

// ---- ToxicProjBoss ----

void ToxicProjBoss::describe(eng::Describe<ToxicProjBoss>& d) {
    describeToxic(d);
    d.field("Shots", &ToxicProjBoss::Shots)
        .field("numShot", &ToxicProjBoss::numShot)
        .field("Shot", &ToxicProjBoss::Shot)
        .field("eye", &ToxicProjBoss::eye);
}

ToxicProjBoss::ToxicProjBoss() {
    rules.ownHitbox = true;         // the projectiles strike, not the boss
    rules.recoverAfterMiss = true;  // the volley is always followed by its recovery
}

// Turns the life ratio into 1 to 4 shots: ratio 1 gives 2, 1.5 gives 3, 2 and above give 4. A
// ratio of 0.75 doubles to 1.5, is cut to 1 and fires one shot. The cap comes before the cast to
// int, so a huge ratio cannot overflow it.
int ToxicProjBoss::volleySize(float ratio) {
    if (!std::isfinite(ratio) || ratio <= 0) return 1;
    const float twice = std::min(ratio * 2, 4.0f);
    const int n = int(twice);
    return n < 2 ? 1 : n;
}

void ToxicProjBoss::init() { buildPool(world(), Shots); }

void ToxicProjBoss::onDestroy() { destroyPool(world(), Shots); }

void ToxicProjBoss::begin() {
    PlayerDirection& pm = *playMove;
    Shot = false;
    mouth(true);
    // Without a face the boss counts as unhurt, which gives two shots.
    const float ratio = managface ? managface->lifeRatio() : 1;
    numShot = volleySize(ratio);
    // An empty pool has nothing to fire: the volley is over at once.
    if (std::none_of(Shots.begin(), Shots.end(), [](const auto& s) { return bool(s); })) numShot = 0;
    eng::log::info(gameObject().path(), ": toxic volley of ", numShot, " (life ratio x2 ", ratio * 2, ")");
    if (pm.tete) pm.tete->addForce({0, 65}, true);
}

// Holds the attack open for as long as shots remain, whatever the counter says, and lets it end as
// soon as the volley is spent or was empty from the start.
int ToxicProjBoss::endStep() const { return Shot || numShot <= 0 ? 0 : INT_MAX; }

void ToxicProjBoss::launch() {
    PlayerDirection& pm = *playMove;
    const int i = freeEntry(Shots);
    // With no free projectile, or no head to fire from, numShot is left alone, so the same shot is
    // tried again at the next multiple of AttackTime.
    if (i < 0 || !pm.tete) return;
    eng::Rigidbody2D& s = *Shots[size_t(i)];
    const float a = aimDegrees(dirHit);
    // A whole number of degrees up to 20 to either side, drawn per shot, so a volley spreads
    // around the aim.
    const int n = world().random.range(-20, 20);
    launchEntry(s, launchLayer(pm, attackLayer()), pm.tete->position() + eng::Vec2{0, -1}, a + float(n));
    // The push is along the projectile's own x axis, so the angle it was just launched with
    // decides where it flies; the head is pushed back by the same amount.
    enemy::addRelativeForce(&s, {data().PowerCheck, 0}, true);
    pm.tete->addForce(dirHit * -data().PowerCheck, true);
    --numShot;
    sound(0, 0, 0.3f, 1000);
}

void ToxicProjBoss::afterMotion() {
    const int a = data().AttackTime;
    // One shot for each multiple of AttackTime: with AttackTime 40 and numShot 2 they leave at
    // steps 40 and 80. The first test also keeps the modulo from dividing by 0.
    if (a <= 0 || time % a != 0) return;
    balanceToggle();
    if (numShot > 0) launch();
    // Set in the same step as the last shot, so endStep does not wait for another round.
    if (numShot <= 0 && !Shot) Shot = true;
    // A touch counts for one shot only; the next round starts without it.
    hitthings = hittobj = false;
    realtime = 0;
}

void ToxicProjBoss::giveBack(bool byStun) {
    release(true);
    if (!byStun) playMove->control = false;
}

// ---- toxicShot ----

void toxicShot::describe(eng::Describe<toxicShot>& d) {
    describeToxic(d);
    d.field("Shots", &toxicShot::Shots).field("indic", &toxicShot::indic);
}

toxicShot::toxicShot() {
    rules.ownHitbox = true;
    rules.recoverAfterMiss = true;
}

void toxicShot::init() { buildPool(world(), Shots); }

void toxicShot::onDestroy() { destroyPool(world(), Shots); }

void toxicShot::begin() { fired_ = false; }

void toxicShot::afterMotion() {
    const Punch& p = data();
    // The warning shows at one exact step. After the fan has left it must stay hidden, even if a
    // contact moves the counter back.
    if (time == p.HitboxTime && !fired_) {
        if (indic) {
            indic->setActive(true);
            indic->transform.setRotation(aimDegrees(dirHit) - 90);
        }
        sound(0, 0, 1, 1000);
    }
    // A contact sets the counter back: the fan still leaves once.
    if (time >= p.AttackTime && !fired_) fan();
}

void toxicShot::fan() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    fired_ = true;
    balanceToggle();
    if (indic) indic->setActive(false);
    if (pm.tete) pm.tete->addForce(dirHit * (-3 * p.PowerCheck), true);
    const float a = aimDegrees(dirHit);
    // The fan starts one CheckTime to the side of the aim and each launched projectile adds one
    // more: CheckTime 15 and an aim of 90 degrees give 75, 90 and 105.
    float o = -p.CheckTime;
    int fired = 0;
    for (auto& s : Shots) {
        // A projectile still in flight is passed over without using up an angle, so the launched
        // ones stay evenly spaced, but the fan is then no longer centred on the aim.
        if (!s || s->gameObject().activeSelf() || !pm.tete) continue;
        launchEntry(*s, launchLayer(pm, attackLayer()), pm.tete->position(), a + o);
        enemy::addRelativeForce(s.get(), {p.PowerCheck, 0}, true);
        o += p.CheckTime;
        ++fired;
    }
    sound(1, 0, 1, 2000);
    hitthings = hittobj = false;
    realtime = 0;
    eng::log::info(gameObject().path(), ": toxic fan of ", fired);
}

void toxicShot::giveBack(bool byStun) {
    // A stun can come between the warning and the fan, so the indicator is put out here too.
    if (indic) indic->setActive(false);
    release(false);
    if (!byStun) playMove->control = false;
}

// ---- ToxicNewBoss ----

void ToxicNewBoss::describe(eng::Describe<ToxicNewBoss>& d) {
    describeToxic(d);
    d.field("NewUnit", &ToxicNewBoss::NewUnit)
        .field("numShot", &ToxicNewBoss::numShot)
        .field("eye", &ToxicNewBoss::eye);
}

ToxicNewBoss::ToxicNewBoss() {
    rules.ownHitbox = true;
    rules.recoverAfterMiss = true;
}

void ToxicNewBoss::begin() {
    done_ = false;
    mouth(true);
    eng::log::info(gameObject().path(), ": summoning (life ratio x2 ",
                   managface ? managface->lifeRatio() * 2 : 0, ")");
    // Counted at the start, so an attempt broken by a stun is used up as well. summon needs a
    // count above 0 after this: with numShot 3 the first two attempts can call a helper and the
    // third cannot.
    --numShot;
}

void ToxicNewBoss::afterMotion() {
    // done_ is needed beside the time test because a later contact sets the counter to AttackTime
    // - 1, and the next step would summon again.
    if (done_ || time < data().AttackTime) return;
    done_ = true;
    balanceToggle();
    if (numShot > 0) summon();
    hitthings = hittobj = false;
    realtime = 0;
}

void ToxicNewBoss::summon() {
    PlayerDirection& pm = *playMove;
    UnitLife* self = ownerLife();
    // A boss that died in the middle of its summon calls nobody.
    if (!NewUnit || !pm.tete || (self && self->MaxHp <= 0)) return;
    sound(0, 0, 1, 1000);
    eng::GameObject* o = world().instantiate(NewUnit, pm.tete->position(), 0);
    if (!o) return;
    // A helper called by an allied boss must fight on the same side.
    if (self && self->Ally)
        if (auto* life = o->getComponentInChildren<UnitLife>(true)) life->Ally = true;
    summoned.push_back(o);
    eng::log::info(gameObject().path(), ": summoned ", o->name);
}

void ToxicNewBoss::giveBack(bool byStun) {
    release(true);
    if (!byStun) playMove->control = false;
}

// ---- ToxicFallBoss ----

void ToxicFallBoss::describe(eng::Describe<ToxicFallBoss>& d) {
    describeToxic(d);
    d.field("hitSol", &ToxicFallBoss::hitSol).field("Shots", &ToxicFallBoss::Shots).field("otherAb", &ToxicFallBoss::otherAb);
}

ToxicFallBoss::ToxicFallBoss() {
    rules.takesArm2 = false;
}

void ToxicFallBoss::init() {
    eng::Rigidbody2D* model = otherAb && !otherAb->Shots.empty() ? otherAb->Shots[0].get() : nullptr;
    if (!model) {
        eng::log::error(gameObject().path(), ": ToxicFallBoss.otherAb has no projectile to copy: no landing burst");
        // With the list empty, burst has nothing to loop over and the leap itself still works.
        Shots.clear();
        return;
    }
    if (Shots.size() < 2) {
        eng::log::error(gameObject().path(), ": ToxicFallBoss.Shots needs 2 entries, has ", Shots.size());
        Shots.resize(2);
    }
    // Every entry is replaced by a copy of the one model, left inactive until burst launches it.
    // These copies belong to this attack, and onDestroy removes them.
    for (auto& s : Shots) {
        eng::GameObject* copy = world().instantiate(model->gameObject(), model->position(), 0, nullptr);
        if (copy) copy->setActive(false);
        s = copy ? copy->getComponent<eng::Rigidbody2D>() : nullptr;
    }
}

void ToxicFallBoss::onDestroy() { destroyPool(world(), Shots); }

void ToxicFallBoss::contactObject(eng::Rigidbody2D& body) {
    // Once a fighter has been touched, a later object must not take its place as the struck body.
    if (!hitthings) knockBody = &body;
    hittobj = true;
    time = data().AttackTime - 1;
}

void ToxicFallBoss::contactSol(eng::Vec2, eng::Rigidbody2D* body) {
    // The fighter's body stays the one a landing on a fighter knocks back.
    if (!hitthings) knockBody = body;
    hitSol = true;
    time = data().AttackTime - 1;
}

void ToxicFallBoss::begin() {
    keepBody();  // the leap takes neither the hands nor the balance
    if (playMove->corpsScript1) playMove->corpsScript1->setEnabled(true);
    hitthings = hittobj = hitSol = false;
    fighterBody_ = nullptr;
    sound(0, 0, 1, 1000);
    eng::log::info(gameObject().path(), ": toxic leap");
}

void ToxicFallBoss::setHitbox(bool on) {
    if (hitBox) hitBox->gameObject().setActive(on);
}

void ToxicFallBoss::windUp() {
    // The wind-up drives the head and the strike drives rb. Both set the speed each step, with
    // only half of the aim's x, so the leap stays mostly vertical.
    setVelocity(playMove->tete.get(), {0.5f * dirHit.x, data().ReculForce});
}

void ToxicFallBoss::strike() {
    setVelocity(playMove->rb.get(), {0.5f * dirHit.x, data().DashForce});
}

void ToxicFallBoss::afterMotion() {
    if (time == data().PrepTime) sound(1, 0, 1, 1000);
}

void ToxicFallBoss::burst() {
    PlayerDirection& pm = *playMove;
    if (!pm.tete) return;
    const float p = data().PowerCheck;
    const int layer = launchLayer(pm, attackLayer());
    for (size_t i = 0; i < Shots.size(); ++i) {
        eng::Rigidbody2D* s = Shots[i].get();
        if (!s) continue;
        // A projectile still in flight is taken back, its old speed gone.
        s->gameObject().setActive(false);
        launchEntry(*s, layer, pm.tete->position(), 0);
        s->setVelocity({0, 0});
        // The first two projectiles leave to opposite sides with a slight lift: PowerCheck 10
        // gives (20, 5) and (-20, 5).
        if (i == 0) s->addForce({2 * p, 0.5f * p}, true);
        if (i == 1) s->addForce({-2 * p, 0.5f * p}, true);
    }
}

void ToxicFallBoss::strikeEnd() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    // The burst comes with every ending of the strike, whether the boss met a fighter, an object,
    // the ground or nothing.
    burst();
    if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    if (hitSol) sound(2, 0, 0.5f, 1000);
    if (hitthings && objectInfo) {
        land(*objectInfo, {0, p.knockbackCenter}, dirHit * p.knockbackTouch);
        sound(3, 0, 1, 1000);
    }
    hittobj = false;
    realtime = 0;
}

// begin took neither hands nor balance, so only Combat and the contact marks are undone, the same
// after a stun as after a normal end.
void ToxicFallBoss::giveBack(bool) {
    playMove->Combat = false;
    hitSol = false;
    hitthings = hittobj = false;
    fighterBody_ = nullptr;
}

// ---- ToxicJump ----

void ToxicJump::describe(eng::Describe<ToxicJump>& d) { describeToxic(d); }

ToxicJump::ToxicJump() { rules.ownHitbox = true; }

void ToxicJump::begin() {
    recovered_ = false;
    // Keeps the hop steep: an aim with x 0.9 becomes 0.3, so at DashForce 10 the head rises with
    // (3, 10). The smaller x also weakens the sideways part of the blow in strikeEnd.
    dirHit.x /= 3;
    hitthings = hittobj = hitArme = false;
    fighterBody_ = nullptr;
    eng::log::info(gameObject().path(), ": toxic hop");
}

void ToxicJump::windUp() {
    PlayerDirection& pm = *playMove;
    const float d = data().DashForce;
    // The first kCrouchSteps steps press the body down, the rest of the wind-up throws it up. rb2
    // moves at 0.9 of the head's speed both ways.
    if (time <= kCrouchSteps) {
        setVelocity(pm.tete.get(), {0, -d});
        setVelocity(pm.rb2.get(), {0, -0.9f * d});
    } else {
        setVelocity(pm.tete.get(), {d * dirHit.x, d});
        setVelocity(pm.rb2.get(), {d * dirHit.x, 0.9f * d});
    }
}

void ToxicJump::strike() {
    PlayerDirection& pm = *playMove;
    const float r = data().ReculForce;
    // Forces, not set speeds, now bend the hop forward and down; the downward pull on rb is a
    // tenth stronger than on the head.
    if (pm.tete) pm.tete->addForce({r * dirHit.x, -r});
    if (pm.rb) pm.rb->addForce({r * dirHit.x, -1.1f * r});
}

void ToxicJump::afterMotion() {
    if (time == data().HitboxTime) sound(0, 0, 0.8f, 1000);
}

void ToxicJump::strikeEnd() {
    const Punch& p = data();
    if (playMove->corpsScript1) playMove->corpsScript1->setEnabled(true);
    if (hitthings && objectInfo) land(*objectInfo, dirHit * p.knockbackCenter, dirHit * p.knockbackTouch);
    hittobj = false;
    realtime = 0;
}

void ToxicJump::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    pm.controlBras = true;
    pm.controlBras2 = true;
    useLimits(pm.mainH_1.get(), true);
    // strikeEnd does this on the normal way out, but a stun may come before it.
    if (byStun && pm.corpsScript1) pm.corpsScript1->setEnabled(true);
    if (recovered_) pm.control = false;
    hitthings = hittobj = hitArme = false;
    fighterBody_ = nullptr;
}

// ---- sautToxic ----

void sautToxic::describe(eng::Describe<sautToxic>& d) {
    describeToxic(d);
    d.field("hitbox", &sautToxic::hitbox).field("hl", &sautToxic::hl);
}

sautToxic::sautToxic() = default;

void sautToxic::contactSol(eng::Vec2, eng::Rigidbody2D* body) {
    if (!hitthings) knockBody = body;
    time = data().AttackTime - 1;
    sound(2, 0, 0.1f, 1000);
}

void sautToxic::begin() {
    PlayerDirection& pm = *playMove;
    pm.control = false;
    flight_ = 0;
    hitthings = hittobj = hitArme = false;
    fighterBody_ = nullptr;
    // A new strength for each pounce: DashForce 20 gives anything from 16 to 24, so the leap does
    // not always cover the same distance.
    hl = data().DashForce * world().random.range(0.8f, 1.2f);
    // A fixed diagonal; only the side follows the aim, and a vertical aim leaps left.
    dirHit = {pm.direction.x > 0 ? 0.5f : -0.5f, 0.7f};
    legs(pm, false);
    if (hitbox) hitbox->setLayer(attackLayer());
    sound(0, 0, 0.4f, 1000);
    eng::log::info(gameObject().path(), ": toxic pounce");
}

void sautToxic::setHitbox(bool on) {
    if (hitbox) hitbox->setActive(on);
}

void sautToxic::afterMotion() {
    if (time == data().PrepTime) sound(1, 0, 0.4f, 1000);
}

void sautToxic::windUp() {
    PlayerDirection& pm = *playMove;
    // The head is pushed against the coming leap while the body is drawn up and the feet down,
    // which loads the pounce.
    if (pm.tete) pm.tete->addForce(dirHit * -data().ReculForce);
    setVelocity(pm.rb.get(), {0, 5});
    setVelocity(pm.rb2.get(), {0, 5});
    setVelocity(pm.Pied1.get(), {0, -5});
    setVelocity(pm.Pied2.get(), {0, -5});
}

void sautToxic::strike() {
    PlayerDirection& pm = *playMove;
    // The launch has its own counter because contacts rewrite `time`. While it runs the speed is
    // set outright, for the head (10, 14) at hl 20 with an aim to the right; afterwards the body
    // flies freely.
    if (flight_ < kLaunchSteps) {
        ++flight_;
        balance(pm, false);
        setVelocity(pm.tete.get(), dirHit * hl);
        setVelocity(pm.rb.get(), dirHit * (0.5f * data().DashForce));
    }
    if (pm.tete) pm.tete->addForce({0, -kFall});
    const eng::Vec2 v = velocityOf(pm.rb.get());
    // A force against the flight makes the hands trail behind, more strongly the faster the boss
    // flies.
    if (pm.main_1) pm.main_1->addForce(v * -1.0f);
    if (pm.main_2) pm.main_2->addForce(v * -1.0f);
    // Turns the body so that its top points along the flight: moving straight up gives 0, moving
    // right gives -90. A body at rest also gives -90, since atan2(0, 0) is 0.
    const float along = std::atan2(v.y, v.x) * eng::kRad2Deg - 90;
    turn(pm.rb.get(), along);
    turn(pm.rb2.get(), along);
}

void sautToxic::strikeEnd() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    balance(pm, true);
    if (hitthings && objectInfo) {
        // The blow follows the real motion at the landing, not the aim, so a fast pounce throws
        // harder and one that has lost its speed hardly pushes.
        const eng::Vec2 v = velocityOf(pm.rb2.get());
        land(*objectInfo, v * p.knockbackCenter, v * p.knockbackTouch);
        sound(3, 0, 1, 1000);
    }
    hittobj = false;
}

void sautToxic::giveBack(bool) {
    PlayerDirection& pm = *playMove;
    pm.Combat = false;
    pm.controlBras = true;
    pm.controlBras2 = true;
    useLimits(pm.mainH_1.get(), true);
    pm.control = false;
    // Repeated from strikeEnd for a stun in mid-leap; the legs, taken in begin, come back only
    // here.
    balance(pm, true);
    legs(pm, true);
    realtime = 0;
    flight_ = 0;
    hitthings = hittobj = hitArme = false;
    fighterBody_ = nullptr;
}

}  // namespace knockabout
