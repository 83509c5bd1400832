#pragma once
// A handler bound by name, as buttons and sliders call them:
//   {"target": "Menu", "method": "ChangeSection", "int": 1}
//   {"target": "Menu", "method": "CamChange"}            (on a slider: gets the slider's value)
//   {"target": "Menu", "component": "MenuManager", "method": "init"}
//   {"target": "Check", "method": "OpenURL", "string": "https://example.org/"}
//   {"target": "Check", "method": "ClosePopUp", "object": "Check/Popup"}
// The method is looked up in the target object's components' method tables ("component" picks one
// when several declare the name). In data a binding is checked once the file is built: a missing
// target, method, or an argument that does not fit the method is a load error naming the field.
#include <optional>
#include <string>

#include "engine/core/object.h"

namespace eng {

struct UiCall {
    enum class Arg { None, Int, Float, String, Object };
    Ref<GameObject> target;
    std::string component;  ///< registered type name; empty: the first component declaring `method`
    std::string method;
    Arg arg = Arg::None;
    int intArg = 0;
    float floatArg = 0;
    std::string stringArg;
    Ref<GameObject> objectArg;  ///< null once that object is gone; the method then gets null

    static UiCall to(Component& c, std::string method);
    static UiCall to(Component& c, std::string method, int value);
    static UiCall to(Component& c, std::string method, float value);

    /// Calls the method: with its own argument, or with `value` when it takes a float and has none
    /// of its own (a slider's value). Problems are logged, not thrown (this runs in the frame).
    void invoke(std::optional<float> value = std::nullopt) const;

    struct Resolved {
        Component* component;
        const MethodDesc* method;
    };
    /// The component and method it calls; empty, with the reason in `why`, when it calls nothing.
    std::optional<Resolved> resolve(std::string* why = nullptr) const;
};

template <>
struct FieldIO<UiCall> {
    static void load(UiCall& v, const Json& j, LoadContext& c);
    static Json save(const UiCall& v, SaveContext& c);
};

}  // namespace eng
