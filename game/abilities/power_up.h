#pragma once
// Power-ups lying in a level: a pick-up carrying one power number that swaps with the player's
// selected ability slot and comes back 3 s later showing the number handed over; the list asset of
// templates; the placers (saved slots, a random pick-up, a drop from a fighter's head) and a clean-up.
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/clip.h"
#include "engine/core/object.h"
#include "engine/core/random.h"

namespace eng {
class AudioSource;
class CircleCollider2D;
class ShapeRenderer;
}  // namespace eng

namespace knockabout {

class Cam;
class combatControl;

/// A list of object templates: the power-ups in power order (entry N - 1 is power N, its first child
/// the icon), and the same shape for the enemy zone and boss lists of the level builders.
struct poweUpCont {
    static void describe(eng::Describe<poweUpCont>& d) { d.field("PowerUp", &poweUpCont::PowerUp); }
    std::vector<eng::TemplateRef> PowerUp;
};

/// The icon of a template: the shape renderer on its first child, copied into `out` (false when the
/// template has no such child).
bool templateIcon(eng::Assets& assets, const eng::TemplateRef& t, eng::ShapeRenderer& out);

/// The pick-up. Its number is fixed (`NumPower`) or, with `stateValue`, read from the placement's
/// z rotation (N - 1 degrees for power N; 11 degrees and over draw one at random, never 2). It can be
/// collected 1.2 s after it starts (`Active`), and after a pick-up it comes back in 3 s (`actived`).
class PowerUp : public eng::Component {
public:
    static void describe(eng::Describe<PowerUp>& d);

    eng::Ref<eng::CircleCollider2D> cl;
    int NumPower = 0;
    eng::Ref<eng::GameObject> colT;
    bool trigg = false;
    float speedStart = 0;
    eng::Ref<eng::GameObject> impact;
    eng::Ref<eng::ShapeRenderer> spIcon;
    eng::Asset<poweUpCont> puc;
    eng::Ref<eng::AudioSource> source;
    eng::Asset<eng::AudioClip> PowerSound;
    eng::Ref<Cam> camData;
    bool stateValue = false;

    /// The pick-up sound: 1 - d² / soundRange from the camera, at most soundMax, silent at 0.01 or less.
    static constexpr float soundRange = 2500;
    static constexpr float soundMax = 0.6f;
    /// Steps the bubble shows after a pick-up.
    static constexpr int displaySteps = 150;

    /// The number a placement's z rotation gives: N for N - 1 degrees (the caller draws at random
    /// when it reaches the list's length).
    static int numberFromRotation(float zDegrees);
    /// The random draw: uniform over 1..listLength, a 2 redrawn as 3 or 1 with even chances.
    static int randomNumber(eng::Random& r, int listLength);

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;

    void Active();
    void actived();
    void DesActive();
    /// Sets the icon from the list's template of NumPower; a number without a template hides it.
    bool setIcon();

private:
    bool hasTemplate() const;
    combatControl* controllerOf(eng::GameObject& bodyPart) const;
    void pickUpSound();
};

/// Two pick-ups that carry the saved slot numbers (read before any pick-up starts).
class MemoPowers : public eng::Component {
public:
    static void describe(eng::Describe<MemoPowers>& d) { d.field("powers", &MemoPowers::powers); }
    std::vector<eng::Ref<PowerUp>> powers;
    void awake() override;
};

/// Spawns a random pick-up 5 units above itself (turned 90 degrees, so the rotation asks for a draw).
class instantiatePowerUp : public eng::Component {
public:
    static void describe(eng::Describe<instantiatePowerUp>& d) {
        d.field("powerUpPrefab", &instantiatePowerUp::powerUpPrefab).field("power", &instantiatePowerUp::power);
    }
    eng::TemplateRef powerUpPrefab;
    eng::Ref<eng::GameObject> power;
    void start() override;
};

/// Drops what a fighter carries on its head: the head's first child becomes a loose root object.
class powerUpDrop : public eng::Component {
public:
    static void describe(eng::Describe<powerUpDrop>& d) { d.field("tete", &powerUpDrop::tete); }
    eng::Ref<eng::GameObject> tete;
    void fixedUpdate() override;
};

/// Removes a set of pick-ups, and itself, when a player-side body enters its trigger.
class ColStart : public eng::Component {
public:
    static void describe(eng::Describe<ColStart>& d) { d.field("PowerUps", &ColStart::PowerUps); }
    std::vector<eng::Ref<eng::GameObject>> PowerUps;
    void onTriggerEnter(eng::Collider2D& other) override;
};

}  // namespace knockabout
