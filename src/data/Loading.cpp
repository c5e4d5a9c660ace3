/*
 * Runs the loading screen as three coroutines, for the bar, the label and the background scene
 * load; they report to Update() through dem and asyncOperation.
 */
#include "data/Loading.h"

#include "data/RemoteFirebase.h"
#include "engine/World.h"

namespace ironpulse {

void Loading::Start() {
    if (imageLoading) imageLoading->fillAmount = 0;
    StartCoroutine(CoProgress());
    StartCoroutine(CoLabel());
}

eng::Routine Loading::CoProgress() {
    for (int i = 0; i <= 100; ++i) {
        if (imageLoading) imageLoading->fillAmount += 0.01f;
        if (i == 50) StartCoroutine(CoLoadScene());
        // 50 waits of 0.05 s and 51 of 0.1 s make 7.6 s.
        co_await eng::WaitForSeconds(i < 50 ? 0.05f : 0.1f);
        dem = i;
    }
}

eng::Routine Loading::CoLabel() {
    while (true) {
        co_await eng::WaitForSeconds(0.5f);
        if (!txtLoading) continue;
        std::string& t = txtLoading->text;
        if (t == "LOADING") t = "LOADING.";
        else if (t == "LOADING.") t = "LOADING..";
        else if (t == "LOADING..") t = "LOADING...";
        else if (t == "LOADING...") t = "LOADING";
    }
}

eng::Routine Loading::CoLoadScene() {
    co_await eng::NextFrame{};
    asyncOperation = eng::World::Get().scenes.LoadSceneAsync(kGymScene);
    // Holds the scene back until Update() lets it show.
    asyncOperation->allowSceneActivation = false;
    while (!asyncOperation->isDone) co_await eng::NextFrame{};
}

void Loading::Update() {
    RemoteFirebase* data = RemoteFirebase::Instance.get();
    // The null test matters because CoLoadScene() sets asyncOperation only in the frame after its
    // start.
    if (dem == 100 && data && data->loadComplite && asyncOperation) asyncOperation->allowSceneActivation = true;
}

}  // namespace ironpulse
