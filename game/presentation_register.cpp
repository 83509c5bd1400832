#include "engine/core/object.h"
#include "engine/render/camera_component.h"
#include "engine/render/particles.h"
#include "engine/render/shapes.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/register.h"

namespace knockabout {

/// Registers the engine's drawing, interface and audio components (they live in engine/ but are
/// registered here with the rest, so that an engine-only world stays small).
void registerPresentationComponents() {
    auto& r = eng::ComponentRegistry::get();
    r.add<eng::Camera>("Camera");
    r.add<eng::ShapeRenderer>("ShapeRenderer");
    r.add<eng::LineRenderer>("LineRenderer");
    r.add<eng::MeshRenderer>("MeshRenderer");
    r.add<eng::TextMesh>("TextMesh");
    r.add<eng::ParticleSystem>("ParticleSystem");
    eng::registerUiAudioComponents();
}

}  // namespace knockabout
