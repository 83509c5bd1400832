/*
 * Binds the attack and weapon data to the field names used for loading, and checks the step counts
 * of an attack. The checks exist for Punch alone; ArmeSO values are taken as they come.
 */
#include "game/combat/punch.h"

#include "engine/core/log.h"

namespace knockabout {

void Punch::describe(eng::Describe<Punch>& d) {
    d.field("PrepTime", &Punch::PrepTime)
        .field("AttackTime", &Punch::AttackTime)
        .field("HitboxTime", &Punch::HitboxTime)
        .field("DashForce", &Punch::DashForce)
        .field("ReculForce", &Punch::ReculForce)
        .field("knockbackCenter", &Punch::knockbackCenter)
        .field("knockbackTouch", &Punch::knockbackTouch)
        .field("SizeMax", &Punch::SizeMax)
        .field("Damage", &Punch::Damage)
        .field("StunTime", &Punch::StunTime)
        .field("RecoveryTime", &Punch::RecoveryTime)
        .field("PowerCheck", &Punch::PowerCheck)
        .field("CheckTime", &Punch::CheckTime)
        .field("sounds", &Punch::sounds)
        .field("otherParam", &Punch::otherParam)
        .field("color", &Punch::color);
}

// Forces, damage and the sound list pass unchecked, so their readers must cope with odd values, as
// PunchPl::PunchSound does with an empty list. The step counts are tested one by one and not
// compared with each other.
void Punch::validate(eng::LoadContext& c) const {
    // Sets the field name before failing, so that the failure is reported against the right field.
    auto reject = [&c](const std::string& field, const std::string& why) {
        c.field = field;
        c.fail(why);
    };
    // The recovery countdown ends an attack when it comes down to 1, so it must start at 2 or more.
    if (RecoveryTime < 2)
        reject("RecoveryTime",
               eng::cat("is ", RecoveryTime, "; the recovery ends at 1, so it must be 2 or more"));
    if (AttackTime < 1)
        reject("AttackTime",
               eng::cat("is ", AttackTime, "; the strike ends at this step, so it must be 1 or more"));
    // Zero passes for PrepTime and HitboxTime, unlike AttackTime: counted from the start of the
    // attack, it means the start itself.
    if (PrepTime < 0) reject("PrepTime", eng::cat("is ", PrepTime, "; a step count must not be negative"));
    if (HitboxTime < 0)
        reject("HitboxTime", eng::cat("is ", HitboxTime, "; a step count must not be negative"));
}

void ArmeSO::describe(eng::Describe<ArmeSO>& d) {
    d.field("pushTouchBody", &ArmeSO::pushTouchBody)
        .field("pushCentreBody", &ArmeSO::pushCentreBody)
        .field("stunTime", &ArmeSO::stunTime)
        .field("tranchant", &ArmeSO::tranchant)
        .field("damage", &ArmeSO::damage)
        .field("resistance", &ArmeSO::resistance)
        .field("parry", &ArmeSO::parry)
        .field("Handled", &ArmeSO::Handled);
}

}  // namespace knockabout
