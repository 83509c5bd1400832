#pragma once
// Generation-checked, non-owning references. A Ref becomes null when its target is destroyed, so
// components can keep references to each other across frames without dangling.
#include <cstdint>

namespace eng {

struct Slot {
    uint32_t gen = 1;
    void* ptr = nullptr;
    Slot* nextFree = nullptr;
};

namespace detail {
Slot* allocSlot(void* p);
/// Invalidates every Ref to the slot and returns it to the pool.
void freeSlot(Slot* s);
}  // namespace detail

/// Anything that Refs can point at: GameObject and Component.
class Referable {
public:
    Referable() : slot_(detail::allocSlot(this)) {}
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable() { detail::freeSlot(slot_); }
    Slot* slot() const { return slot_; }

private:
    Slot* slot_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    template <class U>
    Ref(const Ref<U>& o) {
        reset(o.get());
    }
    void reset(T* p = nullptr) {
        ptr_ = p;
        if (p) {
            slot_ = static_cast<const Referable*>(p)->slot();
            gen_ = slot_->gen;
        } else {
            slot_ = nullptr;
        }
    }
    Ref& operator=(T* p) {
        reset(p);
        return *this;
    }
    T* get() const { return (slot_ && slot_->gen == gen_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    Slot* slot_ = nullptr;
    uint32_t gen_ = 0;
};

}  // namespace eng
