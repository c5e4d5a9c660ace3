/*
 * Moves a fly-in item along its marks and turns a tap into an offer. Enabling the item reads the
 * marks' positions, and StartMove then runs a tween that feeds progress from 0 to 1 into
 * PathPoint. It therefore has to be called after the item is enabled. A tap hides the item, which
 * also stops the tween through OnDisable, then reports the tap and opens the popup or the diamond
 * offer.
 */
#include "ui/MouseDownItemAds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "gym/GameManager.h"
#include "services/SendEventFirebase.h"
#include "ui/OpenDialogSequentially.h"
#include "ui/UIController.h"

namespace ironpulse {

using eng::Vector3;

void MouseDownItemAds::OnEnable() {
    posMove.clear();
    if (!posMoveCanvas) return;
    for (int i = 0; i < posMoveCanvas->childCount(); ++i) posMove.push_back(posMoveCanvas->GetChild(i)->transform.position());
}

void MouseDownItemAds::OnDisable() { move_.Kill(); }

Vector3 MouseDownItemAds::PathPoint(const std::vector<Vector3>& p, float t) {
    if (p.empty()) return Vector3::zero();
    if (p.size() == 1) return p.front();
    const int spans = static_cast<int>(p.size()) - 1;
    const float x = std::clamp(t, 0.f, 1.f) * static_cast<float>(spans);
    // With five marks there are four spans: t = 0.6 gives x = 2.4, so span 2 at u = 0.4. At t = 1,
    // x is 4 and the cap keeps span 3 with u = 1, which lands on the last mark.
    const int i = std::min(static_cast<int>(x), spans - 1);
    const float u = x - static_cast<float>(i);
    // The ends are mirrored so the curve starts and stops on the first and last marks.
    const Vector3 p1 = p[static_cast<std::size_t>(i)], p2 = p[static_cast<std::size_t>(i + 1)];
    const Vector3 p0 = i > 0 ? p[static_cast<std::size_t>(i - 1)] : p1 * 2.f - p2;
    const Vector3 p3 = i + 2 <= spans ? p[static_cast<std::size_t>(i + 2)] : p2 * 2.f - p1;
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 + (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) *
           0.5f;
}

void MouseDownItemAds::StartMove() {
    move_.Kill();
    if (posMove.empty()) return;
    // Puts the item on the first mark right away, so it does not wait for the tween's first
    // update.
    transform().SetPosition(posMove.front());
    const GameManager* gm = GameManager::Instance.get();
    const float duration = gm ? gm->timeDelayItemAds : 20.f;
    eng::Ref<MouseDownItemAds> self(this);
    move_ = eng::World::Get()
                .tweens()
                .Float(0.f, 1.f, duration,
                       [self](float t) {
                           if (self) self->transform().SetPosition(PathPoint(self->posMove, t));
                       })
                .SetEase(eng::Ease::Linear)
                .SetTarget(this)  // not the transform: the item's own pop animation kills those
                .SetLink(gameObject()->life());
}

namespace {
void Report(EnumGame::TypeRewardVideoAd type) {
    if (const GameManager* gm = GameManager::Instance.get()) SendEventFirebase::SendEvent_onclick_itemfly(gm->gender(), type);
}
}  // namespace

void MouseDownItemAds::itemClick() {
    eng::Debug::Log("itemClick");
    gameObject()->SetActive(false);
    Report(typePopupItem);
    // Emptied before the tapped item is queued, because adding an entry opens the head of the
    // queue, which could be an older dialog.
    if (OpenDialogSequentially* queue = OpenDialogSequentially::instance.get()) queue->CloseAllDialog();
    if (UIController* ui = UIController::Instance.get()) ui->ShowPopupItemQueued(typePopupItem);
}

void MouseDownItemAds::OnClickRewardDiamond() {
    eng::Debug::Log("OnClickRewardDiamond");
    gameObject()->SetActive(false);
    Report(typePopupItem);
    if (UIController* ui = UIController::Instance.get()) ui->ShowDiamondOffer(2);
}

}  // namespace ironpulse
