/*
 * Runs a Bullet dynamics world behind the physics port. Bodies and joints sit in slot vectors and
 * the slot index is the id handed out; removal leaves an empty slot that a later add fills again.
 * The body id is also stored in the Bullet object as its user index, which leads a ray from a
 * broadphase proxy back to the Body and its exact shapes. Motion kind, mass and gravity go through
 * ApplyMotion and ApplyGravity, called on either side of adding the body to the world. A pose
 * given to a kinematic body waits in its motion state until the next step or ray.
 */
#include "platform/physics/BulletPhysics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Eng(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btTransform Bt(const PhysicsPose& p) {
    return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w), Bt(p.position));
}
PhysicsPose Eng(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return {Eng(t.getOrigin()), Quaternion{q.x(), q.y(), q.z(), q.w()}.normalized()};
}
// Degrees to radians: joint limits arrive in degrees and Bullet takes radians, so 90 becomes about
// 1.5708.
constexpr float kDeg = 3.14159265358979f / 180.f;

// A frame at `anchor` whose x is `axis` and whose y is `up` (made square to it).
btTransform AxisFrame(Vector3 anchor, Vector3 axis, Vector3 up) {
    // The axis must have a length: a zero vector cannot be normalised.
    btVector3 x = Bt(axis).normalized();
    btVector3 y = Bt(up);
    // Takes the part along x out of y: with x (1, 0, 0) and up (1, 1, 0) the dot product is 1 and
    // (0, 1, 0) is left.
    y = (y - x * x.dot(y));
    // An `up` parallel to the axis leaves nothing to normalise, so Bullet picks some direction
    // square to x instead.
    if (y.length2() < 1e-8f) {
        btVector3 unused;
        btPlaneSpace1(x, y, unused);
    }
    y.normalize();
    const btVector3 z = x.cross(y);
    // The matrix is filled row by row, so the three axes end up as its columns, which is what
    // turns frame coordinates into world ones.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, Bt(anchor));
}

// Builds the shape about its own origin. The shape's centre is not applied here; AddBody places it
// through a compound.
std::unique_ptr<btCollisionShape> MakeShape(const PhysicsShape& s) {
    switch (s.kind) {
    case PhysicsShapeKind::Box: {
        // Bullet takes its default margin off the extents before it narrows the margin for a
        // thin box: set them again so the box is as large as asked (a flat one stays flat,
        // not turned inside out).
        auto box = std::make_unique<btBoxShape>(Bt(s.halfExtents));
        // Bullet keeps a box without its margin and adds it back: with a margin of 0.04, a half
        // extent of 0.5 is stored as 0.46.
        const btScalar m = box->getMargin();
        box->setImplicitShapeDimensions(Bt(s.halfExtents) - btVector3(m, m, m));
        return box;
    }
    case PhysicsShapeKind::Sphere: return std::make_unique<btSphereShape>(s.radius);
    case PhysicsShapeKind::Capsule: {
        // Bullet wants the length between the two cap centres, not the whole height: height 2 with
        // radius 0.5 gives 1. A height below two radii gives 0, which is a sphere.
        const float cylinder = std::max(0.f, s.height - 2 * s.radius);
        if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
        if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
        return std::make_unique<btCapsuleShape>(s.radius, cylinder);
    }
    }
    // Reached only by a kind outside the cases above.
    return std::make_unique<btSphereShape>(s.radius);
}

// Owns everything Bullet points at for one body. Members are destroyed last to first, so the rigid
// body goes before its motion state and the compound before its parts; keep that order when adding
// fields.
struct Body {
    std::vector<PhysicsShape> shapes;  // as given: what rays meet
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    // Set only when there are several shapes or a single one off centre; otherwise the one part is
    // used directly.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> rb;
    PhysicsMotion kind = PhysicsMotion::Static;
    bool useGravity = true;
    bool isTrigger = false;
    int group = 1;
    // AddBody puts at least one entry in `parts`, so front() is valid from then on.
    btCollisionShape* shape() const { return compound ? compound.get() : parts.front().get(); }
};

