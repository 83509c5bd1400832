/*
 * Counts the player's hits in a row, shows the count over the head and turns hits into healing.
 * enemyHurt only opens a window; the next fixedUpdate counts it, heals, restarts the display
 * countdown and then runs the window down. A hurt player raises CANCEL, which the following step
 * handles before any counting. lateUpdate has the last word on whether the text is visible.
 */
#include "game/combat/combo_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

void comboSystem::describe(eng::Describe<comboSystem>& d) {
    d.field("Hits", &comboSystem::Hits)
        .field("hitMemo", &comboSystem::hitMemo)
        .field("TIME_REMOVE_HITS", &comboSystem::TIME_REMOVE_HITS)
        .field("TimeRemoveHits", &comboSystem::TimeRemoveHits)
        .field("textCombo", &comboSystem::textCombo)
        .field("mesh", &comboSystem::mesh)
        .field("tete", &comboSystem::tete)
        .field("gradient", &comboSystem::gradient)
        .field("hitEff", &comboSystem::hitEff)
        .field("Char", &comboSystem::Char)
        .field("pages", &comboSystem::pages);
}

comboSystem::~comboSystem() { world().clearService<ComboWindow>(this); }

void comboSystem::awake() {
    world().setService<ComboWindow>(this);
    gradient.sort();
    hitEff.sort();
}

void comboSystem::onDestroy() { world().clearService<ComboWindow>(this); }

void comboSystem::enemyHurt(float damage) {
    // Hits during an open window are ignored, their damage included. A window opened at 5 is
    // counted in the next step and reaches 0 after five steps, when a new one may open.
    if (HIT > 0) return;
    HIT = 5;
    HEAL = damage * 0.5f;
}

void comboSystem::onEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    // Matching the memo to the starting count keeps the first step from taking it for a new hit.
    hitMemo = Hits;
    mesh = textCombo.get();
    if (mesh) mesh->sortingOrder = 300;
}

void comboSystem::fixedUpdate() {
    if (CANCEL) {
        TimeRemoveHits = 0;
        Hits = 0;
        // Also drops a window opened since the last step, so that hit is not counted.
        HIT = -1;
        CANCEL = false;
    } else if (HIT == 5) {
        Hits += 1;
    }
    if (tete && textCombo)
        textCombo->gameObject().transform.setPosition(tete->transform.position() + eng::Vec2{0, 5});
    TimeRemoveHits -= 1;
    if (Hits != hitMemo) {
        hitMemo = Hits;
        TimeRemoveHits = TIME_REMOVE_HITS;
        if (textCombo) {
            textCombo->setEnabled(true);
            textCombo->setText(std::to_string(Hits) + (Hits > 1 ? manyHits : oneHit));
            // The colour moves along the gradient up to ten hits: 3 hits read it at 0.3, and 10 or
            // more at 1.
            textCombo->color = gradient.evaluate(std::clamp(float(Hits) / 10, 0.0f, 1.0f));
        }
        // HIT is still 5 in the step that counts the window: the heal is -HEAL.
        if (Hits > 1 && Char) Char->ApplyDamage(float(HIT / -5) * HEAL);
    }
    if (TimeRemoveHits <= 0) {
        Hits = 0;
        // Cleared together with Hits, otherwise the next step would see a change and show the text
        // again.
        hitMemo = 0;
        if (textCombo) textCombo->setEnabled(false);
    } else if (textCombo && TIME_REMOVE_HITS != 0) {
        // The curve is read from 0 just after a hit towards 1 as time runs out: with 25 of 100
        // steps left, at 0.75.
        float s = hitEff.evaluate(1 - float(TimeRemoveHits) / float(TIME_REMOVE_HITS));
        textCombo->gameObject().transform.setLocalScale({s, s});
    }
    HIT -= 1;
}

void comboSystem::lateUpdate() {
    // Per frame, not per step: the pause page stops the steps, and its title must not carry the count.
    if (!textCombo) return;
    const bool covered =
        std::any_of(pages.begin(), pages.end(), [](const auto& p) { return p && p->activeInHierarchy(); });
    textCombo->setEnabled(!covered && TimeRemoveHits > 0);
}

}  // namespace knockabout
