#include "engine/core/handle.h"

#include <deque>

namespace eng::detail {
namespace {
// Slots live for the whole process so that a Ref can always read its generation safely.
std::deque<Slot>& pool() {
    static std::deque<Slot> p;
    return p;
}
Slot* gFree = nullptr;
}  // namespace

Slot* allocSlot(void* p) {
    Slot* s = gFree;
    if (s) {
        gFree = s->nextFree;
    } else {
        s = &pool().emplace_back();
    }
    s->ptr = p;
    s->nextFree = nullptr;
    return s;
}

void freeSlot(Slot* s) {
    ++s->gen;
    s->ptr = nullptr;
    s->nextFree = gFree;
    gFree = s;
}
}  // namespace eng::detail
