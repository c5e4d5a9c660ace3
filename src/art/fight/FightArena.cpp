/*
 * Builds the ring and its stand as one rigid mesh and the spectators as one skinned mesh, then
 * moves arms and signs from code. BuildFightArena notes which vertices belong to which arm while
 * it adds the shapes, and uses those ranges afterwards to bind each arm to a bone at its shoulder.
 * The same arm objects go to the renderer as bones, to the caller in Arena and to CrowdMotion,
 * which turns them by the state of the member's animator. BuildCrowdSign and SignMotion form a
 * separate pair that depends only on the sign's own animator.
 */
#include "art/fight/FightArena.h"

#include <cmath>
#include <string>

#include "art/character/MeshBuilder.h"
#include "engine/Animator.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Time.h"

namespace ironpulse::art {

namespace {

using eng::Color;
using eng::Vector3;

// The bone argument of the shape calls. For the crowd its value does not matter, since
// BuildFightArena overwrites the bone indices of every vertex.
constexpr Bone kRigid = Bone::Hips;

// The hall's own material; only the fighters throw shadows onto the canvas.
eng::Material Flat(float rim = 0.1f) {
    eng::Material m;
    m.name = "Arena";
    m.rimStrength = rim;
    m.castShadows = false;
    return m;
}

eng::GameObject* AddMesh(eng::GameObject* parent, const std::string& name, eng::MeshPtr mesh, eng::Material m) {
    eng::GameObject* g = eng::GameObject::Create(name, parent);
    auto* r = g->AddComponent<eng::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(m);
    return g;
}

// Hall floor, apron and canvas, posts with their pads, ropes, and the tiers of the stand.
eng::MeshPtr RingMesh() {
    MeshBuilder b;
    const float H = kRingHalf, T = kCanvasTop;
    // Boxes are given by centre and half extents: a centre at -0.02 with a half height of 0.02
    // puts the floor's top at y = 0.
    b.AddBox({0, -0.02f, 0}, {9, 0.02f, 9}, Color::Hex(0x1B1E2B), kRigid);
    b.AddBox({0, T * 0.5f, 0}, {H + 0.35f, T * 0.5f, H + 0.35f}, Color::Hex(0x1F2E5A), kRigid);
    b.AddBox({0, T + 0.01f, 0}, {H + 0.3f, 0.012f, H + 0.3f}, Color::Hex(0xE9E4D8), kRigid);
    // The canvas ends at T + 0.022, just where this thin box starts, so the logo stands 0.004
    // above it and the two top faces do not coincide.
    b.AddBox({0, T + 0.024f, 0}, {1.0f, 0.002f, 1.0f}, Color::Hex(0xC8313E), kRigid);  // the centre logo
    for (float x : {-H, H})
        for (float z : {-H, H}) {
            b.AddCylinder({x, T, z}, {x, T + 1.45f, z}, 0.07f, Color::Hex(0xB9C2CC), 10);
            // Equal signs of x and z give red, so the red corners lie on one diagonal and the blue
            // ones on the other.
            const bool red = (x > 0) == (z > 0);
            b.AddBox({x, T + 0.85f, z}, {0.1f, 0.5f, 0.1f}, red ? Color::Hex(0xD7263D) : Color::Hex(0x1F6FD1), kRigid);
        }
    const Color rope[3] = {Color::Hex(0xD7263D), Color::Hex(0xF7F8FA), Color::Hex(0x1F6FD1)};
    for (int k = 0; k < 3; ++k) {
        // With T = 0.55 the ropes run at 1.0, 1.38 and 1.76, all inside the pads' span of 0.9 to
        // 1.9.
        const float y = T + 0.45f + 0.38f * static_cast<float>(k);
        b.AddCylinder({-H, y, -H}, {H, y, -H}, 0.025f, rope[k], 8);
        b.AddCylinder({-H, y, H}, {H, y, H}, 0.025f, rope[k], 8);
        b.AddCylinder({-H, y, -H}, {-H, y, H}, 0.025f, rope[k], 8);
        b.AddCylinder({H, y, -H}, {H, y, H}, 0.025f, rope[k], 8);
    }
    // The stand: three tiers behind the ring (-x), a barrier and the hall's back wall.
    for (int k = 0; k < 3; ++k) {
        // The tops are at 0.35, 0.8 and 1.25, and the step of 0.9 in x is twice the half depth, so
        // the tiers meet without a gap. The seats in BuildFightArena repeat these numbers, so both
        // places must change together.
        const float x = -4.0f - 0.9f * static_cast<float>(k), y = 0.35f + 0.45f * static_cast<float>(k);
        b.AddBox({x, y * 0.5f, 0}, {0.45f, y * 0.5f, 6.5f}, k % 2 ? Color::Hex(0x2B3350) : Color::Hex(0x323C5E), kRigid);
    }
    b.AddBox({-3.45f, 0.45f, 0}, {0.05f, 0.45f, 6.5f}, Color::Hex(0xF2C14E), kRigid);
    b.AddBox({-7.2f, 3.0f, 0}, {0.1f, 3.0f, 9}, Color::Hex(0x151827), kRigid);
    return b.BuildRigid("fight_ring");
}

// A spectator, seated on tier `tier` at `z`: body, head and hair rigid on the crowd's root
// bone, each arm on its own shoulder bone. Returns the shoulders' places.
struct Seat {
    // The point from which the body's offsets are measured; it also becomes the position of the
    // member object.
    Vector3 at;
    Color shirt, skin, hair;
};

}  // namespace

// The members get no animator here; until one is added, CrowdMotion keeps them in the idle sway.
Arena BuildFightArena(eng::GameObject* parent) {
    Arena out;
    out.root = eng::GameObject::Create("Arena", parent);
    AddMesh(out.root, "Ring", RingMesh(), Flat());

    // The crowd: 3 rows of 8 on the tiers.
    const Color shirts[] = {Color::Hex(0xE53935), Color::Hex(0x1E88E5), Color::Hex(0xFDD835), Color::Hex(0x43A047),
                            Color::Hex(0x8E24AA), Color::Hex(0xFB8C00), Color::Hex(0xECEFF1), Color::Hex(0x26C6DA)};
    const Color skins[] = {Color::Hex(0xE9AE80), Color::Hex(0xC98A62), Color::Hex(0x8D5A3E), Color::Hex(0xF1C6A0)};
    const Color hairs[] = {Color::Hex(0x2B1B10), Color::Hex(0x5A3A1E), Color::Hex(0xD9B36A), Color::Hex(0x111111)};
    MeshBuilder b;
    std::vector<std::pair<int, int>> armRanges;  // vertex range of each arm, in bone order
    std::vector<Vector3> shoulders;
    std::vector<Seat> seats;
    for (int i = 0; i < kCrowdSize; ++i) {
        const int row = i / 8, col = i % 8;
        const float x = -4.0f - 0.9f * static_cast<float>(row);
        const float y = 0.35f + 0.45f * static_cast<float>(row) + 0.05f;
        const float z = -4.2f + 1.2f * static_cast<float>(col) + (row % 2 ? 0.6f : 0.f);
        // Steps of 3 through 8 shirts give each row all eight colours once. For i = 9 (row 1, col
        // 1) the seat is (-4.9, 0.85, -2.4), with shirt 28 % 8 = 4, skin 46 % 4 = 2 and hair 63 %
        // 4 = 3.
        seats.push_back({{x, y, z}, shirts[(i * 3 + row) % 8], skins[(i * 5 + 1) % 4], hairs[(i * 7) % 4]});
    }
    for (const Seat& s : seats) {
        const Vector3 p = s.at;
        b.AddEllipsoid(p + Vector3{0, 0.38f, 0}, {0.2f, 0.3f, 0.16f}, s.shirt, kRigid, {}, 8, 6);
        b.AddEllipsoid(p + Vector3{0, 0.82f, 0}, {0.12f, 0.14f, 0.12f}, s.skin, kRigid, {}, 8, 6);
        // Set back towards -x, because the spectators face +x and the face has to stay bare.
        b.AddEllipsoid(p + Vector3{-0.02f, 0.9f, 0}, {0.125f, 0.08f, 0.13f}, s.hair, kRigid, {}, 8, 5);
        for (float side : {-1.f, 1.f}) {
            const Vector3 shoulder = p + Vector3{0.02f, 0.6f, side * 0.2f};
            // The counts before and after the arm bound its vertices as a half-open range, so only
            // shapes that swing with the arm may be added in between.
            const int from = b.vertexCount();
            b.AddTube({shoulder, shoulder + Vector3{0, -0.22f, side * 0.03f}, shoulder + Vector3{0, -0.42f, side * 0.02f}},
                      0.05f, s.shirt, kRigid, {}, 6);
            b.AddEllipsoid(shoulder + Vector3{0, -0.46f, side * 0.02f}, {0.05f, 0.05f, 0.05f}, s.skin, kRigid, {}, 6, 4);
            armRanges.emplace_back(from, b.vertexCount());
            shoulders.push_back(shoulder);
        }
    }
    // Bones: 0 the crowd's own root, then left and right shoulder of each member.
    eng::Mesh mesh = *b.BuildRigid("crowd");
    const std::size_t n = mesh.positions.size();
    // Every vertex starts on bone 0 at full weight; the loop below changes only the index of the
    // arm vertices, so the weights stay right.
    mesh.boneIndices.assign(n, {0, 0, 0, 0});
    mesh.boneWeights.assign(n, {1, 0, 0, 0});
    mesh.boneNames = {"CrowdRoot"};
    mesh.bindposes = {eng::Matrix4::TRS({}, {}, {1, 1, 1})};
    // Arm a uses bone a + 1, since 0 is the root. The index is stored in a uint8_t, which limits
    // the crowd to 127 members; 24 of them need 49 bones.
    for (std::size_t a = 0; a < armRanges.size(); ++a) {
        for (int v = armRanges[a].first; v < armRanges[a].second; ++v)
            mesh.boneIndices[static_cast<std::size_t>(v)] = {static_cast<uint8_t>(a + 1), 0, 0, 0};
        mesh.boneNames.push_back("Arm" + std::to_string(a));
        // Takes the arm's vertices from the crowd's space to one centred on the shoulder, so that
        // the bone turns the arm about that point. For member 0 the left shoulder is (-3.98, 1.0,
        // -4.4), and the unturned bone and this matrix cancel out.
        mesh.bindposes.push_back(eng::Matrix4::TRS(shoulders[a], {}, {1, 1, 1}).Inverse());
    }
    eng::GameObject* crowd = eng::GameObject::Create("Crowd", out.root);
    auto* motion = crowd->AddComponent<CrowdMotion>();
    auto* renderer = eng::GameObject::Create("CrowdMesh", crowd)->AddComponent<eng::SkinnedMeshRenderer>();
    renderer->material = Flat(0.2f);
    renderer->material.outline = true;
    renderer->material.outlineWidth = 0.01f;
    // The order of this list must match the bone indices in the mesh: the root first, then left
    // and right of each member. Member 3's right arm is shoulder 7 and therefore bone 8.
    renderer->bones.emplace_back(crowd);
    for (int i = 0; i < kCrowdSize; ++i) {
        CrowdMember& m = out.crowd[static_cast<std::size_t>(i)];
        m.member = eng::GameObject::Create("Member" + std::to_string(i), crowd);
        m.member->transform.localPosition = seats[static_cast<std::size_t>(i)].at;
        for (int side = 0; side < 2; ++side) {
            // The arms hang under the crowd and not under the member, because the shoulders
            // already include the seat's place; under the member it would be added twice.
            eng::GameObject* arm = eng::GameObject::Create(side ? "ArmR" : "ArmL", crowd);
            arm->transform.localPosition = shoulders[static_cast<std::size_t>(i * 2 + side)];
            renderer->bones.emplace_back(arm);
            (side ? m.armR : m.armL) = arm;
        }
        motion->members.push_back({m.member, m.armL, m.armR, 0.37f * static_cast<float>(i)});
    }
    renderer->rootBone = crowd;
    renderer->SetMesh(eng::Mesh::Finish(std::move(mesh)));

    // Spot lights of the hall: a cool key from above the camera's side.
    eng::GameObject* sun = eng::GameObject::Create("Light", out.root);
    sun->transform.localEulerAngles = {55, -70, 0};
    auto* light = sun->AddComponent<eng::Light>();
    light->color = Color::Hex(0xFFF1DC);
    light->ambientSky = Color::Hex(0x8C93B8);
    light->ambientGround = Color::Hex(0x3A2E3A);
    return out;
}

void CrowdMotion::LateUpdate() {
    const float t = eng::Time::time();
    for (const Member& m : members) {
        const eng::Animator* anim = m.member ? m.member->GetComponent<eng::Animator>() : nullptr;
        if (!m.armL || !m.armR) continue;
        // The conditional yields a temporary string, which the reference keeps alive to the end of
        // the loop body. Without an animator it is empty and leads to the idle branch.
        const std::string& state = anim ? anim->currentState() : std::string();
        const float speed = anim ? anim->speed : 1.f;
        const bool win = state.size() > 4 && state.compare(state.size() - 4, 4, "_win") == 0;
        // The phase is scaled by the same rate as the time, so at 6 radians a second neighbours
        // are 0.37 * 6 = 2.2 radians apart and do not clap in step.
        const float beat = (t * speed + m.phase) * (win ? 9.f : 6.f);
        // The spectators face +x: a turn about z swings an arm forwards, about x sideways.
        Vector3 l, r;
        if (state.rfind("clapping", 0) == 0) {
            // Arms forward, the hands meeting in front of the chest and parting again.
            const float closed = 0.5f + 0.5f * std::sin(beat);
            // 72 degrees about z lifts the hanging arm almost level towards the ring. The x turn
            // is mirrored between the arms and runs from 0, hands apart, to 26, hands together.
            l = {-26 * closed, 0, 72};
            r = {26 * closed, 0, 72};
        } else if (state.rfind("cheering", 0) == 0) {
            // Both arms up and out, pumping.
            const float pump = 0.5f + 0.5f * std::sin(beat);
            l = {150 + 20 * pump, 0, 10};
            r = {-150 - 20 * pump, 0, 10};
        } else {
            // A quarter of the beat gives a slow sway; the arms move between 28 and 36 degrees,
            // one forward while the other goes back.
            const float sway = std::sin(beat * 0.25f);
            l = {0, 0, 32 + 4 * sway};
            r = {0, 0, 32 - 4 * sway};
        }
        m.armL->transform.localEulerAngles = l;
        m.armR->transform.localEulerAngles = r;
    }
}

}  // namespace ironpulse::art

