/*
 * Reads and writes a reference to one component as an object path plus a type name. load parses
 * the text at once but defers finding the object and component, while save produces the two forms
 * that load accepts.
 */
#include "game/fighters/behaviour_ref.h"

namespace {

// Compares the exact registered name, so a derived type does not match its base's name; of several
// matches the first is taken.
eng::Component* componentNamed(eng::GameObject& g, const std::string& type) {
    for (auto& c : g.components())
        if (c->type() && c->type()->name == type) return c.get();
    return nullptr;
}

}  // namespace

void eng::FieldIO<knockabout::BehaviourRef>::load(knockabout::BehaviourRef& v, const Json& j, LoadContext& c) {
    v.reset();
    if (j.is_null()) return;
    std::string path, type;
    std::optional<LiveRef> live;
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The last '#' splits the text, so a path may contain one: "A#1/B#Foo" gives "A#1/B" and
        // "Foo".
        size_t hash = s.rfind('#');
        if (hash == std::string::npos) c.fail("expected \"Path#TypeName\" naming one behaviour");
        path = s.substr(0, hash);
        type = s.substr(hash + 1);
    } else if (c.liveRefs && (live = readLiveRef(j)) && j.contains("type") && j["type"].is_string()) {
        // Only a copy of live objects writes this form.
        type = j["type"].get<std::string>();
    } else {
        c.fail("expected \"Path#TypeName\" naming one behaviour");
    }
    // The deferred step runs on its own copy of the context but writes through dst, so v must stay
    // at its address until then.
    LoadContext copy = c;
    knockabout::BehaviourRef* dst = &v;
    c.defer(dst, [dst, live, path, type, copy] {
        GameObject* g = live ? resolveLiveRef(*live) : copy.resolve(path);
        if (!g) copy.fail("no object at reference '" + path + "'");
        Component* comp = componentNamed(*g, type);
        if (!comp) copy.fail("object '" + g->path() + "' has no " + type);
        dst->reset(comp);
    });
}

eng::Json eng::FieldIO<knockabout::BehaviourRef>::save(const knockabout::BehaviourRef& v, SaveContext& c) {
    Component* comp = v.get();
    if (!comp || !comp->type()) return nullptr;
    Json where = saveObjectRef(&comp->gameObject(), c);
    if (where.is_string()) return where.get<std::string>() + "#" + comp->type()->name;
    where["type"] = comp->type()->name;
    return where;
}
