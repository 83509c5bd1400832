#pragma once
#include <optional>

#include "engine/physics/physics.h"

namespace eng {

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

/// Freezes, as flags: 1 position x, 2 position y, 4 rotation.
enum Constraints : int { FreezeNone = 0, FreezePositionX = 1, FreezePositionY = 2, FreezeRotation = 4, FreezeAll = 7 };

class Rigidbody2D : public Component {
public:
    static void describe(Describe<Rigidbody2D>& d);
    ~Rigidbody2D() override;

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType t);
    float mass() const { return mass_; }
    void setMass(float m);
    float linearDrag = 0;
    float angularDrag = 0.05f;
    float gravityScale = 1;
    int constraints() const { return constraints_; }
    void setConstraints(int c);
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);
    /// A fighter's own bodies (same root object) don't collide with each other when this is off.
    bool collideWithSiblings = true;
    /// Continuous collision against other dynamic bodies (weapons, projectiles).
    bool bullet = false;

    Vec2 position() const;
    float rotation() const;  ///< degrees
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  ///< degrees per second
    void setAngularVelocity(float w);
    Vec2 worldCenterOfMass() const;
    void addForce(Vec2 f, bool impulse = false);
    void addForceAtPosition(Vec2 f, Vec2 p, bool impulse = false);
    void addTorque(float t, bool impulse = false);
    /// Aims the body at a pose for the next step (see the rules in physics.h).
    void movePosition(Vec2 p);
    void moveRotation(float deg);
    /// Teleports the body (its object follows).
    void setPose(Vec2 p, float deg);
    void wakeUp();
    bool isTouchingLayers(uint32_t mask = Physics::allLayers()) const;

    // engine side
    b2Body* body() { return ensureBody(); }
    b2Body* ensureBody();
    void updateMass();
    void awake() override;
    void onDestroy() override;
    void onActiveChanged(bool active) override;
    void onTransformChanged(bool scaled) override;
    void onLayerChanged() override;
    /// `remaining`: sub-steps left in this physics step, this one included.
    void beforeStep(float dt, int remaining = 1);
    void afterStep();
    GameObject* rootObject() const { return root_; }
    /// The body's pose or velocity became NaN or infinite: it stays where it last was, out of the
    /// simulation, for good (Box2D asserts or spins on such a body).
    bool frozenByFault() const { return faulted_; }

private:
    void applyType();
    void freezeFaulted();
    /// False (logged once) for a value that must not reach Box2D.
    bool acceptFinite(bool finite, const char* what);
    bool faulted_ = false;
    bool warnedNonFinite_ = false;
    b2Body* body_ = nullptr;
    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1;
    int constraints_ = 0;
    bool simulated_ = true;
    bool poseDirty_ = false;
    std::optional<Vec2> movePos_;
    std::optional<float> moveRot_;
    bool restoreVel_ = false;
    bool restoreAngVel_ = false;
    Vec2 savedVel_;
    float savedAngVel_ = 0;
    Vec2 frozenPos_;
    GameObject* root_ = nullptr;
    std::vector<Collider2D*> colliders_;  // attached, for their release with the body
    // loaded values applied at awake
    Vec2 initVelocity_;
    float initAngularVelocity_ = 0;
    friend class Physics;
    friend class Collider2D;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;
    Vec2 offset;
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool t);
    float friction = 0.6f;
    float bounciness = 0;
    float density = 1;
    Rigidbody2D* attachedRigidbody() const { return body_; }
    /// Rebuilds the shape (after a size change); existing contacts are kept.
    void rebuild();
    bool overlapPoint(Vec2 p) const;
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onActiveChanged(bool active) override;
    void onTransformChanged(bool scaled) override;
    void onLayerChanged() override;
    template <class C>
    static void describeCollider(Describe<C>& d) {
        d.field("offset", &Collider2D::offset, limit::offset)
            .property("isTrigger", &Collider2D::isTrigger, &Collider2D::setTrigger)
            .field("friction", &Collider2D::friction, limit::nonNegative)
            .field("bounciness", &Collider2D::bounciness, limit::nonNegative)
            .field("density", &Collider2D::density, limit::nonNegative);
    }
    /// Maps a collider-local point (scaled) into its body's frame.
    struct ShapeXf {
        Vec2 pos;
        float rot = 0;
        Vec2 scale{1, 1};
        Vec2 operator()(Vec2 p) const { return pos + rotate({p.x * scale.x, p.y * scale.y}, rot); }
        float radiusScale() const { return std::max(std::abs(scale.x), std::abs(scale.y)); }
    };

protected:
    /// Appends this collider's shapes in its body's frame.
    virtual void makeShapes(const std::function<void(const b2Shape&)>& add, const ShapeXf& xf) const = 0;
    void attach();
    void detach();
    void forget();
    void refilter();
    bool trigger_ = false;
    int layer_ = 0;  ///< the object's layer, kept here for the contact filter's hot path
    Rigidbody2D* body_ = nullptr;
    b2Body* b2body_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    Vec2 builtScale_{1, 1};
    friend class Physics;
    friend class Rigidbody2D;
};

