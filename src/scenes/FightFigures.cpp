#include "scenes/FightFigures.h"

#include <array>
#include <vector>

#include "art/character/FightClips.h"
#include "art/character/MeshBuilder.h"
#include "art/character/OutfitPieces.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/MeshRenderer.h"
#include "fight/FighterLook.h"
#include "manage/ChangeGear.h"
#include "manage/Equipment.h"

namespace ironpulse {

using eng::Color;
using eng::GameObject;
using eng::Vector3;

namespace {

GameObject* FindNamed(GameObject* g, const std::string& name) {
    if (g->name == name) return g;
    for (const auto& c : g->children())
        if (GameObject* f = FindNamed(c.get(), name)) return f;
    return nullptr;
}

// Stubble, a full beard and a goatee, rigid on the head (head-bone space: the chin is a
// little above the bone and in front of it).
const eng::MeshPtr& BeardMesh(int kind) {
    static const std::array<eng::MeshPtr, 3> meshes = [] {
        const Color hair = Color::Hex(0x3A2616);
        std::array<eng::MeshPtr, 3> out;
        for (int k = 0; k < 3; ++k) {
            art::MeshBuilder b;
            const art::Bone head = art::Bone::Head;
            if (k == 0) {
                b.AddEllipsoid({0, 0.05f, -0.07f}, {0.085f, 0.05f, 0.045f}, hair, head);
            } else if (k == 1) {
                b.AddEllipsoid({0, 0.04f, -0.075f}, {0.1f, 0.075f, 0.06f}, hair, head);
                b.AddEllipsoid({0, 0.095f, -0.108f}, {0.05f, 0.012f, 0.02f}, hair, head);
            } else {
                b.AddEllipsoid({0, 0.02f, -0.095f}, {0.035f, 0.05f, 0.03f}, hair, head);
                b.AddEllipsoid({0, 0.09f, -0.11f}, {0.045f, 0.01f, 0.015f}, hair, head);
            }
            out[static_cast<std::size_t>(k)] = b.BuildRigid("beard_" + std::to_string(k));
        }
        return out;
    }();
    return meshes[static_cast<std::size_t>(kind)];
}

// The ladder's three skin tones, as tints of the client's own skin.
const std::vector<Color>& OpponentSkins() {
    static const std::vector<Color> skins{Color::Hex(0xFFFFFF), Color::Hex(0xD9A98A), Color::Hex(0x9A6A50)};
    return skins;
}

// Every fight state, and a trigger of the same name for each blow, reaction and taunt.
void SetUpAnimator(eng::Animator& anim, const std::string& firstState) {
    for (const art::FightClipInfo& c : art::FightClipInfos())
        anim.AddState(c.name, c.length, c.loop, c.loop ? "" : art::kFightIdle);
    anim.defaultState = firstState;
    for (const art::FightClipInfo& c : art::FightClipInfos())
        if (!c.loop) anim.transitions.push_back({"", c.name, c.name, "", true});
}

}  // namespace

FighterFigure BuildFighterFigure(const std::string& name, bool girl, bool opponent, GameObject* parent,
                                 const std::string& firstState) {
    FighterFigure out;
    out.figure = BuildCharacterFigure(name, girl, parent, {});
    GameObject* root = out.figure.root;
    eng::Animator* anim = out.figure.animator;
    SetUpAnimator(*anim, firstState);
    if (auto* player = root->GetComponent<eng::SkeletalAnimation>()) {
        const auto& fight = art::FightClipsFor(girl);
        player->clips.insert(player->clips.end(), fight.begin(), fight.end());
    }
    out.head = FindNamed(root, "Head");
    out.chest = FindNamed(root, "Chest");

    auto* look = root->AddComponent<FighterLook>();
    look->gender = girl ? EnumGame::Gender::Female : EnumGame::Gender::MaleScrawny;
    look->body = out.figure.body;
    look->changeGear = out.figure.changeGear;
    look->equipment = out.figure.equipment;
    // The girl's bodies and outfits are listed from her last stage to her first.
    if (girl) look->listSkinnedMesh = look->listOutfitObject = {4, 3, 2, 1, 0};
    look->listSkinTexture = opponent ? OpponentSkins() : std::vector<Color>(3, Color::white());
    if (opponent) {
        // The ladder's first looks are not the client's own cut and colours.
        look->listHairObject = {2, 3, 4, 1, 0};
        look->listOutfitTexture = {3, 1, 4, 2, 0};
    }
    if (opponent && !girl && out.head) {
        for (int k = 0; k < 3; ++k) {
            GameObject* beard = GameObject::Create("Beard" + std::to_string(k), out.head);
            auto* r = beard->AddComponent<eng::MeshRenderer>();
            r->mesh = BeardMesh(k);
            r->material = art::CharacterMaterial();
            beard->SetActive(false);
            look->listBeardObject.emplace_back(beard);
        }
    }
    out.look = look;
    return out;
}

}  // namespace ironpulse
