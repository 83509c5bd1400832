/*
 * Ties rigid bodies, hinge joints and force effectors to their Box2D counterparts. Components keep
 * their own settings, which are used when the Box2D object is created and passed on by setters
 * once it exists. Around a physics step, beforeStep() gives the body its transform changes,
 * damping and requested moves, and afterStep() checks the result, puts back overridden velocities
 * and writes the pose to the transform. Joints create the bodies they need through ensureBody(),
 * so they don't depend on which object wakes first. Angles are degrees in the components and
 * radians in Box2D.
 */
#include "engine/physics/bodies.h"
#include "engine/physics/box2d_util.h"

#include <box2d/box2d.h>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

using namespace b2util;

// ---- Rigidbody2D ----

void Rigidbody2D::describe(Describe<Rigidbody2D>& d) {
    // Entries with a setter reach an existing body at once. Plain fields such as linearDrag,
    // gravityScale and bullet are copied by beforeStep(), so a change to them counts from the next
    // step.
    d.property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::setBodyType, &limit::bodyType)
        .property("mass", &Rigidbody2D::mass, &Rigidbody2D::setMass, &limit::mass)
        .field("linearDrag", &Rigidbody2D::linearDrag, limit::drag)
        .field("angularDrag", &Rigidbody2D::angularDrag, limit::drag)
        .field("gravityScale", &Rigidbody2D::gravityScale, limit::factor)
        .property("constraints", &Rigidbody2D::constraints, &Rigidbody2D::setConstraints, &limit::constraints)
        .property("simulated", &Rigidbody2D::simulated, &Rigidbody2D::setSimulated)
        .field("collideWithSiblings", &Rigidbody2D::collideWithSiblings)
        .field("bullet", &Rigidbody2D::bullet)
        .property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::setVelocity, &limit::speed)
        .property("angularVelocity", &Rigidbody2D::angularVelocity, &Rigidbody2D::setAngularVelocity, &limit::spin);
}

// Harmless after an earlier onDestroy(), which leaves body_ null.
Rigidbody2D::~Rigidbody2D() { onDestroy(); }

// Creates the body on the first call and returns the same one afterwards. Both awake() and a hinge
// joint may be that first caller.
b2Body* Rigidbody2D::ensureBody() {
    if (body_) return body_;
    GameObject& go = gameObject();
    b2BodyDef def;
    def.type = b2Type(type_);
    def.position = toB2(go.transform.position());
    def.angle = go.transform.rotation() * kDeg2Rad;
    def.linearDamping = linearDrag;
    def.angularDamping = angularDrag;
    def.gravityScale = gravityScale;
    def.fixedRotation = constraints_ & FreezeRotation;
    def.bullet = bullet;
    def.enabled = simulated_ && go.activeInHierarchy();
    // Velocities set before the body existed were kept in these two members; they take effect
    // here.
    def.linearVelocity = toB2(initVelocity_);
    def.angularVelocity = initAngularVelocity_ * kDeg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world().physics().box2d().CreateBody(&def);
    world().physics().addBody(this);
    root_ = go.root();
    // The position that frozen axes are held at until the body is moved or its constraints change.
    frozenPos_ = go.transform.position();
    updateMass();
    return body_;
}

void Rigidbody2D::awake() { ensureBody(); }

void Rigidbody2D::onDestroy() {
    // The order matters: colliders let go of their fixtures first, because DestroyBody frees every
    // fixture of the body. The loop runs over a copy of the list, so colliders_ may change during
    // it.
    if (!body_) return;
    // Colliders still attached (with or without fixtures) lose them with the body.
    for (Collider2D* c : std::vector<Collider2D*>(colliders_)) c->forget();
    colliders_.clear();
    world().physics().removeBody(this);
    world().physics().box2d().DestroyBody(body_);
    body_ = nullptr;
}

