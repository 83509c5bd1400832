#include "engine/core/fields.h"

#include <algorithm>

namespace eng {

void LoadContext::fail(const std::string& what) const {
    std::string where = file;
    if (!objectPath.empty()) where += ": " + objectPath;
    if (!field.empty()) where += ": " + field;
    throw LoadError(where + ": " + what);
}

void TypeDesc::load(void* obj, const Json& j, LoadContext& ctx, std::initializer_list<std::string_view> skip) const {
    std::string outer = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        ctx.field = !outer.empty() ? outer + "." + key : name.empty() ? key : name + "." + key;
        const FieldDesc* f = findField(key);
        if (!f) ctx.fail("unknown field");
        f->load(obj, *it, ctx);
    }
    ctx.field = outer;
}

Json TypeDesc::save(const void* obj, SaveContext& ctx) const {
    Json j = Json::object();
    for (auto& f : fields) j[f.name] = f.save(obj, ctx);
    return j;
}

void FieldIO<Color>::load(Color& v, const Json& j, LoadContext& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() >= 7 && s[0] == '#') {
            auto hex = [&](size_t i) { return float(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
            try {
                v = {hex(1), hex(3), hex(5), s.size() >= 9 ? hex(7) : 1.0f};
                return;
            } catch (...) {
            }
        }
        c.fail("expected a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) c.fail("expected a colour (\"#rrggbb\" or [r, g, b, a])");
    for (auto& e : j)
        if (!e.is_number()) c.fail("expected colour components as numbers");
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

}  // namespace eng
