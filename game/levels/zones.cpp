/*
 * Brings level pieces, enemies and bosses into play from templates. The two triggers only raise a
 * flag on contact, and their next update acts on it, so several contacts before one update count
 * once. The spawner runs on timed calls instead, and the boss room does its work once, when first
 * enabled. The spawner and the group trigger hold back once the level is cleared.
 */
#include "game/levels/zones.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "engine/render/camera_component.h"
#include "game/core/game_instance.h"
#include "game/enemies/ennemy_manag.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/game_manage.h"
#include "game/levels/placing.h"

namespace knockabout {

namespace {

constexpr int kPlayerSideLayer = 9;

// A cleared level stays cleared: an enemy brought in now would strike a player whose controls are gone.
bool levelCleared(const eng::World& w, const GameManage* gm) {
    // Callers without a manager at hand pass null and get the world's own; with none at all, the
    // level counts as not cleared.
    if (!gm) gm = GameManage::instance(w);
    return gm && gm->cleared;
}

}  // namespace

void TriggerNewZone::describe(eng::Describe<TriggerNewZone>& d) {
    d.field("NewZone", &TriggerNewZone::NewZone)
        .field("Production", &TriggerNewZone::Production)
        .field("pointNewZone", &TriggerNewZone::pointNewZone)
        .field("bx", &TriggerNewZone::bx);
}

void TriggerNewZone::onEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    Production = true;
}

void TriggerNewZone::update() {
    if (!Production) return;
    Production = false;
    // Switched off before the draw, so it goes off even when no template is picked.
    if (bx) bx->setEnabled(false);
    const eng::Transform& at = pointNewZone ? pointNewZone->transform : transform();
    if (const eng::TemplateRef* t = pickTemplate(world().random, NewZone, "TriggerNewZone"))
        placeTemplate(world(), *t, at.position(), at.rotation(), nullptr, "TriggerNewZone");
}

void TriggerNewZone::onTriggerEnter(eng::Collider2D& other) {
    if (other.gameObject().layer() == kPlayerSideLayer) Production = true;
}

void enemyGenerator::describe(eng::Describe<enemyGenerator>& d) {
    d.field("gm", &enemyGenerator::gm)
        .field("numInstance", &enemyGenerator::numInstance)
        .field("enemy", &enemyGenerator::enemy)
        .field("enemies", &enemyGenerator::enemies)
        .method("init", &enemyGenerator::init)
        .method("Inst", &enemyGenerator::Inst);
}

void enemyGenerator::onEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    // Rotations are kept as float degrees in [0, 360), so a tilt of 3 stays 3.
    numInstance = int(std::abs(transform().rotation())) + 1;
    gm = GameManage::instance(world());
    // The brains are listed at 0.5 s, ahead of the first tick at 3 s, so Inst draws from a list
    // that is already filled.
    invoke("init", 0.5f);
    invokeRepeating("Inst", period, period);
}

void enemyGenerator::init() {
    enemy.clear();
    enemyIndexes.clear();
    for (ennemyManag* b : world().findObjectsOfType<ennemyManag>()) {
        enemy.push_back(b);
        // One entry per brain, duplicates kept: three brains of index 0 and one of index 2 give 0,
        // 0, 0, 2, so index 0 holds three of the four places in the draw.
        enemyIndexes.push_back(b->index);
    }
}

