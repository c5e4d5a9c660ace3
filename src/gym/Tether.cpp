/*
 * Records where each hand has been and lays the strand's bones along that delayed path. LateUpdate
 * advances a private clock, stores the newest hand position, asks Points for the curve and then
 * poses the bones. Points hands Shape a lookup into the history, so a point further along reads an
 * older sample.
 */
#include "gym/Tether.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace ironpulse {

eng::Vector3 Tether::Past(std::size_t strand, float ago) const {
    const std::deque<Sample>& h = history_[strand];
    if (h.empty()) return strands[strand].hand ? strands[strand].hand->transform.position() : eng::Vector3{};
    const float at = clock_ - ago;
    if (at >= h.back().time) return h.back().at;
    if (at <= h.front().time) return h.front().at;
    // The newest samples are at the back: walk back to the pair around `at`.
    for (std::size_t i = h.size() - 1; i > 0; --i) {
        const Sample& a = h[i - 1];
        const Sample& b = h[i];
        if (a.time <= at) {
            // Samples at 1.0 and 1.1 with `at` 1.025 give k = 0.25. Equal times, as when the
            // frame's delta is zero, would divide by zero, so the newer sample is taken.
            const float k = b.time > a.time ? (at - a.time) / (b.time - a.time) : 1.f;
            return eng::Vector3::Lerp(a.at, b.at, k);
        }
    }
    return h.front().at;
}

void Tether::Points(std::size_t strand, std::vector<eng::Vector3>& out) const {
    out.assign(static_cast<std::size_t>(segments) + 1, {});
    if (strand >= strands.size() || strand >= history_.size()) return;
    const eng::Vector3 tie = transform().TransformPoint(strands[strand].tie);
    Shape(tie, swing, sag, [&](float s) { return Past(strand, s * travel); }, out);
}

void Tether::LateUpdate() {
    clock_ += eng::Time::deltaTime();
    history_.resize(strands.size());
    std::vector<eng::Vector3> points;
    for (std::size_t k = 0; k < strands.size(); ++k) {
        if (!strands[k].hand) continue;
        std::deque<Sample>& h = history_[k];
        // Stored before Points runs, so the strand's first point sits on the hand's current
        // position and not on last frame's.
        h.push_back({clock_, strands[k].hand->transform.position()});
        while (h.size() > 2 && h[1].time < clock_ - travel - 0.1f) h.pop_front();
        Points(k, points);
        // Each bone on its point, its forward axis along the strand there.
        const std::size_t first = k * points.size();
        // With 12 segments a strand owns 13 bones, so the second strand starts at bone 13. A short
        // bone list just leaves the remaining points without a bone.
        for (std::size_t i = 0; i < points.size() && first + i < bones.size(); ++i) {
            eng::GameObject* bone = bones[first + i].get();
            if (!bone) continue;
            // The direction runs between both neighbours, which smooths the bends; the two end
            // points use themselves and their single neighbour.
            const eng::Vector3 a = points[i > 0 ? i - 1 : 0], b = points[std::min(i + 1, points.size() - 1)];
            const eng::Vector3 local = transform().InverseTransformPoint(points[i]);
            const eng::Vector3 dir = (transform().InverseTransformPoint(b) - transform().InverseTransformPoint(a)).normalized();
            bone->transform.localPosition = local;
            // Pitch is negated because a positive turn about x tips the forward axis down. The
            // clamp keeps rounding just past 1 from making asin return NaN.
            bone->transform.localEulerAngles = {std::asin(std::clamp(-dir.y, -1.f, 1.f)) * eng::Mathf::Rad2Deg,
                                                std::atan2(dir.x, dir.z) * eng::Mathf::Rad2Deg, 0};
        }
    }
}

}  // namespace ironpulse
