#pragma once
// Each client's body as a set of quad cages, one per part (torso, neck, head, arms,
// hands, legs, feet): rings of vertices along the bones, closed by grid caps, every
// ring with its bone weights and its radius changes under the fat, slim and muscular
// shapes. Two steps of Catmull-Clark make the smooth surface. Clothing is an offset
// shell of the same cages (same topology, same weights, same deltas), cut to the rings
// a piece covers, so it stays outside the body at any mix of the shapes.
#include <functional>
#include <vector>

#include "art/character/CharacterRig.h"
#include "art/character/MeshBuilder.h"
#include "art/character/Subdivision.h"

namespace ironpulse::art {

enum class Part { Torso, Neck, Head, ArmL, ArmR, HandL, HandR, LegL, LegR, FootL, FootR };
inline constexpr int kPartCount = 11;

struct RingScale {
    float sx = 1, szf = 1, szb = 1;  // side, front and back radius factors at full weight
};

struct RingDef {
    eng::Vector3 c;
    float rx, rzf, rzb;  // half width, front and back depth
    Weights w;
    std::array<RingScale, kShapeCount> shape{};  // by Shape
};

struct PartDef {
    Part id;
    int n = 8;  // vertices per ring: 8 or 12
    std::vector<RingDef> rings;
    float domeStart = 0, domeEnd = 0;
    eng::Vector3 frontRef{0, 0, -1};
    eng::Color color;
    // Catmull-Clark steps: two for the big round torso and head, one is smooth enough for
    // the slim limbs (and halves what they cost to draw).
    int levels = 1;
    // Per ring: the band it opens as clothes know it. Rings added between two of the hand-made
    // ones (for finer muscle relief) share the band of the ring below, so a piece cut to bands
    // covers the same stretch of body however finely the cage is made.
    std::vector<int> band;
};

// A cage's quads, where each sits (ring band: -1 the first cap, 0.. between rings,
// rings-1 the last cap; angle round the ring, radians, 0 at the side, pi/2 at the front)
// and its subdivision.
struct BuiltPart {
    PartDef def;
    QuadCage topo;
    std::vector<int> quadBand;
    std::vector<float> quadAngle;
    Subdivided sub;
    // The smooth surface of a shell is linear in its offset: base + scale x alongScale +
    // add x alongAdd, with deltas = scale x the body's. Kept so pieces need no stencil work.
    std::vector<eng::Vector3> base, alongScale, alongAdd;
    std::vector<ShapeDeltas> deltas;
    std::vector<Weights> weights;
    std::vector<eng::Vector3> relief;  // the muscles' relief within the muscular deltas
    std::vector<float> outline;        // outline width factor (0 where the part joins another)
};

struct ShellOffset {
    float scale = 1;  // radial scale about each ring's centre
    float add = 0;    // then pushed out this far (metres)
};

// Which cage quads a shell keeps, and the colour of a kept quad.
using QuadFilter = std::function<bool(int band, float angle)>;
using QuadColor = std::function<eng::Color(int band, float angle)>;

class BodyCage {
public:
    explicit BodyCage(const CharacterRig& rig);
    const CharacterRig& rig() const { return *rig_; }
    const BuiltPart& part(Part p) const { return parts_[static_cast<std::size_t>(p)]; }

    // Adds the part's smooth surface (offset for a shell, or as is for the body) to `out`;
    // returns, for every vertex added, the index of that surface vertex in the part.
    std::vector<int> AddSurface(MeshBuilder& out, Part p, ShellOffset off, const QuadFilter& keep,
                                const QuadColor& color) const;
    // The subdivided base surface of a part (for placing features on it) and its deltas.
    void Surface(Part p, std::vector<eng::Vector3>& positions, std::vector<ShapeDeltas>* deltas = nullptr) const;

private:
    void Cage(const BuiltPart& part, ShellOffset off, std::vector<eng::Vector3>& pos, std::vector<ShapeDeltas>& deltas,
              std::vector<Weights>& weights) const;
    const CharacterRig* rig_;
    std::vector<BuiltPart> parts_;
};

}  // namespace ironpulse::art
