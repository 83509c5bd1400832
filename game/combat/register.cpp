/*
 * Enters the combat components in the engine's registry, each under a text name that matches its
 * class name. The list is kept by hand, so a new component has to be added here as well as
 * included above. Shared bases such as StepAttack and PoseMove have no entry; the concrete moves
 * built on them do.
 */
#include "engine/core/object.h"
#include "game/combat/combat_control.h"
#include "game/combat/combo_system.h"
#include "game/combat/controls.h"
#include "game/combat/damage_zones.h"
#include "game/combat/dash_player.h"
#include "game/combat/fouet_pl.h"
#include "game/combat/gant_pl.h"
#include "game/combat/great_sword_pl.h"
#include "game/combat/griffe_pl.h"
#include "game/combat/hit_one1.h"
#include "game/combat/hit_one2.h"
#include "game/combat/katana_pl.h"
#include "game/combat/legacy_melee.h"
#include "game/combat/motor_pl.h"
#include "game/combat/poses.h"
#include "game/combat/power_display.h"
#include "game/combat/projectil.h"
#include "game/combat/punch_pl.h"
#include "game/combat/relays.h"
#include "game/combat/scenario_meditate.h"
#include "game/combat/shot_pl.h"
#include "game/combat/slice_pl.h"

namespace knockabout {

/// An empty marker on attack objects.
class attackBehavior : public eng::Component {
public:
    // Declares no fields, so the marker carries no data of its own.
    static void describe(eng::Describe<attackBehavior>&) {}
};

/// Registers this subsystem's components (called once from registerGameComponents).
void registerCombatComponents() {
    // Held by reference, because additions made to a copy would be lost when the function returns.
    auto& r = eng::ComponentRegistry::get();
    r.add<attackBehavior>("attackBehavior");
    r.add<arme>("arme");
    r.add<HitBoxDefault>("HitBoxDefault");
    r.add<ActiveWeapon>("ActiveWeapon");
    r.add<grab_ab>("grab_ab");
    r.add<Head_hit>("Head_hit");
    r.add<head_to>("head_to");
    r.add<hit_pied>("hit_pied");
    r.add<hit_pied1>("hit_pied1");
    r.add<HurtPoint>("HurtPoint");
    r.add<HurtBoxRotate>("HurtBoxRotate");
    r.add<comboSystem>("comboSystem");
    r.add<PowerDisplay>("PowerDisplay");
    r.add<combatControl>("combatControl");
    r.add<slicePl>("slicePl");
    r.add<Hit_one1>("Hit_one1");
    r.add<Hit_one2>("Hit_one2");
    r.add<rebonSc>("rebonSc");
    r.add<swordOrientCont>("swordOrientCont");
    // The name is a plain string that the compiler does not compare with the class: renaming the
    // class leaves the old key in place, and a typing slip here still builds.
    r.add<PunchPl>("PunchPl");
    r.add<GriffePl>("GriffePl");
    r.add<GantPl>("GantPl");
    r.add<fouetPl>("fouetPl");
    r.add<KatanaPl>("KatanaPl");
    r.add<katanaOrientCont>("katanaOrientCont");
    r.add<GreatSwordPl>("GreatSwordPl");
    r.add<ShotPl>("ShotPl");
    r.add<dashPlayer>("dashPlayer");
    r.add<MotorPl>("MotorPl");
    r.add<ScenarioMeditate>("ScenarioMeditate");
    r.add<projectil>("projectil");
    r.add<projJoueur>("projJoueur");
    // Medite and provok1 are registered separately although they share PoseMove. Its describePose
    // is a template on the concrete class, which binds StunInCombat to each move's own method.
    r.add<Medite>("Medite");
    r.add<provok1>("provok1");
    // Odd spellings such as this one and ininiteGrow are part of the key; changing the string
    // would break lookups that use the present name.
    r.add<PowerUnleasehed>("PowerUnleasehed");
    r.add<ControlPlayer>("ControlPlayer");
    r.add<UIButtonsDes>("UIButtonsDes");
    r.add<AimAssist>("AimAssist");
    r.add<explosion>("explosion");
    r.add<explosionAttrac>("explosionAttrac");
    r.add<explosionToxic>("explosionToxic");
    r.add<explosionBlast>("explosionBlast");
    r.add<damageArea>("damageArea");
    r.add<bellyExplosion>("bellyExplosion");
    r.add<ininiteGrow>("ininiteGrow");
}

}  // namespace knockabout