// Rays meet the shapes exactly, as given (the null port's test in each body's frame), among
// the bodies Bullet's broadphase finds along them: Bullet's own ray test rounds boxes by
// their margin and misses flat or thin ones.
struct ShapeRay : btBroadphaseRayCallback {
    ShapeRay(const std::vector<std::unique_ptr<Body>>& bodies, Vector3 origin, Vector3 direction, float reach,
             uint32_t mask)
        : bodies(bodies), origin(origin), direction(direction), best(reach), layers(mask) {
        for (int i = 0; i < 3; ++i) {
            // The tree's box test reads the inverse and sign of each component: direction (0, -1,
            // 0) gives a negative sign on y only, and a huge number stands in for 1 / 0 on x and
            // z.
            const float d = i == 0 ? direction.x : i == 1 ? direction.y : direction.z;
            m_rayDirectionInverse[i] = d == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d;
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // Distances count in lengths of `direction`, so they are world units only when it has
        // length 1.
        m_lambda_max = reach;
    }
    // Called for each proxy whose bounds the ray may cross, in no order of distance. `found` and
    // `best` are handed to every shape test, so they carry over from one body to the next.
    bool process(const btBroadphaseProxy* proxy) override {
        // The group is the body's layer bit: mask 5 lets through group 4 but not group 2.
        if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layers)) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const int id = object->getUserIndex();
        // Passes over objects whose index does not lead to a live slot.
        if (id < 0 || id >= static_cast<int>(bodies.size()) || !bodies[static_cast<std::size_t>(id)]) return true;
        const Body& b = *bodies[static_cast<std::size_t>(id)];
        if (!RaycastBody(b.shapes, Eng(object->getWorldTransform()), origin, direction, found, best, hit.shape,
                         hit.normal))
            return true;
        hit.body = id;
        hit.distance = best;
        hit.point = origin + direction * best;
        return true;
    }
    // Refers to the port's own vector, so a ray must not outlive the call that makes it.
    const std::vector<std::unique_ptr<Body>>& bodies;
    Vector3 origin, direction;
    float best;
    uint32_t layers;
    bool found = false;
    PhysicsRayHit hit;
};

// Pairs in which nothing moves by itself (two animated limbs, a foot on the floor) are never
// tested: the groups carry the layers for rays, so Bullet's own static filter is not in use.
struct MovingPairsOnly : btOverlapFilterCallback {
    // With this callback set, Bullet asks it in place of the group and mask test, so layers have
    // no say in which bodies collide.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
        return !(oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject());
    }
};

