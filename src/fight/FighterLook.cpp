/*
 * Dresses a figure piece by piece and keeps its HUD portrait in step. Each Show method brings its
 * index into range, records it in a *Shown field, applies it and repeats the call on the portrait.
 * Those fields let DressPortrait replay the whole look on a portrait that comes up later.
 * FighterPortrait triggers that replay when its view is enabled and turns the figure towards the
 * light.
 */
#include "fight/FighterLook.h"

#include <algorithm>
#include <cmath>

#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "gym/BaseCharacter.h"
#include "gym/Wardrobe.h"
#include "manage/ChangeGear.h"
#include "manage/Equipment.h"

namespace ironpulse {

// With a count of 5, index 7 becomes 4 and -2 becomes 0, each with a log line. An empty list gives
// -1, which callers must test before indexing.
int FighterLook::Checked(int index, int count, const std::string& what) {
    if (count <= 0) {
        eng::Debug::LogError("FighterLook: no " + what + " to show index " + std::to_string(index));
        return -1;
    }
    if (index >= 0 && index < count) return index;
    const int fixed = std::clamp(index, 0, count - 1);
    eng::Debug::LogError("FighterLook: " + what + " " + std::to_string(index) + " is outside 0.." +
                         std::to_string(count - 1) + ", showing " + std::to_string(fixed));
    return fixed;
}

void FighterLook::ShowBody(int mesh, int skin) {
    meshShown = Checked(mesh, static_cast<int>(listSkinnedMesh.size()), "body mesh");
    if (meshShown >= 0) BaseCharacter::ApplyStageShape(body.get(), gender, listSkinnedMesh[static_cast<std::size_t>(meshShown)]);
    skinShown = Checked(skin, static_cast<int>(listSkinTexture.size()), "skin texture");
    if (skinShown >= 0 && body && body->renderer)
        body->renderer->material.color = listSkinTexture[static_cast<std::size_t>(skinShown)];
    ApplyOutline();
    // The portrait gets the index as asked, not the corrected one, and checks it against its own
    // lists.
    OnPortrait([&](FighterLook& p) { p.ShowBody(mesh, skin); });
}

void FighterLook::ShowHair(int hair) {
    hairShown = Checked(hair, static_cast<int>(listHairObject.size()), "hair");
    if (hairShown < 0) return;
    const Wardrobe w(changeGear.get(), equipment.get());
    const std::string cut = "hair_" + std::to_string(listHairObject[static_cast<std::size_t>(hairShown)]);
    // Only a different haircut is taken off first; something in the slot whose name does not start
    // with "hair_" is not removed here.
    if (const std::string worn = w.SlugInSlot(2); worn != cut && worn.rfind("hair_", 0) == 0)
        w.RemoveClothes("Hair", worn, 2);
    w.AddClothes("Hair", cut, 2, "bald_head");
    ApplyOutline();
    OnPortrait([&](FighterLook& p) { p.ShowHair(hair); });
}

void FighterLook::ShowBeard(int beard) {
    // All beards go off first, so at most one is left showing.
    for (auto& b : listBeardObject)
        if (b) b->SetActive(false);
    // A negative index is a valid request for no beard, so it skips Checked and its error line.
    beardShown = beard < 0 ? -1 : Checked(beard, static_cast<int>(listBeardObject.size()), "beard");
    if (beardShown >= 0 && listBeardObject[static_cast<std::size_t>(beardShown)])
        listBeardObject[static_cast<std::size_t>(beardShown)]->SetActive(true);
    OnPortrait([&](FighterLook& p) { p.ShowBeard(beard); });
}

void FighterLook::ShowOutfit(int outfit, int texture) {
    outfitShown = Checked(outfit, static_cast<int>(listOutfitObject.size()), "outfit");
    outfitTexture = Checked(texture, static_cast<int>(listOutfitTexture.size()), "outfit texture");
    // Without both an outfit and a colourway nothing is dressed, and the portrait is left alone
    // too.
    if (outfitShown < 0 || outfitTexture < 0) return;
    const int stage = listOutfitObject[static_cast<std::size_t>(outfitShown)];
    const int hair = hairShown;
    Wardrobe(changeGear.get(), equipment.get())
        .DressForStage(gender, stage, listOutfitTexture[static_cast<std::size_t>(outfitTexture)],
                       {moldClothes_, idClothes_, moldLeg_, idLeg_});
    // The outfit comes with a haircut of its own: the one chosen stays.
    if (hair >= 0) ShowHair(hair);
    // Needed for the case where no hair was chosen; otherwise ShowHair has already done it.
    ApplyOutline();
    OnPortrait([&](FighterLook& p) { p.ShowOutfit(outfit, texture); });
}

void FighterLook::PutOnAccessories() {
    Wardrobe(changeGear.get(), equipment.get()).ReLoadSkin(gender);
    accessoriesOn_ = true;
    ApplyOutline();
    OnPortrait([](FighterLook& p) { p.PutOnAccessories(); });
}

// Only stores the two references; the portrait takes on the present look when DressPortrait runs.
void FighterLook::SetPortrait(FighterLook* look, eng::FigureView* view) {
    portrait = eng::Ref<FighterLook>(look);
    portraitView = eng::Ref<eng::FigureView>(view);
}

void FighterLook::DressPortrait() {
    FighterLook* look = portrait.get();
    // A look that is its own portrait would otherwise be dressed from itself.
    if (!look || look == this) return;
    // In the order a fighter is dressed: the body, the outfit (which brings its own cut), the
    // chosen hair, the beard, the accessories.
    if (meshShown >= 0) look->ShowBody(meshShown, skinShown);
    if (outfitShown >= 0) look->ShowOutfit(outfitShown, outfitTexture);
    if (hairShown >= 0) look->ShowHair(hairShown);
    if (beardShown >= 0) look->ShowBeard(beardShown);
    if (accessoriesOn_) look->PutOnAccessories();
    if (eng::FigureView* view = portraitView.get()) view->Refresh();
}

// Run after each change of body or clothes, because newly added pieces bring their own materials.
// It only switches outlines off; with outline set, the materials stay as they are.
void FighterLook::ApplyOutline() const {
    if (outline) return;
    for (eng::SkinnedMeshRenderer* r : gameObject()->GetComponentsInChildren<eng::SkinnedMeshRenderer>(true))
        r->material.outline = false;
    for (eng::MeshRenderer* r : gameObject()->GetComponentsInChildren<eng::MeshRenderer>(true)) r->material.outline = false;
}

void FighterPortrait::OnEnable() {
    FaceTheLight();
    if (figure) figure->SetActive(true);
    // Its pieces are there once the figure is up.
    if (fighter) fighter->DressPortrait();
}

void FighterPortrait::FaceTheLight() {
    if (!figure) return;
    if (const eng::Light* light = eng::Light::main()) {
        // A figure faces -z before it turns: yawed so that its front looks back along the light.
        const eng::Vector3 d = light->direction();
        // A light pointing along (1, -1, 0) gives atan2(1, 0) = 90 degrees, which turns the front
        // from -z to -x, against the light. A light shining almost straight down has no usable
        // heading, so the figure keeps its turn.
        if (std::fabs(d.x) + std::fabs(d.z) > 1e-3f)
            figure->transform.localEulerAngles = {0, std::atan2(d.x, d.z) * eng::Mathf::Rad2Deg, 0};
    }
}

void FighterPortrait::OnDisable() {
    if (figure) figure->SetActive(false);
}

}  // namespace ironpulse
