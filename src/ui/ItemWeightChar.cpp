/*
 * Builds, shapes and dresses the posing 3D copy for a gallery page. SetInfo stores the step and
 * marks dressing as pending; if the page is active the work starts at once, otherwise OnEnable
 * picks it up. The body shape is applied immediately and the clothes follow from a short
 * coroutine, which ends with the black material for silhouettes. After that Update keeps the
 * copy's active state in line with the page's alpha.
 */
#include "ui/ItemWeightChar.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/UI.h"
#include "gym/Wardrobe.h"
#include "manage/ChangeGear.h"
#include "manage/Equipment.h"

namespace ironpulse {

namespace {
// Bands are twenty wide and the top one is open: level 5 gives s = 50 and stage 2, while levels 8
// to 10 give 80 to 100 and stage 4.
int StageOf(int s) {
    if (s >= 80) return 4;
    if (s >= 60) return 3;
    if (s >= 40) return 2;
    if (s >= 20) return 1;
    return 0;
}
}  // namespace

eng::Material ItemWeightChar::BlackMaterial() {
    eng::Material m;
    m.name = "Silhouette";
    m.color = eng::Color(0, 0, 0, 1);
    m.shadeColor = eng::Color(0, 0, 0, 1);
    m.rimStrength = 0;
    m.emission = 1;
    m.castShadows = false;
    return m;
}

// Returns true when a figure exists, made now or earlier, and false without a template. The
// component references stay null until this has run, so the methods that use them check first.
bool ItemWeightChar::EnsureFigure() {
    if (figure) return true;
    if (!figureTemplate) return false;
    eng::GameObject* copy = eng::Instantiate(figureTemplate.get());
    copy->name = gameObject()->name + "_Figure";
    copy->transform.localPosition = figurePosition;
    figure = copy;
    skin = copy->GetComponent<eng::SkinnedBody>();
    anim = copy->GetComponent<eng::Animator>();
    camera = copy->GetComponentInChildren<eng::Camera>(true);
    if (camera) camera->root = copy;
    if (view) view->camera = camera;
    copy->SetActive(gameObject()->activeInHierarchy());
    return true;
}

void ItemWeightChar::SetInfo(int lv, int lvMax, bool unlock) {
    isUnlock = unlock;
    // `lv` counts from zero and the stored step from one: lv 2 becomes step 3, which the body and
    // clothes code reads as 30.
    levelCurrent = lv + 1;
    levelMax = lvMax;
    // The body and clothes wait for the page to be shown: a gallery never opened builds no figure.
    dressPending_ = true;
    if (gameObject()->activeInHierarchy()) {
        EnsureFigure();
        ApplyBody();
        StartCoroutine(CoDress());
    }
}

// Weights come from the step times ten. At step 3 a male figure gets 70 on shape 0 and 30 on shape
// 2, and a female one gets 70 on shape 1.
void ItemWeightChar::ApplyBody() {
    if (!skin) return;
    const float s = static_cast<float>(levelCurrent * 10);
    if (gender == Gender::Female) {
        skin->SetBlendShapeWeight(0, 0);
        skin->SetBlendShapeWeight(1, std::clamp(100 - s, 0.f, 100.f));
    } else {
        skin->SetBlendShapeWeight(0, std::clamp(100 - s, 0.f, 100.f));
        skin->SetBlendShapeWeight(1, 0);
        skin->SetBlendShapeWeight(2, std::clamp(s, 0.f, 100.f));
    }
}

float ItemWeightChar::BlendShape(int index) const { return skin ? skin->GetBlendShapeWeight(index) : 0.f; }

eng::Routine ItemWeightChar::CoDress() {
    co_await eng::WaitForSeconds(kDressDelay);
    // Several of these may be waiting after repeated SetInfo calls; the first to wake dresses the
    // figure with the newest step and the rest leave here.
    if (!dressPending_) co_return;
    dressPending_ = false;
    ReLoadSkin();
    LoadClosthing(levelCurrent * 10, gender == Gender::Female ? 4 : 0);
}

void ItemWeightChar::ReLoadSkin() {
    if (!figure) return;
    Wardrobe(figure->GetComponent<ChangeGear>(), figure->GetComponent<Equipment>()).ReLoadSkin(gender);
}

void ItemWeightChar::LoadClosthing(int s, int v) {
    if (!figure) return;
    const int stage = StageOf(s);
    if (gender != Gender::MaleScrawny && skin) {
        // Stage 3 still uses the middle texture: s = 60 picks index 1, and index 2 starts at 80.
        const std::size_t texture = stage <= 1 ? 0u : s >= 80 ? 2u : 1u;
        skin->textureIndex = texturesMold[texture];
    }
    Wardrobe(figure->GetComponent<ChangeGear>(), figure->GetComponent<Equipment>())
        .DressForStage(gender, stage, v, {moldClothesDefault, idClothesDefault, moldLegDefault, idLegDefault});
    // Comes last so that the black material covers whatever dressing set on the renderers.
    if (isBlack) ApplyBlack();
}

void ItemWeightChar::ApplyBlack() {
    for (eng::MeshRenderer* r : figure->GetComponentsInChildren<eng::MeshRenderer>(true)) r->material = matBlack;
    for (eng::SkinnedMeshRenderer* r : figure->GetComponentsInChildren<eng::SkinnedMeshRenderer>(true))
        r->material = matBlack;
}

void ItemWeightChar::ShowAnimChoose(bool flag) {
    if (!isUnlock || !anim) return;
    anim->Play(flag ? "choose" : "idle", -1, 0.f);
}

bool ItemWeightChar::PageShows() const {
    const auto* group = GetComponent<eng::CanvasGroup>();
    return !group || group->alpha > 0;
}

void ItemWeightChar::OnEnable() {
    // A page that never received SetInfo has nothing to show, so no figure is built for it.
    if (!dressPending_ && !figure) return;
    if (!EnsureFigure()) return;
    figure->SetActive(PageShows());
    if (dressPending_) {
        ApplyBody();
        StartCoroutine(CoDress());
    }
}

// A figure poses, and its bones cost a frame, only while its page can be seen: the one in
// view, and the next one while the gallery is dragged towards it.
void ItemWeightChar::Update() {
    if (!figure) return;
    if (const bool shows = PageShows(); figure->activeSelf() != shows) figure->SetActive(shows);
}

void ItemWeightChar::OnDisable() {
    if (figure) figure->SetActive(false);
}

void ItemWeightChar::OnDestroy() {
    if (figure) eng::Destroy(figure.get());
}

}  // namespace ironpulse
