#include "game/enemies/toxic_face.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "game/enemies/ennemy_manag.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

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
    if (asked_) return;
    asked_ = true;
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
    if (body && body->Combat) return;
    if (!mouth || mouth->positionCount() == 0) return;
    pos = std::clamp(pos, 0, mouth->positionCount() - 1);
    const float r1 = world().random.range(-2.0f, -1.46f);
    const float r2 = world().random.range(-0.05f, 0.05f);
    mouth->setPosition(pos, {mouth->position(pos).x, std::clamp(r1 + r2, -3.0f, -1.4f)});
    pos = (pos + 1) % mouth->positionCount();
}

}  // namespace knockabout
