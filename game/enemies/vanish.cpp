#include "game/enemies/vanish.h"

#include "engine/core/world.h"
#include "game/fighters/equilibre.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

namespace {
// The drawing goes this far behind the camera while the fighter is away; the smoke sits in front.
constexpr float kHiddenDepth = -15;
constexpr float kSmokeDepth = 15;
}  // namespace

void VanishMove::describe(eng::Describe<VanishMove>& d) {
    d.base<EnemyMove>()
        .field("charact", &VanishMove::charact)
        .field("fumer", &VanishMove::fumer)
        .method("combo", &VanishMove::combo);
}

VanishMove::VanishMove() {
    rules.ownHitbox = true;         // the hit box is live from the first step: a touch ends the move
    rules.recoverAfterHit = false;  // a touched fighter only cuts the flight short
    rules.endHands = rules.stunHands = HandBack::Both;
}

bool VanishMove::canStart() const { return !playMove->joueur; }

void VanishMove::init() {
    if (fumer) fumer->transform.setParent(nullptr, true);
}

void VanishMove::contactEnnemy(UnitLife* unit, eng::Rigidbody2D& body) {
    touchEndsWindUp(unit, body);
}

void VanishMove::begin() {
    keepBody();
    PlayerDirection& pm = *playMove;
    hitArme = hitthings = hittobj = false;
    pm.controlBras = false;
    pm.controlBras2 = false;
    if (hitBox) {
        hitBox->gameObject().setActive(true);
        hitBox->setEnabled(true);
    }
}

void VanishMove::windUp() {
    PlayerDirection& pm = *playMove;
    const eng::Vec2 back = dirHit * -data().ReculForce;
    for (eng::Rigidbody2D* h : {pm.main_1.get(), pm.main_2.get()})
        if (h) h->addForce(back);
    setVelocity(pm.rb.get(), back);
}

void VanishMove::afterMotion() {
    // A touch in the wind-up jumps the counter past the vanish: the move ends where it stands.
    if (time != data().HitboxTime) return;
    PlayerDirection& pm = *playMove;
    if (fumer && pm.rb) {
        fumer->transform.setPosition(pm.rb->position());
        fumer->transform.setLocalDepth(kSmokeDepth);
        fumer->setActive(true);
    }
    sound(0, 0, 0.2f, 1000);
    if (charact) charact->transform.setLocalDepth(charact->transform.localDepth() + kHiddenDepth);
    const bool aimed = world().random.range(0, draws()) >= 2;
    const eng::Vec2 v = (aimed ? dirHit : eng::insideUnitCircle(world().random)) * data().DashForce;
    for (eng::Rigidbody2D* b : {pm.rb.get(), pm.rb2.get(), pm.tete.get()}) setVelocity(b, v);
}

void VanishMove::giveBack(bool byStun) {
    PlayerDirection& pm = *playMove;
    // Also when the move is switched off from outside while away: the fighter must not stay unseen.
    if (charact) charact->transform.setLocalDepth(0);
    if (hitBox) hitBox->gameObject().setActive(false);
    pm.Combat = false;
    pm.controlBras = true;
    pm.controlBras2 = true;
    realtime = 0;
    if (byStun) {
        if (pm.corpsScript1) pm.corpsScript1->setEnabled(true);
        hitArme = hitthings = hittobj = false;
    }
}

}  // namespace knockabout
