// The simulation without a physics engine: bodies fall under gravity through everything,
// and rays meet the shapes exactly.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/PhysicsPort.h"

namespace eng {

namespace {

float Axis(Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
Vector3 UnitAxis(int i) { return i == 0 ? Vector3{1, 0, 0} : i == 1 ? Vector3{0, 1, 0} : Vector3{0, 0, 1}; }

// Solves t² + 2bt + cc = 0 for the nearer root, which holds only for a unit d. From (0,0,-5) along
// +z at a unit sphere on the origin, b = -5 and cc = 24, so disc = 1, t = 4 and the normal is
// (0,0,-1). A start inside has a negative nearer root, clamped to distance 0.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t, Vector3& n) {
    const Vector3 m = o - c;
    const float b = Vector3::Dot(m, d), cc = Vector3::Dot(m, m) - r * r;
    // Outside the sphere and heading away: both roots lie behind the start.
    if (cc > 0 && b > 0) return false;
    const float disc = b * b - cc;
    if (disc < 0) return false;
    t = std::max(0.f, -b - std::sqrt(disc));
    n = (o + d * t - c).normalized();
    return true;
}

}  // namespace

// The ray must be in the shape's own body space with d of unit length. distance and normal are
// written only on a hit, so a miss leaves the caller's values alone.
bool RaycastShape(const PhysicsShape& s, Vector3 o, Vector3 d, float maxDistance, float& distance, Vector3& normal) {
    float t = 0;
    Vector3 n;
    switch (s.kind) {
    // For a box of half extent 1 on the origin, a ray from (-3,0,0) along +x enters at t1 = 2 and
    // leaves at t2 = 4, giving distance 2 and normal (-1,0,0).
    case PhysicsShapeKind::Box: {
        // Slabs: the ray is inside all three between the latest entry and the earliest exit.
        float tmin = 0, tmax = maxDistance;
        int enterAxis = -1;
        float enterSign = 0;
        for (int i = 0; i < 3; ++i) {
            const float lo = Axis(s.center, i) - Axis(s.halfExtents, i), hi = Axis(s.center, i) + Axis(s.halfExtents, i);
            const float oi = Axis(o, i), di = Axis(d, i);
            // A ray parallel to this slab never crosses its planes: it is either between them all
            // the way or misses the box, and dividing by di would blow up.
            if (std::abs(di) < 1e-9f) {
                if (oi < lo || oi > hi) return false;
                continue;
            }
            float t1 = (lo - oi) / di, t2 = (hi - oi) / di;
            float sign = -1;
            // Travelling towards the negative side, the ray enters through the high face, so the
            // normal flips to positive.
            if (t1 > t2) std::swap(t1, t2), sign = 1;
            if (t1 > tmin) tmin = t1, enterAxis = i, enterSign = sign;
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        t = tmin;
        // No entry beyond 0 means the ray started in or on the box; the normal then faces back
        // along the ray.
        n = enterAxis < 0 ? -d : UnitAxis(enterAxis) * enterSign;
        break;
    }
    case PhysicsShapeKind::Sphere:
        if (!RaySphere(o, d, s.center, s.radius, t, n)) return false;
        break;
    case PhysicsShapeKind::Capsule: {
        const Vector3 axis = UnitAxis(s.direction);
        // height includes both caps: height 2 and radius 0.5 put the cap centres 0.5 from the
        // middle. A height of at most two radii leaves a sphere.
        const float half = std::max(0.f, s.height * 0.5f - s.radius);
        const Vector3 a = s.center - axis * half, b = s.center + axis * half;
        float best = std::numeric_limits<float>::infinity();
        Vector3 bestN;
        float ts;
        Vector3 ns;
        if (RaySphere(o, d, a, s.radius, ts, ns) && ts < best) best = ts, bestN = ns;
        if (RaySphere(o, d, b, s.radius, ts, ns) && ts < best) best = ts, bestN = ns;
        // The side: a circle in the plane across the axis, kept between the caps.
        const Vector3 op = o - s.center;
        // Removing the part along the axis turns the side into a circle test. For a ray along the
        // axis qa is about 0 and only the caps can be met.
        const Vector3 oq = op - axis * Vector3::Dot(op, axis), dq = d - axis * Vector3::Dot(d, axis);
        const float qa = Vector3::Dot(dq, dq), qb = Vector3::Dot(oq, dq), qc = Vector3::Dot(oq, oq) - s.radius * s.radius;
        if (qa > 1e-12f) {
            const float disc = qb * qb - qa * qc;
            if (disc >= 0) {
                const float tc = std::max(0.f, (-qb - std::sqrt(disc)) / qa);
                const Vector3 p = o + d * tc - s.center;
                const float along = Vector3::Dot(p, axis);
                // The hit must lie between the cap centres, and the ray must start within the
                // side's radius or head towards the axis; otherwise both roots are behind it.
                if (std::abs(along) <= half && (qc <= 0 || -qb >= 0) && tc < best)
                    best = tc, bestN = (p - axis * along).normalized();
            }
        }
        if (!std::isfinite(best)) return false;
        t = best;
        n = bestN;
        break;
    }
    }
    // The sphere and capsule cases ignore maxDistance until here; the box has already used it as
    // its latest exit.
    if (t > maxDistance) return false;
    distance = t;
    normal = n;
    return true;
}

// Moves the ray into the body's space by rotation and translation, so distances there equal world
// distances. found and best carry over from body to body, and the return value tells whether this
// body gave a nearer hit.
bool RaycastBody(const std::vector<PhysicsShape>& shapes, const PhysicsPose& pose, Vector3 origin, Vector3 direction,
                 bool& found, float& best, int& shape, Vector3& normal) {
    const Vector3 o = pose.InverseTransformPoint(origin);
    const Vector3 d = Rotate(Conjugate(pose.rotation), direction);
    bool met = false;
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        float t;
        Vector3 n;
        // best serves as the range, so farther shapes drop out early. A first hit exactly at the
        // range counts, but later ties keep the earlier shape.
        if (!RaycastShape(shapes[s], o, d, best, t, n) || (found && t >= best)) continue;
        found = met = true;
        best = t;
        shape = static_cast<int>(s);
        normal = Rotate(pose.rotation, n);
    }
    return met;
}

namespace {

// Body ids are indices into bodies_, and a removed body leaves an empty slot so that the other ids
// stay valid. Calls with an id that names no body do nothing or return defaults.
class NullPhysics final : public IPhysicsPort {
public:
    void SetGravity(Vector3 g) override { gravity_ = g; }

