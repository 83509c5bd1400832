/*
 * Turns JSON text into field values and back, with errors that say where the data is bad.
 * parseJson() yields a tree of limited depth, and TypeDesc::load() hands each value to the loader
 * declared for its key. They share LoadContext::field: loaders extend it on the way down and
 * restore it afterwards, so fail() can name the exact place.
 */
#include "engine/core/fields.h"

#include <algorithm>
#include <sstream>

namespace eng {

void LoadContext::fail(const std::string& what) const {
    std::string where = file;
    if (!objectPath.empty()) where += ": " + objectPath;
    if (!field.empty()) where += ": " + field;
    // Empty parts are left out; a full message reads "a.json: Boss: speed: expected a number".
    throw LoadError(where + ": " + what);
}

std::string jsonErrorText(const std::exception& e) {
    std::string what = e.what();
    if (auto tag = what.find("] "); what.starts_with("[json.exception") && tag != std::string::npos) what.erase(0, tag + 2);
    return what;
}

namespace {
template <class Input>
Json parseLimited(Input&& in, const std::string& file) {
    // The parser itself keeps no recursion, but everything that walks the tree afterwards (copies,
    // dumps, the loaders) does: a deep file is refused before it exists as a tree.
    auto cap = [&file](int depth, Json::parse_event_t, Json&) {
        // LoadError is not a Json::exception, so it passes the catch below with its own text.
        if (depth > limits::kMaxJsonDepth)
            throw LoadError(file + ": nested deeper than " + std::to_string(limits::kMaxJsonDepth) + " levels");
        return true;
    };
    try {
        return Json::parse(std::forward<Input>(in), cap);
    } catch (const Json::exception& e) {
        throw LoadError(file + ": not valid JSON: " + jsonErrorText(e));
    }
}
}  // namespace

Json parseJson(std::istream& in, const std::string& file) { return parseLimited(in, file); }
Json parseJson(std::string_view text, const std::string& file) { return parseLimited(text, file); }

void checkLimit(float v, const Limit& lim, LoadContext& c) {
    if (lim.allows(v)) return;
    std::ostringstream got;
    got << v;
    c.fail(std::string("expected ") + lim.what + ", got " + got.str());
}

void TypeDesc::load(Target obj, const Json& j, LoadContext& ctx, std::initializer_list<std::string_view> skip) const {
    std::string outer = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        // A nested value extends the path that led to it, as "keys[2]" becomes "keys[2].time"; at
        // the top level the type's name leads instead.
        ctx.field = !outer.empty() ? outer + "." + key : name.empty() ? key : name + "." + key;
        const FieldDesc* f = findField(key);
        if (!f) ctx.fail("unknown field");
        f->load(obj, *it, ctx);
    }
    ctx.field = outer;
}

Json TypeDesc::save(ConstTarget obj, SaveContext& ctx) const {
    Json j = Json::object();
    for (auto& f : fields) j[f.name] = f.save(obj, ctx);
    return j;
}

void FieldIO<Color>::load(Color& v, const Json& j, LoadContext& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() >= 7 && s[0] == '#') {
            // Reads two hex digits as 0 to 1: "#ff8000" gives 1, about 0.502 and 0, with alpha 1.
            // Whatever stoi throws is swallowed below, so bad digits end in the colour message
            // with its field path.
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
    // Alpha starts at 1, so a list of three gives an opaque colour.
    float ch[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) c.fail("expected colour components as numbers");
        FieldIO<float>::load(ch[i], j[i], c);
    }
    // Assigned only once all components have loaded, so a bad one leaves `v` untouched.
    v = {ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace eng
