#pragma once
// How a fighter's figure is dressed: which body stage it shows, its skin tone, hair cut,
// beard and outfit. The fighters and the intro models of the match popup all dress through
// it. The lists are in the order the figure's own data indexes them (the girl's bodies and
// outfits run from the last stage to the first). An index outside a list is brought to its
// nearest end with a log line: data from outside never reads past a list. A fighter's HUD
// portrait is a figure of its own dressed through a look like this one: every change of the
// fighter's look is made on the portrait's too, and its cached picture drawn again.
#include <string>
#include <vector>

#include "data/EnumGame.h"
#include "engine/Component.h"
#include "engine/FigureView.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SkinnedBody.h"

namespace ironpulse {

class ChangeGear;
class Equipment;

class FighterLook : public eng::Behaviour<FighterLook> {
public:
    using Gender = EnumGame::Gender;

    Gender gender = Gender::MaleScrawny;
    eng::Ref<eng::SkinnedBody> body;
    eng::Ref<ChangeGear> changeGear;
    eng::Ref<Equipment> equipment;

    // Body meshes: the body stage each one shows.
    std::vector<int> listSkinnedMesh{0, 1, 2, 3, 4};
    // Outfits: the body stage each one is cut for (its colourway is the outfit texture).
    std::vector<int> listOutfitObject{0, 1, 2, 3, 4};
    std::vector<eng::Color> listSkinTexture;  // tints of the skin
    std::vector<int> listHairObject{0, 1, 2, 3, 4};     // the cut each hair index wears
    std::vector<int> listOutfitTexture{0, 1, 2, 3, 4};  // the colourway each outfit texture is
    std::vector<eng::Ref<eng::GameObject>> listBeardObject;

    // The ink outline of its meshes: the fight's camera stands far enough that the fighters
    // go without it (half the triangles a figure costs).
    bool outline = true;

    // The HUD portrait dressed alike (null: none) and the view that shows it.
    eng::Ref<FighterLook> portrait;
    eng::Ref<eng::FigureView> portraitView;

    // What it shows now (-1: nothing yet / none).
    int meshShown = -1, skinShown = -1, hairShown = -1, beardShown = -1, outfitShown = -1, outfitTexture = -1;

    // Body mesh `mesh` with skin tint `skin`.
    void ShowBody(int mesh, int skin);
    void ShowHair(int hair);
    // -1 hides every beard.
    void ShowBeard(int beard);
    // Outfit `outfit` in colourway `texture`.
    void ShowOutfit(int outfit, int texture);
    // The gym's accessories of the gender, as the saved equip flags say.
    void PutOnAccessories();
    // The HUD portrait and its view: from now on it follows every change of this look.
    void SetPortrait(FighterLook* look, eng::FigureView* view);
    // The portrait dressed as this fighter is now (it comes up after the fighter was dressed),
    // and its picture drawn again.
    void DressPortrait();

    // `index` within 0..count-1, logged under `what` when it was not.
    static int Checked(int index, int count, const std::string& what);

private:
    void ApplyOutline() const;
    // The same change on the portrait, and its picture drawn again.
    template <class Change>
    void OnPortrait(Change change) {
        if (FighterLook* p = portrait.get(); p && p != this) change(*p);
        if (eng::FigureView* v = portraitView.get()) v->Refresh();
    }
    std::string moldClothes_, moldLeg_;
    int idClothes_ = -1, idLeg_ = -1;
    bool accessoriesOn_ = false;
};

// On a fighter's portrait view: the portrait's figure (with its camera) is active only while
// the view is shown, and turned to face the scene's light, so that the face is lit.
class FighterPortrait : public eng::Behaviour<FighterPortrait> {
public:
    eng::Ref<eng::GameObject> figure;
    eng::Ref<FighterLook> fighter;  // whose portrait it is: dressed as they are when it comes up
    void OnEnable() override;
    // The scene's light is lit by the first frame.
    void Start() override { FaceTheLight(); }
    void OnDisable() override;

private:
    void FaceTheLight();
};

}  // namespace ironpulse