// Gives the body exactly mass_, whatever its colliders weigh, and scales the inertia to match. If
// the solid fixtures weigh 8 with inertia 4 and mass_ is 2, the inertia becomes 1.
void Rigidbody2D::updateMass() {
    if (!body_ || type_ != BodyType::Dynamic) return;
    // Starts again from the shapes; otherwise a second call would scale inertia that had already
    // been scaled.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float m0 = 0;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        if (!f->IsSensor()) {
            b2MassData fm;
            f->GetShape()->ComputeMass(&fm, f->GetDensity());
            m0 += fm.mass;
        }
    // The mass is set with the body; the colliders only shape its inertia.
    if (m0 > 0) {
        md.I *= mass_ / m0;
    } else {
        // No solid fixture with any weight: the mass sits at the body's origin with a small
        // made-up inertia (0.1 for mass 2), so the body can still be turned.
        md.center = b2Vec2_zero;
        md.I = mass_ * 0.05f;
    }
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::setBodyType(BodyType t) {
    type_ = t;
    if (!body_) return;
    body_->SetType(b2Type(t));
    // Box2D recomputes the mass from the fixtures when the type changes, so mass_ must be applied
    // again.
    updateMass();
}
void Rigidbody2D::setMass(float m) {
    // Zero, negative and NaN masses all become 0.0001, which keeps the division by mass finite.
    mass_ = m > 0 ? m : 1e-4f;
    updateMass();
}
void Rigidbody2D::setConstraints(int c) {
    constraints_ = c;
    if (!body_) return;
    body_->SetFixedRotation(c & FreezeRotation);
    // Axes are frozen where the body is now, not where it was created.
    frozenPos_ = position();
    updateMass();
}
void Rigidbody2D::setSimulated(bool on) {
    simulated_ = on;
    // The body takes part only if it is simulated, its object is active and it has not faulted;
    // onActiveChanged() applies the same three conditions.
    if (body_) body_->SetEnabled(on && gameObject().activeInHierarchy() && !faulted_);
}

// Once the body exists it is the source of the pose, so a transform changed since the last step
// does not show here until beforeStep() has copied it.
Vec2 Rigidbody2D::position() const { return body_ ? fromB2(body_->GetPosition()) : gameObject().transform.position(); }
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : gameObject().transform.rotation(); }
Vec2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : initVelocity_; }
void Rigidbody2D::setVelocity(Vec2 v) {
    // Non-finite values are stopped before they are stored, so they reach neither the body nor a
    // body created later.
    if (!acceptFinite(isFinite(v), "velocity")) return;
    if (!body_) {
        initVelocity_ = v;
        return;
    }
    if (type_ == BodyType::Static) return;
    body_->SetLinearVelocity(toB2(v));
    body_->SetAwake(true);
}
float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : initAngularVelocity_; }
void Rigidbody2D::setAngularVelocity(float w) {
    if (!acceptFinite(std::isfinite(w), "angular velocity")) return;
    if (!body_) {
        initAngularVelocity_ = w;
        return;
    }
    if (type_ == BodyType::Static) return;
    body_->SetAngularVelocity(w * kDeg2Rad);
    body_->SetAwake(true);
}
Vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? fromB2(body_->GetWorldCenter()) : position(); }
void Rigidbody2D::addForce(Vec2 f, bool impulse) {
    // Unlike a velocity, a force is not kept for later: without a body, or on one that is not
    // dynamic, it is dropped.
    if (!body_ || type_ != BodyType::Dynamic || !acceptFinite(isFinite(f), "force")) return;
    if (impulse) body_->ApplyLinearImpulseToCenter(toB2(f), true);
    else body_->ApplyForceToCenter(toB2(f), true);
}
void Rigidbody2D::addForceAtPosition(Vec2 f, Vec2 p, bool impulse) {
    if (!body_ || type_ != BodyType::Dynamic || !acceptFinite(isFinite(f) && isFinite(p), "force")) return;
    if (impulse) body_->ApplyLinearImpulse(toB2(f), toB2(p), true);
    else body_->ApplyForce(toB2(f), toB2(p), true);
}
void Rigidbody2D::addTorque(float t, bool impulse) {
    if (!body_ || type_ != BodyType::Dynamic || !acceptFinite(std::isfinite(t), "torque")) return;
    if (impulse) body_->ApplyAngularImpulse(t, true);
    else body_->ApplyTorque(t, true);
}
// Only records the target; the body travels during the next step. A later call before that step
// replaces the target.
void Rigidbody2D::movePosition(Vec2 p) {
    if (acceptFinite(isFinite(p), "move target")) movePos_ = p;
}
void Rigidbody2D::moveRotation(float deg) {
    if (acceptFinite(std::isfinite(deg), "move rotation")) moveRot_ = deg;
}
bool Rigidbody2D::acceptFinite(bool finite, const char* what) {
    if (finite) return true;
    // One message per component, whatever kind of value was refused, so a script that sends bad
    // numbers every frame does not flood the log. The refusal itself happens each time.
    if (!warnedNonFinite_) log::error(gameObject().path(), ": Rigidbody2D: refused a non-finite ", what);
    warnedNonFinite_ = true;
    return false;
}
void Rigidbody2D::setPose(Vec2 p, float deg) {
    gameObject().transform.setPosition(p);
    gameObject().transform.setRotation(deg);
}
void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}
bool Rigidbody2D::isTouchingLayers(uint32_t mask) const {
    if (!body_) return false;
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        // Box2D also lists contacts whose bounding boxes merely overlap; only those that really
        // touch count.
        if (!e->contact->IsTouching()) continue;
        b2Fixture* f = e->contact->GetFixtureA()->GetBody() == body_ ? e->contact->GetFixtureB() : e->contact->GetFixtureA();
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        // The mask has one bit per layer: a collider on layer 3 matches when bit 3 (value 8) is
        // set.
        if (c && ((mask >> c->gameObject().layer()) & 1u)) return true;
    }
    return false;
}

