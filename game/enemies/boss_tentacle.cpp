/*
 * Grows one to four tentacles according to lost life and drives their tips in two attacks, a whirl
 * and a spike thrust. begin computes numT and wakes that many limbs and tentacles, hitboxOn opens
 * their hit boxes at the chest, and afterMotion moves each striking body to its tentacle's tip at
 * every step. Limbs, tentacles, striking bodies, hit boxes and saved positions share one index, so
 * their lists must keep the same order. The two attacks differ in how they pose the limbs and when
 * they sound; contacts, blows and the return to rest are handled in the shared base.
 */
#include "game/enemies/boss_tentacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
const eng::Color kSpent{0.1f, 0.1f, 0.1f, 1};
const eng::Color kClashGrey{0.5f, 0.5f, 0.5f, 1};
// The whirl's tips only drag the boss once they are well out.
constexpr int kLashAfter = 4;
constexpr float kLashPull = 50;
constexpr float kClashBack = 100;
constexpr float kSpikeStep = 0.15f;
constexpr float kDrawnIn = -0.01f;
constexpr int kSpikeSoundAfter = 20;
// Drag bands that tell the four tips apart.
constexpr float kTipDrag[TentacleAttack::kMax] = {0.12f, 0.22f, 0.32f, 0.42f};

// Gives null for a negative or too large index as well as for an empty reference, so callers need
// a single test and may pass tipByDrag's -1 directly.
template <class T>
T* at(const std::vector<eng::Ref<T>>& v, int i) {
    return i >= 0 && size_t(i) < v.size() ? v[size_t(i)].get() : nullptr;
}
}  // namespace

// ---- tentacleControl ----

void tentacleControl::describe(eng::Describe<tentacleControl>& d) { d.base<jiggletesst>(); }

void tentacleControl::onEnable() {
    // Read before makeChain, after which the list may no longer be empty. Only a first enable
    // gathers the points at targetDir; later ones keep the shape the chain had.
    const bool fresh = segmentPoses.empty();
    makeChain();
    if (fresh && targetDir) {
        std::fill(segmentPoses.begin(), segmentPoses.end(), targetDir->transform.position());
        if (lineRend) lineRend->setPositions(segmentPoses);
    }
}

void tentacleControl::update() { follow(world().time.deltaTime); }

eng::Vec2 tentacleControl::tipPoint() const {
    if (segmentPoses.empty()) return targetDir ? targetDir->transform.position() : transform().position();
    // The striking point is the fourth chain point, or the last of a shorter chain: 10 points give
    // index 3, 2 points give index 1.
    return segmentPoses[std::min<size_t>(3, segmentPoses.size() - 1)];
}

int tentacleCount(float full, float life) {
    // Written as a negation so that a NaN life also takes this way out, before the division.
    if (!(life > 0)) return TentacleAttack::kMax;
    // 1.9 times the ratio of full to current life, in tenths so that the band edges come out whole.
    const double n = std::floor(double(full) * 19.0 / (double(life) * 10.0) + 1e-9);
    // At full life 100, a life of 100 gives 1.9 and so 1 tentacle, 95 gives exactly 2, 50 gives
    // 3.8 and so 3, and 10 gives 19, held to 4. The small addend keeps an edge such as 95 from
    // falling just under 2, and the lower bound covers a life above full, where the ratio can drop
    // below 1.
    return int(std::clamp(n, 1.0, double(TentacleAttack::kMax)));
}

// ---- TentacleAttack ----

void TentacleAttack::describe(eng::Describe<TentacleAttack>& d) {
    d.base<EnemyMove>()
        .field("TrailColor", &TentacleAttack::TrailColor)
        .field("hitBoxes", &TentacleAttack::hitBoxes)
        .field("whip", &TentacleAttack::whip)
        .field("arme", &TentacleAttack::arme)
        .field("spriteArme", &TentacleAttack::spriteArme)
        .field("pos", &TentacleAttack::pos)
        .field("numT", &TentacleAttack::numT)
        .field("unitLife", &TentacleAttack::unitLife)
        .field("tentacle", &TentacleAttack::tentacle)
        .method("SliceBody", &TentacleAttack::SliceBody)
        .method("PunchSound", &TentacleAttack::PunchSound)
        .method("combo", &TentacleAttack::combo);
}