namespace ironpulse::art {

// The three boards stand in the same place and none is hidden here, so the caller has to choose
// one. The pole must be added after them to keep the boards at children 0 to 2.
eng::GameObject* BuildCrowdSign(eng::GameObject* parent, const std::string& name, eng::Vector3 at) {
    eng::GameObject* g = eng::GameObject::Create(name, parent);
    g->transform.localPosition = at;
    const Color faces[3] = {Color::Hex(0xFFD23F), Color::Hex(0xE8344E), Color::Hex(0x3FA7F5)};
    const Color marks[3] = {Color::Hex(0xE8344E), Color::Hex(0xFFFFFF), Color::Hex(0xFFFFFF)};
    for (int k = 0; k < 3; ++k) {
        MeshBuilder b;
        b.AddBox({0, 1.55f, 0}, {0.03f, 0.3f, 0.5f}, faces[k], kRigid);
        // A bold stripe and a star-like burst on the side the ring sees.
        b.AddBox({0.035f, 1.55f, 0}, {0.005f, 0.06f, 0.42f}, marks[k], kRigid);
        // Both marks start at x = 0.03, the board's front face, and reach 0.01 out of it towards
        // +x.
        b.AddBox({0.035f, 1.55f, 0}, {0.005f, 0.24f, 0.06f}, marks[k], kRigid);
        AddMesh(g, "Board" + std::to_string(k), b.BuildRigid("sign_" + std::to_string(k)), Flat(0.2f));
    }
    MeshBuilder pole;
    pole.AddCylinder({0, 0.2f, 0}, {0, 1.3f, 0}, 0.025f, Color::Hex(0x8D6E63), 8);
    AddMesh(g, "Pole", pole.BuildRigid("sign_pole"), Flat());
    g->AddComponent<SignMotion>();
    return g;
}

void SignMotion::LateUpdate() {
    const eng::Animator* anim = GetComponent<eng::Animator>();
    const std::string& state = anim ? anim->currentState() : std::string();
    const float t = anim ? anim->normalizedTime() : 0.f;
    // The parameter's name is built from the state, such as "CheerSpeed". The floor of 0.5 keeps
    // the sign moving when the value is zero; only the last branch uses the speed.
    const float speed = anim ? std::max(0.5f, anim->GetFloat(state + "Speed")) : 1.f;
    const float swing = std::sin(eng::Time::time() * 2.f * speed);
    Vector3 offset{}, euler{};
    if (state == "Cheer" || state == "Victory") {
        // Thrust up and down, fast; a victory higher.
        offset.y = (state == "Victory" ? 0.35f : 0.2f) * std::fabs(std::sin(t * 3.14159f * 4));
        // Over one run of t from 0 to 1 the sign makes four thrusts and four sideways rocks. Both
        // sines are zero at whole values of t, so a repeat joins up without a jump.
        euler.x = 12 * std::sin(t * 3.14159f * 8);
    } else if (state == "Applause") {
        euler.x = 25 * std::sin(t * 3.14159f * 6);
    } else if (state == "Defeat") {
        // Sinks in the first third of the state and then stays down, as the factor is held at 1
        // from t = 1/3.
        offset.y = -0.45f * std::min(1.f, t * 3);
        euler.x = -18;
    } else {
        euler.x = 6 * swing;
    }
    gameObject()->transform.localEulerAngles = euler;
    // The object's own position holds the place given to BuildCrowdSign, so the thrust goes to the
    // children. All of them move, so a board that is switched in is already at the right height.
    // Their positions are overwritten, which works because the heights are part of the meshes.
    for (const auto& c : gameObject()->children()) c->transform.localPosition = offset;
}

}  // namespace ironpulse::art
