#pragma once
// What the engine asks of a rigid-body simulation: bodies made of simple shapes, poses,
// velocities, joints, one fixed step and a ray query. The engine's physics components
// (Physics.h) sit on top of it; an adapter implements it (the null one here, a real
// engine in the platform layer). Poses are world space; shapes are in their body's frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Quaternion.h"

namespace eng {

// Rotations of poses: a unit quaternion turns vectors, and a placement matrix without shear
// gives back its rotation.
inline Vector3 Rotate(const Quaternion& q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * q.w + Vector3::Cross(u, t);
}
inline Quaternion Conjugate(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

struct PhysicsPose {
    Vector3 position;
    Quaternion rotation;

    Vector3 TransformPoint(Vector3 p) const { return position + Rotate(rotation, p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return Rotate(Conjugate(rotation), p - position); }
    PhysicsPose operator*(const PhysicsPose& local) const {
        return {TransformPoint(local.position), (rotation * local.rotation).normalized()};
    }
    PhysicsPose Inverse() const {
        const Quaternion c = Conjugate(rotation);
        return {Rotate(c, -position), c};
    }
    // Between two poses: positions along the line, rotations the shorter way round.
    static PhysicsPose Lerp(const PhysicsPose& a, const PhysicsPose& b, float t) {
        return {Vector3::Lerp(a.position, b.position, t), Quaternion::Nlerp(a.rotation, b.rotation, t)};
    }
};

enum class PhysicsShapeKind : uint8_t { Box, Sphere, Capsule };

// One shape of a body, axis-aligned in the body's frame around `center`.
struct PhysicsShape {
    PhysicsShapeKind kind = PhysicsShapeKind::Box;
    Vector3 center;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                     // sphere, capsule
    float height = 2.f;                      // capsule, end to end including its caps
    int direction = 1;                       // capsule axis: 0 x, 1 y, 2 z
};

enum class PhysicsMotion : uint8_t {
    Static,     // never moves by itself; moved only when its pose is set
    Kinematic,  // follows the poses it is given, pushes dynamic bodies, is not pushed
    Dynamic,    // simulated
};

struct PhysicsBodyDesc {
    std::vector<PhysicsShape> shapes;
    PhysicsPose pose;
    PhysicsMotion motion = PhysicsMotion::Static;
    float mass = 1;
    bool useGravity = true;
    bool isTrigger = false;  // found by rays, collides with nothing
    uint32_t layerBit = 1;   // 1 << the object's layer
    Vector3 velocity, angularVelocity;
    float linearDamping = 0, angularDamping = 0.05f;  // share of the speed lost per second
};

enum class PhysicsJointKind : uint8_t { ConeTwist, Hinge };

// A joint between two bodies at a point, set up in world space in the pose the bodies have
// when it is made (its rest pose). Angles in degrees.
struct PhysicsJointDesc {
    PhysicsJointKind kind = PhysicsJointKind::ConeTwist;
    int bodyA = -1, bodyB = -1;  // bodyB -1: joined to the world
    Vector3 anchor;              // world point
    Vector3 axis{1, 0, 0};       // twist (cone-twist) or hinge axis, world
    Vector3 swingAxis{0, 1, 0};  // cone-twist: the first swing axis, world
    float lowTwist = -20, highTwist = 70, swing1 = 40, swing2 = 40;  // cone-twist
    bool useLimits = true;
    float minAngle = 0, maxAngle = 0;  // hinge
    bool enableCollision = false;      // the joined bodies collide with each other
};

struct PhysicsRayHit {
    int body = -1;
    int shape = 0;  // index into the body's shapes
    Vector3 point, normal;
    float distance = 0;
};

class IPhysicsPort {
public:
    virtual ~IPhysicsPort() = default;

    virtual void SetGravity(Vector3 g) = 0;
    // Ids are small non-negative integers, reused after removal.
    virtual int AddBody(const PhysicsBodyDesc& desc) = 0;
    virtual void RemoveBody(int body) = 0;
    // Switches a body between static, kinematic and dynamic, keeping its pose and velocity.
    virtual void SetMotion(int body, PhysicsMotion motion, float mass, bool useGravity) = 0;
    // Static bodies jump there; kinematic ones arrive there over the next step.
    virtual void SetPose(int body, const PhysicsPose& pose) = 0;
    virtual PhysicsPose GetPose(int body) const = 0;
    virtual Vector3 GetVelocity(int body) const = 0;
    virtual void SetVelocity(int body, Vector3 v) = 0;
    virtual Vector3 GetAngularVelocity(int body) const = 0;
    virtual void SetAngularVelocity(int body, Vector3 w) = 0;
    virtual int AddJoint(const PhysicsJointDesc& desc) = 0;
    virtual void RemoveJoint(int joint) = 0;
    virtual void Step(float dt) = 0;
    // The closest shape along the ray whose layer bit is in `layerMask`; `direction` is unit length.
    virtual bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                         PhysicsRayHit& hit) const = 0;
};

// Bodies keep their poses and fall under gravity without touching anything; rays hit their
// shapes exactly. For tests and runs that need no real simulation.
std::unique_ptr<IPhysicsPort> MakeNullPhysics();

// Ray against one shape in its body's frame (the ray given in that frame too): the distance
// and the outward normal at the entry point, or false. Shared by the null port's queries.
bool RaycastShape(const PhysicsShape& s, Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                  Vector3& normal);
// The world ray against a body's shapes at `pose`, within `best` (once `found`, nearer than
// `best` only): true when one is met, which then sets `best` to its distance, `found`, the
// shape's index and the world normal there.
bool RaycastBody(const std::vector<PhysicsShape>& shapes, const PhysicsPose& pose, Vector3 origin, Vector3 direction,
                 bool& found, float& best, int& shape, Vector3& normal);

}  // namespace eng
