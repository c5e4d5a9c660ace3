#pragma once
// The loading screen: fills its bar for about 7.6 s, loads the gym in the background
// from the half-way mark and lets it appear once the bar is full and every data table
// is in memory.
#include <memory>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/UI.h"

namespace ironpulse {

class Loading : public eng::Behaviour<Loading> {
public:
    eng::Ref<eng::Image> imageLoading;
    eng::Ref<eng::Text> txtLoading;
    int dem = 0;
    std::shared_ptr<eng::AsyncOperation> asyncOperation;

    static constexpr int kGymScene = 1;

    void Start() override;
    void Update() override;

private:
    eng::Routine CoProgress();
    eng::Routine CoLabel();
    eng::Routine CoLoadScene();
};

}  // namespace ironpulse
