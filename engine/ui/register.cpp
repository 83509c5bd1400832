// The interface, audio and scripted-input components, by the names data uses.
#include "engine/ui/register.h"

#include "engine/audio/preload.h"
#include "engine/audio/source.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "engine/ui/pointer.h"

namespace eng {

// Binds each component type to its name in the shared ComponentRegistry. The strings are what data
// refers to, so changing one means changing the data that uses it, and registration has to come
// before any lookup of these names.
void registerUiAudioComponents() {
    auto& r = ComponentRegistry::get();
    r.add<Canvas>("Canvas");
    r.add<UIRect>("UIRect");
    r.add<UIImage>("UIImage");
    r.add<UILabel>("UILabel");
    r.add<UIButton>("UIButton");
    r.add<UISlider>("UISlider");
    r.add<UIAnimator>("UIAnimator");
    r.add<UiEventSystem>("UiEventSystem");
    r.add<AudioSource>("AudioSource");
    r.add<AudioPreload>("AudioPreload");
    r.add<ScriptedInput>("ScriptedInput");
}

}  // namespace eng