void Rigidbody2D::onActiveChanged(bool active) {
    if (body_) body_->SetEnabled(active && simulated_ && !faulted_);
    // The transform may have changed while the object was inactive, so the body takes its pose
    // again before the next step.
    if (active) poseDirty_ = true;
}
void Rigidbody2D::onTransformChanged(bool) { poseDirty_ = true; }
void Rigidbody2D::onLayerChanged() {
    if (!body_) return;
    // Box2D remembers filter decisions for existing contacts; Refilter makes it decide again with
    // the new layer.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// Prepares the body for one step of dt seconds; remaining counts the sub-steps left, this one
// included. The transform's pose is applied first because a move is aimed from the body's current
// position.
void Rigidbody2D::beforeStep(float dt, int remaining) {
    if (!body_ || faulted_) return;
    body_->SetLinearDamping(linearDrag);
    body_->SetAngularDamping(angularDrag);
    body_->SetGravityScale(gravityScale);
    body_->SetBullet(bullet);
    if (poseDirty_) {
        poseDirty_ = false;
        body_->SetTransform(toB2(gameObject().transform.position()), gameObject().transform.rotation() * kDeg2Rad);
        // Frozen axes follow a deliberate placement; otherwise afterStep() would pull the body
        // back to the old spot.
        frozenPos_ = position();
        body_->SetAwake(true);
    }
    if (!body_->IsEnabled()) {
        // A move asked of a disabled body is forgotten, so it does not jump there when enabled
        // later.
        movePos_.reset();
        moveRot_.reset();
        return;
    }
    // Box2D integrates a fixed-rotation body's angular velocity anyway: a frozen rotation stays put.
    if (constraints_ & FreezeRotation) {
        moveRot_.reset();
        body_->SetAngularVelocity(0);
    }
    // A move sets the velocity that reaches the target in one step; the body's own velocity comes back
    // after the step, so contacts still act during the move.
    if (movePos_ || moveRot_) {
        // Only what the move overrides comes back: a rotated limb keeps falling and swinging freely.
        if (movePos_ && !restoreVel_) {
            // The flag guards the saved value: if beforeStep() runs again before afterStep(), the
            // move's own velocity is not mistaken for the body's.
            savedVel_ = velocity();
            restoreVel_ = true;
        }
        if (moveRot_ && !restoreAngVel_) {
            savedAngVel_ = body_->GetAngularVelocity();
            restoreAngVel_ = true;
        }
        // Box2D adds gravity and then damps before it integrates: aim so that the step lands exactly.
        // With sub-steps the move is aimed again before each one, so that the last lands on the target.
        float travel = dt * float(std::max(remaining, 1));
        if (movePos_) {
            // To go 1 unit with dt 0.02 in one step takes speed 50. With linearDrag 1 it asks for
            // 51, which Box2D damps by 1.02 back to 50. With two sub-steps left it asks for 25,
            // covers half, and is aimed again.
            Vec2 v = (*movePos_ - position()) / travel * (1 + dt * linearDrag);
            if (type_ == BodyType::Dynamic) v -= world().physics().gravity() * (gravityScale * dt);
            body_->SetLinearVelocity(toB2(v));
        }
        if (moveRot_) {
            // Takes the short way round: from 170 to -170 degrees turns by 20, not by -340.
            float delta = wrap180(*moveRot_ - rotation());
            body_->SetAngularVelocity(delta * kDeg2Rad / travel * (1 + dt * angularDrag));
        }
        body_->SetAwake(true);
        // The target is kept through the earlier sub-steps and dropped once the last one has been
        // aimed.
        if (remaining <= 1) {
            movePos_.reset();
            moveRot_.reset();
        }
    }
    // Comes after the move, so a frozen axis wins over a requested target.
    if (constraints_ & (FreezePositionX | FreezePositionY)) {
        b2Vec2 v = body_->GetLinearVelocity();
        if (constraints_ & FreezePositionX) v.x = 0;
        if (constraints_ & FreezePositionY) v.y = 0;
        body_->SetLinearVelocity(v);
    }
}

// Takes the body out for good: no method here clears faulted_, and the calls that enable the body
// test it.
void Rigidbody2D::freezeFaulted() {
    faulted_ = true;
    log::error(gameObject().path(), ": Rigidbody2D: position or velocity is no longer finite; the body is frozen where it last was");
    // Back to its last good pose (its object still has it) and out of the simulation, so that no
    // query or step meets the bad numbers again.
    body_->SetLinearVelocity(b2Vec2_zero);
    body_->SetAngularVelocity(0);
    body_->SetTransform(toB2(gameObject().transform.position()), gameObject().transform.rotation() * kDeg2Rad);
    body_->SetEnabled(false);
    movePos_.reset();
    moveRot_.reset();
    // A saved velocity must not return to the body after the fault.
    restoreVel_ = restoreAngVel_ = false;
}

void Rigidbody2D::afterStep() {
    if (!body_ || faulted_) return;
    // One test per body and step (a sum is non-finite when any term is): cheap enough to run always.
    const b2Vec2& pos = body_->GetPosition();
    const b2Vec2& vel = body_->GetLinearVelocity();
    // Tested before the pose is written back, so the transform still holds the last finite pose
    // for freezeFaulted() to use.
    if (!std::isfinite(pos.x + pos.y + vel.x + vel.y + body_->GetAngle() + body_->GetAngularVelocity())) [[unlikely]] {
        freezeFaulted();
        return;
    }
    if (restoreVel_) {
        restoreVel_ = false;
        // The move's velocity lasts for its step only: a body falling at 3 before a move falls at
        // 3 again after it.
        body_->SetLinearVelocity(toB2(savedVel_));
    }
    if (restoreAngVel_) {
        restoreAngVel_ = false;
        body_->SetAngularVelocity(savedAngVel_);
    }
    // Contacts can still push a frozen axis during the step. With frozenPos_.x at 2 and the body
    // pushed to 2.1, x goes back to 2 and its speed along x to zero.
    if (constraints_ & (FreezePositionX | FreezePositionY)) {
        b2Vec2 p = body_->GetPosition();
        if (constraints_ & FreezePositionX) p.x = frozenPos_.x;
        if (constraints_ & FreezePositionY) p.y = frozenPos_.y;
        body_->SetTransform(p, body_->GetAngle());
        b2Vec2 v = body_->GetLinearVelocity();
        if (constraints_ & FreezePositionX) v.x = 0;
        if (constraints_ & FreezePositionY) v.y = 0;
        body_->SetLinearVelocity(v);
    }
    // Disabled and static bodies leave the transform alone; for them the pose flows only from
    // transform to body.
    if (body_->IsEnabled() && type_ != BodyType::Static)
        gameObject().transform.setPoseFromPhysics(fromB2(body_->GetPosition()), body_->GetAngle() * kRad2Deg);
}

// ---- hinge joint ----

void HingeJoint2D::describe(Describe<HingeJoint2D>& d) {
    d.field("anchor", &HingeJoint2D::anchor, limit::offset)
        .field("connectedBody", &HingeJoint2D::connected_)
        .property("useLimits", &HingeJoint2D::useLimits, &HingeJoint2D::setUseLimits)
        .property("limits", &HingeJoint2D::limits, &HingeJoint2D::setLimits)
        .property("useMotor", &HingeJoint2D::useMotor, &HingeJoint2D::setUseMotor)
        .property("motor", &HingeJoint2D::motor, &HingeJoint2D::setMotor)
        .field("enableCollision", &HingeJoint2D::enableCollision);
}

HingeJoint2D::~HingeJoint2D() { release(); }

void HingeJoint2D::setConnectedBody(Rigidbody2D* b) {
    connected_ = b;
    // Forgetting the reference angle and anchor makes create() measure both again from where the
    // new pair stands now.
    hasReference_ = false;
    hasConnectedAnchor_ = false;
    recreate();  // also after the old connected body died and took the Box2D joint with it
}

void HingeJoint2D::setUseLimits(bool on) {
    useLimits_ = on;
    if (joint_) static_cast<b2RevoluteJoint*>(joint_)->EnableLimit(on);
}
void HingeJoint2D::setLimits(JointLimits l) {
    limits_ = l;
    if (!joint_) return;
    // Box2D wants lower <= upper.
    float lo = std::min(l.min, l.max) * kDeg2Rad, hi = std::max(l.min, l.max) * kDeg2Rad;
    auto* r = static_cast<b2RevoluteJoint*>(joint_);
    if (r->GetLowerLimit() != lo || r->GetUpperLimit() != hi) r->SetLimits(lo, hi);
}
void HingeJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    if (joint_) static_cast<b2RevoluteJoint*>(joint_)->EnableMotor(on);
}
void HingeJoint2D::setMotor(JointMotor m) {
    motor_ = m;
    if (!joint_) return;
    auto* r = static_cast<b2RevoluteJoint*>(joint_);
    r->SetMotorSpeed(m.motorSpeed * kDeg2Rad);
    r->SetMaxMotorTorque(m.maxMotorTorque);
}
// Without a Box2D joint, the same formula runs on the bodies' rotations: connected at 50, own at
// 20 and a reference of 10 give 20.
float HingeJoint2D::jointAngle() const {
    if (joint_) return static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * kRad2Deg;
    auto* self = getComponent<Rigidbody2D>();
    float own = self ? self->rotation() : transform().rotation();
    float other = connected_ ? connected_->rotation() : 0;
    return other - own - referenceAngle_;
}
float HingeJoint2D::jointSpeed() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * kRad2Deg : 0;
}