class BulletPhysics final : public IPhysicsPort {
public:
    BulletPhysics() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // The pair cache keeps only the pointer, which is why the filter is a member.
        world_.getPairCache()->setOverlapFilterCallback(&movingPairsOnly_);
    }
    // The world holds raw pointers to bodies and joints, and both vectors are destroyed before it,
    // so everything is taken out first. Joints go before the bodies they refer to.
    ~BulletPhysics() override {
        for (auto& j : joints_)
            if (j) world_.removeConstraint(j.get());
        for (auto& b : bodies_)
            if (b) world_.removeRigidBody(b->rb.get());
    }

    void SetGravity(Vector3 g) override {
        gravity_ = Bt(g);
        world_.setGravity(gravity_);
        // Bullet hands new world gravity only to bodies that are awake; this loop reaches the
        // sleeping ones too, and puts zero back on those that do not fall.
        for (auto& b : bodies_)
            if (b) ApplyGravity(*b);
    }

    int AddBody(const PhysicsBodyDesc& d) override {
        auto b = std::make_unique<Body>();
        // A lone shape centred on the body needs no compound. Anything else does, as a Bullet
        // shape has no offset of its own.
        const bool single = d.shapes.size() == 1 && d.shapes.front().center == Vector3{};
        b->shapes = d.shapes;
        for (const PhysicsShape& s : d.shapes) b->parts.push_back(MakeShape(s));
        // Bullet needs some shape even when none is given. `shapes` stays empty, so this small
        // sphere is not among the shapes a ray is tested against.
        if (b->parts.empty()) b->parts.push_back(std::make_unique<btSphereShape>(0.05f));
        if (!single && !d.shapes.empty()) {
            b->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->parts.size()));
            for (std::size_t i = 0; i < b->parts.size(); ++i) {
                btTransform local = btTransform::getIdentity();
                local.setOrigin(Bt(d.shapes[i].center));
                b->compound->addChildShape(local, b->parts[i].get());
            }
        }
        b->motion = std::make_unique<btDefaultMotionState>(Bt(d.pose));
        // Created with mass 0; ApplyMotion below gives the real mass, inertia and flags.
        b->rb = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, b->motion.get(), b->shape(), btVector3(0, 0, 0)));
        b->rb->setDamping(d.linearDamping, d.angularDamping);
        b->isTrigger = d.isTrigger;
        b->group = static_cast<int>(d.layerBit);
        b->kind = d.motion;
        b->useGravity = d.useGravity;
        // Must come before addRigidBody, which files the body as static or moving by the flags set
        // here.
        ApplyMotion(*b, d.mass);
        b->rb->setLinearVelocity(Bt(d.velocity));
        b->rb->setAngularVelocity(Bt(d.angularVelocity));

        int id = -1;
        // The lowest empty slot is used first: with ids 0, 1 and 2 and 1 removed, the next body is
        // 1 again. An id therefore means nothing once its body is removed.
        for (std::size_t i = 0; i < bodies_.size(); ++i)
            if (!bodies_[i]) {
                id = static_cast<int>(i);
                break;
            }
        if (id < 0) {
            id = static_cast<int>(bodies_.size());
            bodies_.emplace_back();
        }
        b->rb->setUserIndex(id);
        world_.addRigidBody(b->rb.get(), b->group, -1);
        // Bullet files a new body under its shape's bare bounds, which for a flat box have no
        // thickness for a ray in its plane to pass through: widened as every later move widens them.
        world_.updateSingleAabb(b->rb.get());
        // Adding a body gives it the world's gravity, so its own setting has to follow.
        ApplyGravity(*b);
        // Only the pointer moves, so the addresses Bullet holds stay good, also when the vector
        // grows.
        bodies_[static_cast<std::size_t>(id)] = std::move(b);
        return id;
    }

    // Joints on the body have to be removed first, since a constraint refers to its rigid bodies.
    // Unknown ids are ignored.
    void RemoveBody(int id) override {
        if (Body* b = Get(id)) {
            world_.removeRigidBody(b->rb.get());
            bodies_[static_cast<std::size_t>(id)].reset();
        }
    }

    void SetMotion(int id, PhysicsMotion kind, float mass, bool useGravity) override {
        Body* b = Get(id);
        if (!b) return;
        // Bullet sorts bodies into static and moving ones when they are added: out and back in.
        const btVector3 v = b->rb->getLinearVelocity(), w = b->rb->getAngularVelocity();
        if (b->kind == PhysicsMotion::Kinematic) {
            // Starts from the pose it was last given, not from where the last step left it.
            btTransform t;
            b->motion->getWorldTransform(t);
            b->rb->setWorldTransform(t);
            b->rb->setInterpolationWorldTransform(t);
        }
        world_.removeRigidBody(b->rb.get());
        b->kind = kind;
        b->useGravity = useGravity;
        ApplyMotion(*b, mass);
        // The velocity from before the change is kept, so an animated limb let go carries on
        // moving. Other kinds stay at the zero ApplyMotion gave them.
        if (kind == PhysicsMotion::Dynamic) {
            b->rb->setLinearVelocity(v);
            b->rb->setAngularVelocity(w);
        }
        world_.addRigidBody(b->rb.get(), b->group, -1);
        ApplyGravity(*b);
        b->rb->activate(true);
    }

    void SetPose(int id, const PhysicsPose& pose) override {
        Body* b = Get(id);
        if (!b) return;
        const btTransform t = Bt(pose);
        b->motion->setWorldTransform(t);
        if (b->kind == PhysicsMotion::Kinematic) {
            // Reached over the next step; a ray cast before then sees it there already.
            posedKinematic_.push_back(id);
            return;
        }
        b->rb->setWorldTransform(t);
        // The interpolation pose moves along, so the jump is not taken for travel.
        b->rb->setInterpolationWorldTransform(t);
        // Refreshes a static body's bounds at once, so a ray before the next step finds it in its
        // new place. A dynamic one is woken, as a sleeping body would not react.
        if (b->kind == PhysicsMotion::Static) world_.updateSingleAabb(b->rb.get());
        else b->rb->activate(true);
    }

    // For a kinematic body just posed this is still the old pose, until a step or a ray places it.
    // An unknown id gives the default pose.
    PhysicsPose GetPose(int id) const override {
        const Body* b = Get(id);
        return b ? Eng(b->rb->getWorldTransform()) : PhysicsPose{};
    }
    Vector3 GetVelocity(int id) const override {
        const Body* b = Get(id);
        return b ? Eng(b->rb->getLinearVelocity()) : Vector3{};
    }
    // Only dynamic bodies take a velocity. Waking is needed because a sleeping body is not moved
    // by the step.
    void SetVelocity(int id, Vector3 v) override {
        if (Body* b = Get(id); b && b->kind == PhysicsMotion::Dynamic) {
            b->rb->setLinearVelocity(Bt(v));
            b->rb->activate(true);
        }
    }
    Vector3 GetAngularVelocity(int id) const override {
        const Body* b = Get(id);
        return b ? Eng(b->rb->getAngularVelocity()) : Vector3{};
    }
    void SetAngularVelocity(int id, Vector3 w) override {
        if (Body* b = Get(id); b && b->kind == PhysicsMotion::Dynamic) {
            b->rb->setAngularVelocity(Bt(w));
            b->rb->activate(true);
        }
    }

    int AddJoint(const PhysicsJointDesc& d) override {
        Body* a = Get(d.bodyA);
        // The first body is required. Without a second one the joint ties the first to the world.
        if (!a) return -1;
        Body* b = Get(d.bodyB);
        const btTransform world = AxisFrame(d.anchor, d.axis, d.swingAxis);
        // The joint is described in world space and stored relative to each body, so the poses at
        // this moment become its rest pose. For an unrotated body at (0, 2, 0), an anchor at (0,
        // 3, 0) becomes (0, 1, 0).
        const btTransform inA = a->rb->getWorldTransform().inverse() * world;
        std::unique_ptr<btTypedConstraint> c;
        // The twist limit is the same both ways, half the width of the range: -20 to 70 gives 45
        // each way. Negative limits count as 0.
        if (d.kind == PhysicsJointKind::ConeTwist) {
            std::unique_ptr<btConeTwistConstraint> cone;
            if (b) cone = std::make_unique<btConeTwistConstraint>(*a->rb, *b->rb, inA, b->rb->getWorldTransform().inverse() * world);
            else cone = std::make_unique<btConeTwistConstraint>(*a->rb, inA);
            // Bullet's first swing turns about the frame's z, its second about y (the swing axis).
            cone->setLimit(std::max(0.f, d.swing2) * kDeg, std::max(0.f, d.swing1) * kDeg,
                           std::max(0.f, 0.5f * (d.highTwist - d.lowTwist)) * kDeg);
            c = std::move(cone);
        } else {
            // A direction is only turned into the body's frame, and a rotation's transpose is its
            // inverse. The pivot is a point and needs the full inverse with its translation.
            const btVector3 axisA = a->rb->getWorldTransform().getBasis().transpose() * Bt(d.axis).normalized();
            const btVector3 pivotA = a->rb->getWorldTransform().inverse() * Bt(d.anchor);
            std::unique_ptr<btHingeConstraint> hinge;
            if (b) {
                const btVector3 axisB = b->rb->getWorldTransform().getBasis().transpose() * Bt(d.axis).normalized();
                const btVector3 pivotB = b->rb->getWorldTransform().inverse() * Bt(d.anchor);
                hinge = std::make_unique<btHingeConstraint>(*a->rb, *b->rb, pivotA, pivotB, axisA, axisB);
            } else {
                hinge = std::make_unique<btHingeConstraint>(*a->rb, pivotA, axisA);
            }
            if (d.useLimits) hinge->setLimit(d.minAngle * kDeg, d.maxAngle * kDeg);
            c = std::move(hinge);
        }
        // Bullet's flag switches collision between the joined bodies off, hence the negation.
        world_.addConstraint(c.get(), !d.enableCollision);
        for (std::size_t i = 0; i < joints_.size(); ++i)
            if (!joints_[i]) {
                joints_[i] = std::move(c);
                return static_cast<int>(i);
            }
        joints_.push_back(std::move(c));
        return static_cast<int>(joints_.size() - 1);
    }

    void RemoveJoint(int id) override {
        if (id < 0 || id >= static_cast<int>(joints_.size()) || !joints_[static_cast<std::size_t>(id)]) return;
        world_.removeConstraint(joints_[static_cast<std::size_t>(id)].get());
        joints_[static_cast<std::size_t>(id)].reset();
    }

    void Step(float dt) override {
        // Has to come before the step: a ray afterwards must not place these bodies a second time.
        posedKinematic_.clear();  // the step moves them where they were told
        // With 0 substeps Bullet advances once by exactly dt, without splitting or saving up time,
        // so the caller decides the step size.
        world_.stepSimulation(dt, 0);
    }

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                 PhysicsRayHit& hit) const override {
        // Bullet's broadphase answers rays through its non-const interface only.
        return const_cast<BulletPhysics*>(this)->CastRay(origin, direction, maxDistance, layerMask, hit);
    }

