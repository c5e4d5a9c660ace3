#pragma once
// Events of the game's bus and the records some of them carry.
#include <cstdint>
#include <string>

namespace ironpulse {

enum class EventID : std::int32_t {
    OnUseAccessories = 100,
    OnUseSkin = 101,
    OnReloadCloseShop = 102,
    OnZoomCam = 103,
    OnResetCam = 104,
    OnDragCam = 105,
    OnCamLookAt = 106,
    OnShowUiMain = 107,
    OnUpdateMoney = 150,
    OnUpdateDiamond = 151,
    OnUseItemDay = 200,
    OnLoadItemDeco = 301,
    OnShowItemDeco = 302,
    OnUpDateAchive = 400,
    OnChangeMusic = 401,
    OnShowPopupWeight = 402,
    OnAudiWin = 501,
    OnAudiLose = 502,
    OnAudiAttack = 503,
    OnAudiGetHit = 504,
};

// Priority band of a listener: Early ones are called first, then Normal, then Late.
enum class DispatcherType : std::int32_t {
    Early = 0,
    Normal = 1,
    Late = 2,
};

// "OnUpdateMoney (150)"; unknown values as their number, for log lines.
inline std::string ToString(EventID id) {
    const char* name = nullptr;
    switch (id) {
        case EventID::OnUseAccessories: name = "OnUseAccessories"; break;
        case EventID::OnUseSkin: name = "OnUseSkin"; break;
        case EventID::OnReloadCloseShop: name = "OnReloadCloseShop"; break;
        case EventID::OnZoomCam: name = "OnZoomCam"; break;
        case EventID::OnResetCam: name = "OnResetCam"; break;
        case EventID::OnDragCam: name = "OnDragCam"; break;
        case EventID::OnCamLookAt: name = "OnCamLookAt"; break;
        case EventID::OnShowUiMain: name = "OnShowUiMain"; break;
        case EventID::OnUpdateMoney: name = "OnUpdateMoney"; break;
        case EventID::OnUpdateDiamond: name = "OnUpdateDiamond"; break;
        case EventID::OnUseItemDay: name = "OnUseItemDay"; break;
        case EventID::OnLoadItemDeco: name = "OnLoadItemDeco"; break;
        case EventID::OnShowItemDeco: name = "OnShowItemDeco"; break;
        case EventID::OnUpDateAchive: name = "OnUpDateAchive"; break;
        case EventID::OnChangeMusic: name = "OnChangeMusic"; break;
        case EventID::OnShowPopupWeight: name = "OnShowPopupWeight"; break;
        case EventID::OnAudiWin: name = "OnAudiWin"; break;
        case EventID::OnAudiLose: name = "OnAudiLose"; break;
        case EventID::OnAudiAttack: name = "OnAudiAttack"; break;
        case EventID::OnAudiGetHit: name = "OnAudiGetHit"; break;
    }
    const std::string number = std::to_string(static_cast<std::int32_t>(id));
    return name ? std::string(name) + " (" + number + ")" : number;
}

// OnUpDateAchive: add `values` to the progress of achievement `idAchivement`.
struct MessagerAchivement {
    int idAchivement = 0;
    int values = 0;
};

// OnZoomCam: zoom in or out, on the character or on the room.
struct MessagerCamera {
    bool isZoom = false;
    bool isZoomChar = false;
    float rotateView = 0;
};

// OnUseSkin: isUse is the character loader's "remove" flag, so true takes accessory idSkin off.
struct MessagerSkin {
    int idSkin = 0;
    bool isUse = false;
};

}  // namespace ironpulse
