#pragma once
// Scenes addressed by build index, each made by a builder function; the scene
// manager loads them (at once or in the background with activation held back)
// and keeps objects marked to survive scene loads.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;
void DontDestroyOnLoad(GameObject* object);

class Scene {
public:
    int buildIndex = -1;
    std::string name;
    bool isLoaded = false;  // live: its objects get their lifecycle calls

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Object by names from the scene root joined with '/'.
    GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class World;
    friend void DontDestroyOnLoad(GameObject*);
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class AsyncOperation {
public:
    bool allowSceneActivation = true;
    bool isDone = false;
    float progress = 0;  // 0.9 when loaded and waiting for activation, 1 when done

private:
    friend class SceneManager;
    int buildIndex = -1;
    int framesWaited = 0;
    std::unique_ptr<Scene> staged;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    ~SceneManager();
    void Register(int buildIndex, std::string name, SceneBuilder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(builders_.size()); }

    // Replaces the active scene at the end of the frame.
    void LoadScene(int buildIndex);
    // Builds the scene in the background; it replaces the active scene once loaded
    // and allowSceneActivation is set.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene* GetActiveScene() const { return active_.get(); }
    Scene& persistentScene() { return persistent_; }
    Scene* buildingScene() const { return building_; }
    // Scene a new root object goes to.
    Scene* TargetForNewRoots();

    // Called by the world once per frame, after the frame's work.
    void EndOfFrame();
    // Tears down every scene (world shutdown).
    void UnloadAll();

private:
    struct Entry { std::string name; SceneBuilder build; };
    std::unique_ptr<Scene> Build(int index);
    void Activate(std::unique_ptr<Scene> scene);

    std::map<int, Entry> builders_;
    std::unique_ptr<Scene> active_;
    Scene persistent_;
    Scene* building_ = nullptr;
    int pendingLoad_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
};

}  // namespace eng
