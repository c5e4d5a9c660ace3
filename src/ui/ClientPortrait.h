#pragma once
// Pictures of the clients as they are: a portrait is a figure view of a 3D copy of the
// client (head and shoulders), dressed and shaped for the body stage they are at (each
// client their own: levels belong to the client) and breathing in their idle pose. The
// studio keeps one copy per client, made from the weight gallery's figure templates the
// first time a portrait of them shows, and active only while some portrait of them is on
// screen. A portrait that stays on screen (the HUD's client button) is a cached picture:
// drawn once, and again only when the client's body stage or accessories change; while only
// such portraits show a copy, it holds still in its idle pose.
#include <any>
#include <array>
#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/FigureView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace ironpulse {

class PortraitStudio : public eng::Behaviour<PortraitStudio> {
public:
    PortraitStudio() { ticks_ = false; }
    // The boy's and the girl's figure (body, outfit slots, an Animator and a Camera below).
    std::array<eng::Ref<eng::GameObject>, 2> figureTemplates;
    // Where the copies stand, far from the room; each is seen by its own camera only.
    eng::Vector3 place{260, 0, 0};

    // The camera on client `who` (0 the boy, 1 the girl), its copy made and dressed and kept
    // active until Release; null without a template. `live`: the portrait draws the copy
    // every frame (and it breathes); a cached one draws a still picture of it.
    eng::Camera* Acquire(int who, bool live = true);
    void Release(int who, bool live = true);
    // Client `who`'s copy dressed again for what they are now (body stage, accessories);
    // false while the scene's catalogue lacks their pieces.
    bool Dress(int who);
    // The body stage client `who` has reached by their own levels; the client in training
    // as the gym shows them.
    static int StageOf(int who);
    // The copy of client `who` (null until a portrait of them has shown).
    eng::GameObject* figure(int who) const { return who == 0 || who == 1 ? figures_[static_cast<std::size_t>(who)].get() : nullptr; }

private:
    // Breathing while a live portrait shows the copy, still otherwise.
    void Pose(int who);
    std::array<eng::Ref<eng::GameObject>, 2> figures_;
    std::array<eng::Ref<eng::Camera>, 2> cameras_;
    std::array<int, 2> users_{}, liveUsers_{};
    // What each copy has put on for its stage, so that a new stage takes it off again.
    struct Worn {
        std::string mould, leg;
        int clothes = 0, legId = 0;
    };
    std::array<Worn, 2> worn_;
};

// Puts `cam` where it sees the head and shoulders of the client figure standing at `figure`
// (its parent or the figure itself), face on.
void FrameHeadAndShoulders(eng::Camera& cam, eng::GameObject* figure);

class CustomerDialog;

// At the very first start both clients wait in the room behind the welcome and the choice
// (copies: the client objects themselves stay hidden until one is chosen), and the one
// whose card is picked cheers. Later openings of the choice (a client is training) show
// nothing more.
class WelcomeClients : public eng::Behaviour<WelcomeClients> {
public:
    eng::Ref<PortraitStudio> studio;  // its figure templates
    eng::Ref<CustomerDialog> choice;  // whose card is picked
    // Beside the client's place, as the room's camera sees it: the boy on the left.
    std::array<eng::Vector3, 2> places{{{-0.55f, 0, 0.1f}, {0.55f, 0, 0.1f}}};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The copy of client `who` standing in the room (null when none).
    eng::GameObject* figure(int who) const { return who == 0 || who == 1 ? figures_[static_cast<std::size_t>(who)].get() : nullptr; }

private:
    std::array<eng::Ref<eng::GameObject>, 2> figures_;
    int cheering_ = -1;
};

class ClientPortrait : public eng::Behaviour<ClientPortrait> {
public:
    eng::Ref<PortraitStudio> studio;
    eng::Ref<eng::FigureView> view;  // a cached view follows the client's changes
    int who = 0;  // 0 the boy, 1 the girl

    // Shows client `who` from now on.
    void Show(int client);

    void OnEnable() override;
    void OnDisable() override;
    // Dressed once the catalogue has the client's pieces; a cached portrait: the body stage
    // it shows is the client's still.
    void Update() override;

private:
    void OnAccessoriesHandle(const std::any&);
    void Redraw();
    static std::size_t CataloguePieces();
    int held_ = -1;  // the client whose copy this portrait keeps active
    bool heldLive_ = true;
    bool dressed_ = false;  // its copy wore the client's clothes when last dressed
    std::size_t piecesSeen_ = 0;  // the catalogue's size then (undressed: tried again as it grows)
    int stageShown_ = -1;
};

}  // namespace ironpulse
