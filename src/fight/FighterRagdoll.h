#pragma once
// The knock-out fall of a fighter: eleven jointed bodies on the figure's skeleton (pelvis,
// chest, head, upper arms, forearms with the hands, thighs, shins with the feet; 70 kg in
// all), cone-twist joints at the spine, neck, shoulders and hips and hinges at the elbows
// and knees. Until the knock-out the bodies are kinematic and follow the animated bones;
// then they fall, and the bones follow them (bones without a body ride on their owner's),
// so the skinned figure is drawn from the simulated bodies.
#include <array>
#include <vector>

#include "art/character/CharacterRig.h"
#include "engine/Component.h"
#include "engine/Physics.h"

namespace ironpulse {

class FighterRagdoll : public eng::Behaviour<FighterRagdoll> {
public:
    static constexpr float kTotalMass = 70;
    static constexpr int kBodyCount = 11;
    // Bodies, in this order (the bones they sit on).
    static constexpr std::array<art::Bone, kBodyCount> kBodyBones{
        art::Bone::Hips,       art::Bone::Chest,      art::Bone::Head,       art::Bone::UpperArm_L,
        art::Bone::LowerArm_L, art::Bone::UpperArm_R, art::Bone::LowerArm_R, art::Bone::UpperLeg_L,
        art::Bone::LowerLeg_L, art::Bone::UpperLeg_R, art::Bone::LowerLeg_R};

    // Layer of the bodies' colliders (a ray cast on other layers never meets a fighter).
    int layer = 10;

    FighterRagdoll() { ticks_ = false; }
    // Builds the bodies when the skeleton is already below this object.
    void Awake() override;

    // Puts the bodies on the skeleton below this object, kinematic; false (and nothing built)
    // when one of its bones is missing. A second call changes nothing.
    bool Build();
    bool built() const { return !bodies_.empty(); }
    const std::vector<eng::Ref<eng::Rigidbody>>& bodies() const { return bodies_; }
    // The body on that bone, or null (bones that ride on another's body, or not built).
    eng::Rigidbody* BodyOn(art::Bone bone) const;

    // The knock-out: the animators below this object stop, every body turns dynamic and
    // takes the impulse (0, 2, z) x 9 N s, z the side it falls to (1 or -1).
    void KnockOut(float z);
    bool knockedOut() const { return knockedOut_; }

private:
    std::vector<eng::Ref<eng::Rigidbody>> bodies_;
    bool knockedOut_ = false;
};

// Colliders of a boxing ring under `ring` (its own space, the ring's middle at its origin):
// a floor whose top is at y = 0, and three ropes on every side, `halfWidth` from the middle.
void AddRingColliders(eng::GameObject* ring, float halfWidth);

}  // namespace ironpulse
