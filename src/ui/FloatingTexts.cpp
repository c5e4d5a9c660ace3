#include "ui/FloatingTexts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/World.h"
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

namespace {
// The coin label is 240 x 80 and pops to 1.1 times that as it starts.
constexpr float kHalfLabel = 132, kHalfLabelHeight = 44, kGap = 24;
// How far below and above the face a label may start when the buttons leave no room nearer.
constexpr float kReachDown = 480, kReachUp = 40, kStep = 10;

eng::Rect Union(const eng::Rect& a, const eng::Rect& b) {
    const float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// The label's centre nearest to `want` between lo and hi where the label, at height y, meets
// none of `taken`: want itself, an end, or just beside a taken rect.
std::optional<float> NearestFree(float want, float lo, float hi, float y, const std::vector<eng::Rect>& taken) {
    if (lo > hi) return std::nullopt;
    std::vector<std::pair<float, float>> spans;
    for (const eng::Rect& r : taken)
        if (r.yMin() < y + kHalfLabelHeight && y - kHalfLabelHeight < r.yMax()) spans.emplace_back(r.xMin(), r.xMax());
    auto free = [&](float x) {
        return std::none_of(spans.begin(), spans.end(),
                            [&](const auto& s) { return s.first < x + kHalfLabel && x - kHalfLabel < s.second; });
    };
    std::vector<float> at{std::clamp(want, lo, hi), lo, hi};
    for (const auto& [a, b] : spans) {
        at.push_back(a - kHalfLabel);
        at.push_back(b + kHalfLabel);
    }
    std::optional<float> best;
    for (float x : at)
        if (x >= lo && x <= hi && free(x) && (!best || std::fabs(x - want) < std::fabs(*best - want))) best = x;
    return best;
}
}  // namespace

std::vector<eng::Rect> FloatingTexts::KeptClear() const {
    std::vector<eng::Rect> out;
    for (const auto& root : keepClear) {
        if (!root) continue;
        for (eng::Button* button : root->GetComponentsInChildren<eng::Button>()) {
            const auto* rt = button->gameObject()->GetComponent<eng::RectTransform>();
            if (!rt) continue;
            eng::Rect r = rt->WorldRect();
            for (eng::Text* caption : button->gameObject()->GetComponentsInChildren<eng::Text>())
                if (const auto* c = caption->gameObject()->GetComponent<eng::RectTransform>()) r = Union(r, c->WorldRect());
            out.push_back(r);
        }
    }
    return out;
}

eng::Vector3 FloatingTexts::PlaceBeside(eng::Vector3 face, float halfFace, eng::Vector3 lane,
                                        const std::vector<eng::Rect>& taken) {
    const float width = eng::World::Get().screenWidth;
    // As near the face as the label may start, on either side; the lanes only lower it.
    const float leftEnd = face.x - halfFace - kGap - kHalfLabel, rightEnd = face.x + halfFace + kGap + kHalfLabel;
    // Within a band of heights by the face: from the lane's height down, then up.
    const float yLo = face.y - kReachDown, yHi = face.y + kReachUp;
    const float y0 = std::clamp(face.y + lane.y, yLo, yHi);
    auto at = [&](float y) -> std::optional<eng::Vector3> {
        std::optional<float> x = NearestFree(leftEnd, kHalfLabel, leftEnd, y, taken);
        if (!x) x = NearestFree(rightEnd, rightEnd, width - kHalfLabel, y, taken);
        if (!x) return std::nullopt;
        return eng::Vector3{*x, y, 0};
    };
    for (float y = y0; y >= yLo; y -= kStep)
        if (auto p = at(y)) return *p;
    for (float y = y0 + kStep; y <= yHi; y += kStep)
        if (auto p = at(y)) return *p;
    const bool left = leftEnd >= kHalfLabel;
    const float x = left ? leftEnd - lane.x : rightEnd + lane.x;
    return {std::clamp(x, kHalfLabel, std::max(kHalfLabel, width - kHalfLabel)), y0, 0};
}

eng::Vector3 FloatingTexts::MoneyLabelBeside(const eng::GameObject& label, eng::Vector3 face, float halfFace,
                                             eng::Vector3 lane) const {
    std::vector<eng::Rect> taken = KeptClear();
    // The labels on their way (the label's shown siblings), where they are now.
    if (const eng::GameObject* parent = label.parent())
        for (const auto& other : parent->children())
            if (other.get() != &label && other->activeSelf())
                if (const auto* rt = other->GetComponent<eng::RectTransform>()) taken.push_back(rt->WorldRect());
    return PlaceBeside(face, halfFace, lane, taken);
}

void FloatingTexts::ShowNotice(const std::string& text) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->tfText) return;
    const eng::Vector3 p = gm->tfText->transform.position();
    gm->ShowText(text, p.x, p.y, p.z);
}

}  // namespace ironpulse