TentacleAttack::TentacleAttack() {
    // A stunned boss aborts after its recovery and still lands the blow recorded before the stun.
    rules.stunBeforeResolve = true;
    rules.abortResolves = true;
    rules.endHands = rules.stunHands = HandBack::Both;
}

// This order is the order of growth: a boss with two tentacles uses main_1 and bras_1. Entries can
// be null.
std::array<eng::Rigidbody2D*, TentacleAttack::kMax> TentacleAttack::limbs() const {
    const PlayerDirection& pm = *playMove;
    return {pm.main_1.get(), pm.bras_1.get(), pm.main_2.get(), pm.bras_2.get()};
}

// numT is an exposed field and may hold any number, while the loops use the count to index an
// array of kMax limbs.
int TentacleAttack::count() const { return std::clamp(numT, 0, kMax); }

// Each value is the upper edge of a band, tested in rising order: a drag of 0.2 is above 0.12 but
// within 0.22 and gives tip 1, while 0.5 is above them all and gives -1. The tips' bodies must
// keep drags inside their own bands for contactSol to tell them apart.
int TentacleAttack::tipByDrag(float drag) {
    for (int i = 0; i < kMax; ++i)
        if (drag <= kTipDrag[i]) return i;
    return -1;
}

bool TentacleAttack::canStart() const {
    // The tentacles grow with lost life, which a dead boss no longer has.
    const UnitLife* life = unitLife ? unitLife.get() : ownerLife();
    // begin uses the life pointer without a test and divides by MaxHp, so it depends on both
    // conditions.
    return life && life->MaxHp > 0;
}

void TentacleAttack::setDist(float d, int upTo) {
    for (int i = 0; i < upTo; ++i)
        if (tentacleControl* t = at(tentacle, i)) t->targetDist = d;
}

void TentacleAttack::begin() {
    PlayerDirection& pm = *playMove;
    balance(pm, true);
    const UnitLife* life = unitLife ? unitLife.get() : ownerLife();
    // MaxHp is the life left and MAXHPt the full amount. When the full amount is not set, the
    // ratio becomes 1 and a single tentacle is used.
    const float full = life->MAXHPt > 0 ? life->MAXHPt : life->MaxHp;
    numT = tentacleCount(full, life->MaxHp);
    if (logsCount())
        eng::log::info(gameObject().path(), ": ", full / life->MaxHp * 1.9f, " -> ", numT, " tentacles");
    const int n = count();
    for (int i = 0; i < n; ++i)
        if (eng::ShapeRenderer* s = at(spriteArme, i)) s->color = TrailColor;
    for (auto& h : hitBoxes)
        if (h) h->gameObject().setLayer(attackLayer());
    for (auto& a : arme)
        if (a) a->gameObject().setLayer(attackLayer());
    // A limb grows out of the chest the first time the count reaches it, and its tentacle with it.
    const auto l = limbs();
    for (int i = 0; i < n; ++i) {
        // Only an inactive limb is moved, and before it is woken, so it appears at the chest;
        // limbs grown in an earlier attack stay where they are.
        if (eng::Rigidbody2D* b = l[size_t(i)]; b && !b->gameObject().activeSelf() && pm.rb) {
            b->gameObject().transform.setPosition(pm.rb->position());
            b->gameObject().setActive(true);
        }
        if (tentacleControl* t = at(tentacle, i)) t->gameObject().setActive(true);
    }
    // Covers all four, not just the current count, so that a tentacle joining in a later attack
    // does not keep an old distance.
    for (int i = 0; i < kMax; ++i)
        if (tentacleControl* t = at(tentacle, i)) t->targetDist = restDist(i);
    sound(0, 0, 1, 1000);
}

void TentacleAttack::hitboxOn() {
    PlayerDirection& pm = *playMove;
    if (pm.main_1) pm.main_1->addForce(dirHit * data().DashForce, true);
    for (int i = 0; i < count(); ++i) {
        if (eng::Collider2D* h = at(hitBoxes, i)) h->setEnabled(true);
        if (eng::LineRenderer* w = at(whip, i)) w->startColor = w->endColor = TrailColor;
        if (eng::Rigidbody2D* a = at(arme, i); a && pm.rb) {
            // The striking body is put on the chest before it is activated, so it does not appear
            // where the last attack left it; afterMotion then takes it to the tip.
            a->setPose(pm.rb->position(), a->rotation());
            a->gameObject().setActive(true);
        }
    }
}

