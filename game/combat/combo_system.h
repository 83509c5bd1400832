#pragma once
// The player's combo counter over the head, its world's ComboWindow. UnitLife::ApplyDamage opens a hit
// window (HIT = 5, HEAL = half the damage) when it hurts an enemy and no window is open, and sets CANCEL
// when the player is hurt. Each window counts once; from the second count on, the player is healed by HEAL.
#include <string>
#include <vector>

#include "engine/core/curves.h"
#include "engine/core/object.h"
#include "engine/render/text_mesh.h"
#include "game/fighters/combo_window.h"

namespace knockabout {

class UnitLife;

class comboSystem : public eng::Component, public ComboWindow {
public:
    static void describe(eng::Describe<comboSystem>& d);

    int HIT = 0;  ///< steps left in the current hit window
    float HEAL = 0;
    bool CANCEL = false;

    int Hits = 0;
    int hitMemo = 0;
    int TIME_REMOVE_HITS = 100;
    int TimeRemoveHits = 0;
    eng::Ref<eng::TextMesh> textCombo;
    eng::Ref<eng::Drawable> mesh;
    eng::Ref<eng::GameObject> tete;
    eng::Gradient gradient;
    eng::AnimationCurve hitEff;
    eng::Ref<UnitLife> Char;
    /// Pages drawn over the whole level (paused, knocked out, cleared): the count hides while one shows.
    std::vector<eng::Ref<eng::GameObject>> pages;

    static constexpr const char* manyHits = " hits";
    static constexpr const char* oneHit = " hit";

    ~comboSystem() override;
    void awake() override;
    void onDestroy() override;
    void onEnable() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void enemyHurt(float damage) override;
    void playerHurt() override { CANCEL = true; }

private:
    bool enabledOnce_ = false;
};

}  // namespace knockabout