void HingeJoint2D::awake() {}
void HingeJoint2D::onEnable() { create(); }
void HingeJoint2D::onDisable() { release(); }
void HingeJoint2D::onDestroy() { release(); }
void HingeJoint2D::onActiveChanged(bool) {}
void HingeJoint2D::recreate() {
    release();
    if (isActiveAndEnabled()) create();
}

// Builds the Box2D joint from the stored settings. The anchor on the other body and the reference
// angle are measured the first time and reused later, so disabling and enabling the joint keeps
// its original rest pose.
void HingeJoint2D::create() {
    if (joint_) return;
    auto* self = getComponent<Rigidbody2D>();
    if (!self) {
        log::error(gameObject().path(), ": a hinge joint needs a rigid body on its own object");
        return;
    }
    b2Body* a = self->ensureBody();
    b2Body* b = connected_ ? connected_->ensureBody() : nullptr;
    if (!b) b = world().physics().groundBody();  // no connected body: hinge to a fixed point in the world
    // Box2D cannot join a body to itself, so no joint is made.
    if (a == b) return;
    b2RevoluteJointDef def;
    Vec2 s = gameObject().transform.lossyScale();
    // Box2D bodies have no scale, so it is multiplied in here: anchor 0.5 on an object scaled by 2
    // lies 1 unit out.
    b2Vec2 la{anchor.x * s.x, anchor.y * s.y};
    Vec2 cs = connected_ ? connected_->gameObject().transform.lossyScale() : Vec2{1, 1};
    auto unscale = [](float v, float k) { return std::abs(k) > 1e-6f ? v / k : v; };
    if (!hasConnectedAnchor_) {
        // Finds the pivot's place on the other body and stores it without that body's scale: 3 at
        // scale 2 is kept as 1.5 and becomes 6 if the scale is 4 at a later creation. A scale near
        // zero is not divided by.
        b2Vec2 lb = b->GetLocalPoint(a->GetWorldPoint(la));
        connectedAnchor_ = {unscale(lb.x, cs.x), unscale(lb.y, cs.y)};
        hasConnectedAnchor_ = true;
    }
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = la;
    def.localAnchorB = {connectedAnchor_.x * cs.x, connectedAnchor_.y * cs.y};
    // A pivot far from either body makes a lever that the solver cannot hold: the first steps throw
    // both bodies to infinity. Such a joint is bad data, refused by name instead of made. Only the
    // first making reads the data: a joint enabled again later (a thrown hand called back) pulls its
    // bodies together from wherever play has put them.
    if (!hasReference_ && b != world().physics().groundBody()) {
        const b2Vec2 pivot = a->GetWorldPoint(la);
        const float reach = std::max((pivot - a->GetWorldCenter()).Length(), (pivot - b->GetWorldCenter()).Length());
        // Written as a negated <= so that a NaN reach is refused too; a plain > would let it
        // through.
        if (!(reach <= limits::kMaxJointReach)) {
            world().assets().noteFailure(cat(gameObject().path(), ": HingeJoint2D.anchor: the pivot lies ", reach,
                                             " units from a body it joins (at most ", limits::kMaxJointReach,
                                             "); the joint is not made"));
            return;
        }
    }
    // Angles are the connected body's minus this body's, from the pose at the first creation.
    if (!hasReference_) {
        // With the connected body at 30 degrees and this one at 10, the reference is 20, and this
        // pose counts as joint angle 0 for the limits.
        referenceAngle_ = (b->GetAngle() - a->GetAngle()) * kRad2Deg;
        hasReference_ = true;
    }
    def.referenceAngle = referenceAngle_ * kDeg2Rad;
    def.enableLimit = useLimits_;
    def.lowerAngle = std::min(limits_.min, limits_.max) * kDeg2Rad;
    def.upperAngle = std::max(limits_.min, limits_.max) * kDeg2Rad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    def.collideConnected = enableCollision;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = world().physics().box2d().CreateJoint(&def);
    world().physics().addJoint(this);
}

