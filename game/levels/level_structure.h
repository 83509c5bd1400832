#pragma once
// The level layout asset: the terrain outline and where platforms, loose objects and enemies stand.
// Written as JSON: every triple is [x, y, z], every colour [r, g, b, a]; `colorEnvir` is the address
// of a ColorEnv. The level editor writes the same format back (typeDescOf<LevelStructure>().save).
#include <cmath>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/fields.h"
#include "game/view/color_schemes.h"

namespace knockabout {

/// Three 32-bit floats; z is a template or outline index stored as a float, or a depth.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vec3&) const = default;
    eng::Vec2 xy() const { return {x, y}; }
};

/// A template or outline index read from a float z: truncated toward zero, as the layouts expect.
inline int indexOf(float z) { return int(std::trunc(z)); }

struct LevelStructure {
    static void describe(eng::Describe<LevelStructure>& d);
    /// The declared fields and a free "comment" (the generator notes the seed there), then validate.
    static void loadAsset(LevelStructure& l, const eng::Json& j, eng::LoadContext& c);
    /// Parallel arrays of equal length; index fields non-negative (per-kind ranges are the loader's).
    void validate(eng::LoadContext& c) const;

    std::vector<Vec3> Points;
    std::vector<Vec3> platf_Pos;
    std::vector<Vec3> platf_Sca;
    std::vector<Vec3> ObjPos;
    std::vector<float> ObjRot;
    std::vector<Vec3> enemyPos;
    std::vector<int> backg_Ind;
    std::vector<Vec3> backg_Pos;
    std::vector<Vec3> backg_Sca;
    std::vector<eng::Color> backg_Col;
    eng::Asset<ColorEnv> colorEnvir;
};

}  // namespace knockabout

template <>
struct eng::FieldIO<knockabout::Vec3> {
    static void load(knockabout::Vec3& v, const Json& j, LoadContext& c) {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
            c.fail("expected [x, y, z]");
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            c.fail("expected finite numbers");
    }
    static Json save(const knockabout::Vec3& v, SaveContext&) { return Json::array({v.x, v.y, v.z}); }
};