class BoxCollider2D : public Collider2D {
public:
    static void describe(Describe<BoxCollider2D>& d);
    Vec2 size{1, 1};
    float edgeRadius = 0;

protected:
    void makeShapes(const std::function<void(const b2Shape&)>& add, const ShapeXf& xf) const override;
};

class CircleCollider2D : public Collider2D {
public:
    static void describe(Describe<CircleCollider2D>& d);
    float radius = 0.5f;

protected:
    void makeShapes(const std::function<void(const b2Shape&)>& add, const ShapeXf& xf) const override;
};

/// A capsule along y (vertical) or x (horizontal) of the given full size.
class CapsuleCollider2D : public Collider2D {
public:
    static void describe(Describe<CapsuleCollider2D>& d);
    Vec2 size{0.5f, 1};
    bool horizontal = false;

protected:
    void makeShapes(const std::function<void(const b2Shape&)>& add, const ShapeXf& xf) const override;
};

/// Any simple polygon; concave outlines are split into triangles, so the inside is solid.
class PolygonCollider2D : public Collider2D {
public:
    static void describe(Describe<PolygonCollider2D>& d);
    std::vector<Vec2> points;

protected:
    void makeShapes(const std::function<void(const b2Shape&)>& add, const ShapeXf& xf) const override;
};

/// An open chain of segments.
class EdgeCollider2D : public Collider2D {
public:
    static void describe(Describe<EdgeCollider2D>& d);
    std::vector<Vec2> points;

protected:
    void makeShapes(const std::function<void(const b2Shape&)>& add, const ShapeXf& xf) const override;
};

struct JointLimits {
    float min = 0, max = 0;  ///< degrees
    static void describe(Describe<JointLimits>& d) { d.field("min", &JointLimits::min).field("max", &JointLimits::max); }
};
struct JointMotor {
    float motorSpeed = 0;      ///< degrees per second
    float maxMotorTorque = 0;  ///< N·m
    static void describe(Describe<JointMotor>& d) {
        d.field("motorSpeed", &JointMotor::motorSpeed, limit::spin).field("maxMotorTorque", &JointMotor::maxMotorTorque, limit::nonNegative);
    }
};

/// A hinge between this object's body and `connectedBody` (its parent in the limb chain).
class HingeJoint2D : public Component {
public:
    static void describe(Describe<HingeJoint2D>& d);
    ~HingeJoint2D() override;
    Vec2 anchor;  ///< in this body's local frame
    Ref<Rigidbody2D> connectedBody() const { return connected_; }
    void setConnectedBody(Rigidbody2D* b);
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    JointLimits limits() const { return limits_; }
    void setLimits(JointLimits l);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    JointMotor motor() const { return motor_; }
    void setMotor(JointMotor m);
    /// Connected body's angle minus this body's angle, relative to the pose at creation, in degrees.
    float jointAngle() const;
    float jointSpeed() const;
    bool enableCollision = false;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onActiveChanged(bool active) override;
    /// Called when either body is rebuilt (type change keeps the joint). Also after a change of
    /// either object's scale: both anchors follow their object's scale.
    void recreate();

private:
    void create();
    void release();
    Ref<Rigidbody2D> connected_;
    b2Joint* joint_ = nullptr;
    bool useLimits_ = false;
    JointLimits limits_;
    bool useMotor_ = false;
    JointMotor motor_;
    float referenceAngle_ = 0;
    bool hasReference_ = false;
    // The anchor on the connected body, unscaled, from the pose at the first creation: a joint
    // switched back on pulls its bodies together again rather than keeping the gap they drifted to.
    Vec2 connectedAnchor_;
    bool hasConnectedAnchor_ = false;
    friend class Physics;
};

/// Pushes bodies that overlap its trigger colliders (area) or pulls/pushes toward its centre (point).
class Effector2D : public Component {
public:
    bool useColliderMask = true;
    int colliderMask = -1;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    virtual void apply(Rigidbody2D& body, Collider2D& by) = 0;
    template <class C>
    static void describeEffector(Describe<C>& d) {
        d.field("useColliderMask", &Effector2D::useColliderMask).field("colliderMask", &Effector2D::colliderMask);
    }

private:
    bool registered_ = false;
};

class AreaEffector2D : public Effector2D {
public:
    static void describe(Describe<AreaEffector2D>& d);
    float forceAngle = 0;  ///< degrees, in world space, or from the object's own rotation
    bool useGlobalAngle = true;
    float forceMagnitude = 0;
    float drag = 0;
    void apply(Rigidbody2D& body, Collider2D& by) override;
};

class PointEffector2D : public Effector2D {
public:
    static void describe(Describe<PointEffector2D>& d);
    float forceMagnitude = 0;  ///< negative pulls toward the centre
    float distanceScale = 1;
    void apply(Rigidbody2D& body, Collider2D& by) override;
};

/// Registers the physics components with the component registry.
void registerPhysicsComponents();

}  // namespace eng
