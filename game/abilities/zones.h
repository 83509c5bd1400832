#pragma once
// Growing damage zones: a circular trigger that swells toward MaxSize and acts once on each fighter
// it reaches while its object is active: `explosion` damages and stuns (its damage fades step by
// step), `explosionAttrac` brings enemies over to the player's side, `explosionToxic` stuns and
// enlarges, `explosionBlast` damages the enemy side only. Their users set the numbers (or the
// template does) and activate the object; disabling it forgets whom it touched, so a pooled zone can
// be reused.
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bodies.h"
#include "game/fighters/unit_life.h"

namespace knockabout {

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

    /// The fighters this zone has already acted on since it was enabled.
    size_t touchedCount() const { return touched_.size(); }

protected:
    /// One update: grow by a tenth of what is left, fade, then act on every fighter recorded since.
    void grow();
    virtual bool accepts(int layer) const { return layer == 9 || layer == 10; }
    virtual void fade() {}
    virtual void act(UnitLife& who, bool playerSide) = 0;

private:
    struct Pending {
        eng::Ref<UnitLife> who;
        bool playerSide;
    };
    std::vector<Pending> pending_;
    std::vector<eng::Ref<eng::GameObject>> touched_;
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
    void act(UnitLife& who, bool playerSide) override;

private:
    bool enabledOnce_ = false;
};

class explosionAttrac : public GrowingZone {
public:
    static void describe(eng::Describe<explosionAttrac>& d) { describeZone(d); }
    void update() override { grow(); }

protected:
    void act(UnitLife& who, bool playerSide) override;
};

class explosionToxic : public GrowingZone {
public:
    static void describe(eng::Describe<explosionToxic>& d) { describeZone(d); }
    void fixedUpdate() override { grow(); }

protected:
    void act(UnitLife& who, bool playerSide) override;
};

class explosionBlast : public GrowingZone {
public:
    static void describe(eng::Describe<explosionBlast>& d);
    bool touchPlayer = false;  ///< the last recorded contact was on the player's side

    void onEnable() override { Damage = 5; }
    void onDisable() override;
    void update() override { grow(); }

protected:
    void fade() override;
    void act(UnitLife& who, bool playerSide) override;
};

}  // namespace knockabout