void enemyGenerator::Inst() {
    eng::log::info("enemyGenerator: ", gameObject().name, " ticks with ", numInstance - 1, " to make");
    if (levelCleared(world(), gm.get())) {
        cancelInvoke("Inst");
        return;
    }
    const eng::Camera* cam = eng::Camera::main(world());
    // Both sides are squared, which spares a root. A tick that is too far away, or finds no main
    // camera, leaves the count as it was.
    if (!cam || (cam->transform().position() - transform().position()).sqrMagnitude() >= nearSquared) return;
    // The count starts one above the tilt because it drops before it is tested. A tilt of 3 starts
    // at 4: three near ticks leave 3, 2 and 1 and may each make an enemy, and the fourth reaches 0
    // and removes the spawner. A tick that fails a check further down has still used its turn.
    if (--numInstance <= 0) {
        cancelInvoke("Inst");
        world().destroy(&gameObject());
        return;
    }
    if (enemyIndexes.empty()) {
        eng::log::warn("enemyGenerator: no enemy brain was there at 0.5 s; nothing spawned");
        return;
    }
    const int index = enemyIndexes[size_t(world().random.range(0, int(enemyIndexes.size())))];
    // A brain's index doubles as the position in enemies, so it is checked against that list
    // before use.
    if (index < 0 || size_t(index) >= enemies.size() || !enemies[size_t(index)]) {
        eng::log::warn("enemyGenerator: brain index ", index, " has no template (", enemies.size(),
                       " templates); skipped");
        return;
    }
    if (eng::GameObject* e = placeTemplate(world(), enemies[size_t(index)], transform().position(), 0, nullptr,
                                   "enemyGenerator")) {
        e->setActive(true);
        ++spawned_;
    }
}

void randomRenemyGen::describe(eng::Describe<randomRenemyGen>& d) {
    d.field("Ennemy", &randomRenemyGen::Ennemy).field("Production", &randomRenemyGen::Production);
}

void randomRenemyGen::onTriggerEnter(eng::Collider2D& other) {
    if (other.gameObject().layer() == kPlayerSideLayer) Production = true;
}

void randomRenemyGen::update() {
    if (!Production) return;
    // Dropped before the cleared test, so on a cleared level the trigger stays in place and tests
    // again only after another contact.
    Production = false;
    if (levelCleared(world(), nullptr)) return;  // its enemies sleep on
    showAll(Ennemy, true);
    world().destroy(&gameObject());
}

void BossRoom::describe(eng::Describe<BossRoom>& d) {
    d.field("BossList1", &BossRoom::BossList1)
        .field("BossList2", &BossRoom::BossList2)
        .field("BossList3", &BossRoom::BossList3)
        .field("posSpawn", &BossRoom::posSpawn);
}

// Integer division, so with modulo 10 the indexes 0 to 8 give tier 0, 9 to 18 give tier 1 and 19
// gives tier 2. A modulo of zero or less falls back to 10, which also avoids dividing by zero.
int BossRoom::tier(int levelIndex, int modulo) { return (levelIndex + 1) / (modulo > 0 ? modulo : 10); }

const poweUpCont* BossRoom::listFor(int t) const {
    if (t <= 1) return BossList1.ptr;
    if (t == 2) return BossList2.ptr;
    if (t == 3) return BossList3.ptr;
    return nullptr;
}

void BossRoom::onEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    const int t = tier(GameInstance::levelData(world()), GameInstance::bossModulo(world()));
    eng::log::info("BossRoom: level ", GameInstance::levelData(world()) + 1, ", modulo ",
                   GameInstance::bossModulo(world()), ", tier ", t);
    const poweUpCont* list = listFor(t);
    if (!list) {
        eng::log::info("BossRoom: no boss from tier 4 on");
        return;
    }
    eng::log::info("BossRoom: boss list ", t <= 1 ? 1 : t);
    const eng::TemplateRef* b = pickTemplate(world().random, list->PowerUp, "BossRoom");
    if (!b) return;
    if (eng::GameObject* o = placeTemplate(world(), *b, transform().transformPoint(posSpawn.xy()), transform().rotation(),
                                   &gameObject(), "BossRoom")) {
        // Set again in the room's own space once the boss is its child, so it stands at posSpawn
        // and turns with the room. The z of posSpawn is not used.
        o->transform.setLocalPosition(posSpawn.xy());
        o->transform.setLocalRotation(0);
        boss_ = o;
    }
}

}  // namespace knockabout