void HingeJoint2D::release() {
    // Disabling, destroying and the destructor all come through here; after the first, joint_ is
    // null and the rest do nothing.
    if (!joint_) return;
    world().physics().box2d().DestroyJoint(joint_);
    world().physics().removeJoint(this);
    joint_ = nullptr;
}

// ---- effectors ----

void Effector2D::onEnable() {
    // The flag pairs each registration with one removal, even if enable or disable is called twice
    // or onDestroy() follows onDisable().
    if (!registered_) world().physics().addEffector(this);
    registered_ = true;
}
void Effector2D::onDisable() {
    if (registered_) world().physics().removeEffector(this);
    registered_ = false;
}
void Effector2D::onDestroy() { onDisable(); }

void AreaEffector2D::describe(Describe<AreaEffector2D>& d) {
    describeEffector(d);
    d.field("forceAngle", &AreaEffector2D::forceAngle).field("useGlobalAngle", &AreaEffector2D::useGlobalAngle).field("forceMagnitude", &AreaEffector2D::forceMagnitude).field("drag", &AreaEffector2D::drag, limit::drag);
}
void AreaEffector2D::apply(Rigidbody2D& body, Collider2D&) {
    // A local angle turns with the object: forceAngle 90 on an object rotated by 30 pushes towards
    // 120 degrees.
    const float angle = useGlobalAngle ? forceAngle : forceAngle + transform().rotation();
    // Drag works against the current velocity: force 10 along x with drag 2 on a body moving at 4
    // leaves 2, and at speed 5 the two cancel out.
    body.addForce(rotate({forceMagnitude, 0}, angle) - body.velocity() * drag);
}

