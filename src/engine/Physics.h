#pragma once
// Rigid bodies, colliders and joints as components, and the world's ray query.
//
// A collider makes its object solid: on its own a static body, together with a Rigidbody on
// the same object one body of all that object's colliders. A collider's layer and tag are its
// object's `layer` and `tag`. Bodies are simulated by the world's physics port in fixed
// 1/60 s steps of game time (time scale slows them, never changes the outcome); dynamic bodies
// move their objects' transforms, placed between the last two steps for the frame being drawn,
// and kinematic ones follow their transforms (an animation).
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/PhysicsPort.h"

namespace eng {

enum class ForceMode { Force, Impulse, VelocityChange };

class Rigidbody : public Behaviour<Rigidbody> {
public:
    Rigidbody() { ticks_ = false; }

    float mass = 1;  // kg
    bool useGravity = true;
    bool isKinematic = false;
    // Share of the speed lost per second, taken when the body is made.
    float drag = 0, angularDrag = 0.05f;

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vector3 w);
    // At the centre of mass, taken at the next step: a force acts over that step, an impulse
    // (N s) and a velocity change at once. Kinematic bodies ignore them.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Vector3 pendingForce_, pendingImpulse_, pendingVelocityChange_;
    bool setVelocity_ = false, setAngular_ = false;
    Vector3 velocity_, angularVelocity_;
};

class Collider : public Component {
public:
    bool isTrigger = false;
    // The body this collider belongs to (on its object), or null for a static one.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    // Its shape in its object's own space (before the object's scale).
    virtual PhysicsShape Shape() const = 0;

protected:
    Collider() { ticks_ = false; }
    Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger) {}
};

class BoxCollider : public Behaviour<BoxCollider, Collider> {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};
    PhysicsShape Shape() const override;
};

class SphereCollider : public Behaviour<SphereCollider, Collider> {
public:
    Vector3 center;
    float radius = 0.5f;
    PhysicsShape Shape() const override;
};

class CapsuleCollider : public Behaviour<CapsuleCollider, Collider> {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2;   // end to end, caps included
    int direction = 1;  // 0 x, 1 y, 2 z
    PhysicsShape Shape() const override;
};

// A joint joins the Rigidbody on its object to `connectedBody` (or to the world when none),
// at `anchor` in its object's space, in the pose both have when the joint is first simulated.
class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 axis{1, 0, 0};
    bool enableCollision = false;

    void OnEnable() override;
    void OnDisable() override;
    virtual PhysicsJointDesc Describe() const = 0;  // in its object's space; the world maps it

protected:
    Joint() { ticks_ = false; }
    Joint(const Joint& o)
        : Component(o), connectedBody(o.connectedBody), anchor(o.anchor), axis(o.axis),
          enableCollision(o.enableCollision) {}
};

// A ball joint with limits: twist about `axis`, swing in a cone about it (degrees).
class CharacterJoint : public Behaviour<CharacterJoint, Joint> {
public:
    Vector3 swingAxis{0, 1, 0};
    float lowTwistLimit = -20, highTwistLimit = 70;
    float swing1Limit = 40, swing2Limit = 40;
    PhysicsJointDesc Describe() const override;
};

struct JointLimits {
    float min = 0, max = 0;  // degrees
};

// Turns about `axis` only, within `limits` when `useLimits`: the angle is how far this object's
// body has turned about `axis` (right-handed) from the connected body since the joint was made.
class HingeJoint : public Behaviour<HingeJoint, Joint> {
public:
    bool useLimits = false;
    JointLimits limits;
    PhysicsJointDesc Describe() const override;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Transform* transform() const { return collider ? &collider->gameObject()->transform : nullptr; }
};

// The world's bodies and their fixed-step clock; one per eng::World.
class PhysicsWorld {
public:
    static constexpr float kFixedStep = 1.f / 60.f;
    // A frame never runs more steps than this (the rest of the time is dropped).
    static constexpr int kMaxStepsPerFrame = 30;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Replaces the simulation (the null one until then); bodies that exist are made again in it.
    void SetPort(std::unique_ptr<IPhysicsPort> port);
    IPhysicsPort& port() { return *port_; }

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);

    // The frame's game time: runs as many fixed steps as it holds (kinematic bodies take their
    // transforms first), then places dynamic bodies' transforms between the last two steps.
    void Simulate(float scaledDelta);
    // One fixed step now, transforms placed at its end (tests, benchmarks).
    void StepOnce();
    long long stepCount() const { return stepCount_; }
    // How far game time is past the last step, in steps (0..1).
    float interpolation() const { return static_cast<float>(accumulator_ / kFixedStep); }

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask);

    // Called by the components when they come, go or change.
    void MarkDirty(GameObject* object);
    void MarkJointDirty(Joint* joint);
    Rigidbody* FindBody(const GameObject* object) const;
    bool HasBody(const Rigidbody* rb) const;
    Vector3 BodyVelocity(const Rigidbody* rb, bool angular) const;

private:
    struct Body;
    struct JointRec;
    void Flush();
    void Rebuild(GameObject* object);
    void Remake(const std::vector<GameObject*>& objects);  // bodies whose objects changed size
    void RemoveBody(Body& b);
    void BuildJoint(JointRec& j);
    void SyncIn();
    void ApplyPending(Body& b);
    void RunStep();
    void PlaceTransforms(float alpha);

    std::unique_ptr<IPhysicsPort> port_;
    Vector3 gravity_{0, -9.81f, 0};
    std::unordered_map<const GameObject*, std::unique_ptr<Body>> bodies_;
    std::vector<Body*> order_;  // parents before children, for placing transforms
    std::vector<Ref<GameObject>> dirty_;
    std::vector<std::unique_ptr<JointRec>> joints_;
    std::vector<Ref<Joint>> dirtyJoints_;
    double accumulator_ = 0;
    long long stepCount_ = 0;
    bool orderStale_ = false;
};

namespace Physics {
inline constexpr int DefaultRaycastLayers = ~0;
// The closest collider along the ray whose object's layer is in `layerMask` (bit 1 << layer).
// `direction` need not be unit length. Uses the current world.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
             float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = DefaultRaycastLayers);
}  // namespace Physics

// World placement of a transform as a pose (its scale left out) and back into local values.
PhysicsPose WorldPose(const Transform& t);
void SetWorldPose(Transform& t, const PhysicsPose& pose);

}  // namespace eng
