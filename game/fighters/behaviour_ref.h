#pragma once
// A reference to one behaviour of any type, written in data as "Path/To/Object#TypeName": the
// component of that registered type on the object (an object often carries several).
#include "engine/core/object.h"

namespace knockabout {

struct BehaviourRef : eng::Ref<eng::Component> {
    using eng::Ref<eng::Component>::Ref;
    using eng::Ref<eng::Component>::operator=;
};

}  // namespace knockabout

template <>
struct eng::FieldIO<knockabout::BehaviourRef> {
    static void load(knockabout::BehaviourRef& v, const Json& j, LoadContext& c);
    static Json save(const knockabout::BehaviourRef& v, SaveContext& c);
};