void TentacleAttack::setHitbox(bool on) {
    // Opened tentacle by tentacle in hitboxOn; closed all at once.
    if (on) return;
    for (auto& h : hitBoxes)
        if (h) h->setEnabled(false);
}

void TentacleAttack::afterMotion() {
    for (int i = 0; i < count(); ++i) {
        eng::Rigidbody2D* a = at(arme, i);
        tentacleControl* t = at(tentacle, i);
        if (!a) continue;
        // The position is stored before the move is requested, so contactSol can compare where the
        // tip was with where it has got to.
        if (size_t(i) < pos.size()) pos[size_t(i)] = a->position();
        if (t) a->movePosition(t->tipPoint());
    }
}

void TentacleAttack::strikeEnd() {
    balance(*playMove, true);
    hitthings = false;
}

void TentacleAttack::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    StepAttack::giveBack(byStun);
    balance(pm, true);
    // numT has not changed since begin, so the tentacles put to rest here are the ones this attack
    // opened.
    const int n = count();
    setDist(kRestDist, n);
    for (eng::Rigidbody2D* b : limbs())
        if (b && b != pm.main_1.get()) b->setVelocity(b->velocity() * 0.5f);
    for (int i = 0; i < n; ++i) {
        if (eng::Rigidbody2D* a = at(arme, i)) a->gameObject().setActive(false);
        if (eng::ShapeRenderer* s = at(spriteArme, i)) s->color = kSpent;
        if (eng::LineRenderer* w = at(whip, i)) w->startColor = w->endColor = kSpent;
    }
}

void TentacleAttack::contactSol(eng::Vec2, eng::Rigidbody2D* b) {
    // With HitboxTime 20, ground contacts count from step 25.
    if (!running() || time <= data().HitboxTime + kLashAfter) return;
    const int tip = b ? tipByDrag(b->linearDrag) : -1;
    PlayerDirection& pm = *playMove;
    // A tip the ground holds back drags the boss along.
    if (eng::Rigidbody2D* a = at(arme, tip); a && pm.rb && size_t(tip) < pos.size())
        pm.rb->addForce((pos[size_t(tip)] - a->position()) * kLashPull, true);
    groundLash();
}

void TentacleAttack::resolveObject() {
    hittobj = false;
    if (knockBody && playMove->rb) knockBody->setVelocity(knockBody->position() - playMove->rb->position());
}

void TentacleAttack::resolveAborted(const Pending& p) {
    // The tentacles' abort leaves the strike's live flag as it was: a live blow shakes the camera.
    Slash = p.slash;
    EnemyMove::resolveAborted(p);
    Slash = false;
}

void TentacleAttack::resolveContact() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    // A clash ends the resolution without damage, even if a victim was recorded too.
    if (hitArme) {
        hitArme = false;
        Slash = false;
        eng::log::info(gameObject().path(), ": tentacle clash");
        if (knockBody) hitParticle(kClashGrey, knockBody->position());
        for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get()}) setVelocity(b, dirHit * -kClashBack);
        return;
    }
    UnitLife* victim = objectInfo.get();
    if (!victim) return;
    // Only the shake and particles are kept for the first live blow; the push, damage and stun
    // below apply to each resolved one.
    if (Slash && !SlashOne) {
        shake(enemy::kShakeTime, enemy::kShakePower);
        if (knockBody) hitParticle(victim->col, knockBody->position());
    }
    const eng::Vec2 v = dirHit * p.knockbackCenter;
    if (knockBody) knockBody->setVelocity(v);
    // A whole victim gets the same velocity on three bodies, so they leave together instead of
    // only the struck part being thrown.
    if (victim->entier)
        if (PlayerDirection* vd = victim->playDir.get())
            for (eng::Rigidbody2D* b : {vd->rb.get(), vd->rb2.get(), vd->tete.get()}) setVelocity(b, v);
    eng::log::info(gameObject().path(), ": tentacle hit ", victim->gameObject().name);
    // hitSound is called on both sides of the blow, and each attack answers just one of the calls,
    // so a blow sounds once.
    hitSound(false);
    victim->ApplyDamage(p.Damage);
    SlashOne = true;
    victim->StunActivate(p.StunTime);
    hitSound(true);
}

