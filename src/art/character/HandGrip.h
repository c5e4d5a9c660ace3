#pragma once
// Closes a client's hands on what they hold while its object is shown (an exercise's
// props): the body's grip shape goes to full, and gloves, which would swallow the fingers
// and the handle, are put away until the hands let go.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SkinnedMeshRenderer.h"

namespace ironpulse::art {

class HandGrip : public eng::Behaviour<HandGrip> {
public:
    eng::Ref<eng::SkinnedMeshRenderer> body;  // the client's body mesh; its pieces follow its shapes
    eng::Ref<eng::GameObject> avatar;     // where outfit pieces are stitched on

    void OnEnable() override;
    void OnDisable() override;
    // Gloves put on while the hands hold something go away at once.
    void LateUpdate() override;

    // Worn gloves are outfit pieces named "gloves_" + number under the avatar.
    static bool IsGloves(const eng::GameObject& piece);

private:
    void ShowGloves(bool show) const;
};

// A bar (or plate) held in both hands: its object, a child of one hand's prop anchor, sits
// half way to the other hand's anchor with its x axis running through both fists, whatever
// the two arms do. A plate held at its rim also turns about that axis so its y runs along
// the fists (the rim bar each closes on).
class HeldInBothHands : public eng::Behaviour<HeldInBothHands> {
public:
    eng::Ref<eng::GameObject> otherHand;  // the other hand's prop anchor
    bool rimInFists = false;

    void LateUpdate() override;
};

}  // namespace ironpulse::art
