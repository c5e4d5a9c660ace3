#include "ui/FloatingTexts.h"

#include "engine/Time.h"
#include "gym/GameManager.h"

namespace ironpulse {

eng::Vector3 FloatingTexts::NextMoneyLabelStart() {
    const float now = eng::Time::time();
    lane_ = now - lastStart_ < laneTime && lanes > 0 ? (lane_ + 1) % lanes : 0;
    lastStart_ = now;
    // Labels fly up and to the counter: each later lane starts further down and to the right,
    // away from where the earlier, further flown labels are.
    const float k = static_cast<float>(lane_);
    return {k * laneSpacing, -k * laneDrop, 0};
}

void FloatingTexts::ShowNotice(const std::string& text) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->tfText) return;
    const eng::Vector3 p = gm->tfText->transform.position();
    gm->ShowText(text, p.x, p.y, p.z);
}

}  // namespace ironpulse