    // Takes the lowest empty slot first, so an id kept after RemoveBody may come to name a
    // different body.
    int AddBody(const PhysicsBodyDesc& desc) override {
        for (std::size_t i = 0; i < bodies_.size(); ++i)
            if (!bodies_[i]) {
                bodies_[i] = desc;
                return static_cast<int>(i);
            }
        bodies_.emplace_back(desc);
        return static_cast<int>(bodies_.size() - 1);
    }
    void RemoveBody(int body) override {
        if (auto* b = Get(body)) {
            (void)b;
            bodies_[static_cast<std::size_t>(body)].reset();
        }
    }
    void SetMotion(int body, PhysicsMotion motion, float mass, bool useGravity) override {
        if (auto* b = Get(body)) {
            b->motion = motion;
            b->mass = mass;
            b->useGravity = useGravity;
            if (motion != PhysicsMotion::Dynamic && motion != PhysicsMotion::Kinematic) b->velocity = b->angularVelocity = {};
        }
    }
    void SetPose(int body, const PhysicsPose& pose) override {
        if (auto* b = Get(body)) b->pose = pose;
    }
    PhysicsPose GetPose(int body) const override {
        const auto* b = Get(body);
        return b ? b->pose : PhysicsPose{};
    }
    Vector3 GetVelocity(int body) const override {
        const auto* b = Get(body);
        return b ? b->velocity : Vector3{};
    }
    void SetVelocity(int body, Vector3 v) override {
        if (auto* b = Get(body)) b->velocity = v;
    }
    Vector3 GetAngularVelocity(int body) const override {
        const auto* b = Get(body);
        return b ? b->angularVelocity : Vector3{};
    }
    void SetAngularVelocity(int body, Vector3 w) override {
        if (auto* b = Get(body)) b->angularVelocity = w;
    }
    // Joint descriptions are dropped and only a fresh id is handed out: joined bodies move
    // independently.
    int AddJoint(const PhysicsJointDesc&) override { return nextJoint_++; }
    void RemoveJoint(int) override {}

    void Step(float dt) override {
        for (auto& b : bodies_) {
            if (!b || b->motion != PhysicsMotion::Dynamic) continue;
            // Velocity changes before position, so a body at rest under the default gravity with
            // dt 0.1 reaches -0.981 and drops 0.0981 in that same step.
            if (b->useGravity) b->velocity += gravity_ * dt;
            b->pose.position += b->velocity * dt;
            const Vector3 w = b->angularVelocity;
            if (w != Vector3{}) {
                // First-order spin: adds half of spin times rotation, scaled by dt. From no
                // rotation, w = (0,2,0) and dt = 0.1 give (0, 0.1, 0, 1), about 0.199 rad for an
                // exact 0.2. The sum is longer than 1, hence the normalising.
                const Quaternion spin{w.x, w.y, w.z, 0};
                const Quaternion dq = spin * b->pose.rotation;
                const Quaternion& q = b->pose.rotation;
                b->pose.rotation = Quaternion{q.x + dq.x * 0.5f * dt, q.y + dq.y * 0.5f * dt, q.z + dq.z * 0.5f * dt,
                                              q.w + dq.w * 0.5f * dt}
                                       .normalized();
            }
        }
    }

    // Tests each body whose layer bit is in the mask and keeps the nearest hit. direction must be
    // unit length; on a miss hit is left as it was.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                 PhysicsRayHit& hit) const override {
        bool found = false;
        float best = maxDistance;
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            const auto& b = bodies_[i];
            if (!b || !(b->layerBit & layerMask)) continue;
            if (!RaycastBody(b->shapes, b->pose, origin, direction, found, best, hit.shape, hit.normal)) continue;
            hit.body = static_cast<int>(i);
            hit.distance = best;
            hit.point = origin + direction * best;
        }
        return found;
    }

private:
    // The pointer goes into the vector, so it must not be kept across AddBody, which may move the
    // bodies.
    PhysicsBodyDesc* Get(int id) {
        return id >= 0 && id < static_cast<int>(bodies_.size()) && bodies_[static_cast<std::size_t>(id)]
                   ? &*bodies_[static_cast<std::size_t>(id)]
                   : nullptr;
    }
    const PhysicsBodyDesc* Get(int id) const { return const_cast<NullPhysics*>(this)->Get(id); }

    std::vector<std::optional<PhysicsBodyDesc>> bodies_;
    Vector3 gravity_{0, -9.81f, 0};
    int nextJoint_ = 0;
};

}  // namespace

std::unique_ptr<IPhysicsPort> MakeNullPhysics() { return std::make_unique<NullPhysics>(); }

}  // namespace eng
