#pragma once
// The bars that float over the fighters: the life bar over every fighter's head (shown for a while
// after each hit, and kept up while the player is low) and the player's rage bar.
#include "engine/core/object.h"

namespace eng {
class Drawable;
}

namespace knockabout {

class UnitLife;

/// Sits on the bar's root object; `life` is shifted and `bar` scaled with the life ratio, so a bar
/// two units wide stays flush with its left end.
class HealthBar : public eng::Component {
public:
    static void describe(eng::Describe<HealthBar>& d);

    eng::Ref<eng::GameObject> bar;
    eng::Ref<eng::GameObject> tete;
    eng::Ref<UnitLife> CharData;
    eng::Ref<eng::GameObject> life;
    int lifetime = 0;
    /// A boss's bar stands at the top of the view, wider, instead of over its head, so it never
    /// lands on the player's bars beside it.
    bool pinToView = false;

    /// Steps a bar stays up after a hit.
    static constexpr int showSteps = 500;
    /// The player's bar stays up at this life ratio or below.
    static constexpr float lowLife = 0.4f;

    void start() override;
    void fixedUpdate() override;
    /// A pinned bar follows the camera after it has moved.
    void lateUpdate() override;

    /// How much wider than over a head a pinned bar is drawn, at the usual view size.
    static constexpr float pinnedScale = 2.5f;

    /// Shows the bar with the current life for showSteps steps (called on every non-lethal hit).
    void SetHealthBar();
    bool shown() const { return shown_; }
    /// MaxHp / MAXHPt (0 without a life or a full life of 0).
    float ratio() const;

private:
    void display();
    void pin();
    void show(bool on);
    bool shown_ = true;
};

/// The player's rage gauge: filled by hits (guns, kick boots), drains slowly, and stays full at 1.05
/// once it reaches 1 until an attack spends it.
class rageManag : public eng::Component {
public:
    static void describe(eng::Describe<rageManag>& d);

    float Rage = 0;
    /// Read and capped only by the kick boots' twin; nothing else uses it.
    float stamina = 0;
    eng::Ref<eng::GameObject> bar;
    eng::Ref<eng::GameObject> tete;
    eng::Ref<eng::Drawable> sp;

    static constexpr float full = 1.05f;
    static constexpr float drainPerStep = 0.0004f;

    void fixedUpdate() override;
    bool isFull() const { return Rage >= 1; }
};

}  // namespace knockabout
