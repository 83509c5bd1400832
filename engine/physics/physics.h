#pragma once
// 2D physics over Box2D 2.4. Units and degrees at the API, radians only inside.
// Rules the game's numbers rely on (each pinned by a test in tests/engine/physics):
// - movePosition/moveRotation on a dynamic body aim at a target for the next step: the body gets the
//   velocity that reaches it in one step, and its own velocity back after the step; the last call wins.
//   Only what a move overrides comes back: a body that is only rotated keeps falling freely.
// - a hinge's jointAngle and limits are the connected (parent) body's angle minus the joint body's own
//   angle, in degrees; limits change per step without resetting the joint.
// - a contact normal handed to a component points toward that component's object.
// - a ray that starts inside a collider hits it at distance 0; a zero-length ray hits nothing.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;
class b2Shape;

namespace eng {

class Rigidbody2D;
class Collider2D;
class HingeJoint2D;
class Effector2D;

constexpr int kLayerCount = limits::kLayerCount;

struct ContactPoint {
    Vec2 point;
    Vec2 normal;  ///< points toward the receiving component's object
};

/// What a collision event hands to a component.
struct Collision {
    Collider2D* collider = nullptr;       ///< the receiver's own collider
    Collider2D* otherCollider = nullptr;  ///< the collider touched
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* otherObject = nullptr;    ///< the touched collider's object
    std::array<ContactPoint, 2> contacts{};
    int contactCount = 0;
    Vec2 relativeVelocity;  ///< other's velocity minus own at the first point
    GameObject& gameObject() const { return *otherObject; }
};

struct RaycastHit {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics {
public:
    explicit Physics(World& w);
    ~Physics();
    Vec2 gravity() const;
    void setGravity(Vec2 g);
    /// Loads the layer names and collision matrix ({"layers": {"9": "Player", ...}, "ignore": [[9, 11], ...]}).
    void loadSettings(const Json& j, const std::string& file);
    bool layersCollide(int a, int b) const { return (collide_[a] >> b) & 1u; }
    void setLayersCollide(int a, int b, bool on);
    int layerByName(std::string_view name) const;
    const std::string& layerName(int l) const { return layerNames_[l]; }
    static uint32_t allLayers() { return 0xffffffffu; }

    /// The first hit along a ray of `distance` units; triggers are skipped.
    RaycastHit raycast(Vec2 origin, Vec2 dir, float distance, uint32_t layerMask = allLayers()) const;
    std::vector<RaycastHit> raycastAll(Vec2 origin, Vec2 dir, float distance, uint32_t layerMask = allLayers()) const;
    RaycastHit linecast(Vec2 a, Vec2 b, uint32_t layerMask = allLayers()) const;
    /// Colliders overlapping a circle (triggers included when asked).
    std::vector<Collider2D*> overlapCircle(Vec2 c, float r, uint32_t layerMask = allLayers(), bool triggers = false) const;
    Collider2D* overlapPoint(Vec2 p, uint32_t layerMask = allLayers()) const;

    /// One physics step of dt seconds, then the step's contact events.
    void step(float dt);
    uint64_t stateHash() const;
    b2World& box2d() { return *world_; }
    int velocityIterations = 8;
    int positionIterations = 3;
    /// World steps per physics step (fast bodies clip less at 2).
    int subSteps = 1;
    /// When on, box2dSeconds adds up the real time spent inside Box2D's own step (benchmarks compare
    /// it with the whole step).
    bool timeBox2d = false;
    double box2dSeconds = 0;

    // ---- used by the physics components ----
    void addBody(Rigidbody2D* b);
    void removeBody(Rigidbody2D* b);
    void addEffector(Effector2D* e);
    void removeEffector(Effector2D* e);
    void addJoint(HingeJoint2D* j);
    void removeJoint(HingeJoint2D* j);
    b2Body* staticBodyFor(GameObject& go);
    b2Body* groundBody();
    /// A static collider's object moved: its body follows.
    void moveStaticBody(GameObject& go);
    void releaseStaticBody(GameObject& go);
    World& world() { return world_ref_; }
    /// Contacts of a collider being rebuilt are kept, not ended and begun again.
    void beginRebuild(Collider2D* c);
    void endRebuild(Collider2D* c);

    struct Listener;
    struct Filter;

private:
    friend struct Listener;
    friend struct Filter;
    void dispatch();
    World& world_ref_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::array<uint32_t, kLayerCount> collide_{};
    std::array<std::string, kLayerCount> layerNames_{};
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Effector2D*> effectors_;
    std::vector<HingeJoint2D*> joints_;
    struct StaticBody {
        Ref<GameObject> owner;
        b2Body* body;
    };
    std::vector<StaticBody> statics_;
    b2Body* ground_ = nullptr;
};

}  // namespace eng
