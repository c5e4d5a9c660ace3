/*
 * Poses a skeleton from keyed clips and reports the events that playback passes. Apply looks up
 * the clip named after the animator's current state, has Bind match its channels to objects,
 * samples it into pose_ and writes the bone transforms. It then compares the new time with the one
 * kept from the previous call to find the events crossed. Channel order ties it together: index i
 * means the same bone in the clip, bones_ and pose_.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/World.h"

namespace eng {

namespace {

// Depth-first, starting with g itself, so the first match in child order wins when names repeat.
GameObject* FindNamed(GameObject* g, std::string_view name) {
    if (g->name == name) return g;
    for (const auto& c : g->children())
        if (GameObject* f = FindNamed(c.get(), name)) return f;
    return nullptr;
}

}  // namespace

void AnimationClip::Sample(float t, Pose& out) const {
    out.rotations.assign(bones.size(), Vector3{});
    out.root = {};
    if (times.empty()) return;
    // A looping clip at 2.25 samples 0.25, and at exactly 1 it wraps to 0; a non-looping one holds
    // its last key.
    t = loop ? t - std::floor(t) : Mathf::Clamp01(t);
    const auto hi = std::upper_bound(times.begin(), times.end(), t);
    // With keys 0, 0.5, 1 and t = 0.75, b is 2, a is 1 and f is 0.5. At t = 1 upper_bound returns
    // end, so the min keeps b on the last key.
    const std::size_t b = std::min(static_cast<std::size_t>(hi - times.begin()), times.size() - 1);
    const std::size_t a = b == 0 ? 0 : b - 1;
    const float span = times[b] - times[a];
    // A single key gives a == b and a zero span; f is then 0 instead of a division by zero.
    const float f = span > 0 ? Mathf::Clamp01((t - times[a]) / span) : 0.f;
    // Every bone's angles in one pass over all of them: the step that costs the most here.
    const std::size_t n = bones.size();
    thread_local std::vector<float> ys, xs, angles;
    ys.resize(3 * n);
    xs.resize(3 * n);
    angles.resize(3 * n);
    for (std::size_t i = 0; i < n; ++i)
        Quaternion::Nlerp(rotations[a][i], rotations[b][i], f).EulerAtan2Args(&ys[3 * i], &xs[3 * i]);
    Mathf::Atan2Many(ys.data(), xs.data(), angles.data(), 3 * n);
    for (std::size_t i = 0; i < n; ++i)
        out.rotations[i] = Vector3{angles[3 * i], angles[3 * i + 1], angles[3 * i + 2]} * Mathf::Rad2Deg;
    if (rootPositions.size() == times.size()) out.root = Vector3::Lerp(rootPositions[a], rootPositions[b], f);
}

namespace {

const ClipPtr* FindClip(const std::vector<ClipPtr>& clips, std::string_view name) {
    for (const ClipPtr& c : clips)
        if (c && c->name == name) return &c;
    return nullptr;
}

}  // namespace

const AnimationClip* SkeletalAnimation::Find(std::string_view name) const {
    const ClipPtr* c = FindClip(clips, name);
    return c ? c->get() : nullptr;
}

void SkeletalAnimation::Bind(const ClipPtr& clip) {
    // A name that was not found leaves an empty reference, so the search repeats on each call
    // until every bone exists.
    const bool allLive = std::all_of(bones_.begin(), bones_.end(), [](const auto& b) { return b.get(); });
    // Names are compared only when the clip changes: the clip they came from is held.
    if (allLive && (clip == boundClip_ || clip->bones == boundNames_)) {
        boundClip_ = clip;
        return;
    }
    boundClip_ = clip;
    boundNames_ = clip->bones;
    bones_.clear();
    GameObject* root = skeletonRoot ? skeletonRoot.get() : gameObject();
    for (const std::string& n : clip->bones) bones_.emplace_back(FindNamed(root, n));
}

void SkeletalAnimation::Apply() {
    const Animator* anim = animator.get();
    // A switched-off animator leaves the bones where they are, to whatever moves them now (a ragdoll).
    if (!anim || !anim->enabled()) return;
    const ClipPtr* found = FindClip(clips, anim->currentState());
    if (!found) {
        // Forgetting the clip makes the next match count as a fresh start, with no events sent for
        // the gap.
        last_ = nullptr;
        return;
    }
    const AnimationClip* clip = found->get();
    Bind(*found);
    const float t = anim->normalizedTime();
    clip->Sample(t, pose_);
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (GameObject* b = bones_[i].get()) {
            b->transform.localEulerAngles = pose_.rotations[i];
            if (i == 0) b->transform.localPosition = pose_.root;
        }

    // Events between the last time and now, counting every loop passed.
    const bool same = clip == last_ && anim->currentState() == lastState_;
    const float from = lastTime_;
    last_ = clip;
    lastState_ = anim->currentState();
    lastTime_ = t;
    // The first pass in a state only records its time; a held or rewound time sends nothing.
    if (!same || t <= from || clip->events.empty()) return;
    std::vector<const AnimationEvent*> passed;
    for (float loopStart = std::floor(from); loopStart <= t; loopStart += 1)
        for (const AnimationEvent& e : clip->events) {
            const float at = loopStart + e.time;
            // The start is excluded and the end included, so consecutive calls never send an event
            // twice. From 0.9 to 1.2, an event at 0.1 fires as 1.1.
            if (at > from && at <= t) passed.push_back(&e);
        }
    for (const AnimationEvent* e : passed)
        for (const auto& c : gameObject()->components())
            if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get()))
                World::Guarded(c.get(), "OnAnimationEvent", [&] { r->OnAnimationEvent(*e); });
}

}  // namespace eng
