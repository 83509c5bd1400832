#pragma once
// The few objects the game keeps across scenes: the first one created survives every scene load
// and becomes the instance; a later copy (from the next scene that carries one) destroys its object.
#include "engine/core/world.h"

namespace knockabout {

/// True only when `self` is the first and has just become `instance`.
template <class T>
bool claimFirstInstance(T& self, T*& instance) {
    if (!instance) {
        instance = &self;
        self.gameObject().dontDestroyOnLoad();
        return true;
    }
    if (instance != &self) self.world().destroy(&self.gameObject());
    return false;
}

}  // namespace knockabout
