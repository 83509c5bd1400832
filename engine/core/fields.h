#pragma once
// Field declarations: a component or data asset declares each field once (name as in the game code,
// member pointer); the same declaration loads JSON, reports bad fields and saves a live object for
// copying. Every type that is loaded from data has a FieldIO.
#include <concepts>
#include <cmath>
#include <functional>
#include <istream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/limits.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace eng {

using Json = nlohmann::json;
class GameObject;
class Component;
class Assets;

/// Bad data: the message names the file, the object path and the field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Fixup {
    const void* dst = nullptr;
    std::function<void()> run;
};

struct LoadContext {
    std::string file;
    std::string objectPath;
    std::string field;
    Assets* assets = nullptr;
    /// Resolves a reference path written in this file; null when it names nothing.
    std::function<GameObject*(const std::string&)> resolve;
    /// Reference fix-ups run once the whole tree exists.
    std::vector<Fixup>* fixups = nullptr;
    /// Only a copy of live objects may hold references to live objects outside it; a file never does.
    bool liveRefs = false;
    [[noreturn]] void fail(const std::string& what) const;
    /// Queues a fix-up that writes into `dst`.
    void defer(const void* dst, std::function<void()> run) const { fixups->push_back({dst, std::move(run)}); }
    /// Drops the fix-ups that would write into [begin, end): a list loaded again (an override) frees
    /// the elements the first load's fix-ups point at.
    void cancelWithin(const void* begin, const void* end) const {
        if (!fixups) return;
        for (auto& f : *fixups)
            if (f.dst >= begin && f.dst < end) f.run = nullptr;
    }
};

/// A JSON library error's text without its "[json.exception...] " tag.
std::string jsonErrorText(const std::exception& e);

/// Parses a JSON text whose nesting is at most limits::kMaxJsonDepth; throws LoadError naming
/// `file` (bad syntax or deeper nesting).
Json parseJson(std::istream& in, const std::string& file);
Json parseJson(std::string_view text, const std::string& file);

/// Fails unless every number in `v` lies within `lim`.
void checkLimit(float v, const Limit& lim, LoadContext& c);
inline void checkLimit(Vec2 v, const Limit& lim, LoadContext& c) {
    checkLimit(v.x, lim, c);
    checkLimit(v.y, lim, c);
}
inline void checkLimit(int v, const Limit& lim, LoadContext& c) { checkLimit(float(v), lim, c); }
template <class E>
    requires std::is_enum_v<E>
void checkLimit(E v, const Limit& lim, LoadContext& c) {
    checkLimit(int(v), lim, c);
}
template <class T>
void checkLimit(const std::vector<T>& v, const Limit& lim, LoadContext& c) {
    std::string f = c.field;
    for (size_t i = 0; i < v.size(); ++i) {
        c.field = f + "[" + std::to_string(i) + "]";
        checkLimit(v[i], lim, c);
    }
    c.field = f;
}
template <class T>
concept Limited = requires(const T& v, const Limit& l, LoadContext& c) { checkLimit(v, l, c); };

struct SaveContext {
    /// Root of the copied subtree: references inside it are saved as paths relative to it.
    const GameObject* root = nullptr;
};

template <class T>
struct FieldIO;  // load(T&, const Json&, LoadContext&) and save(const T&, SaveContext&)

template <class T>
class Describe;

template <class T>
concept Described = requires(Describe<T>& d) { T::describe(d); };

/// The object a field or method table works on. A component travels as its Component base and each
/// declaration casts down from there, so Component need not be a component's first base; a plain
/// data struct travels as itself. Nothing else converts to it.
template <class V>  // void or const void
class BasicTarget {
    using Comp = std::conditional_t<std::is_const_v<V>, const Component, Component>;

public:
    BasicTarget(Comp* c) : p_(c) {}
    template <class T>
        requires(!std::is_void_v<T> && !std::is_convertible_v<T*, const Component*>)
    BasicTarget(T* p) : p_(p) {}
    template <class C>
    auto* as() const {
        using Out = std::conditional_t<std::is_const_v<V>, const C, C>;
        if constexpr (std::is_base_of_v<Component, C>) return static_cast<Out*>(static_cast<Comp*>(p_));
        else return static_cast<Out*>(p_);
    }

private:
    V* p_;
};
using Target = BasicTarget<void>;
using ConstTarget = BasicTarget<const void>;

struct FieldDesc {
    std::string name;
    std::function<void(Target, const Json&, LoadContext&)> load;
    std::function<Json(ConstTarget, SaveContext&)> save;
};

struct MethodDesc {
    std::string name;
    std::function<void(Target)> call;
    /// Set for a method that takes one int, float, text or object (buttons and sliders pass it);
    /// `call` then reports the missing argument instead of calling.
    std::function<void(Target, int)> callInt;
    std::function<void(Target, float)> callFloat;
    std::function<void(Target, const std::string&)> callString;
    std::function<void(Target, GameObject*)> callObject;
};

