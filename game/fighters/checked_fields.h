#pragma once
// Numbers that data may not leave at a value the code would divide by. Declared as properties, they
// make the loader reject the bad value with the file, object and field named.
#include "engine/core/fields.h"

namespace knockabout {

/// Any number but 0.
struct NonZero {
    float value = 1;
};

}  // namespace knockabout

template <>
struct eng::FieldIO<knockabout::NonZero> {
    static void load(knockabout::NonZero& v, const Json& j, LoadContext& c) {
        FieldIO<float>::load(v.value, j, c);
        if (v.value == 0) c.fail("must not be 0 (the game divides by it)");
    }
    static Json save(const knockabout::NonZero& v, SaveContext&) { return v.value; }
};
