/*
 * Gives scenes four small behaviours that work independently of each other: timed copying of a
 * character, a quad that follows its size fields, a trigger that pins a body, and a frame rate
 * readout. One-time setup sits in onEnable behind a guard, and the repeated work then runs from
 * update or a timer. The copier also shares a flag through the world, raised while its pattern is
 * being made.
 */
#include "game/abilities/minor.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bodies.h"
#include "engine/render/shapes.h"
#include "engine/render/text_mesh.h"

namespace knockabout {

namespace {
constexpr int kPlayerSide = 9;
}

void multiply::describe(eng::Describe<multiply>& d) {
    d.field("character", &multiply::character).method("Multiplay", &multiply::Multiplay);
}

// original_ is both the pattern Multiplay copies and the mark that the timer was started, so a
// later enabling changes nothing.
void multiply::onEnable() {
    bool& copying = world().state<Copying>().on;
    if (copying || original_ || !character) return;
    // The pattern, kept aside and off; the copies made from it carry no multiplier of their own.
    copying = true;
    eng::GameObject* keep =
        world().instantiate(*character, character->transform.position(), character->transform.rotation());
    copying = false;
    for (multiply* m : keep->getComponentsInChildren<multiply>(true)) m->setEnabled(false);
    keep->setActive(false);
    original_ = keep;
    invokeRepeating("Multiplay", interval, interval);
}

// The pattern was made without a parent, so it has to be removed explicitly.
void multiply::onDestroy() {
    if (original_) world().destroy(original_.get());
}

// The first copy comes after 3 s and the sixteenth after 48 s; the call at 51 s finds the limit
// reached and cancels the timer.
void multiply::Multiplay() {
    if (!character || !original_ || copies_ >= maxCopies) {
        cancelInvoke("Multiplay");
        return;
    }
    eng::GameObject* copy = world().instantiate(*original_, character->transform.position(),
                                                character->transform.rotation(), character.get());
    copy->setActive(true);
    ++copies_;
}

void meshTest::describe(eng::Describe<meshTest>& d) {
    d.field("mdw", &meshTest::mdw).field("width", &meshTest::width).field("height", &meshTest::height);
}

std::vector<int> meshTest::triangles() const {
    bool ok = !mdw.empty() && mdw.size() % 3 == 0;
    for (int i : mdw) ok = ok && i >= 0 && i < 4;
    return ok ? mdw : std::vector<int>{0, 1, 2, 2, 3, 0};
}

void meshTest::build() {
    auto* mesh = getComponent<eng::MeshRenderer>();
    // Recorded before the early return, so a missing renderer or a zero size is not tried again
    // each frame, only once a size changes.
    builtW_ = width;
    builtH_ = height;
    if (!mesh || width == 0 || height == 0) return;
    mesh->setPoints({{-width, -height}, {-width, height}, {width, height}, {width, -height}});
}

void meshTest::onEnable() {
    if (started_) return;
    started_ = true;
    build();
}

void meshTest::update() {
    if (!warned_ && triangles() != mdw) {
        warned_ = true;
        eng::log::warn(gameObject().name,
                       ": meshTest.mdw is not a triangle list of the four corners; the quad's own is used");
    }
    if (width != builtW_ || height != builtH_) build();
}

void Hit_Test::describe(eng::Describe<Hit_Test>& d) {
    d.field("contact", &Hit_Test::contact).field("contactBody", &Hit_Test::contactBody);
}

// While contactBody is set, later bodies are turned away; a collider without a body is refused
// because update would have nothing to move.
void Hit_Test::onTriggerEnter(eng::Collider2D& other) {
    if (contactBody || other.gameObject().layer() != kPlayerSide || !other.attachedRigidbody()) return;
    contactBody = other.attachedRigidbody();
    contact = true;
}

void Hit_Test::update() {
    if (contactBody) contactBody->setPose(transform().position(), contactBody->rotation());
}

void frameps::describe(eng::Describe<frameps>& d) {
    d.field("avgFrameRate", &frameps::avgFrameRate).field("TextFps", &frameps::TextFps);
}

void frameps::onEnable() {
    if (started_) return;
    started_ = true;
    if (!TextFps) TextFps = getComponent<eng::TextMesh>();
}

void frameps::update() {
    // Real seconds: game time stands still while paused, and there is no rate before the first frame.
    const float t = world().time.unscaledTime;
    // For example, frameCount 119 at 2 s gives 120 / 2 = 60.
    avgFrameRate = t > 0 ? float(world().time.frameCount + 1) / t : 0;  // this frame included
    if (TextFps) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f fps", double(avgFrameRate));
        TextFps->setText(text);
    }
}

void SpList::describe(eng::Describe<SpList>& d) { d.field("sp", &SpList::sp); }

}  // namespace knockabout
