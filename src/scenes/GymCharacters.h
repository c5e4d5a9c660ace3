#pragma once
// The gym's world: the room, both characters (exercises, props, effects, outfit slots,
// animator states), the shared tap input, the camera rig with the main camera, and
// the outfit catalogue with every outfit resource registered.
//
// Both characters are built inactive: the game manager shows the chosen one once it
// has set its gender, so each character starts already knowing who it is.
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/SkinnedBody.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace ironpulse {

class BaseCharacter;
class ChangeGear;
class Equipment;
class CameraManager;
class ItemDatabase;
class PlayerController;
class RoomManager;

struct GymCharacters {
    eng::GameObject* room = nullptr;         // "GymRoom": the five rooms
    RoomManager* roomManager = nullptr;
    eng::GameObject* player = nullptr;       // "Player": PlayerController, parent of both characters
    eng::GameObject* charBoy = nullptr;      // "Player/CharBoy"
    eng::GameObject* charGirl = nullptr;     // "Player/CharGirl"
    eng::GameObject* cameraRig = nullptr;    // "CameraRig": CameraManager
    eng::GameObject* mainCamera = nullptr;   // "CameraRig/Main Camera", tagged "MainCamera"
    eng::GameObject* tfRotateCam = nullptr;  // under the camera: parent for tap effects
    eng::GameObject* itemDatabaseObject = nullptr;  // "ItemDatabase"
    BaseCharacter* boy = nullptr;
    BaseCharacter* girl = nullptr;
    PlayerController* playerController = nullptr;
    CameraManager* cameraManager = nullptr;
    eng::Camera* camera = nullptr;
    ItemDatabase* itemDatabase = nullptr;
};

GymCharacters BuildGymCharacters(eng::Scene& scene);

// A client's body as the game draws it: skeleton, skinned body with its blend shapes, the
// clips, and the outfit slots (Equipment, ChangeGear), built inactive under `parent` (the
// scene root when null), its animator holding `states` (the first one the default).
struct CharacterFigure {
    eng::GameObject* root = nullptr;
    eng::Animator* animator = nullptr;
    eng::SkinnedBody* body = nullptr;
    Equipment* equipment = nullptr;
    ChangeGear* changeGear = nullptr;
};
CharacterFigure BuildCharacterFigure(const std::string& name, bool girl, eng::GameObject* parent,
                                     const std::vector<std::string>& states);

// The outfit number a client trains in: the girl wears outfit 4, the one her figures in the
// weight gallery wear, so she looks the same wherever she is shown; the boy outfit 0.
inline int TrainingOutfit(bool girl) { return girl ? 4 : 0; }

// Registers a builder for every outfit piece path of every client (idempotent).
void RegisterOutfitResources();

}  // namespace ironpulse
