/*
 * Reacts to engine callbacks in several independent components. Enlight runs the longest sequence:
 * awake finds what it works with and schedules the music stop, one trigger contact sets stopGame
 * and queues three calls by name, and fixedUpdate plays the ray sounds and holds the camera. The
 * other components do their work in a single callback, at start, on contact or on enable. Calls
 * made through invoke use the names registered in describe, so a renamed method must change in
 * both places.
 */
#include "game/levels/level_scripts.h"

#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "engine/platform/app.h"
#include "engine/render/particles.h"
#include "game/combat/combat_control.h"
#include "game/core/game_instance.h"
#include "game/core/settings.h"
#include "game/core/settings_keys.h"
#include "game/core/single_instance.h"
#include "game/fighters/game_manage.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/unit_life.h"
#include "game/levels/gen_level.h"
#include "game/view/cam.h"
#include "game/view/music.h"

namespace knockabout {

namespace {
constexpr int kPlayerSideLayer = 9;
}

void Enlight::describe(eng::Describe<Enlight>& d) {
    d.field("field", &Enlight::field)
        .field("Rays", &Enlight::Rays)
        .field("expl", &Enlight::expl)
        .field("bc", &Enlight::bc)
        .field("orb", &Enlight::orb)
        .field("LightRay", &Enlight::LightRay)
        .field("source", &Enlight::source)
        .field("camData", &Enlight::camData)
        .field("ps", &Enlight::ps)
        .field("numParticle", &Enlight::numParticle)
        .field("volumeRay", &Enlight::volumeRay)
        .field("stopGame", &Enlight::stopGame)
        .method("stopMusic", &Enlight::stopMusic)
        .method("raysActive", &Enlight::raysActive)
        .method("explActive", &Enlight::explActive)
        .method("endgame", &Enlight::endgame);
}

void Enlight::awake() {
    source = InGameSoundManag::shared(world(), source.get());
    if (!camData) camData = world().findObjectOfType<Cam>();
    GI = GameInstance::instance(world());
    volumeRay = 0.8f;
    invoke("stopMusic", 0.3f);
    // The player walks here after the last enemy: the end screen is this light's to bring.
    if (GameManage* gm = GameManage::instance(world())) gm->endScreenByScript = true;
}

// stopGame is tested first and set below, so the three delayed calls are queued once however many
// contacts follow.
void Enlight::onTriggerEnter(eng::Collider2D& other) {
    if (stopGame || other.gameObject().layer() != kPlayerSideLayer) return;
    if (bc) bc->setEnabled(false);
    if (field) field->setActive(true);
    invoke("raysActive", 2);
    invoke("explActive", 7);
    invoke("endgame", 14);
    stopGame = true;
    if (source && orb) source->playEffect(*orb, 1);
}

void Enlight::fixedUpdate() {
    // Without a particle system the count stays 0. A change in either direction, particles born or
    // gone, counts as one ray event, however many particles it involved.
    const int count = ps ? ps->particleCount() : 0;
    if (count != numParticle && source && source->effectsOn()) {
        // From 0.8, falling by 0.07 an event, the twelfth sound plays at about 0.03; the volume is
        // then below zero and later events are silent.
        if (volumeRay > minRayVolume && LightRay) source->playOneShot(*LightRay, volumeRay);
        volumeRay -= rayFade;
    }
    // Stored even when no sound was played, so a change that happens while effects are off is not
    // heard once they come back on.
    numParticle = count;
    // Repeated every step, so a target set elsewhere is replaced at the next one.
    if (stopGame && camData) camData->Joueur = camData->JoueurMemo = &gameObject();
}

// Calls itself again every 0.1 s for as long as the level set-up reports pending music, and ends
// by itself once nothing is pending.
void Enlight::stopMusic() {
    if (source) source->stop();
    // A track still being made would start when it is ready: the end stays silent.
    if (GenLevel* setup = world().findObjectOfType<GenLevel>(); setup && setup->musicPending()) invoke("stopMusic", 0.1f);
}

void Enlight::raysActive() {
    if (Rays) Rays->setActive(true);
    setEnabled(true);
}

void Enlight::explActive() {
    if (expl) expl->setActive(true);
}

void Enlight::endgame() {
    if (GameManage* gm = GameManage::instance(world())) gm->EndUI();
}

void UpgradeSystem::describe(eng::Describe<UpgradeSystem>& d) {
    d.field("levelUpgrade", &UpgradeSystem::levelUpgrade).field("UpgradeWall", &UpgradeSystem::UpgradeWall);
}

void UpgradeSystem::start() {
    const int best = settings::store().getInt(keys::level, defaults::level);
    // Thresholds are tried in list order and the loop ends at the first one not reached, so one
    // wall at most is raised. With thresholds 5, 10, 20 and a best level of 7, 5 is passed and
    // wall 1 (for 10) goes up. A best level equal to the threshold counts as reached.
    for (size_t i = 0; i < levelUpgrade.size(); ++i) {
        if (best >= levelUpgrade[i]) continue;
        if (i < UpgradeWall.size() && UpgradeWall[i])
            UpgradeWall[i]->setActive(true);
        else
            eng::log::error(gameObject().path(), ": UpgradeSystem has no wall for threshold ", i);
        return;
    }
}

void SetStatTuto::describe(eng::Describe<SetStatTuto>& d) {
    d.field("ul", &SetStatTuto::ul).field("cc", &SetStatTuto::cc);
}

void SetStatTuto::onTriggerEnter(eng::Collider2D& other) {
    eng::GameObject& o = other.gameObject();
    if (o.layer() != kPlayerSideLayer) return;
    // An ally has no combat controller, and a loose part may have no life: set what is there.
    ul = o.getComponentInParent<UnitLife>();
    // Second route to the life: through the direction component's Char, when no parent of the
    // touched object holds a UnitLife.
    if (!ul)
        if (auto* pd = o.getComponentInParent<PlayerDirection>()) ul = pd->Char;
    cc = world().findObjectOfType<combatControl>();
    // The controller found in the world may belong to another fighter. It is kept only when its
    // Char is the life just found; otherwise the reference is dropped and no stamina is changed.
    if (cc && (!cc->playDir || !ul || cc->playDir->Char.get() != ul.get())) cc.reset();
    if (ul) {
        ul->MaxHp = life;
        ul->ApplyDamage(0);
    }
    if (cc) cc->stam = stamina;
}

void PlayerSaveManag::describe(eng::Describe<PlayerSaveManag>& d) {
    d.field("saveFiles", &PlayerSaveManag::saveFiles).method("GetLoadFiles", &PlayerSaveManag::GetLoadFiles);
}

void PlayerSaveManag::onEnable() { GetLoadFiles(); }

void PlayerSaveManag::GetLoadFiles() {
    const auto folder = eng::app::dataFolder() / folderName;
    eng::app::createDirectory(folder);
    // Emptied first because this runs on each enable; without it the same names would pile up.
    saveFiles.clear();
    for (const std::string& name : eng::app::listDirectory(folder)) saveFiles.push_back((folder / name).string());
}

void GameManag::describe(eng::Describe<GameManag>& d) {
    d.field("level", &GameManag::level)
        .field("LevelMax", &GameManag::LevelMax)
        .field("difficultyLevel", &GameManag::difficultyLevel)
        .field("MusicSound", &GameManag::MusicSound)
        .method("ReverseSound", &GameManag::ReverseSound);
}

GameManag::~GameManag() { world().clearService(this); }

void GameManag::awake() { claimFirstInstance(*this); }

void GameManag::onEnable() {
    // The saved maximum is read once, and only by the registered instance. Disabling and enabling
    // again keeps the LevelMax held in memory.
    if (enabledOnce_ || instance(world()) != this) return;
    enabledOnce_ = true;
    LevelMax = settings::store().getInt(levelMaxKey, 1);
}

void Main::describe(eng::Describe<Main>& d) { d.field("DirPLayer", &Main::DirPLayer).field("text", &Main::text); }

}  // namespace knockabout
