#include "ui/ClientPortrait.h"

#include <algorithm>
#include <string>

#include "data/PlayerPrefsSave.h"
#include "engine/Animator.h"
#include "engine/SkinnedBody.h"
#include "gym/PlayerController.h"
#include "gym/Wardrobe.h"
#include "manage/CustomerDialog.h"
#include "manage/ChangeGear.h"
#include "manage/Equipment.h"

namespace ironpulse {

namespace {
using Prefs = PlayerPrefsSave;
using Gender = EnumGame::Gender;
}  // namespace

eng::Camera* PortraitStudio::Acquire(int who) {
    if (who != 0 && who != 1) return nullptr;
    const auto k = static_cast<std::size_t>(who);
    if (!figures_[k]) {
        const eng::GameObject* source = figureTemplates[k].get();
        if (!source) return nullptr;
        eng::GameObject* copy = eng::Instantiate(source);
        copy->name = who ? "PortraitGirl" : "PortraitBoy";
        copy->transform.localPosition = place + eng::Vector3{4.f * static_cast<float>(who), 0, 0};
        figures_[k] = copy;
        cameras_[k] = copy->GetComponentInChildren<eng::Camera>(true);
        if (eng::Camera* cam = cameras_[k].get()) {
            // Head and shoulders, face on.
            cam->root = copy;
            cam->fieldOfView = 20;
            cam->transform().localPosition = {0, 1.45f, -2.7f};
            cam->transform().localEulerAngles = {0, 0, 0};
        }
    }
    if (users_[k]++ == 0) {
        figures_[k]->SetActive(true);
        Dress(who);
    }
    return cameras_[k].get();
}

void PortraitStudio::Release(int who) {
    if (who != 0 && who != 1) return;
    const auto k = static_cast<std::size_t>(who);
    users_[k] = std::max(0, users_[k] - 1);
    if (users_[k] == 0 && figures_[k]) figures_[k]->SetActive(false);
}

namespace {

// The body stage the client trains at now (the other client as they began), its clothes,
// and the idle pose.
void DressCopy(eng::GameObject* f, int who) {
    if (!f) return;
    const Gender g = who ? Gender::Female : Gender::MaleScrawny;
    const int stage = Prefs::CharCurent() == who ? std::clamp(Prefs::CurrentLevelMuscle(), 0, 4) : 0;
    if (auto* skin = f->GetComponent<eng::SkinnedBody>()) {
        const float s = static_cast<float>(stage) * 25.f;
        if (who) {
            skin->SetBlendShapeWeight(0, 0);
            skin->SetBlendShapeWeight(1, 100 - s);
        } else {
            skin->SetBlendShapeWeight(0, 100 - s);
            skin->SetBlendShapeWeight(1, 0);
            skin->SetBlendShapeWeight(2, s);
        }
    }
    std::string mould, leg;
    int clothes = 0, legId = 0;
    const Wardrobe wardrobe(f->GetComponent<ChangeGear>(), f->GetComponent<Equipment>());
    wardrobe.ReLoadSkin(g);
    wardrobe.DressForStage(g, stage, who ? 4 : 0, {mould, clothes, leg, legId});
    if (auto* anim = f->GetComponent<eng::Animator>()) anim->Play("idle", -1, 0.f);
}

}  // namespace

void PortraitStudio::Dress(int who) { DressCopy(figures_[static_cast<std::size_t>(who)].get(), who); }

void WelcomeClients::OnEnable() {
    if (Prefs::FirtOpen() != 0 || !studio) return;
    const eng::Vector3 spot = PlayerController::Instance ? PlayerController::Instance->transform().position() : eng::Vector3{};
    for (int who = 0; who < 2; ++who) {
        const auto k = static_cast<std::size_t>(who);
        const eng::GameObject* source = studio->figureTemplates[k].get();
        if (figures_[k] || !source) continue;
        eng::GameObject* copy = eng::Instantiate(source);
        copy->name = who ? "WelcomeGirl" : "WelcomeBoy";
        // Seen by the room's camera: the copy's own portrait camera goes.
        if (eng::Camera* cam = copy->GetComponentInChildren<eng::Camera>(true)) eng::Destroy(cam);
        copy->transform.localPosition = spot + places[k];
        copy->transform.localEulerAngles = {0, who ? -12.f : 12.f, 0};  // turned a little towards each other
        copy->SetActive(true);
        DressCopy(copy, who);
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
    const int picked = c && c->gameObject()->activeInHierarchy() ? c->tempId : -1;
    if (picked == cheering_) return;
    cheering_ = picked;
    for (int who = 0; who < 2; ++who)
        if (eng::GameObject* f = figures_[static_cast<std::size_t>(who)].get())
            if (auto* anim = f->GetComponent<eng::Animator>()) anim->Play(who == picked ? "choose" : "idle", -1, 0.f);
}

void ClientPortrait::Show(int client) {
    who = client;
    if (!isActiveAndEnabled()) return;
    OnDisable();
    OnEnable();
}

void ClientPortrait::OnEnable() {
    if (!studio || !view) return;
    view->camera = studio->Acquire(who);
    held_ = view->camera ? who : -1;
}

void ClientPortrait::OnDisable() {
    if (held_ >= 0 && studio) studio->Release(held_);
    held_ = -1;
    if (view) view->camera = nullptr;
}

}  // namespace ironpulse
