#pragma once
// Collects skinned geometry of one mesh (subdivided surfaces and small rigid pieces such
// as eyes and buttons) with dense per-bone weights and the deltas of each blend shape,
// and turns it into a finished engine mesh.
#include <array>
#include <string>
#include <vector>

#include "art/character/CharacterRig.h"
#include "engine/Mesh.h"

namespace ironpulse::art {

inline constexpr int kShapeCount = 6;
// The shapes by meaning; each client's rig lists the first three in the order its body
// table uses. "grip" closes the hands on what they hold; "effort" (a face straining on a
// repetition) and "blink" move the face.
enum class Shape { Fat = 0, Slim = 1, Muscular = 2, Grip = 3, Effort = 4, Blink = 5 };
inline constexpr const char* kShapeNames[kShapeCount] = {"fat", "slim", "muscular", "grip", "effort", "blink"};
inline constexpr const char* kGripShape = "grip";
inline constexpr const char* kEffortShape = "effort";
inline constexpr const char* kBlinkShape = "blink";

struct Weights {
    std::array<float, kBoneCount> v{};
    static Weights Of(Bone b, float w = 1) {
        Weights r;
        r.v[static_cast<std::size_t>(BoneIndex(b))] = w;
        return r;
    }
    static Weights Mix(Bone a, Bone b, float t) { return Of(a, 1 - t) + Of(b, t); }
    Weights operator+(const Weights& o) const {
        Weights r;
        for (std::size_t i = 0; i < v.size(); ++i) r.v[i] = v[i] + o.v[i];
        return r;
    }
    Weights operator*(float s) const {
        Weights r;
        for (std::size_t i = 0; i < v.size(); ++i) r.v[i] = v[i] * s;
        return r;
    }
};

// Per-vertex blend-shape deltas, indexed by Shape.
struct ShapeDeltas {
    std::array<eng::Vector3, kShapeCount> d{};
    eng::Vector3& operator[](std::size_t i) { return d[i]; }
    const eng::Vector3& operator[](std::size_t i) const { return d[i]; }
    ShapeDeltas operator+(const ShapeDeltas& o) const {
        ShapeDeltas r;
        for (std::size_t i = 0; i < d.size(); ++i) r.d[i] = d[i] + o.d[i];
        return r;
    }
    ShapeDeltas operator-(const ShapeDeltas& o) const { return *this + o * -1.f; }
    ShapeDeltas operator*(float s) const {
        ShapeDeltas r;
        for (std::size_t i = 0; i < d.size(); ++i) r.d[i] = d[i] * s;
        return r;
    }
};

class MeshBuilder {
public:
    int vertexCount() const { return static_cast<int>(pos_.size()); }
    int AddVertex(eng::Vector3 p, eng::Color c, const Weights& w, const ShapeDeltas& d = {});
    // Another copy of vertex `of` in its own colour: a hard colour edge on a smooth surface.
    // The copies share one normal, so the shading and the outline stay whole across the edge.
    int AddColorCopy(int of, eng::Color c);
    // A triangle wound so its face points away from `inside`.
    void AddTriangle(int a, int b, int c, eng::Vector3 inside);
    // A triangle as given (already wound outwards).
    void AddTriangleAsIs(int a, int b, int c);

    // Rigid pieces on one bone, all their vertices moved by `follow` under each shape.
    void AddEllipsoid(eng::Vector3 center, eng::Vector3 radii, eng::Color c, Bone bone, const ShapeDeltas& follow = {},
                      int segments = 12, int rings = 8);
    // A round tube through `points` with rounded ends.
    void AddTube(const std::vector<eng::Vector3>& points, float radius, eng::Color c, Bone bone,
                 const ShapeDeltas& follow = {}, int sides = 8);
    // The same, its radius running from `radius` at the first point to `tip` at the last (a lock
    // of hair, a lash).
    void AddTaperedTube(const std::vector<eng::Vector3>& points, float radius, float tip, eng::Color c, Bone bone,
                        const ShapeDeltas& follow = {}, int sides = 8);
    // Under `shape`, every vertex from `first` on moves to where `to` takes it.
    template <class To>
    void Morph(int first, Shape shape, To to) {
        for (std::size_t v = static_cast<std::size_t>(first); v < pos_.size(); ++v)
            d_[v][static_cast<std::size_t>(shape)] += to(pos_[v]) - pos_[v];
    }
    // The vertices from `first` on shrink into `hidden` (a point inside the head) and come out
    // to where they were under `shape`: a part that only shows with the shape (teeth).
    void Emerge(int first, Shape shape, eng::Vector3 hidden);
    // A tube that moves from `points` to `moved` under one shape (a finger closing).
    void AddTubeMorph(const std::vector<eng::Vector3>& points, const std::vector<eng::Vector3>& moved, Shape shape,
                      float radius, eng::Color c, Bone bone, const ShapeDeltas& follow = {}, int sides = 8);
    // A box with its faces along the axes (plates, the watch face).
    void AddBox(eng::Vector3 center, eng::Vector3 half, eng::Color c, Bone bone, const ShapeDeltas& follow = {});

    // A cylinder from `a` to `b` with flat ends (plates, bars, posts).
    void AddCylinder(eng::Vector3 a, eng::Vector3 b, float radius, eng::Color c, int sides = 16);

    // Skinned to the rig, with its shapes in the order the rig names them; with `occlusion`,
    // how open its surface is at each vertex, as it is and as the muscular shape makes it.
    eng::MeshPtr Build(const std::string& name, const CharacterRig& rig, bool occlusion = false) const;
    // A rigid mesh (props, the room): no bones, no shapes.
    eng::MeshPtr BuildRigid(const std::string& name) const;

private:
    eng::Mesh Surface(const std::string& name) const;  // positions, colours, triangles, normals
    std::vector<eng::Vector3> pos_;
    std::vector<eng::Color> col_;
    std::vector<Weights> w_;
    std::vector<ShapeDeltas> d_;
    std::vector<int> same_;  // per vertex: the first copy of it
    std::vector<uint32_t> idx_;
};

}  // namespace ironpulse::art
