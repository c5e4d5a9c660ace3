#pragma once
// One figure of the weight gallery: a small copy of the client at a body step, shaped by
// the blend shapes and dressed like the training client at that stage, or drawn as a black
// silhouette while its step is still ahead.
//
// The component sits on the gallery page; the figure itself is a 3D copy of
// `figureTemplate` (body, outfit slots and its own camera), made the first time the page
// is shown, placed at `figurePosition` and active only while the page shows (the gallery
// fades out the pages beside the one in view): a closed gallery, or a page paged away,
// costs the gym nothing. It goes when the page goes.
#include <array>
#include <string>

#include "data/EnumGame.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/FigureView.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SkinnedBody.h"

namespace ironpulse {

class ChangeGear;
class Equipment;

class ItemWeightChar : public eng::Behaviour<ItemWeightChar> {
public:
    using Gender = EnumGame::Gender;
    static constexpr float kDressDelay = 0.1f;

    int levelCurrent = 1;  // body step 1..10
    int levelMax = 10;
    bool isUnlock = false;
    bool isBlack = false;
    Gender gender = Gender::MaleScrawny;
    // Skin textures by stage (the girl): stages 0-1, 2-3, 4.
    std::array<int, 3> texturesMold{0, 1, 2};
    eng::Material matBlack = BlackMaterial();
    std::string moldClothesDefault = "fat10_";
    int idClothesDefault = 0;
    std::string moldLegDefault = "Leg_fat10_";
    int idLegDefault = 0;

    // The 3D figure: a template with a SkinnedBody, an Animator ("choose", "idle"),
    // Equipment and ChangeGear on its root and a Camera somewhere below.
    eng::Ref<eng::GameObject> figureTemplate;
    eng::Vector3 figurePosition{};
    eng::Ref<eng::FigureView> view;  // on the page: draws what the figure's camera sees
    // Set once the figure is made.
    eng::Ref<eng::GameObject> figure;
    eng::Ref<eng::SkinnedBody> skin;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::Camera> camera;

    static eng::Material BlackMaterial();

    void SetInfo(int lv, int lvMax, bool unlock);
    void ShowAnimChoose(bool flag);
    void ReLoadSkin();
    // Clothes for body level `s` (0..100) in variant `v`, the skin texture of its stage,
    // and the silhouette when `isBlack`.
    void LoadClosthing(int s, int v);
    // Blend-shape weight of the body shape now (0 when there is no figure yet).
    float BlendShape(int index) const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Whether any of the page shows now (its alpha group above zero).
    bool PageShows() const;
    bool EnsureFigure();
    void ApplyBody();
    void ApplyBlack();
    eng::Routine CoDress();
    bool dressPending_ = false;
};

}  // namespace ironpulse
