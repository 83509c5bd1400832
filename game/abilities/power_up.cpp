/*
 * Runs a pick-up through its cycle and places or removes pick-ups in a level. At start a pick-up
 * settles its number, then its icon, and a timer opens its collider. A touch is only recorded by
 * the trigger callback; the next fixed step finds the controller, hands the power over, hides the
 * pick-up and starts the timer that brings it back. The number is 1-based throughout, and one
 * without a template leaves the pick-up hidden and closed.
 */
#include "game/abilities/power_up.h"

#include <cmath>

#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "engine/render/camera_component.h"
#include "engine/render/shapes.h"
#include "game/combat/combat_control.h"
#include "game/combat/power_display.h"
#include "game/core/play_state.h"
#include "game/core/settings.h"
#include "game/core/settings_keys.h"
#include "game/fighters/body_helpers.h"
#include "game/fighters/player_direction.h"
#include "game/fighters/tags.h"
#include "game/view/cam.h"
#include "game/view/music.h"

namespace knockabout {

namespace {
constexpr int kPlayerSideLayer = 9;
constexpr int kLooseLayer = 8;
constexpr int kDefaultSword = 2;
}  // namespace

// Reads the icon straight from the template's JSON, without building the object. The first
// ShapeRenderer of the first child is loaded into a temporary and copied only at the end, so `out`
// is untouched when the result is false.
bool templateIcon(eng::Assets& assets, const eng::TemplateRef& t, eng::ShapeRenderer& out) {
    if (!t || !assets.has(t.address)) return false;
    const eng::Json& j = assets.json(t.address);
    if (!j.contains("children") || !j["children"].is_array() || j["children"].empty()) return false;
    const eng::Json& child = j["children"][0];
    if (!child.contains("components")) return false;
    for (const eng::Json& c : child["components"]) {
        if (c.value("type", "") != "ShapeRenderer") continue;
        eng::ShapeRenderer icon;
        eng::LoadContext ctx{assets.fileOf(t.address), child.value("name", ""), "", &assets,
                             [](const std::string&) { return nullptr; }, nullptr};
        eng::typeDescOf<eng::ShapeRenderer>().load(&icon, c, ctx, {"type", "enabled"});
        copyIcon(out, icon);
        return true;
    }
    return false;
}

void PowerUp::describe(eng::Describe<PowerUp>& d) {
    d.field("cl", &PowerUp::cl)
        .field("NumPower", &PowerUp::NumPower)
        .field("colT", &PowerUp::colT)
        .field("trigg", &PowerUp::trigg)
        .field("speedStart", &PowerUp::speedStart)
        .field("impact", &PowerUp::impact)
        .field("spIcon", &PowerUp::spIcon)
        .field("puc", &PowerUp::puc)
        .field("source", &PowerUp::source)
        .field("PowerSound", &PowerUp::PowerSound)
        .field("camData", &PowerUp::camData)
        .field("stateValue", &PowerUp::stateValue)
        .method("Active", &PowerUp::Active)
        .method("actived", &PowerUp::actived)
        .method("DesActive", &PowerUp::DesActive);
}

// 7 degrees gives int(8.01) = 8, and so does 6.995, as int(8.005). A negative turn is wrapped
// first: -353 becomes 7 and also gives 8.
int PowerUp::numberFromRotation(float zDegrees) {
    float z = std::fmod(zDegrees, 360.0f);
    if (z < 0) z += 360;
    // The 0.01 takes in a placement a hair under a whole degree.
    return int(std::abs(z) + 1.01f);
}

// With a list of 10 the first draw gives each number a 10% chance; the redraw splits the share of
// 2, so 1 and 3 end at 15% each.
int PowerUp::randomNumber(eng::Random& r, int listLength) {
    int n = r.range(0, listLength) + 1;
    // The default sword is everyone's already: a random pick-up never carries it.
    if (n == kDefaultSword) n = r.range(0, 2) == 0 ? 3 : 1;
    return n;
}

// The lower bound is tested before the casts, since 0 or a negative number would wrap to a huge
// index.
bool PowerUp::hasTemplate() const {
    return puc && NumPower >= 1 && size_t(NumPower) <= puc->PowerUp.size() && puc->PowerUp[size_t(NumPower - 1)];
}

bool PowerUp::setIcon() {
    if (!spIcon) return hasTemplate();
    if (!hasTemplate() || !templateIcon(world().assets(), puc->PowerUp[size_t(NumPower - 1)], *spIcon)) {
        // A pick-up holding nothing (an empty slot handed back) shows nothing and can't be taken.
        eng::log::info("PowerUp: power ", NumPower, " has no icon; the pick-up is hidden");
        spIcon->setEnabled(false);
        if (cl) cl->setEnabled(false);
        return false;
    }
    return true;
}

void PowerUp::start() {
    source = InGameSoundManag::shared(world(), source.get());
    if (!camData) camData = world().findObjectOfType<Cam>();
    invoke("Active", 1.2f);
    if (stateValue) {
        // Must come before the turn is reset below. A number equal to the list's length is drawn
        // too: with 12 entries, 10 degrees gives 11 and is kept, while 11 degrees gives 12 and is
        // replaced by a draw.
        NumPower = numberFromRotation(transform().rotation());
        const int listLength = puc ? int(puc->PowerUp.size()) : 0;
        if (NumPower >= listLength && listLength > 0) NumPower = randomNumber(world().random, listLength);
    }
    // The editor keeps the turn, so that saving the level keeps the number it encodes.
    if (!world().state<PlayState>().editor) transform().setRotation(0);
    setIcon();
}

void PowerUp::Active() {
    if (cl && hasTemplate()) cl->setEnabled(true);
}

// setIcon comes last because it may switch the icon and collider off again, when the number now
// held has no template. The component sleeps until the next touch enables it.
void PowerUp::actived() {
    eng::log::info("PowerUp: back with power ", NumPower);
    setEnabled(false);
    if (cl) cl->setEnabled(true);
    if (spIcon) spIcon->setEnabled(true);
    setIcon();
}

void PowerUp::DesActive() { gameObject().setActive(false); }

void PowerUp::onTriggerEnter(eng::Collider2D& other) {
    eng::GameObject& o = other.gameObject();
    eng::GameObject* root = o.transform.parent();
    if (o.tag != tags::BodyPart || !root || root->name != tags::PlayerRoot || o.layer() != kPlayerSideLayer)
        return;
    // One touch at a time: a second body part arriving before the fixed step must not replace
    // colT.
    if (trigg || !cl || !cl->enabled()) return;
    colT = &o;
    trigg = true;
    setEnabled(true);
    eng::log::info("PowerUp: ", o.path(), " touches power-up ", NumPower);
}

combatControl* PowerUp::controllerOf(eng::GameObject& bodyPart) const {
    if (auto* cc = bodyPart.getComponentInParent<combatControl>()) return cc;
    // The game scene keeps the controller on its own object: take the one that drives this body.
    auto* pd = bodyPart.getComponentInParent<PlayerDirection>();
    for (combatControl* cc : world().findObjectsOfType<combatControl>())
        if (pd && cc->playDir.get() == pd) return cc;
    return nullptr;
}

void PowerUp::fixedUpdate() {
    if (!trigg) return;
    // Cleared before the checks, so that a touch that fails them does not block the next one.
    trigg = false;
    eng::GameObject* part = colT.get();
    combatControl* cc = part ? controllerOf(*part) : nullptr;
    if (!cc || !hasTemplate()) {
        eng::log::warn("PowerUp: no combat controller drives ", part ? part->path() : "the touching body",
                       "; the power-up stays");
        return;
    }
    // NumPower is read again after this call: the log and the return in 3 s both use it as the
    // number now held.
    cc->addNewAbility(NumPower, NumPower);
    cc->ActiveDisplay(displaySteps);
    if (cc->displayIcon) cc->displayIcon->SetIcons();
    if (cl) cl->setEnabled(false);
    if (spIcon) spIcon->setEnabled(false);
    if (impact) impact->setActive(true);
    eng::log::info("PowerUp: taken; it comes back with power ", NumPower);
    invoke("actived", 3);
    pickUpSound();
}

void PowerUp::pickUpSound() {
    if (!source || !PowerSound) return;
    const eng::Camera* cam = eng::Camera::main(world());
    const float d2 = cam ? (transform().position() - cam->transform().position()).sqrMagnitude() : 0;
    // 40 units away gives 1 - 1600 / 2500 = 0.36; 30 units gives 0.64, capped to 0.6; at 50 units
    // it is silent. Without a camera the distance counts as 0, so the cap applies.
    float v = 1 - d2 / soundRange;
    if (v < 0) return;
    if (v > soundMax)
        v = soundMax;
    else if (v <= 0.01f)
        return;
    // Heard whatever the effects switch says.
    source->playOneShot(*PowerSound, v);
}

// The pick-ups listed here need stateValue off, or their start would replace the saved number with
// one read from the rotation.
void MemoPowers::awake() {
    // The stored defaults, so that a first launch shows the weapons the player really holds.
    auto& store = settings::store();
    const int saved[2] = {store.getInt(keys::slot1, defaults::slot1), store.getInt(keys::slot2, defaults::slot2)};
    for (size_t i = 0; i < powers.size() && i < 2; ++i)
        if (powers[i]) powers[i]->NumPower = saved[i];
}

void instantiatePowerUp::start() {
    if (world().state<PlayState>().editor) {
        eng::log::info("instantiatePowerUp: editor mode, nothing spawned");
        return;
    }
    if (!powerUpPrefab) return;
    // A template that fails to load is noted and leaves `power` unset, without stopping the
    // level's start.
    try {
        eng::GameObject* p = world().instantiate(powerUpPrefab, transform().position(), 90, &gameObject());
        p->transform.setLocalPosition({0, 5});
        p->transform.setLocalScale({2, 2});
        power = p;
    } catch (const eng::LoadError& e) {
        world().assets().noteFailure(e.what());
    }
}

void powerUpDrop::fixedUpdate() {
    if (tete && !tete->transform.children().empty()) {
        eng::GameObject* carried = tete->transform.children().front();
        eng::log::info("powerUpDrop: drops ", carried->name);
        carried->setLayer(kLooseLayer);
        carried->transform.setParent(nullptr, true);
    }
    // Runs for one step per enabling, whether or not something was carried.
    setEnabled(false);
}

void ColStart::onTriggerEnter(eng::Collider2D& other) {
    // The activeSelf test ignores further bodies that enter after the first has switched this
    // object off.
    if (other.gameObject().layer() != kPlayerSideLayer || !gameObject().activeSelf()) return;
    showAll(PowerUps, false);
    gameObject().setActive(false);
}

}  // namespace knockabout
