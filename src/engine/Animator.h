#pragma once
// Animation state record: named states with a normalised time, parameters (bool,
// float, int, trigger), transitions fired by parameters, speed and an enabled flag.
// It only records; the front end draws limbs from the current state and its time.
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace eng {

class Animator : public Behaviour<Animator> {
public:
    Animator* AsAnimator() override { return this; }
    struct State {
        float length = 1;   // seconds at speed 1
        bool loop = true;
        std::string next;   // state entered when a non-looping state ends ("" stays)
    };
    struct Transition {
        std::string from;   // "" = any state
        std::string to;
        std::string trigger;      // fires when this trigger is set
        std::string boolName;     // or when this bool equals boolValue
        bool boolValue = true;
    };

    float speed = 1;
    std::map<std::string, State> states;
    std::vector<Transition> transitions;
    std::string defaultState;

    void AddState(const std::string& name, float length = 1, bool loop = true, const std::string& next = "");
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool v);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int v);
    int GetInteger(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;

    const std::string& currentState() const { return current_; }
    float normalizedTime() const { return normalizedTime_; }
    // Advances the state's time (called each frame while enabled).
    void Update() override;
    void Start() override;

private:
    void Evaluate();
    std::string current_;
    float normalizedTime_ = 0;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> triggers_;
};

}  // namespace eng
