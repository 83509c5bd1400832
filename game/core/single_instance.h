#pragma once
// The few objects the game keeps across scenes: the first one created survives every scene load
// and becomes the instance; a later copy (from the next scene that carries one) destroys its object.
#include "engine/core/world.h"

namespace knockabout {

/// True only when `self` is the first of its world and has just become its T service.
template <class T>
bool claimFirstInstance(T& self) {
    eng::World& w = self.world();
    if (!w.service<T>()) {
        w.setService(&self);
        self.gameObject().dontDestroyOnLoad();
        return true;
    }
    if (w.service<T>() != &self) w.destroy(&self.gameObject());
    return false;
}

}  // namespace knockabout