/// The field and method table of one type.
struct TypeDesc {
    std::string name;
    std::vector<FieldDesc> fields;
    std::vector<MethodDesc> methods;
    const FieldDesc* findField(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const MethodDesc* findMethod(std::string_view n) const {
        for (auto& m : methods)
            if (m.name == n) return &m;
        return nullptr;
    }
    /// Loads every field present in `j` (other keys listed in `skip` are ignored); an unknown key is an error.
    void load(Target obj, const Json& j, LoadContext& ctx, std::initializer_list<std::string_view> skip = {}) const;
    Json save(ConstTarget obj, SaveContext& ctx) const;
};

template <class C>
class Describe {
public:
    explicit Describe(TypeDesc& d) : d_(d) {}
    /// A member of C or of one of its bases. A name a base already declared is taken over: the
    /// derived type's member is the one data reads and writes.
    template <class T, class B>
        requires std::is_base_of_v<B, C>
    Describe& field(const char* name, T B::*m) {
        std::erase_if(d_.fields, [name](const FieldDesc& f) { return f.name == name; });
        d_.fields.push_back({name,
                             [m](Target o, const Json& j, LoadContext& c) { FieldIO<T>::load(o.as<C>()->*m, j, c); },
                             [m](ConstTarget o, SaveContext& c) { return FieldIO<T>::save(o.as<C>()->*m, c); }});
        return *this;
    }
    /// A number field (or a list of them) that data may set only within `lim` (see limits.h).
    template <class T, class B>
        requires std::is_base_of_v<B, C> && Limited<T>
    Describe& field(const char* name, T B::*m, const Limit& lim) {
        std::erase_if(d_.fields, [name](const FieldDesc& f) { return f.name == name; });
        d_.fields.push_back({name,
                             [m, lim](Target o, const Json& j, LoadContext& c) {
                                 T& v = o.as<C>()->*m;
                                 FieldIO<T>::load(v, j, c);
                                 checkLimit(v, lim, c);
                             },
                             [m](ConstTarget o, SaveContext& c) { return FieldIO<T>::save(o.as<C>()->*m, c); }});
        return *this;
    }
    /// A field read and written through accessors (for values that act when set); data may set it
    /// only within `lim` when one is given.
    template <class T, class B>
        requires std::is_base_of_v<B, C>
    Describe& property(const char* name, T (B::*get)() const, void (B::*set)(T), const Limit* lim = nullptr) {
        std::erase_if(d_.fields, [name](const FieldDesc& f) { return f.name == name; });
        d_.fields.push_back({name,
                             [set, lim](Target o, const Json& j, LoadContext& c) {
                                 T v{};
                                 FieldIO<T>::load(v, j, c);
                                 if constexpr (Limited<T>)
                                     if (lim) checkLimit(v, *lim, c);
                                 (o.as<C>()->*set)(v);
                             },
                             [get](ConstTarget o, SaveContext& c) { return FieldIO<T>::save((o.as<C>()->*get)(), c); }});
        return *this;
    }
    /// A method that may be called by name (delayed and repeating calls, buttons).
    template <class B>
        requires std::is_base_of_v<B, C>
    Describe& method(const char* name, void (B::*fn)()) {
        d_.methods.push_back({name, [fn](Target o) { (o.as<C>()->*fn)(); }});
        return *this;
    }
    /// A method taking an int, called by name with one (button handlers such as ChangeSection(1)).
    template <class B>
        requires std::is_base_of_v<B, C>
    Describe& method(const char* name, void (B::*fn)(int)) {
        MethodDesc m{name, missingArgument(name, "an int")};
        m.callInt = [fn](Target o, int v) { (o.as<C>()->*fn)(v); };
        d_.methods.push_back(std::move(m));
        return *this;
    }
    /// A method taking a float, called by name with one (slider handlers get the slider's value).
    template <class B>
        requires std::is_base_of_v<B, C>
    Describe& method(const char* name, void (B::*fn)(float)) {
        MethodDesc m{name, missingArgument(name, "a float")};
        m.callFloat = [fn](Target o, float v) { (o.as<C>()->*fn)(v); };
        d_.methods.push_back(std::move(m));
        return *this;
    }
    /// A method taking a text, called by name with one (a link to open).
    template <class B>
        requires std::is_base_of_v<B, C>
    Describe& method(const char* name, void (B::*fn)(const std::string&)) {
        MethodDesc m{name, missingArgument(name, "a text")};
        m.callString = [fn](Target o, const std::string& v) { (o.as<C>()->*fn)(v); };
        d_.methods.push_back(std::move(m));
        return *this;
    }
    /// A method taking a scene object, called by name with one (null once that object is gone).
    template <class B>
        requires std::is_base_of_v<B, C>
    Describe& method(const char* name, void (B::*fn)(GameObject*)) {
        MethodDesc m{name, missingArgument(name, "an object")};
        m.callObject = [fn](Target o, GameObject* v) { (o.as<C>()->*fn)(v); };
        d_.methods.push_back(std::move(m));
        return *this;
    }
    /// Lets a derived type reuse its base's declaration.
    template <class B>
    Describe& base() {
        static_assert(std::is_base_of_v<B, C>);
        Describe<B> b(d_);
        B::describe(b);
        return *this;
    }

private:
    static std::function<void(Target)> missingArgument(const char* name, const char* kind) {
        return [method = std::string(name), kind](Target) {
            log::error("method '", method, "' takes ", kind, ": it cannot be called by name without one");
        };
    }
    TypeDesc& d_;
};

template <Described T>
const TypeDesc& typeDescOf() {
    static const TypeDesc desc = [] {
        TypeDesc d;
        Describe<T> w(d);
        T::describe(w);
        return d;
    }();
    return desc;
}

// ---- FieldIO for the plain types ----

template <>
struct FieldIO<bool> {
    static void load(bool& v, const Json& j, LoadContext& c) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<int>() != 0;
        else c.fail("expected true or false");
    }
    static Json save(const bool& v, SaveContext&) { return v; }
};
template <>
struct FieldIO<int> {
    static void load(int& v, const Json& j, LoadContext& c) {
        constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        double d = 0;
        if (j.is_number_unsigned()) d = j.get<uint64_t>() > uint64_t(hi) ? hi + 1 : double(j.get<uint64_t>());
        else if (j.is_number_integer()) d = double(j.get<int64_t>());
        else if (j.is_number_float()) d = j.get<double>();
        else c.fail("expected an integer");
        // Checked before the cast: converting an out-of-range double to int is undefined.
        if (!(d >= lo && d <= hi)) c.fail("expected an integer within the 32-bit range");
        if (d != std::trunc(d)) c.fail("expected an integer");
        v = int(d);
    }
    static Json save(const int& v, SaveContext&) { return v; }
};
template <>
struct FieldIO<float> {
    static void load(float& v, const Json& j, LoadContext& c) {
        if (!j.is_number()) c.fail("expected a number");
        double d = j.get<double>();
        // Out of float range the cast would be undefined; far inside it, products of such values still
        // overflow to infinity in the physics and the game's vector maths.
        if (!(std::abs(d) <= double(std::numeric_limits<float>::max()))) c.fail("expected a finite number");
        if (!(std::abs(d) <= double(limits::kMaxMagnitude))) c.fail("expected a number within +-100000");
        v = float(d);
    }
    static Json save(const float& v, SaveContext&) { return v; }
};
template <>
struct FieldIO<std::string> {
    static void load(std::string& v, const Json& j, LoadContext& c) {
        if (!j.is_string()) c.fail("expected a text");
        v = j.get<std::string>();
    }
    static Json save(const std::string& v, SaveContext&) { return v; }
};
template <>
struct FieldIO<Vec2> {
    static void load(Vec2& v, const Json& j, LoadContext& c) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) c.fail("expected [x, y]");
        FieldIO<float>::load(v.x, j[0], c);
        FieldIO<float>::load(v.y, j[1], c);
    }
    static Json save(const Vec2& v, SaveContext&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldIO<Color> {
    static void load(Color& v, const Json& j, LoadContext& c);
    static Json save(const Color& v, SaveContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};
template <class E>
    requires std::is_enum_v<E>
struct FieldIO<E> {
    static void load(E& v, const Json& j, LoadContext& c) {
        int i = 0;
        FieldIO<int>::load(i, j, c);
        v = E(i);
    }
    static Json save(const E& v, SaveContext&) { return int(v); }
};
template <class T>
struct FieldIO<std::vector<T>> {
    static void load(std::vector<T>& v, const Json& j, LoadContext& c) {
        if (!j.is_array()) c.fail("expected a list");
        if (j.size() > limits::kMaxListLength)
            c.fail("a list of " + std::to_string(j.size()) + " entries; at most " + std::to_string(limits::kMaxListLength));
        c.cancelWithin(v.data(), v.data() + v.size());
        v.clear();
        v.resize(j.size());
        std::string f = c.field;
        for (size_t i = 0; i < j.size(); ++i) {
            c.field = f + "[" + std::to_string(i) + "]";
            FieldIO<T>::load(v[i], j[i], c);
        }
        c.field = f;
    }
    static Json save(const std::vector<T>& v, SaveContext& c) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldIO<T>::save(e, c));
        return a;
    }
};
/// A nested plain struct with its own declaration, written as a JSON object.
template <Described T>
struct FieldIO<T> {
    static void load(T& v, const Json& j, LoadContext& c) {
        if (!j.is_object()) c.fail("expected an object");
        std::string f = c.field;
        typeDescOf<T>().load(&v, j, c);
        c.field = f;
    }
    static Json save(const T& v, SaveContext& c) { return typeDescOf<T>().save(&v, c); }
};

}  // namespace eng
