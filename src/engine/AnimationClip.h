#pragma once
// Skeletal animation: a clip is keyed local rotations of named bones (and the position of
// the first, the root) over one loop, with named events at set points of it. The
// SkeletalAnimation component samples the clip its Animator is in, at the Animator's
// normalised time, into the bone transforms after the frame's updates, and tells the
// object's AnimationEventReceivers of every event the time passed. A stopped Animator
// (speed 0) holds its pose where it was played.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Quaternion.h"

namespace eng {

class Animator;

struct AnimationEvent {
    std::string name;
    float time = 0;  // normalised, 0..1 of the clip
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = true;
    std::vector<std::string> bones;               // channels, by bone name; bones[0] is the root
    std::vector<float> times;                     // normalised key times, ascending, 0 .. 1
    std::vector<std::vector<Quaternion>> rotations;  // [key][bone] local rotations
    std::vector<Vector3> rootPositions;           // [key] local position of bones[0]
    std::vector<AnimationEvent> events;

    struct Pose {
        std::vector<Vector3> rotations;  // local euler angles, degrees, as transforms take them
        Vector3 root;
    };
    // The pose at `normalizedTime` (wrapped into 0..1 for a looping clip, clamped otherwise),
    // linearly between the keys around it.
    void Sample(float normalizedTime, Pose& out) const;
};
using ClipPtr = std::shared_ptr<const AnimationClip>;

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

class SkeletalAnimation : public Behaviour<SkeletalAnimation> {
public:
    Ref<Animator> animator;
    Ref<GameObject> skeletonRoot;  // the bones are found below it by name
    std::vector<ClipPtr> clips;

    const AnimationClip* Find(std::string_view name) const;
    // Poses the bones for the animator's state and time now and sends the events passed.
    void Apply();
    void LateUpdate() override { Apply(); }

private:
    void Bind(const ClipPtr& clip);
    // Bound below skeletonRoot; a copy's bones follow it into the copy with skeletonRoot.
    std::vector<Ref<GameObject>> bones_;
    std::vector<std::string> boundNames_;
    ClipPtr boundClip_;  // held, so that a clip at the same address is always the same clip
    const AnimationClip* last_ = nullptr;
    std::string lastState_;
    float lastTime_ = 0;
    AnimationClip::Pose pose_;
};

}  // namespace eng