// ---- the whirl ----

void tentaculSlashBoss::describe(eng::Describe<tentaculSlashBoss>& d) { d.base<TentacleAttack>(); }

void tentaculSlashBoss::afterMotion() {
    PlayerDirection& pm = *playMove;
    const Punch& p = data();
    const int n = count();
    if (pm.main_1) {
        // More tentacles turn more slowly once the wind-up is over: with SizeMax 900 and four of
        // them the rate drops from 900 to 700 degrees per second.
        const float rate = time < p.PrepTime ? p.SizeMax : p.SizeMax - 50.f * float(n);
        // The first hand spins at the rate; a spin on its free hinge, so that it pushes no body.
        pm.main_1->setAngularVelocity(-pm.direction.x * rate);
        // The hand's angle one step ahead, so the other limbs are turned to where it is about to
        // be and do not trail it.
        const float r1 = pm.main_1->rotation() - pm.direction.x * world().time.fixedDeltaTime * rate;
        // Spokes evenly apart around the first hand; limbs not grown yet are left alone.
        const float s = n > 0 ? float(360 / n) : 0.f;
        const std::array<std::pair<eng::Rigidbody2D*, float>, 3> spokes{
            {{pm.bras_1.get(), r1 - s}, {pm.main_2.get(), r1 + s}, {pm.bras_2.get(), r1 - 2 * s}}};
        for (auto [b, deg] : spokes)
            if (b && b->gameObject().activeInHierarchy()) turn(b, deg);
    }
    TentacleAttack::afterMotion();
}

void tentaculSlashBoss::groundLash() {
    const eng::Rigidbody2D* head = playMove->tete.get();
    // Loudness grows with the square of the head's speed: 5 units per second give 0.1. Without a
    // head it is 0.
    const float loud = head ? head->velocity().sqrMagnitude() / 250 : 0;
    playRandomSound(1, 2, 0, loud, 1000);
}

void tentaculSlashBoss::hitSound(bool afterBlow) {
    if (!afterBlow) sound(3, 0, 1, 1000);
}

// ---- the spikes ----

void tentaculSpykeBoss::describe(eng::Describe<tentaculSpykeBoss>& d) { d.base<TentacleAttack>(); }

void tentaculSpykeBoss::hitboxOn() {
    TentacleAttack::hitboxOn();
    // Replaces the resting distance set by begin, so that the thrust starts from drawn-in spikes.
    setDist(kDrawnIn, count());
}

void tentaculSpykeBoss::pose(bool thrust) {
    PlayerDirection& pm = *playMove;
    const float a = aimDegrees(dirHit);
    // A lone spike points straight along the aim at 90. In the thrust, four spread evenly about
    // that line, at 50, 80, 100 and 130.
    turn(pm.main_1.get(), a + (count() == 1 ? 90.f : 100.f));
    turn(pm.bras_1.get(), a + (thrust ? 80.f : 70.f));
    turn(pm.main_2.get(), a + 130);
    turn(pm.bras_2.get(), a + 50);
    // Zeroed at each posed step, which holds the boss's body in place against other pushes while
    // it aims and thrusts.
    setVelocity(pm.rb.get(), {});
}

void tentaculSpykeBoss::windUp() { pose(false); }

void tentaculSpykeBoss::strike() {
    pose(true);
    // The spikes shoot out.
    for (int i = 0; i < count(); ++i)
        if (tentacleControl* t = at(tentacle, i)) t->targetDist -= kSpikeStep;
}

void tentaculSpykeBoss::afterMotion() {
    // Equality makes this sound once per thrust: with HitboxTime 20 it comes at step 40.
    if (time == data().HitboxTime + kSpikeSoundAfter) sound(1, 0, 1, 1000);
    TentacleAttack::afterMotion();
}

void tentaculSpykeBoss::hitSound(bool afterBlow) {
    if (afterBlow) sound(2, 0, 1, 3000);
}

}  // namespace knockabout
