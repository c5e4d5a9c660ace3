#pragma once
// The HUD's own looks. Game code switches looks by naming a sprite on an image (the
// upgrade button's normal/locked/max look, an exercise item's selected/locked/max
// background, a portrait); the front end only knows its basic shapes and icons, so a
// `HudSkin` next to such an image turns the named look into what is drawn: a coloured
// panel, or a small picture composed of circles, pills and rounded rectangles.
//
// The image keeps its sprite name (game code and tests read it) and its clicks; it is
// only made invisible, and the skin draws in its place as its first child.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace ironpulse {
class ItemExercise;
}

namespace ironpulse::hud {

// Look names used by the HUD scene.
namespace look {
inline const std::string kBtnUpgrade = "hud_btn_upgrade";
inline const std::string kBtnLock = "hud_btn_lock";
inline const std::string kBtnMax = "hud_btn_max";
inline const std::string kItemSelect = "hud_item_select";
inline const std::string kItemLock = "hud_item_lock";
inline const std::string kItemMax = "hud_item_max";
inline const std::string kTypeSelect = "hud_type_select";
inline const std::string kTypeLock = "hud_type_lock";
inline const std::string kTypeMax = "hud_type_max";
inline const std::string kTypeArm = "hud_type_arm";
inline const std::string kTypeLeg = "hud_type_leg";
inline const std::string kTypeBody = "hud_type_body";
inline const std::string kExDefault = "hud_ex_default";
inline const std::string kWaterBuy = "hud_water_buy";
inline const std::string kWaterLock = "hud_water_lock";
inline const std::string kDumbbell = "hud_dumbbell";
inline const std::string kSpeed = "hud_speed";
inline const std::string kVideo = "hud_video";
inline const std::string kSwitchOn = "hud_switch_on";
inline const std::string kSwitchOff = "hud_switch_off";
}  // namespace look

// Fills `into` (a stretched rect) with a composed picture; `px` is its side in pixels.
using Painter = std::function<void(eng::GameObject* into, float px)>;

// The picture of a look name, or nullptr when the name is not one of the HUD's looks.
const Painter* FindLook(const std::string& name);

class HudSkin : public eng::Behaviour<HudSkin> {
public:
    eng::Ref<eng::Image> host;  // default: the Image on this object
    // Draws the exercise of the item it belongs to (or the one being bought) instead of a named look.
    bool exerciseIcon = false;

    void Awake() override;
    void LateUpdate() override;
    // The look applied now ("" before the first frame).
    const std::string& applied() const { return applied_; }
    void Refresh();

private:
    // The look wanted now: a view of a text that outlives the frame (no copy every frame).
    std::string_view KeyNow() const;
    eng::GameObject* Holder();
    eng::Ref<eng::GameObject> holder_;
    mutable eng::Ref<ItemExercise> ownItem_;  // the list item this icon belongs to, found once
    std::vector<std::pair<std::string, eng::Ref<eng::GameObject>>> cache_;
    std::string applied_;
};

// A rect of `parent` given by its centre and size as fractions of the parent, rotated by `rot` degrees.
eng::GameObject* Shape(eng::GameObject* parent, float cx, float cy, float w, float h, eng::Color color,
                       const std::string& sprite = "", float radiusPx = 0, float rot = 0);

}  // namespace ironpulse::hud