private:
    bool CastRay(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask, PhysicsRayHit& hit) {
        // Runs before the broadphase search, which would otherwise use the old bounds of freshly
        // posed bodies.
        PlacePosedKinematic();
        // An endless reach would make the end point infinite, or not a number where the direction
        // is 0.
        const float reach = std::min(maxDistance, 1e6f);
        ShapeRay ray(bodies_, origin, direction, reach, layerMask);
        broadphase_.rayTest(Bt(origin), Bt(origin + direction * reach), ray);
        // On a miss the caller's `hit` stays as it was.
        if (!ray.found) return false;
        hit = ray.hit;
        return true;
    }

    // Kinematic bodies posed since the last step are placed there for a ray; the step still
    // reads where they come from (their interpolation pose) for their velocity.
    void PlacePosedKinematic() {
        for (int id : posedKinematic_) {
            Body* b = Get(id);
            // The body may have been removed or changed kind since it was posed. An id listed
            // twice just gets its latest pose twice.
            if (!b || b->kind != PhysicsMotion::Kinematic) continue;
            btTransform t;
            b->motion->getWorldTransform(t);
            b->rb->setWorldTransform(t);
            world_.updateSingleAabb(b->rb.get());
        }
        posedKinematic_.clear();
    }

    // Null for an id out of range and for an emptied slot, so callers test one thing.
    Body* Get(int id) {
        return id >= 0 && id < static_cast<int>(bodies_.size()) ? bodies_[static_cast<std::size_t>(id)].get() : nullptr;
    }
    const Body* Get(int id) const { return const_cast<BulletPhysics*>(this)->Get(id); }

    // Sets flags, mass and sleep behaviour from `kind` and `isTrigger`, which must be up to date.
    // Call it while the body is out of the world.
    void ApplyMotion(Body& b, float mass) {
        btRigidBody& rb = *b.rb;
        int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // A trigger still takes part in contact detection, but its contacts push nothing.
        if (b.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (b.kind == PhysicsMotion::Dynamic) {
            btVector3 inertia(0, 0, 0);
            b.shape()->calculateLocalInertia(mass, inertia);
            rb.setCollisionFlags(flags);
            rb.setMassProps(mass, inertia);
            rb.setActivationState(ACTIVE_TAG);
            rb.setSleepingThresholds(0.8f, 1.f);
        } else {
            rb.setCollisionFlags(flags | (b.kind == PhysicsMotion::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                                               : btCollisionObject::CF_STATIC_OBJECT));
            rb.setMassProps(0, btVector3(0, 0, 0));
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            // A kinematic body must not fall asleep, or the step would stop reading its motion
            // state.
            if (b.kind == PhysicsMotion::Kinematic) rb.setActivationState(DISABLE_DEACTIVATION);
        }
        // Recomputes the world-space inertia from the new mass and the current rotation.
        rb.updateInertiaTensor();
    }

    // Call after ApplyMotion, because Bullet turns this acceleration into a force with the body's
    // mass. The flag keeps Bullet from writing the world's gravity over a body that should not
    // fall.
    void ApplyGravity(Body& b) {
        const bool falls = b.useGravity && b.kind == PhysicsMotion::Dynamic;
        b.rb->setFlags(falls ? (b.rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY));
        b.rb->setGravity(falls ? gravity_ : btVector3(0, 0, 0));
    }

    // Order matters: world_ is built from pointers to the members above it, so it must be declared
    // after them and is destroyed before them.
    MovingPairsOnly movingPairsOnly_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btVector3 gravity_{0, -9.81f, 0};
    std::vector<std::unique_ptr<Body>> bodies_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
    std::vector<int> posedKinematic_;  // given a pose since the last step, not yet placed
};

}  // namespace

std::unique_ptr<IPhysicsPort> MakeBulletPhysics() { return std::make_unique<BulletPhysics>(); }

}  // namespace eng
