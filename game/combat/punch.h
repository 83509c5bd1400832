#pragma once
// The attack data every attack behaviour reads, and the weapon data carried with weapon templates.
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/clip.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace knockabout {

using SoundClip = eng::AudioClip;

/// Step times are counted in physics steps from the start of the attack.
struct Punch {
    static void describe(eng::Describe<Punch>& d);
    /// Rejects step numbers that would leave an attack running.
    void validate(eng::LoadContext& c) const;

    int PrepTime = 0;
    int AttackTime = 0;
    int HitboxTime = 0;
    float DashForce = 0;
    float ReculForce = 0;
    float knockbackCenter = 0;
    float knockbackTouch = 0;
    float SizeMax = 0;
    float Damage = 0;
    float StunTime = 0;
    int RecoveryTime = 0;
    float PowerCheck = 0;
    float CheckTime = 0;
    std::vector<eng::Asset<SoundClip>> sounds;
    int otherParam = 0;
    eng::Color color;
};

struct ArmeSO {
    static void describe(eng::Describe<ArmeSO>& d);

    float pushTouchBody = 0;
    float pushCentreBody = 0;
    float stunTime = 0;
    int tranchant = 0;
    float damage = 0;
    float resistance = 0;
    bool parry = false;
    bool Handled = false;
};

}  // namespace knockabout
