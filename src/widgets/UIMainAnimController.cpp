/*
 * Sets the HUD controller's isShow flag at either end of the slide; does nothing without a
 * controller.
 */
#include "widgets/UIMainAnimController.h"

#include "ui/UIController.h"

namespace ironpulse {

void UIMainAnimController::Show() {
    if (UIController* ui = UIController::Instance.get()) ui->isShow = true;
}

void UIMainAnimController::Hide() {
    if (UIController* ui = UIController::Instance.get()) ui->isShow = false;
}

}  // namespace ironpulse
