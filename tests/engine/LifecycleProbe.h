#pragma once
// A component that writes every lifecycle call into a shared journal as
// "<frame>:<label>.<Hook>", so a test can read the order the engine kept.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Time.h"

namespace enginetest {

using Journal = std::vector<std::string>;

class Probe : public eng::Behaviour<Probe> {
public:
    Probe() = default;
    Probe(Journal* j, std::string l) : journal(j), label(std::move(l)) {}

    Journal* journal = nullptr;
    std::string label;
    std::function<void(Probe&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* hook, const std::function<void(Probe&)>& fn) {
        if (journal) journal->push_back(std::to_string(eng::Time::frameCount()) + ":" + label + "." + hook);
        if (fn) fn(*this);
    }
};

// Entries of the journal that mention `label` (in order), e.g. every call on "A".
inline Journal Only(const Journal& j, const std::string& label) {
    Journal out;
    for (const auto& e : j)
        if (e.find(":" + label + ".") != std::string::npos) out.push_back(e);
    return out;
}

}  // namespace enginetest
