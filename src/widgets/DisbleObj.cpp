/*
 * OnEnable starts a coroutine that ends in DisableObj, which deactivates the whole object, not
 * just this component.
 */
#include "widgets/DisbleObj.h"

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace ironpulse {

void DisbleObj::OnEnable() {
    StartCoroutine(CoDisable());
}

void DisbleObj::DisableObj() { gameObject()->SetActive(false); }

eng::Routine DisbleObj::CoDisable() {
    co_await eng::WaitForSeconds(timeDelay);
    DisableObj();
}

}  // namespace ironpulse
