#include "engine/Scene.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace eng {

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name != head || r->destroyPending()) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    builders_[buildIndex] = {std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
    if (!builders_.count(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    pendingLoad_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    if (!builders_.count(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        op->isDone = true;
        return op;
    }
    async_.push_back(op);
    return op;
}

Scene* SceneManager::TargetForNewRoots() {
    if (building_) return building_;
    if (!active_) {
        // Objects made before any scene loads (tests, start-up) live in an untitled scene.
        active_ = std::make_unique<Scene>();
        active_->name = "Untitled";
        active_->isLoaded = true;
    }
    return active_.get();
}

std::unique_ptr<Scene> SceneManager::Build(int index) {
    auto scene = std::make_unique<Scene>();
    scene->buildIndex = index;
    scene->name = builders_[index].name;
    Scene* outer = building_;
    building_ = scene.get();
    builders_[index].build(*scene);
    building_ = outer;
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    World& w = World::Get();
    if (active_) {
        // Tear down the old scene's roots (last first, as their objects were made). It stays
        // the active scene meanwhile but is no longer live, so an object a teardown hook
        // makes lands in it, never wakes, and goes with the rest.
        active_->isLoaded = false;
        while (!active_->roots_.empty()) w.DestroyNow(active_->roots_.back().get());
        active_.reset();
    }
    active_ = std::move(scene);
    active_->isLoaded = true;
    w.ActivateScene(*active_);
}

void SceneManager::EndOfFrame() {
    // Background loads: build one frame after the request, activate when allowed.
    for (std::size_t i = 0; i < async_.size();) {
        auto op = async_[i];
        if (!op->staged) {
            if (op->framesWaited++ >= 1) {
                op->staged = Build(op->buildIndex);
                op->progress = 0.9f;
            }
            ++i;
            continue;
        }
        if (op->allowSceneActivation) {
            async_.erase(async_.begin() + static_cast<long>(i));
            Activate(std::move(op->staged));
            op->progress = 1.f;
            op->isDone = true;
            continue;
        }
        ++i;
    }
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        pendingLoad_ = -1;
        Activate(Build(index));
    }
}

void SceneManager::UnloadAll() {
    World& w = World::Get();
    // A staged scene dies here, with its world, even if the caller still holds the operation.
    for (auto& op : async_) op->staged.reset();
    async_.clear();
    pendingLoad_ = -1;
    if (active_) {
        active_->isLoaded = false;
        while (!active_->roots_.empty()) w.DestroyNow(active_->roots_.back().get());
        active_.reset();
    }
    persistent_.isLoaded = false;
    while (!persistent_.roots_.empty()) w.DestroyNow(persistent_.roots_.back().get());
}

}  // namespace eng