void PointEffector2D::describe(Describe<PointEffector2D>& d) {
    describeEffector(d);
    d.field("forceMagnitude", &PointEffector2D::forceMagnitude).field("distanceScale", &PointEffector2D::distanceScale);
}
void PointEffector2D::apply(Rigidbody2D& body, Collider2D&) {
    // Points from the effector to the body's centre of mass, so a positive magnitude pushes away
    // and a negative one pulls in.
    Vec2 dir = (body.worldCenterOfMass() - transform().position()).normalized();
    body.addForce(dir * forceMagnitude);
}

// Components must be registered before data that names them is loaded; the strings are the names
// they are looked up by.
void registerPhysicsComponents() {
    auto& r = ComponentRegistry::get();
    r.add<Rigidbody2D>("Rigidbody2D");
    r.add<BoxCollider2D>("BoxCollider2D");
    r.add<CircleCollider2D>("CircleCollider2D");
    r.add<CapsuleCollider2D>("CapsuleCollider2D");
    r.add<PolygonCollider2D>("PolygonCollider2D");
    r.add<EdgeCollider2D>("EdgeCollider2D");
    r.add<HingeJoint2D>("HingeJoint2D");
    r.add<AreaEffector2D>("AreaEffector2D");
    r.add<PointEffector2D>("PointEffector2D");
}

}  // namespace eng
