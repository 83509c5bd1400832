/*
 * Binds interface handlers to component methods by name and calls them. A UiCall, built in code by
 * to or read from data by load, names a target object, a method, optionally a component, and at
 * most one fixed argument. resolve turns those names into a component and a method description,
 * using mismatch to check the argument. invoke resolves again on every call, while load defers one
 * check so that a bad binding is reported at loading time.
 */
#include "engine/ui/ui_call.h"

#include "engine/core/log.h"

namespace eng {
namespace {

UiCall make(Component& c, std::string method, UiCall::Arg arg) {
    UiCall u;
    u.target = &c.gameObject();
    // A component without a type leaves the name empty, and resolve then searches every typed
    // component of the object.
    u.component = c.type() ? c.type()->name : "";
    u.method = std::move(method);
    u.arg = arg;
    return u;
}

// Used only to word the error. A method with several callable forms is described by the first one
// found in this order.
const char* argumentOf(const MethodDesc& m) {
    if (m.callInt) return "an int";
    if (m.callFloat) return "a float";
    if (m.callString) return "a text";
    if (m.callObject) return "an object";
    return "no argument";
}

// Why the binding does not fit the method's signature; empty when it does.
std::string mismatch(const UiCall& u, const MethodDesc& m) {
    auto refuse = [&](const char* given) {
        return "method '" + u.method + "' takes " + argumentOf(m) + ", not " + given;
    };
    switch (u.arg) {
        case UiCall::Arg::Int:
            if (!m.callInt) return refuse("an int");
            break;
        case UiCall::Arg::Float:
            if (!m.callFloat) return refuse("a float");
            break;
        case UiCall::Arg::String:
            if (!m.callString) return refuse("a text");
            break;
        case UiCall::Arg::Object:
            if (!m.callObject) return refuse("an object");
            break;
        // A float method is let through without a fixed argument, because invoke can pass it the
        // value that the caller supplies, as UISlider does.
        case UiCall::Arg::None:
            if (m.callInt) return "method '" + u.method + "' takes an int: give it one (\"int\": n)";
            if (m.callString) return "method '" + u.method + "' takes a text: give it one (\"string\": text)";
            if (m.callObject) return "method '" + u.method + "' takes an object: give it one (\"object\": path)";
            break;
    }
    return {};
}

}  // namespace

UiCall UiCall::to(Component& c, std::string method) { return make(c, std::move(method), Arg::None); }
UiCall UiCall::to(Component& c, std::string method, int value) {
    UiCall u = make(c, std::move(method), Arg::Int);
    u.intArg = value;
    return u;
}
UiCall UiCall::to(Component& c, std::string method, float value) {
    UiCall u = make(c, std::move(method), Arg::Float);
    u.floatArg = value;
    return u;
}

std::optional<UiCall::Resolved> UiCall::resolve(std::string* why) const {
    auto fail = [&](std::string s) -> std::optional<Resolved> {
        if (why) *why = std::move(s);
        return std::nullopt;
    };
    GameObject* go = target.get();
    if (!go) return fail("its target object is gone");
    for (auto& c : go->components()) {
        const ComponentType* t = c->type();
        // An empty component name accepts any typed component, so the first one in the object's
        // order that has the method wins.
        if (!t || (!component.empty() && t->name != component)) continue;
        if (const MethodDesc* m = t->desc->findMethod(method)) {
            // A method found by name but with the wrong argument ends the search; later components
            // with a method of that name are not tried.
            if (std::string bad = mismatch(*this, *m); !bad.empty()) return fail(bad);
            return Resolved{c.get(), m};
        }
        // With a component named, the first one of that type decides, even if the object holds
        // another.
        if (!component.empty()) return fail(component + " has no method '" + method + "' callable by name");
    }
    return fail(component.empty()
                    ? "no component of '" + go->path() + "' has a method '" + method + "' callable by name"
                    : "'" + go->path() + "' has no " + component);
}

void UiCall::invoke(std::optional<float> value) const {
    std::string why;
    // Resolved on each call because the target may have been destroyed, or its components changed,
    // since the last one. A failure is logged and the caller carries on with its other handlers.
    auto r = resolve(&why);
    if (!r) {
        log::error("interface handler '", method, "': ", why);
        return;
    }
    Component* obj = r->component;
    const MethodDesc& m = *r->method;
    // A fixed argument wins over the passed value: a binding with "float" 0.5 on a slider's
    // onValueChanged receives 0.5 whatever the slider shows. The passed value is used only when
    // the binding has no argument and the method takes a float.
    if (arg == Arg::Int)
        m.callInt(obj, intArg);
    else if (arg == Arg::Float)
        m.callFloat(obj, floatArg);
    else if (arg == Arg::String)
        m.callString(obj, stringArg);
    else if (arg == Arg::Object)
        m.callObject(obj, objectArg.get());
    else if (m.callFloat && value)
        m.callFloat(obj, *value);
    else
        m.call(obj);
}

void FieldIO<UiCall>::load(UiCall& v, const Json& j, LoadContext& c) {
    if (!j.is_object())
        c.fail("expected {\"target\": path, \"method\": name} with an optional \"int\", \"float\", \"string\" or \"object\"");
    // Starts from a blank binding, so no argument or component name from earlier contents
    // survives.
    v = {};
    std::string outer = c.field;
    for (auto& [k, val] : j.items()) {
        // Extends the field path for each key, so that with an outer path of "onClick" a bad
        // number is reported under "onClick.int". The outer path is put back after the loop for
        // the checks on the binding as a whole.
        c.field = outer + "." + k;
        if (k == "target")
            FieldIO<Ref<GameObject>>::load(v.target, val, c);
        else if (k == "component")
            FieldIO<std::string>::load(v.component, val, c);
        else if (k == "method")
            FieldIO<std::string>::load(v.method, val, c);
        else if (k == "int") {
            FieldIO<int>::load(v.intArg, val, c);
            v.arg = UiCall::Arg::Int;
        } else if (k == "float") {
            FieldIO<float>::load(v.floatArg, val, c);
            v.arg = UiCall::Arg::Float;
        } else if (k == "string") {
            FieldIO<std::string>::load(v.stringArg, val, c);
            v.arg = UiCall::Arg::String;
        } else if (k == "object") {
            FieldIO<Ref<GameObject>>::load(v.objectArg, val, c);
            v.arg = UiCall::Arg::Object;
        } else
            c.fail("unknown field (expected target, component, method, int, float, string or object)");
    }
    c.field = outer;
    // Counted from the data because v.arg remembers only the last argument read: "int" and "float"
    // together give 2 and are refused.
    int given = int(j.contains("int")) + int(j.contains("float")) + int(j.contains("string")) + int(j.contains("object"));
    if (given > 1) c.fail("give one argument (\"int\", \"float\", \"string\" or \"object\"), not several");
    if (v.method.empty()) c.fail("expected a method name");
    if (!j.contains("target")) c.fail("expected a target object");
    // The target's components exist only once the whole file is built (after the reference's own fix-up).
    LoadContext copy = c;
    // The deferred check keeps this address, so the binding must not move or be destroyed before
    // it has run.
    UiCall* dst = &v;
    c.defer(dst, [dst, copy] {
        std::string why;
        if (!dst->resolve(&why)) copy.fail(why);
    });
}

Json FieldIO<UiCall>::save(const UiCall& v, SaveContext& c) {
    Json j = Json::object();
    j["target"] = FieldIO<Ref<GameObject>>::save(v.target, c);
    // Left out when empty, so that loading it back still means any component with the method.
    if (!v.component.empty()) j["component"] = v.component;
    j["method"] = v.method;
    // Writes only the argument in use, since load refuses more than one.
    if (v.arg == UiCall::Arg::Int) j["int"] = v.intArg;
    if (v.arg == UiCall::Arg::Float) j["float"] = v.floatArg;
    if (v.arg == UiCall::Arg::String) j["string"] = v.stringArg;
    if (v.arg == UiCall::Arg::Object) j["object"] = FieldIO<Ref<GameObject>>::save(v.objectArg, c);
    return j;
}

}  // namespace eng
