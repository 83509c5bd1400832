/*
 * Drives the two doors of a level as components that schedule their steps by method name through
 * invoke. The entrance does its work once, shortly after it is first enabled. The exit polls the
 * enemy count in fixedUpdate, and three flags order its life: init permits opening, open stops a
 * second opening from being scheduled, and closed_ lets a single body part trigger the closing.
 * Both doors scale their sounds by distance from the main camera.
 */
#include "game/levels/level_doors.h"

#include <algorithm>

#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "engine/render/camera_component.h"
#include "engine/render/shapes.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/animator.h"
#include "game/core/game_instance.h"
#include "game/fighters/game_manage.h"
#include "game/fighters/tags.h"
#include "game/view/cam.h"
#include "game/view/music.h"

namespace knockabout {

namespace {

constexpr int kPlayerSideLayer = 9;
// A squared distance: the volume reaches zero 50 units from the camera.
constexpr float kSoundRange = 2500;

// 1 - d² / 2500 from the camera to `at`.
float distanceVolume(eng::World& w, eng::Vec2 at) {
    // Without a main camera the distance counts as 0, giving full volume. At 30 units the result
    // is 1 - 900 / 2500 = 0.64; past 50 it turns negative, so callers must bound it.
    const eng::Camera* cam = eng::Camera::main(w);
    const float d2 = cam ? (at - cam->transform().position()).sqrMagnitude() : 0;
    return 1 - d2 / kSoundRange;
}

void findShared(eng::World& w, eng::Ref<eng::AudioSource>& source, eng::Ref<Cam>& camData) {
    source = InGameSoundManag::shared(w, source.get());
    if (!camData) camData = w.findObjectOfType<Cam>();
}

}  // namespace

void startDoor::describe(eng::Describe<startDoor>& d) {
    // The method names here are the strings given to invoke, so rename both together.
    d.field("NumNiveau", &startDoor::NumNiveau)
        .field("OpenDoor", &startDoor::OpenDoor)
        .field("source", &startDoor::source)
        .field("camData", &startDoor::camData)
        .method("Init", &startDoor::Init);
}

std::string startDoor::label(int levelIndex, int perSection) {
    // Keeps the division and remainder defined when perSection is zero or negative. Index 7 with 5
    // per section gives section 2, level 3.
    const int n = std::max(perSection, 1);
    return eng::cat(levelIndex / n + 1, separator, levelIndex % n + 1);
}

void startDoor::onEnable() {
    // Enabling the component again must not replay the opening.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    invoke("Init", 0.02f);
}

void startDoor::Init() {
    if (NumNiveau)
        NumNiveau->setText(label(GameInstance::levelData(world()), GameInstance::bossModulo(world())));
    findShared(world(), source, camData);
    // The clamp keeps this sound quiet but audible: 0.64 at 30 units becomes 0.3, and anything
    // beyond about 47 units stays at 0.1.
    if (source && source->effectsOn() && OpenDoor)
        source->playOneShot(*OpenDoor, std::clamp(distanceVolume(world(), transform().position()), 0.1f, 0.3f));
}

void NextLevelDoor::describe(eng::Describe<NextLevelDoor>& d) {
    d.field("level", &NextLevelDoor::level)
        .field("levelClear", &NextLevelDoor::levelClear)
        .field("anim", &NextLevelDoor::anim)
        .field("open", &NextLevelDoor::open)
        .field("init", &NextLevelDoor::init)
        .field("iconPorte", &NextLevelDoor::iconPorte)
        .field("bc", &NextLevelDoor::bc)
        .field("textEnemies", &NextLevelDoor::textEnemies)
        .field("numEnnemies", &NextLevelDoor::numEnnemies)
        .field("GI", &NextLevelDoor::GI)
        .field("player", &NextLevelDoor::player)
        .field("gm", &NextLevelDoor::gm)
        .field("CloseDoor", &NextLevelDoor::CloseDoor)
        .field("OpenDoor", &NextLevelDoor::OpenDoor)
        .field("source", &NextLevelDoor::source)
        .field("camData", &NextLevelDoor::camData)
        .method("initDoor", &NextLevelDoor::initDoor)
        .method("OpenDoorSound", &NextLevelDoor::OpenDoorSound)
        .method("DoorClosed", &NextLevelDoor::DoorClosed);
}

void NextLevelDoor::onEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    findShared(world(), source, camData);
    if (!GI) GI = GameInstance::instance(world());
    if (!gm) gm = GameManage::instance(world());
    // One above the zero-based index: index 4 gives level 5.
    level = (GI ? GI->Level : GameInstance::levelData(world())) + 1;
    invoke("initDoor", 2);
    if (textEnemies) textEnemies->sortingOrder = 100;
}

void NextLevelDoor::fixedUpdate() {
    const int n = gm ? int(gm->ennemy.size()) : 0;
    // numEnnemies starts at 0, so the empty shown_ is what forces the first text when there are no
    // enemies.
    if (n != numEnnemies || shown_.empty()) {
        shown_ = std::to_string(n);
        if (textEnemies) textEnemies->setText(shown_);
    }
    if (n <= 0) {
        if (textEnemies) textEnemies->setEnabled(false);
        levelClear = true;
        if (!open && init) {
            // Set before the delayed call, or the following fixed steps would schedule more
            // openings. If enemies appear during that second the door still opens, but levelClear
            // turns false and onTriggerEnter ignores the player until the count is zero again.
            open = true;
            invoke("OpenDoorSound", 1);
        }
    } else {
        if (textEnemies) textEnemies->setEnabled(true);
        levelClear = false;
    }
    const eng::Color c = n >= 1 ? eng::Color{1, 0, 0, 1} : eng::Color{1, 1, 1, 1};
    for (auto& icon : iconPorte)
        if (icon) icon->color = c;
    numEnnemies = n;
}

void NextLevelDoor::OpenDoorSound() {
    open = true;
    if (anim) anim->setTrigger(openTrigger);
    if (bc) bc->setEnabled(true);
    if (source && source->effectsOn() && OpenDoor)
        source->playOneShot(*OpenDoor, std::clamp(distanceVolume(world(), transform().position()), 0.5f, 1.0f));
}

void NextLevelDoor::onTriggerEnter(eng::Collider2D& other) {
    eng::GameObject& o = other.gameObject();
    eng::GameObject* root = o.transform.parent();
    // Accepts only a tagged part directly under the player's root, on the player's layer, with no
    // enemies left.
    if (o.tag != tags::BodyPart || !root || root->name != tags::PlayerRoot || o.layer() != kPlayerSideLayer ||
        !levelClear)
        return;
    // Every body part that came in with the same step reports here before the doorway goes off:
    // the first closes the door, the others find it closed.
    if (closed_) return;
    closed_ = true;
    if (bc) bc->setEnabled(false);
    if (auto* rb = other.attachedRigidbody()) {
        rb->setVelocity({0, 0});
        rb->setConstraints(eng::FreezeAll);
    }
    player = root;
    if (anim) anim->setTrigger(closeTrigger);
    invoke("DoorClosed", 1.2f);
    if (source && source->effectsOn() && CloseDoor) {
        const float v = std::min(distanceVolume(world(), transform().position()), 1.0f);
        // Unlike the opening sounds this has no lower bound, so it is skipped from roughly 50
        // units away, where the volume nears zero or goes negative.
        if (v > 0.01f) source->playOneShot(*CloseDoor, v);
    }
    eng::log::info("NextLevelDoor: ", o.path(), " walked in; the door closes");
}

void NextLevelDoor::DoorClosed() { eng::log::info("NextLevelDoor: closed behind the player"); }

}  // namespace knockabout
