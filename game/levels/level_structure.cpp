/*
 * Loads a level layout from JSON and checks it before a builder may use it. loadAsset fills the
 * declared fields and then runs validate, which compares the lengths of parallel arrays and
 * rejects negative indexes, so later code can walk two arrays with one counter.
 */
#include "game/levels/level_structure.h"

#include <string>

#include "engine/core/log.h"

namespace knockabout {

void LevelStructure::describe(eng::Describe<LevelStructure>& d) {
    d.field("Points", &LevelStructure::Points)
        .field("platf_Pos", &LevelStructure::platf_Pos)
        .field("platf_Sca", &LevelStructure::platf_Sca)
        .field("ObjPos", &LevelStructure::ObjPos)
        .field("ObjRot", &LevelStructure::ObjRot)
        .field("enemyPos", &LevelStructure::enemyPos)
        .field("backg_Ind", &LevelStructure::backg_Ind)
        .field("backg_Pos", &LevelStructure::backg_Pos)
        .field("backg_Sca", &LevelStructure::backg_Sca)
        .field("backg_Col", &LevelStructure::backg_Col)
        .field("colorEnvir", &LevelStructure::colorEnvir);
}

void LevelStructure::loadAsset(LevelStructure& l, const eng::Json& j, eng::LoadContext& c) {
    if (!j.is_object()) c.fail("expected an object");
    eng::typeDescOf<LevelStructure>().load(&l, j, c, {"comment"});
    l.validate(c);
}

namespace {

// The second array is the one reported. With 3 entries in platf_Pos and 2 in platf_Sca, the error
// is placed on platf_Sca.
void sameLength(eng::LoadContext& c, const char* a, size_t na, const char* b, size_t nb) {
    if (na == nb) return;
    c.field = b;
    c.fail(eng::cat("has ", nb, " entries but ", a, " has ", na, " (the two are parallel)"));
}

// The test is made on the truncated index, as users of the layout read it: -0.5 becomes 0 and
// passes, -1 is refused.
void nonNegativeIndexes(eng::LoadContext& c, const char* name, const std::vector<Vec3>& v) {
    for (size_t i = 0; i < v.size(); ++i)
        if (indexOf(v[i].z) < 0) {
            c.field = eng::cat(name, "[", i, "].z");
            c.fail(eng::cat("index ", v[i].z, " is negative"));
        }
}

}  // namespace

void LevelStructure::validate(eng::LoadContext& c) const {
    sameLength(c, "platf_Pos", platf_Pos.size(), "platf_Sca", platf_Sca.size());
    sameLength(c, "ObjPos", ObjPos.size(), "ObjRot", ObjRot.size());
    // All background arrays are measured against backg_Pos, so passing these checks makes them
    // equal to each other too.
    sameLength(c, "backg_Pos", backg_Pos.size(), "backg_Sca", backg_Sca.size());
    sameLength(c, "backg_Pos", backg_Pos.size(), "backg_Col", backg_Col.size());
    // The editor writes backg_Ind with the other background arrays; a layout without it has none.
    if (!backg_Ind.empty()) sameLength(c, "backg_Pos", backg_Pos.size(), "backg_Ind", backg_Ind.size());
    nonNegativeIndexes(c, "Points", Points);
    nonNegativeIndexes(c, "platf_Pos", platf_Pos);
    nonNegativeIndexes(c, "ObjPos", ObjPos);
    nonNegativeIndexes(c, "enemyPos", enemyPos);
    c.field = "colorEnvir";
    if (!colorEnvir) c.fail("expected the address of a colour scheme");
    // Cleared so that an error raised later through the same context is not pinned on colorEnvir.
    c.field.clear();
}

}  // namespace knockabout
