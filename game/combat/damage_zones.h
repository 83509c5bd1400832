#pragma once
// Growing damage zones: a circular trigger that swells toward MaxSize and acts on the fighters it
// reaches while its object is active: `explosion` damages and stuns (its damage fades step by step),
// `explosionAttrac` brings enemies over to the player's side, `explosionToxic` stuns and enlarges,
// `explosionBlast` damages the enemy side only. Their users set the numbers (or the template does)
// and activate the object; disabling it forgets whom it touched, so a pooled zone can be reused.
// A zone remembers one fighter only, the last it recorded, and holds one hit at a time: limbs of the
// same fighter entering one after another give one hit, fighters met in turn are each hit again,
// and a contact made while a hit waits is not recorded.
// Beside them, three small companions: `damageArea` (a hit box that costs a hit for every body part
// that enters it), `bellyExplosion` (a belly that swells as its fighter is hurt and goes when its
// explosion does) and `ininiteGrow` (an effect that grows without end).

#include "engine/assets/assets.h"
#include "engine/audio/source.h"
#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "game/combat/punch.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

class Cam;

class GrowingZone : public eng::Component {
public:
    template <class Z>
    static void describeZone(eng::Describe<Z>& d) {
        d.field("chara", &GrowingZone::chara)
            .field("Touch", &GrowingZone::Touch)
            .field("Damage", &GrowingZone::Damage)
            .field("stun", &GrowingZone::stun)
            .field("Size", &GrowingZone::Size)
            .field("MaxSize", &GrowingZone::MaxSize)
            .field("cc", &GrowingZone::cc)
            .field("touchBody", &GrowingZone::touchBody)
            .field("pastTouchBody", &GrowingZone::pastTouchBody);
    }

    eng::Ref<UnitLife> chara;  ///< the fighter of the last recorded contact
    bool Touch = false;        ///< contacts wait for the next update
    float Damage = 0;
    float stun = 3;
    float Size = 0;  ///< current radius
    float MaxSize = 0;
    eng::Ref<eng::CircleCollider2D> cc;
    eng::Ref<eng::GameObject> touchBody;
    eng::Ref<eng::GameObject> pastTouchBody;

    void onTriggerEnter(eng::Collider2D& other) override;
    void onDisable() override;

protected:
    /// One update: grow by a tenth of what is left, fade, then act on the fighter recorded since.
    void grow();
    virtual bool accepts(int layer) const { return layer == 9 || layer == 10; }
    /// A contact was recorded on a body of this layer.
    virtual void recorded(int) {}
    virtual void fade() {}
    virtual void act(UnitLife& who) = 0;
};

class explosion : public GrowingZone {
public:
    static void describe(eng::Describe<explosion>& d);
    float MaxDam = 0;
    bool noPlayer = false;  ///< the player's side is touched too

    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override { grow(); }

protected:
    bool accepts(int layer) const override { return layer == 10 || (layer == 9 && noPlayer); }
    void fade() override;
    void act(UnitLife& who) override;

private:
    bool enabledOnce_ = false;
};

class explosionAttrac : public GrowingZone {
public:
    static void describe(eng::Describe<explosionAttrac>& d) { describeZone(d); }
    void update() override { grow(); }

protected:
    void act(UnitLife& who) override;
};

class explosionToxic : public GrowingZone {
public:
    static void describe(eng::Describe<explosionToxic>& d) { describeZone(d); }
    void fixedUpdate() override { grow(); }

protected:
    void act(UnitLife& who) override;
};

class explosionBlast : public GrowingZone {
public:
    static void describe(eng::Describe<explosionBlast>& d);
    bool touchPlayer = false;  ///< the last recorded contact was on the player's side

    void onEnable() override { Damage = 5; }
    void onDisable() override;
    void update() override { grow(); }

protected:
    void recorded(int layer) override { touchPlayer = layer == 9; }
    void fade() override;
    void act(UnitLife& who) override;
};

/// A hit box on an attack layer that lies disabled until a body part enters it; each entering part
/// costs one hit, at the next step, to the fighter last recorded (parts of one fighter share a parent).
class damageArea : public eng::Component {
public:
    static void describe(eng::Describe<damageArea>& d);
    eng::Ref<UnitLife> chara;
    eng::Ref<eng::GameObject> SlicedBody1;  ///< parent of the body part that just entered
    eng::Ref<eng::GameObject> SlicedBody2;  ///< parent of the last one recorded
    float stunDuration = 0;
    float damage = 0;

    void onTriggerEnter(eng::Collider2D& other) override;
    void fixedUpdate() override;
};

/// A fighter's belly: 0.3 across at full life, swelling to 1.3 as the life runs out; it lets go of its
/// explosion when first enabled (so that the blast stays where it goes off) and goes once that
/// explosion is active.
class bellyExplosion : public eng::Component {
public:
    static void describe(eng::Describe<bellyExplosion>& d);
    eng::Ref<UnitLife> charac;
    eng::Ref<eng::GameObject> exp;

    static float scaleAt(float life, float maxLife) { return 1 - life / maxLife + 0.3f; }

    void onEnable() override;
    void fixedUpdate() override;
    void onDestroy() override;

private:
    bool released_ = false;
};

/// An effect that grows by growFactor every step, without end; it plays its clip once when first
/// enabled.
class ininiteGrow : public eng::Component {
public:
    static void describe(eng::Describe<ininiteGrow>& d);
    eng::Asset<SoundClip> orb;
    eng::Ref<eng::AudioSource> source;
    eng::Ref<Cam> camData;
    bool RemoveParent = false;
    eng::Vec2 growFactor{0.05f, 0.05f};

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;

private:
    bool enabledOnce_ = false;
};

}  // namespace knockabout
