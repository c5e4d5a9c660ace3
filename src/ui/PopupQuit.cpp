/*
 * Answers the quit question: yes hands the quit to the interstitial as its callback, or quits
 * directly without an ad service, and no hides the popup.
 */
#include "ui/PopupQuit.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "services/MobileFullVideo.h"
#include "services/SendEventFirebase.h"

namespace ironpulse {

void PopupQuit::OnClickYes() {
    const auto quit = [] {
        if (eng::World* w = eng::World::TryGet()) w->Quit();
    };
    if (MobileFullVideo* ads = MobileFullVideo::instance.get())
        ads->ShowFullNormal(quit);
    else
        quit();
    SendEventFirebase::SendEvent_fullads_click();
}

void PopupQuit::OnClickNo() { gameObject()->SetActive(false); }

}  // namespace ironpulse
