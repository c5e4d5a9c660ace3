/*
 * Builds the gym's rooms from a fixed table, each with its own television and six decorations, and
 * hands them to one RoomManager. BuildGymRooms goes through the table once, and in each round adds
 * one entry to each of the manager's room, television and decoration lists, so one index means the
 * same room in all of them. Rooms and decorations are left hidden, for others to show. A single
 * burst effect is shared by all the rooms.
 */
#include "scenes/GymRooms.h"

#include <string>

#include "art/room/Rooms.h"
#include "engine/Animator.h"
#include "engine/Particles.h"
#include "manage/RoomManager.h"
#include "manage/TiviScreen.h"

namespace ironpulse {

using eng::Color;
using eng::Vector3;
using art::DecorKind;

namespace {

// One decoration as the scene places it. Wall pieces face into the room: yaw -90 on the
// left wall, 90 on the right one, 0 on the back wall.
struct DecorPlace {
    const char* name;
    DecorKind kind;
    // Colours as 0xRRGGBB; the two floor lamps give 0 as their accent.
    unsigned main, accent;
    Vector3 at;
    float yaw;
    // A turn in degrees, written without negative values: pieces at negative x use 300 to 350, the
    // others 0 to 50. The trophy shelf on the left wall has 300, which is 60 degrees to the left
    // of straight ahead.
    float rotateView;  // where the camera turns to show it
};

struct RoomPlace {
    const char* name;
    int priceRoom;  // before the remote table's prices
    // The loop in BuildGymRooms counts to the same 6, so the two numbers change together and each
    // row has to fill all the places.
    DecorPlace decors[6];
};

// The side walls are x values and the back wall is a z value, so the first two go in the first
// slot of `at` and the last in the third.
constexpr float kLeftWall = -4.37f, kRightWall = 4.37f, kBackWall = 4.57f;

// A row's position is the room id: it is passed to art::BuildRoom and makes the icon name, so
// reordering rows pairs names and prices with other rooms. Decoration ids are positions too and
// restart in each room, so a decoration is identified by room and slot together; "Title Belt" is
// slot 4 in both Boxing Club and Arena.
const RoomPlace kRooms[art::kRoomCount] = {
    {"Home Gym", 0,
     {{"Round Rug", DecorKind::Rug, 0x3F51B5, 0xFFC107, {0.2f, 0, 3.1f}, 0, 0},
      {"Trophy Shelf", DecorKind::TrophyShelf, 0xF5C542, 0xCFD8DC, {kLeftWall, 3.25f, 1.1f}, -90, 300},
      {"Floor Lamp", DecorKind::FloorLamp, 0xFF7043, 0, {-1.4f, 0, 4.1f}, 0, 350},
      {"Palm Plant", DecorKind::Plant, 0xE0E0E0, 0x90A4AE, {3.8f, 0, 4.0f}, 0, 30},
      {"Wall Clock", DecorKind::Clock, 0x263238, 0xE53935, {-3.65f, 2.5f, kBackWall}, 0, 335},
      {"Champ Poster", DecorKind::Poster, 0x1E88E5, 0xFFD54F, {3.65f, 2.5f, kBackWall}, 0, 25}}},
    {"Boxing Club", 60,
     {{"Speed Bag", DecorKind::SpeedBag, 0xC62828, 0xFFFFFF, {-3.6f, 1.9f, kBackWall}, 0, 340},
      {"Club Banner", DecorKind::Banner, 0xB71C1C, 0xFFD54F, {kRightWall, 2.6f, 1.6f}, 90, 50},
      {"Neon Bolt", DecorKind::NeonBolt, 0xFFEB3B, 0x3E2723, {0.9f, 2.7f, kBackWall}, 0, 10},
      {"Flat Bench", DecorKind::Bench, 0xD32F2F, 0x263238, {-2.2f, 0, 1.0f}, 90, 325},
      {"Title Belt", DecorKind::BeltStand, 0x8D1B1B, 0xCFD8DC, {-2.1f, 0, 2.7f}, 0, 345},
      {"Kettlebells", DecorKind::KettlebellRow, 0x37474F, 0xE53935, {0.6f, 0, 3.9f}, 0, 5}}},
    {"Beach Club", 120,
     {{"Surfboard", DecorKind::Surfboard, 0xFF7043, 0xFFFFFF, {-2.2f, 0, 4.4f}, 0, 345},
      {"Beach Palm", DecorKind::Plant, 0x8D6E63, 0xFFB74D, {3.8f, 0, 4.0f}, 0, 30},
      {"Sun Lounger", DecorKind::Lounger, 0x29B6F6, 0xFF8A65, {-2.6f, 0, 2.0f}, 20, 330},
      {"Speaker", DecorKind::SpeakerTower, 0x4DD0E1, 0xFFB547, {3.9f, 0, 0.9f}, 90, 50},
      {"Striped Rug", DecorKind::Rug, 0xFFFFFF, 0x26A69A, {0.3f, 0, 3.3f}, 0, 0},
      {"Neon Sun", DecorKind::NeonSun, 0xFFCA28, 0x00695C, {kLeftWall, 2.5f, 2.2f}, -90, 305}}},
    {"City Loft", 200,
     {{"Loft Sofa", DecorKind::Sofa, 0xD9733B, 0xFFE0B2, {-2.4f, 0, 3.95f}, 0, 340},
      {"Arc Lamp", DecorKind::FloorLamp, 0x26C6DA, 0, {-1.25f, 0, 4.15f}, 0, 350},
      {"Neon Heart", DecorKind::NeonHeart, 0xFF4081, 0x1A1A2E, {kRightWall, 2.5f, 2.0f}, 90, 50},
      {"Barbell Rack", DecorKind::WeightRack, 0xE53935, 0x1E88E5, {0.9f, 0, 4.2f}, 0, 10},
      {"Loft Clock", DecorKind::Clock, 0xB0BEC5, 0x1E88E5, {3.8f, 3.0f, kBackWall}, 0, 25},
      {"Street Poster", DecorKind::Poster, 0xFFCA28, 0x7B1FA2, {kRightWall, 2.4f, 3.7f}, 90, 45}}},
    {"Arena", 320,
     {{"Gold Trophies", DecorKind::TrophyShelf, 0xF5C542, 0xFFE082, {-3.5f, 3.0f, kBackWall}, 0, 335},
      {"Arena Banner", DecorKind::Banner, 0x4A148C, 0xF5C542, {kRightWall, 2.6f, 1.5f}, 90, 50},
      {"Speaker Stack", DecorKind::SpeakerTower, 0x7C4DFF, 0xF5C542, {-1.9f, 0, 4.2f}, 0, 345},
      {"Neon Star", DecorKind::NeonStar, 0x18FFFF, 0x0D1440, {0.4f, 2.9f, kBackWall}, 0, 5},
      {"Title Belt", DecorKind::BeltStand, 0x111111, 0xF5C542, {-2.0f, 0, 2.6f}, 0, 340},
      {"Gold Rug", DecorKind::Rug, 0xF5C542, 0x4A148C, {0.0f, 0, 3.4f}, 0, 0}}},
};

// The programme on every television.
const std::vector<Color> kProgramme = {Color::Hex(0x42A5F5), Color::Hex(0xEC407A), Color::Hex(0x66BB6A),
                                       Color::Hex(0xFFCA28), Color::Hex(0xAB47BC)};

eng::ParticleSystem* BuildShowEffect(eng::GameObject* parent) {
    eng::GameObject* g = eng::GameObject::Create("fx_show", parent);
    auto* p = g->AddComponent<eng::ParticleSystem>();
    p->ui = false;
    p->burstCount = 28;
    p->speedMin = 1.2f;
    p->speedMax = 3.2f;
    p->gravity = {0, -3.f, 0};
    p->drag = 1.8f;
    p->lifetimeMin = 0.4f;
    p->lifetimeMax = 0.9f;
    p->sizeMin = 0.07f;
    p->sizeMax = 0.16f;
    p->endSizeFactor = 0.2f;
    p->startColor = Color::Hex(0xFFF3A0);
    // The alpha of 0 lets the sparks fade out as they turn orange.
    p->endColor = Color::Hex(0xFF9A1F, 0);
    g->SetActive(false);
    return p;
}

}  // namespace

RoomManager* BuildGymRooms(eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::Create("GymRoom", parent);
    auto* rooms = root->AddComponent<RoomManager>();
    for (int r = 0; r < art::kRoomCount; ++r) {
        const RoomPlace& place = kRooms[r];
        // The room art is made under the manager's object and brings its own television, which is
        // fitted with its animator and screen below.
        const art::RoomArt room = art::BuildRoom(r, root);
        rooms->arRoom.emplace_back(room.root);

        auto* tv = room.tv->AddComponent<eng::Animator>();
        tv->AddState("run");
        tv->AddState("idle");
        // Both states are added first, then the set starts in "idle"; TiviScreen gets this same
        // animator, so it can follow the change to "run".
        tv->defaultState = "idle";
        rooms->animTivi.emplace_back(tv);
        auto* screen = room.tv->AddComponent<TiviScreen>();
        screen->animator = tv;
        screen->screen = room.tvScreen;
        screen->programme = kProgramme;

        RoomDecors decors;
        decors.idRoom = r;
        decors.NameRoom = place.name;
        decors.priceRoom = place.priceRoom;
        decors.spIconRoom = "room_" + std::to_string(r);
        for (int k = 0; k < 6; ++k) {
            const DecorPlace& d = place.decors[k];
            ItemDeco deco;
            deco._id = k;
            deco._name = d.name;
            // Made from the kind's number and not the name, so pieces of one kind share an icon in
            // every room, and reordering DecorKind would change which icon each one asks for.
            deco.spIcon = "deco_" + std::to_string(static_cast<int>(d.kind));
            deco.rotateView = d.rotateView;
            deco.objDecor = art::AddDecor(room.root, "Decor" + std::to_string(k), d.kind, Color::Hex(d.main),
                                          Color::Hex(d.accent), d.at, d.yaw);
            // Starts hidden even when its room is shown, so each piece has to be activated by
            // itself.
            deco.objDecor->SetActive(false);
            // Moved into the list, so `deco` must not be read after this; the next round makes a
            // new one.
            decors.itemDecors.push_back(std::move(deco));
        }
        rooms->arRoomDecors.push_back(std::move(decors));
        // All rooms end up inactive, the first included, so none shows until one is selected.
        room.root->SetActive(false);
    }
    // Hangs from the common root and not from a room, so hiding a room doesn't hide the effect.
    rooms->fx_show = BuildShowEffect(root);
    return rooms;
}

}  // namespace ironpulse
