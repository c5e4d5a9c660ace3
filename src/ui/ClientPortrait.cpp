/*
 * Shares one dressed copy of each client among the portraits that show it, and puts separate
 * copies in the room at the first start. A portrait acquires the copy's camera when enabled and
 * must release it with the same client and live flag when disabled; the studio's two counters
 * decide from this whether the copy is active and whether it moves. Dressing can fail until the
 * item catalogue is filled, so portraits remember the outcome and try again from Update.
 */
#include "ui/ClientPortrait.h"

#include <algorithm>
#include <string>

#include "core/EventDispatcher.h"
#include "data/PlayerPrefsSave.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/SkinnedBody.h"
#include "gym/BaseCharacter.h"
#include "gym/GameManager.h"
#include "gym/PlayerController.h"
#include "gym/Wardrobe.h"
#include "manage/CustomerDialog.h"
#include "manage/ChangeGear.h"
#include "manage/Equipment.h"
#include "manage/ItemDatabase.h"

namespace ironpulse {

namespace {
using Prefs = PlayerPrefsSave;
using Gender = EnumGame::Gender;
}  // namespace

void FrameHeadAndShoulders(eng::Camera& cam, eng::GameObject* figure) {
    cam.root = figure;
    cam.fieldOfView = 20;
    cam.transform().localPosition = {0, 1.45f, -2.7f};
    cam.transform().localEulerAngles = {0, 0, 0};
}

// The client in training uses the saved muscle level, held to 0..4. Another client's stage comes
// from the whole-number average of the arm, leg and body levels: a sum of 8 passes 2 on to
// LevelMuscleOf.
int PortraitStudio::StageOf(int who) {
    if (Prefs::CharCurent() == who) return std::clamp(Prefs::CurrentLevelMuscle(), 0, 4);
    const Gender g = who ? Gender::Female : Gender::MaleScrawny;
    int sum = 0;
    for (auto t : {EnumGame::TypeExercise::Arm, EnumGame::TypeExercise::Leg, EnumGame::TypeExercise::Body})
        sum += GameManager::GetLevelTypeEx(g, t);
    return GameManager::LevelMuscleOf(sum / 3);
}

eng::Camera* PortraitStudio::Acquire(int who, bool live) {
    if (who != 0 && who != 1) return nullptr;
    const auto k = static_cast<std::size_t>(who);
    // Also true after the copy was destroyed, since the Ref then reads null; the record of worn
    // pieces is cleared because a new copy has put nothing on yet.
    if (!figures_[k]) {
        const eng::GameObject* source = figureTemplates[k].get();
        if (!source) return nullptr;
        eng::GameObject* copy = eng::Instantiate(source);
        copy->name = who ? "PortraitGirl" : "PortraitBoy";
        // The girl stands 4 units along x from the boy, at 264 with the default place, to keep the
        // two copies apart.
        copy->transform.localPosition = place + eng::Vector3{4.f * static_cast<float>(who), 0, 0};
        figures_[k] = copy;
        worn_[k] = {};
        cameras_[k] = copy->GetComponentInChildren<eng::Camera>(true);
        if (eng::Camera* cam = cameras_[k].get()) FrameHeadAndShoulders(*cam, copy);
    }
    if (live) ++liveUsers_[k];
    // The count is tested before it goes up: the first user activates and dresses the copy, later
    // ones only settle whether it moves, as their live flag may have changed that.
    if (users_[k]++ == 0) {
        figures_[k]->SetActive(true);
        Dress(who);
    } else {
        Pose(who);
    }
    return cameras_[k].get();
}

// Both counts stop at 0, so a surplus release cannot push them negative. When the last live
// portrait leaves but a cached one remains, Pose freezes the copy instead of hiding it.
void PortraitStudio::Release(int who, bool live) {
    if (who != 0 && who != 1) return;
    const auto k = static_cast<std::size_t>(who);
    users_[k] = std::max(0, users_[k] - 1);
    if (live) liveUsers_[k] = std::max(0, liveUsers_[k] - 1);
    if (users_[k] == 0 && figures_[k]) figures_[k]->SetActive(false);
    else if (figures_[k]) Pose(who);
}

namespace {

// The body stage the client is at, its clothes and accessories, and the idle pose; `worn`
// remembers the pieces put on for the stage. False while the scene's catalogue has not got
// the client's pieces yet (the copy stands undressed).
bool DressCopy(eng::GameObject* f, int who, Wardrobe::Worn worn) {
    if (!f) return false;
    const Gender g = who ? Gender::Female : Gender::MaleScrawny;
    const int stage = PortraitStudio::StageOf(who);
    const int variant = who ? 4 : 0;
    // The name is the stage's mould followed by 0 for the boy or 4 for the girl; it is both the
    // catalogue key and the slug expected in slot 0 at the end.
    const std::string clothes = Wardrobe::ClothesMould(stage) + std::to_string(variant);
    const ItemDatabase* items = ItemDatabase::instance.get();
    // Tested before anything on the copy is touched, so an early call leaves it as it was and can
    // be repeated.
    if (!items || !items->FetchItemBySlug(clothes)) return false;  // not in the catalogue yet
    BaseCharacter::ApplyStageShape(f->GetComponent<eng::SkinnedBody>(), g, stage);
    const Wardrobe wardrobe(f->GetComponent<ChangeGear>(), f->GetComponent<Equipment>());
    wardrobe.ReLoadSkin(g);
    wardrobe.DressForStage(g, stage, variant, worn);
    if (auto* anim = f->GetComponent<eng::Animator>()) anim->Play("idle", -1, 0.f);
    return wardrobe.SlugInSlot(0) == clothes;
}

}  // namespace

bool PortraitStudio::Dress(int who) {
    if (who != 0 && who != 1) return false;
    Worn& w = worn_[static_cast<std::size_t>(who)];
    const bool dressed = DressCopy(figures_[static_cast<std::size_t>(who)].get(), who, {w.mould, w.clothes, w.leg, w.legId});
    // Dressing starts the idle clip, so the choice between moving and still is made again
    // afterwards, even when dressing failed.
    Pose(who);
    return dressed;
}

void PortraitStudio::Pose(int who) {
    const auto k = static_cast<std::size_t>(who);
    eng::GameObject* f = figures_[k].get();
    auto* anim = f ? f->GetComponent<eng::Animator>() : nullptr;
    if (!anim) return;
    if (liveUsers_[k] > 0) {
        anim->SetEnabled(true);
        return;
    }
    // Still pictures only: the idle pose's first moment, held.
    if (!anim->enabled()) return;
    anim->SetEnabled(true);
    // The pose is applied to the bones here because the animator is switched off next and will not
    // do it on a later frame.
    anim->Play("idle", -1, 0.f);
    if (auto* bones = f->GetComponent<eng::SkeletalAnimation>()) bones->Apply();
    anim->SetEnabled(false);
}

void WelcomeClients::OnEnable() {
    if (Prefs::FirtOpen() != 0 || !studio) return;
    const eng::Vector3 spot = PlayerController::Instance ? PlayerController::Instance->transform().position() : eng::Vector3{};
    for (int who = 0; who < 2; ++who) {
        const auto k = static_cast<std::size_t>(who);
        const eng::GameObject* source = studio->figureTemplates[k].get();
        // A figure still standing is kept, and a client without a template is passed over without
        // stopping the other.
        if (figures_[k] || !source) continue;
        eng::GameObject* copy = eng::Instantiate(source);
        copy->name = who ? "WelcomeGirl" : "WelcomeBoy";
        // Seen by the room's camera: the copy's own portrait camera goes.
        if (eng::Camera* cam = copy->GetComponentInChildren<eng::Camera>(true)) eng::Destroy(cam);
        // With the player at x 2 and the default places, the boy stands at 1.45 and the girl at
        // 2.55; without a player the places count from the origin.
        copy->transform.localPosition = spot + places[k];
        copy->transform.localEulerAngles = {0, who ? -12.f : 12.f, 0};  // turned a little towards each other
        copy->SetActive(true);
        // Locals are enough: these copies are dressed once and destroyed on disable, so no later
        // stage needs to know what they wore.
        std::string mould, leg;
        int clothes = 0, legId = 0;
        DressCopy(copy, who, {mould, clothes, leg, legId});
        figures_[k] = copy;
    }
    cheering_ = -1;
}

void WelcomeClients::OnDisable() {
    for (auto& f : figures_)
        if (f) eng::Destroy(f.get());
    figures_ = {};
}

void WelcomeClients::Update() {
    const CustomerDialog* c = choice.get();
    // A pick counts only while the choice is on screen; otherwise -1 matches neither client and
    // both go back to idle.
    const int picked = c && c->gameObject()->activeInHierarchy() ? c->tempId : -1;
    // Acts only on a change, since Play at time 0 on every frame would hold the clip at its start.
    if (picked == cheering_) return;
    cheering_ = picked;
    for (int who = 0; who < 2; ++who)
        if (eng::GameObject* f = figures_[static_cast<std::size_t>(who)].get())
            if (auto* anim = f->GetComponent<eng::Animator>()) anim->Play(who == picked ? "choose" : "idle", -1, 0.f);
}

void ClientPortrait::Show(int client) {
    who = client;
    if (!isActiveAndEnabled()) return;
    // The old client is released through `held_`, not `who`, which already names the new one. An
    // inactive portrait returns above and takes the new client up when it is next enabled.
    OnDisable();
    OnEnable();
}

void ClientPortrait::OnEnable() {
    if (!studio || !view) return;
    // Remembered so that Release lowers the same counters Acquire raised, even if `cached` changes
    // meanwhile.
    heldLive_ = !view->cached;
    view->camera = studio->Acquire(who, heldLive_);
    held_ = view->camera ? who : -1;
    stageShown_ = PortraitStudio::StageOf(who);
    // At the scene's start the catalogue fills a frame later: dressed from Update then.
    piecesSeen_ = CataloguePieces();
    // Acquire dresses only for a first user and does not report success, so Dress is called again
    // here for its result.
    dressed_ = held_ >= 0 && studio->Dress(who);
    if (view->cached) {
        Redraw();
        EventDispatcher::Instance()->RegisterListener(EventID::OnReloadCloseShop, MakeCallback(this, &ClientPortrait::OnAccessoriesHandle));
        EventDispatcher::Instance()->RegisterListener(EventID::OnUseSkin, MakeCallback(this, &ClientPortrait::OnAccessoriesHandle));
    }
}

void ClientPortrait::OnDisable() {
    if (view && view->cached && EventDispatcher::HasInstance()) {
        EventDispatcher::Instance()->RemoveListener(EventID::OnReloadCloseShop, MakeCallback(this, &ClientPortrait::OnAccessoriesHandle));
        EventDispatcher::Instance()->RemoveListener(EventID::OnUseSkin, MakeCallback(this, &ClientPortrait::OnAccessoriesHandle));
    }
    // Runs only while a copy is held, and `held_` is then cleared, so a repeated disable does not
    // release twice.
    if (held_ >= 0 && studio) studio->Release(held_, heldLive_);
    held_ = -1;
    if (view) view->camera = nullptr;
}

void ClientPortrait::Update() {
    if (!view || held_ < 0 || !studio) return;
    // A live picture follows the copy by itself; a still one is drawn again for a new stage.
    const int stage = view->cached ? PortraitStudio::StageOf(who) : stageShown_;
    const std::size_t pieces = CataloguePieces();
    // An undressed copy is tried again only when the catalogue's size changes: a failure at 0
    // pieces is retried at 40, but not on each frame that stays at 40.
    if (stage == stageShown_ && (dressed_ || pieces == piecesSeen_)) return;
    stageShown_ = stage;
    piecesSeen_ = pieces;
    dressed_ = studio->Dress(who);
    Redraw();
}

std::size_t ClientPortrait::CataloguePieces() {
    const ItemDatabase* items = ItemDatabase::instance.get();
    return items ? items->itemList.size() : 0;
}

// The payload is not needed: Dress reads the client's present state itself. Only cached portraits
// register this, as a live view draws the changed copy anyway.
void ClientPortrait::OnAccessoriesHandle(const std::any&) {
    if (held_ < 0 || !studio) return;
    dressed_ = studio->Dress(who);
    Redraw();
}

void ClientPortrait::Redraw() {
    if (view) view->Refresh();
}

}  // namespace ironpulse
