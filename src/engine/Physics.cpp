/*
 * Runs rigid bodies in fixed steps through a replaceable port and carries poses between the
 * scene's transforms and that port. Components do not write to the port: they store velocities and
 * forces and mark their object or joint dirty, and Flush rebuilds what was marked before a step or
 * a ray. A step is SyncIn, the port's Step, then reading back the dynamic poses, which
 * PlaceTransforms blends into the transforms. Static and kinematic bodies follow their transforms,
 * while dynamic ones drive theirs. The order_ list and the joint records hold raw pointers into
 * bodies_, so both must be put right whenever a body goes.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace eng {

// ---- poses of transforms ----

namespace {

Quaternion FromBasis(Vector3 c0, Vector3 c1, Vector3 c2) {
    // Columns of a rotation matrix (unit, orthogonal) to a quaternion.
    const float m00 = c0.x, m11 = c1.y, m22 = c2.z;
    // Each branch divides by four times a component that is well away from zero. A half turn about
    // x has m00 = 1 and m11 = m22 = -1: the trace is -1, the second branch gets s = 4, and q is
    // (1, 0, 0, 0).
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(c1.z - c2.y) / s, (c2.x - c0.z) / s, (c0.y - c1.x) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (c1.x + c0.y) / s, (c2.x + c0.z) / s, (c1.z - c2.y) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(c1.x + c0.y) / s, 0.25f * s, (c2.y + c1.z) / s, (c2.x - c0.z) / s};
    } else {
        const float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(c2.x + c0.z) / s, (c2.y + c1.z) / s, 0.25f * s, (c0.y - c1.x) / s};
    }
    return q.normalized();
}

// The matrix is stored column by column: three axes, then the translation at 12 to 14. The axis
// lengths are the scale, so they are divided out before the rotation is read.
PhysicsPose PoseOfMatrix(const Matrix4& m, Vector3* scale = nullptr) {
    Vector3 c0{m.m[0], m.m[1], m.m[2]}, c1{m.m[4], m.m[5], m.m[6]}, c2{m.m[8], m.m[9], m.m[10]};
    if (scale) *scale = {c0.magnitude(), c1.magnitude(), c2.magnitude()};
    return {{m.m[12], m.m[13], m.m[14]}, FromBasis(c0.normalized(), c1.normalized(), c2.normalized())};
}

World* CurrentWorld() { return World::TryGet(); }

}  // namespace

PhysicsPose WorldPose(const Transform& t) { return PoseOfMatrix(t.localToWorldMatrix()); }

// Only position and rotation are written; the local scale stays. The position goes back through
// the parent's whole matrix, scale included, while the rotation needs only the parent's turn:
// under a parent at 30 degrees, a world angle of 50 about the same axis becomes 20.
void SetWorldPose(Transform& t, const PhysicsPose& pose) {
    if (Transform* p = t.parent()) {
        const Matrix4 pm = p->localToWorldMatrix();
        t.localPosition = pm.Inverse().MultiplyPoint(pose.position);
        const Quaternion pr = PoseOfMatrix(pm).rotation;
        t.localEulerAngles = (Conjugate(pr) * pose.rotation).normalized().eulerAngles();
    } else {
        t.localPosition = pose.position;
        t.localEulerAngles = pose.rotation.eulerAngles();
    }
}

// ---- components ----

Vector3 Rigidbody::velocity() const {
    // A velocity set since the last step is still waiting here, so it wins over the port's and
    // reads back at once.
    if (setVelocity_) return velocity_;
    World* w = CurrentWorld();
    return w && w->physics().HasBody(this) ? w->physics().BodyVelocity(this, false) : velocity_;
}
void Rigidbody::SetVelocity(Vector3 v) {
    velocity_ = v;
    setVelocity_ = true;
}
Vector3 Rigidbody::angularVelocity() const {
    if (setAngular_) return angularVelocity_;
    World* w = CurrentWorld();
    return w && w->physics().HasBody(this) ? w->physics().BodyVelocity(this, true) : angularVelocity_;
}
void Rigidbody::SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    setAngular_ = true;
}
// Sums up until ApplyPending spends and clears it in the next step. At mass 2, an Impulse of 10
// adds 5 to the velocity, a VelocityChange of 10 adds 10, and a Force of 10 adds 5 times
// kFixedStep.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Impulse: pendingImpulse_ += force; break;
    case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
    }
}
void Rigidbody::OnEnable() {
    if (World* w = CurrentWorld()) w->physics().MarkDirty(gameObject());
}
// Marked just as on enabling, since Rebuild reads the state as it is then: colliders left without
// an enabled Rigidbody become a static body.
void Rigidbody::OnDisable() {
    if (World* w = CurrentWorld()) w->physics().MarkDirty(gameObject());
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* rb = gameObject() ? gameObject()->GetComponent<Rigidbody>() : nullptr;
    return rb && rb->isActiveAndEnabledFlag() ? rb : nullptr;
}
void Collider::OnEnable() {
    if (World* w = CurrentWorld()) w->physics().MarkDirty(gameObject());
}
void Collider::OnDisable() {
    if (World* w = CurrentWorld()) w->physics().MarkDirty(gameObject());
}

PhysicsShape BoxCollider::Shape() const {
    PhysicsShape s;
    s.kind = PhysicsShapeKind::Box;
    s.center = center;
    s.halfExtents = size * 0.5f;
    return s;
}
PhysicsShape SphereCollider::Shape() const {
    PhysicsShape s;
    s.kind = PhysicsShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}
PhysicsShape CapsuleCollider::Shape() const {
    PhysicsShape s;
    s.kind = PhysicsShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    // Rebuild indexes a three-element array with this, so it has to be 0, 1 or 2.
    s.direction = std::clamp(direction, 0, 2);
    return s;
}

void Joint::OnEnable() {
    if (World* w = CurrentWorld()) w->physics().MarkJointDirty(this);
}
void Joint::OnDisable() {
    if (World* w = CurrentWorld()) w->physics().MarkJointDirty(this);
}

// Anchor and axes are still in the joint object's local space; BuildJoint turns them to world
// space and fills in the two bodies.
PhysicsJointDesc CharacterJoint::Describe() const {
    PhysicsJointDesc d;
    d.kind = PhysicsJointKind::ConeTwist;
    d.anchor = anchor;
    d.axis = axis;
    d.swingAxis = swingAxis;
    d.lowTwist = lowTwistLimit;
    d.highTwist = highTwistLimit;
    d.swing1 = swing1Limit;
    d.swing2 = swing2Limit;
    d.enableCollision = enableCollision;
    return d;
}
PhysicsJointDesc HingeJoint::Describe() const {
    PhysicsJointDesc d;
    d.kind = PhysicsJointKind::Hinge;
    d.anchor = anchor;
    d.axis = axis;
    d.useLimits = useLimits;
    d.minAngle = limits.min;
    d.maxAngle = limits.max;
    d.enableCollision = enableCollision;
    return d;
}

// ---- the world ----

struct PhysicsWorld::Body {
    // Reads null once the object is destroyed, which is how Flush tells that the raw pointer used
    // as the map key is dead.
    Ref<GameObject> owner;
    Ref<Rigidbody> rb;
    std::vector<Ref<Collider>> colliders;  // in the port's shape order
    int id = -1;
    PhysicsMotion motion = PhysicsMotion::Static;
    float mass = 0;
    bool useGravity = true;
    PhysicsPose offset;      // the body's frame in its object's (the first collider's centre)
    PhysicsPose prev, curr;  // body frames at the last two steps
    PhysicsPose lastSet;     // what a static body was last given
    Vector3 scale{1, 1, 1};  // its object's world scale, taken into its shapes when made
    int depth = 0;
};

namespace {

// Whether an object's world scale has moved away from the one its body's shapes were made
// at (beyond the rounding of a scale worked out again from an unchanged matrix).
bool ScaleMoved(Vector3 now, Vector3 made) {
    // Relative to the larger value: 2 against 2.00001 is within 0.00002 and counts as the same, 2
    // against 2.001 does not. Two zeros do not differ.
    const auto off = [](float a, float b) { return std::abs(a - b) > 1e-5f * std::max(std::abs(a), std::abs(b)); };
    return off(now.x, made.x) || off(now.y, made.y) || off(now.z, made.z);
}

}  // namespace

// The body pointers do not own and point into bodies_, so RemoveBody clears them before a body is
// freed. An id of -1 means the joint is not in the port and BuildJoint has yet to make it.
struct PhysicsWorld::JointRec {
    Ref<Joint> joint;
    int id = -1;
    Body* a = nullptr;
    Body* b = nullptr;
};

PhysicsWorld::PhysicsWorld() : port_(MakeNullPhysics()) { port_->SetGravity(gravity_); }

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetPort(std::unique_ptr<IPhysicsPort> port) {
    if (!port) port = MakeNullPhysics();
    for (auto& j : joints_) j->id = -1, j->a = j->b = nullptr;
    std::vector<Ref<GameObject>> again;
    for (auto& [obj, body] : bodies_) again.push_back(body->owner);
    bodies_.clear();
    order_.clear();
    port_ = std::move(port);
    port_->SetGravity(gravity_);
    for (auto& r : again) dirty_.push_back(r);
    for (auto& j : joints_) dirtyJoints_.push_back(j->joint);
}

void PhysicsWorld::SetGravity(Vector3 g) {
    gravity_ = g;
    port_->SetGravity(g);
}

void PhysicsWorld::MarkDirty(GameObject* object) {
    if (object) dirty_.emplace_back(object);
}
void PhysicsWorld::MarkJointDirty(Joint* joint) {
    if (joint) dirtyJoints_.emplace_back(joint);
}

Rigidbody* PhysicsWorld::FindBody(const GameObject* object) const {
    auto it = bodies_.find(object);
    return it == bodies_.end() ? nullptr : it->second->rb.get();
}
// True only for the very Rigidbody the body was built with, so a second one on the same object, or
// one just added and not yet flushed, is refused.
bool PhysicsWorld::HasBody(const Rigidbody* rb) const {
    if (!rb) return false;
    auto it = bodies_.find(rb->gameObject());
    return it != bodies_.end() && it->second->rb == rb && it->second->id >= 0;
}
Vector3 PhysicsWorld::BodyVelocity(const Rigidbody* rb, bool angular) const {
    auto it = bodies_.find(rb->gameObject());
    if (it == bodies_.end() || it->second->id < 0) return {};
    return angular ? port_->GetAngularVelocity(it->second->id) : port_->GetVelocity(it->second->id);
}

// Joints go first, so none is left in the port or in a JointRec tied to a body that is gone; they
// are marked to be built again. The caller still has to erase the map entry and set orderStale_.
void PhysicsWorld::RemoveBody(Body& b) {
    for (auto& j : joints_)
        if (j->a == &b || j->b == &b) {
            if (j->id >= 0) port_->RemoveJoint(j->id);
            j->id = -1;
            j->a = j->b = nullptr;
            dirtyJoints_.push_back(j->joint);
        }
    if (b.id >= 0) port_->RemoveBody(b.id);
    b.id = -1;
}

// Throws the old body away and builds a new one from the components as they are now. Returning
// early is a valid result: the object then has no body.
void PhysicsWorld::Rebuild(GameObject* object) {
    if (auto it = bodies_.find(object); it != bodies_.end()) {
        RemoveBody(*it->second);
        bodies_.erase(it);
        orderStale_ = true;
    }
    if (!object || !object->activeInHierarchy() || object->destroyPendingInHierarchy()) return;
    auto body = std::make_unique<Body>();
    body->owner = object;
    for (auto& c : object->components()) {
        if (!c->isActiveAndEnabledFlag() || c->destroyPending()) continue;
        if (auto* col = dynamic_cast<Collider*>(c.get())) body->colliders.emplace_back(col);
        else if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && !body->rb) body->rb = rb;
    }
    if (body->colliders.empty() && !body->rb) return;

    Vector3 scale;
    const PhysicsPose pose = PoseOfMatrix(object->transform.localToWorldMatrix(), &scale);
    PhysicsBodyDesc desc;
    // The first collider's centre becomes the body's origin and the other shapes are placed from
    // it. Centres (0, 1, 0) and (0, 3, 0) at scale 2 give an offset of (0, 2, 0) and shape centres
    // of (0, 0, 0) and (0, 4, 0).
    const Vector3 com = body->colliders.empty() ? Vector3{} : body->colliders.front()->Shape().center;
    body->offset = {Vector3::Scale(com, scale), {}};
    // One solid collider makes the whole body solid; it is a trigger only if every collider is
    // one.
    bool allTriggers = !body->colliders.empty();
    for (auto& col : body->colliders) {
        PhysicsShape s = col->Shape();
        s.center = Vector3::Scale(s.center - com, scale);
        // A size's sign says nothing about a shape (a width worked out right to left is
        // still that wide): every extent is taken as its length.
        const Vector3 half{std::abs(s.halfExtents.x), std::abs(s.halfExtents.y), std::abs(s.halfExtents.z)};
        s.halfExtents = Vector3::Scale(half, {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        const float axes[3] = {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
        s.radius = std::abs(s.radius);
        s.height = std::abs(s.height);
        if (s.kind == PhysicsShapeKind::Sphere) s.radius *= std::max({axes[0], axes[1], axes[2]});
        if (s.kind == PhysicsShapeKind::Capsule) {
            // The two axes across the capsule set its radius: for direction 1 (y) they are 2 and
            // 0. The height counts the round ends, so it is never less than two radii.
            s.radius *= std::max(axes[(s.direction + 1) % 3], axes[(s.direction + 2) % 3]);
            s.height = std::max(s.height * axes[s.direction], 2 * s.radius);
        }
        desc.shapes.push_back(s);
        allTriggers = allTriggers && col->isTrigger;
    }
    if (desc.shapes.empty()) {
        // A body with nothing to collide: a small ball no ray finds.
        PhysicsShape s;
        s.kind = PhysicsShapeKind::Sphere;
        s.radius = 0.05f;
        desc.shapes.push_back(s);
        desc.layerBit = 0;
    } else {
        // Masking keeps the shift within 32 bits: layer 33 lands on bit 1.
        desc.layerBit = 1u << (static_cast<unsigned>(object->layer) & 31u);
    }
    desc.isTrigger = allTriggers;
    desc.pose = pose * body->offset;
    if (Rigidbody* rb = body->rb.get()) {
        body->motion = rb->isKinematic ? PhysicsMotion::Kinematic : PhysicsMotion::Dynamic;
        body->mass = std::max(rb->mass, 1e-4f);
        body->useGravity = rb->useGravity;
        desc.velocity = rb->velocity_;
        desc.angularVelocity = rb->angularVelocity_;
        desc.linearDamping = std::clamp(rb->drag, 0.f, 1.f);
        desc.angularDamping = std::clamp(rb->angularDrag, 0.f, 1.f);
        rb->setVelocity_ = rb->setAngular_ = false;
    }
    desc.motion = body->motion;
    desc.mass = body->mass;
    desc.useGravity = body->useGravity;
    body->id = port_->AddBody(desc);
    // Both step poses start equal, so blending cannot draw the new body on its way from the
    // origin.
    body->prev = body->curr = body->lastSet = desc.pose;
    body->scale = scale;
    for (const GameObject* g = object->parent(); g; g = g->parent()) ++body->depth;
    bodies_[object] = std::move(body);
    orderStale_ = true;
}

// Every early return leaves the id at -1, so each later Flush tries again until the bodies it
// needs exist.
void PhysicsWorld::BuildJoint(JointRec& j) {
    Joint* joint = j.joint.get();
    if (!joint || !joint->isActiveAndEnabledFlag()) return;
    auto own = bodies_.find(joint->gameObject());
    if (own == bodies_.end() || !own->second->rb) return;
    Body* other = nullptr;
    if (Rigidbody* cb = joint->connectedBody.get()) {
        auto it = bodies_.find(cb->gameObject());
        if (it == bodies_.end() || !it->second->rb) return;  // made once that body exists
        other = it->second.get();
    }
    PhysicsJointDesc d = joint->Describe();
    const Transform& t = joint->gameObject()->transform;
    const PhysicsPose pose = WorldPose(t);
    d.anchor = t.TransformPoint(d.anchor);
    d.axis = Rotate(pose.rotation, d.axis).normalized();
    d.swingAxis = Rotate(pose.rotation, d.swingAxis).normalized();
    d.bodyA = own->second->id;
    d.bodyB = other ? other->id : -1;
    j.a = own->second.get();
    j.b = other;
    j.id = port_->AddJoint(d);
}

// Brings the port up to date with the marks. Bodies come first because joints need their ids, and
// order_ last because it holds pointers to the bodies that remain.
void PhysicsWorld::Flush() {
    while (!dirty_.empty()) {
        // The list is taken out before the work, so a mark made during it lands in the new list
        // and gets another round.
        auto dirty = std::move(dirty_);
        dirty_.clear();
        // A destroyed object reads null: drop every body whose object is gone.
        for (auto it = bodies_.begin(); it != bodies_.end();) {
            if (!it->second->owner) {
                RemoveBody(*it->second);
                it = bodies_.erase(it);
                orderStale_ = true;
            } else {
                ++it;
            }
        }
        std::vector<GameObject*> seen;
        for (auto& r : dirty)
            if (GameObject* g = r.get(); g && std::find(seen.begin(), seen.end(), g) == seen.end()) {
                seen.push_back(g);
                Rebuild(g);
            }
    }
    if (!dirtyJoints_.empty()) {
        auto dirty = std::move(dirtyJoints_);
        dirtyJoints_.clear();
        for (auto& r : dirty) {
            Joint* joint = r.get();
            // A destroyed joint reads null here and so matches a record whose joint is gone too,
            // which then leaves the port and the list.
            auto it = std::find_if(joints_.begin(), joints_.end(), [&](auto& j) { return j->joint == joint; });
            if (it != joints_.end()) {
                if ((*it)->id >= 0) port_->RemoveJoint((*it)->id);
                (*it)->id = -1;
                if (!joint || !joint->isActiveAndEnabledFlag()) {
                    joints_.erase(it);
                    continue;
                }
            } else if (joint && joint->isActiveAndEnabledFlag()) {
                joints_.push_back(std::make_unique<JointRec>());
                joints_.back()->joint = joint;
            }
        }
        std::erase_if(joints_, [](auto& j) { return !j->joint; });
    }
    for (auto& j : joints_)
        if (j->id < 0) BuildJoint(*j);
    if (orderStale_) {
        orderStale_ = false;
        order_.clear();
        for (auto& [obj, body] : bodies_) order_.push_back(body.get());
        // Parents come before children because PlaceTransforms works a child's local pose out from
        // its parent's. The id settles ties, so the order does not follow the addresses used as
        // map keys.
        std::stable_sort(order_.begin(), order_.end(), [](const Body* a, const Body* b) {
            return a->depth != b->depth ? a->depth < b->depth : a->id < b->id;
        });
    }
}

void PhysicsWorld::ApplyPending(Body& b) {
    Rigidbody* rb = b.rb.get();
    if (!rb) return;
    if (b.motion == PhysicsMotion::Dynamic) {
        if (rb->setVelocity_) port_->SetVelocity(b.id, rb->velocity_);
        if (rb->setAngular_) port_->SetAngularVelocity(b.id, rb->angularVelocity_);
        const Vector3 dv =
            rb->pendingForce_ * (kFixedStep / b.mass) + rb->pendingImpulse_ / b.mass + rb->pendingVelocityChange_;
        if (dv != Vector3{}) port_->SetVelocity(b.id, port_->GetVelocity(b.id) + dv);
    }
    // Cleared for kinematic bodies too, or their forces would pile up and all act at once when
    // they turn dynamic.
    rb->setVelocity_ = rb->setAngular_ = false;
    rb->pendingForce_ = rb->pendingImpulse_ = rb->pendingVelocityChange_ = {};
}

void PhysicsWorld::SyncIn() {
    Flush();
    // Collected and remade after the loop, because a rebuild frees bodies and refills order_,
    // which the loop is walking.
    std::vector<GameObject*> rescaled;
    for (Body* b : order_) {
        GameObject* g = b->owner.get();
        if (!g || b->id < 0) continue;
        if (Rigidbody* rb = b->rb.get()) {
            const PhysicsMotion want = rb->isKinematic ? PhysicsMotion::Kinematic : PhysicsMotion::Dynamic;
            const float mass = std::max(rb->mass, 1e-4f);
            if (want != b->motion || mass != b->mass || rb->useGravity != b->useGravity) {
                if (b->motion == PhysicsMotion::Kinematic && want == PhysicsMotion::Dynamic) {
                    // Leaves the animation where it is drawn now.
                    b->prev = b->curr = WorldPose(g->transform) * b->offset;
                    port_->SetPose(b->id, b->curr);
                }
                b->motion = want;
                b->mass = mass;
                b->useGravity = rb->useGravity;
                port_->SetMotion(b->id, want, mass, rb->useGravity);
            }
        }
        if (b->motion == PhysicsMotion::Dynamic) {
            // The port owns a dynamic body's pose: a transform moved by hand is not read and is
            // overwritten by PlaceTransforms.
            ApplyPending(*b);
            continue;
        }
        Vector3 scale;
        const PhysicsPose pose = PoseOfMatrix(g->transform.localToWorldMatrix(), &scale) * b->offset;
        if (ScaleMoved(scale, b->scale)) {
            rescaled.push_back(g);  // made again below, at its pose and size now
            continue;
        }
        if (b->motion == PhysicsMotion::Kinematic) {
            port_->SetPose(b->id, pose);
            ApplyPending(*b);
        } else if (pose.position != b->lastSet.position || pose.rotation.x != b->lastSet.rotation.x ||
                   pose.rotation.y != b->lastSet.rotation.y || pose.rotation.z != b->lastSet.rotation.z ||
                   pose.rotation.w != b->lastSet.rotation.w) {
            port_->SetPose(b->id, pose);
            b->lastSet = pose;
        }
        b->prev = b->curr = pose;
    }
    Remake(rescaled);
}

void PhysicsWorld::Remake(const std::vector<GameObject*>& objects) {
    if (objects.empty()) return;
    for (GameObject* g : objects) MarkDirty(g);
    Flush();
}

void PhysicsWorld::RunStep() {
    SyncIn();
    if (!bodies_.empty()) port_->Step(kFixedStep);  // scenes without bodies pay nothing
    ++stepCount_;
    for (Body* b : order_)
        if (b->motion == PhysicsMotion::Dynamic && b->id >= 0) {
            b->prev = b->curr;
            b->curr = port_->GetPose(b->id);
        }
}

// Undoes the offset to get from the body's frame back to the object's. Alpha 0 gives the pose
// before the last step and 1 the newest.
void PhysicsWorld::PlaceTransforms(float alpha) {
    for (Body* b : order_) {
        if (b->motion != PhysicsMotion::Dynamic || b->id < 0) continue;
        if (GameObject* g = b->owner.get())
            SetWorldPose(g->transform, PhysicsPose::Lerp(b->prev, b->curr, alpha) * b->offset.Inverse());
    }
}

void PhysicsWorld::Simulate(float scaledDelta) {
    if (scaledDelta > 0) accumulator_ += scaledDelta;
    // Game time is added in frame-sized pieces that rarely sum to exactly one step: a step is
    // due when the time is within a rounding error of it, so slow motion runs the same steps.
    constexpr double kSlack = 1e-6;
    int steps = 0;
    // If a step were 0.02 s, a frame of 0.05 s would run two and keep 0.01 s for the next frame.
    while (accumulator_ + kSlack >= kFixedStep && steps < kMaxStepsPerFrame) {
        RunStep();
        // The slack can let a step run slightly early, which would leave a tiny negative rest.
        accumulator_ = std::max(0.0, accumulator_ - kFixedStep);
        ++steps;
    }
    // At the limit the backlog is cut to one step at most and the rest of the time is lost, so one
    // slow frame does not burden the following ones with catching up.
    if (steps == kMaxStepsPerFrame) accumulator_ = std::min<double>(accumulator_, kFixedStep);
    if (bodies_.empty() && dirty_.empty()) return;
    PlaceTransforms(std::clamp(interpolation(), 0.f, 1.f));
}

// Runs one step whatever time has built up, leaving accumulator_ alone, and shows its result
// unblended.
void PhysicsWorld::StepOnce() {
    RunStep();
    PlaceTransforms(1.f);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    hit = RaycastHit{};
    const float len = direction.magnitude();
    // Written as negated tests so that NaN fails them too.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    Flush();
    // Rays see objects where and as large as they are now, not as the last step left them.
    std::vector<GameObject*> rescaled;
    for (Body* b : order_) {
        GameObject* g = b->owner.get();
        if (!g || b->id < 0 || b->motion == PhysicsMotion::Dynamic) continue;
        Vector3 scale;
        const PhysicsPose pose = PoseOfMatrix(g->transform.localToWorldMatrix(), &scale) * b->offset;
        if (ScaleMoved(scale, b->scale)) {
            rescaled.push_back(g);
            continue;
        }
        if (b->motion == PhysicsMotion::Static) {
            if (pose.position == b->lastSet.position && Quaternion::Dot(pose.rotation, b->lastSet.rotation) == 1.f)
                continue;
            b->lastSet = pose;
        }
        port_->SetPose(b->id, pose);
    }
    Remake(rescaled);
    PhysicsRayHit h;
    if (!port_->Raycast(origin, direction / len, maxDistance, static_cast<uint32_t>(layerMask), h)) return false;
    for (Body* b : order_) {
        if (b->id != h.body) continue;
        // Rebuild adds shapes in the order of the colliders, so the index finds the one that was
        // hit. A body without colliders has none to report.
        if (h.shape < 0 || h.shape >= static_cast<int>(b->colliders.size())) return false;
        hit.collider = b->colliders[static_cast<std::size_t>(h.shape)].get();
        hit.point = h.point;
        hit.normal = h.normal;
        hit.distance = h.distance;
        // The Ref reads null if the collider is gone; point and distance are filled even then, so
        // callers must go by the return value.
        return hit.collider != nullptr;
    }
    return false;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    World* w = World::TryGet();
    if (!w) {
        hit = RaycastHit{};
        return false;
    }
    return w->physics().Raycast(origin, direction, hit, maxDistance, layerMask);
}

}  // namespace eng
