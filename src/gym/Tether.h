#pragma once
// A rope or band between the client's hands and a tie point: one strand per hand, each a
// chain of bones that a skinned tube hangs on. Every frame each strand runs from where its
// hand is to the tie, every point along it taking the hand's place from a moment earlier
// (the further along, the longer ago), so a shake of the hands travels down the strand as a
// wave and dies out at the tie. A band pulls straight (no wave, no sag).
#include <deque>
#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace ironpulse {

class Tether : public eng::Behaviour<Tether> {
public:
    struct Strand {
        eng::Ref<eng::GameObject> hand;  // where the strand is held
        eng::Vector3 tie;                // where it is tied, in this object's space
    };
    std::vector<Strand> strands;
    // segments + 1 bones per strand, strand by strand, children of this object.
    std::vector<eng::Ref<eng::GameObject>> bones;
    int segments = 12;
    float travel = 0.45f;  // seconds a wave takes from the hands to the tie
    float swing = 1.3f;    // how much a wave grows on its way (0: the strand pulls straight)
    float sag = 0.05f;     // metres the middle hangs below the straight line

    // Points of one strand from the hand (0) to the tie (last): `past(s)` is where the hand
    // was s of the way down the strand's travel time ago.
    template <class Past>
    static void Shape(eng::Vector3 tie, float swing, float sag, Past&& past, std::span<eng::Vector3> out) {
        const eng::Vector3 now = past(0.f);
        const std::size_t n = out.size();
        for (std::size_t i = 0; i < n; ++i) {
            const float s = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.f;
            // Only the rise and fall grows: the strand never swings in towards the body.
            eng::Vector3 held = past(s);
            held.y = now.y + (held.y - now.y) * swing;
            out[i] = held * (1 - s) + tie * s - eng::Vector3{0, sag * 4 * s * (1 - s), 0};
        }
    }
    // The strand's points now, world space (for tests and the bones).
    void Points(std::size_t strand, std::vector<eng::Vector3>& out) const;

    void LateUpdate() override;

private:
    struct Sample {
        float time;
        eng::Vector3 at;
    };
    std::vector<std::deque<Sample>> history_;
    eng::Vector3 Past(std::size_t strand, float ago) const;
    float clock_ = 0;
};

}  // namespace ironpulse
