#pragma once
// Makes long sounds ahead of time, so that no frame waits for their synthesis: `now` is made as the
// object wakes (a boot scene, before anything plays), `later` on worker threads, picked up by
// whoever loads it once it is ready.
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class AudioPreload : public Component {
public:
    static void describe(Describe<AudioPreload>& d) { d.field("now", &AudioPreload::now).field("later", &AudioPreload::later); }

    std::vector<std::string> now;    ///< clip addresses made at once
    std::vector<std::string> later;  ///< clip addresses made on a worker

    void awake() override;
};

}  // namespace eng
