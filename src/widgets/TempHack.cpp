/*
 * The flag lives in the shared remote-data object, so ShowHack rereads it on enable and after each
 * toggle; without that object the mark stays off.
 */
#include "widgets/TempHack.h"

#include "data/RemoteFirebase.h"
#include "engine/GameObject.h"

namespace ironpulse {

void TempHack::OnEnable() { ShowHack(); }

void TempHack::ShowHack() {
    RemoteFirebase* remote = RemoteFirebase::Instance.get();
    if (toggleHack) toggleHack->SetActive(remote && remote->_isHack);
}

void TempHack::ToggleHackClick() {
    if (RemoteFirebase* remote = RemoteFirebase::Instance.get()) remote->_isHack = !remote->_isHack;
    ShowHack();
}

}  // namespace ironpulse
