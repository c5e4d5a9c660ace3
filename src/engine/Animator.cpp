/*
 * Keeps one current state and its normalised time, moved on by Update, by Play or by a transition.
 * Setting a trigger or a bool evaluates the transitions at once, and Update evaluates them again
 * after advancing the time; floats and integers are only stored.
 */
#include "engine/Animator.h"

#include "engine/Time.h"

namespace eng {

void Animator::AddState(const std::string& name, float length, bool loop, const std::string& next) {
    // Update divides by the length, so zero or a negative one becomes 1.
    states[name] = {length > 0 ? length : 1, loop, next};
    if (defaultState.empty()) defaultState = name;
}

// A state already entered through Play is kept.
void Animator::Start() {
    if (current_.empty() && !defaultState.empty()) current_ = defaultState;
}

void Animator::Play(const std::string& state, int, float t) {
    current_ = state;
    normalizedTime_ = t;
}

void Animator::SetTrigger(const std::string& n) { triggers_[n] = true; Evaluate(); }
void Animator::ResetTrigger(const std::string& n) { triggers_[n] = false; }
bool Animator::IsTriggerSet(const std::string& n) const {
    auto it = triggers_.find(n);
    return it != triggers_.end() && it->second;
}
void Animator::SetBool(const std::string& n, bool v) { bools_[n] = v; Evaluate(); }
bool Animator::GetBool(const std::string& n) const {
    auto it = bools_.find(n);
    return it != bools_.end() && it->second;
}
void Animator::SetFloat(const std::string& n, float v) { floats_[n] = v; }
float Animator::GetFloat(const std::string& n) const {
    auto it = floats_.find(n);
    return it == floats_.end() ? 0.f : it->second;
}
void Animator::SetInteger(const std::string& n, int v) { ints_[n] = v; }
int Animator::GetInteger(const std::string& n) const {
    auto it = ints_.find(n);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::Evaluate() {
    for (const auto& t : transitions) {
        if (!t.from.empty() && t.from != current_) continue;
        bool fire = false;
        if (!t.trigger.empty() && IsTriggerSet(t.trigger)) {
            triggers_[t.trigger] = false;  // a trigger is used up by the transition it fires
            // The bool case requires a different target state; otherwise a bool left on would
            // reset the time at every call. A trigger may re-enter the current state and restart
            // it.
            fire = true;
        } else if (!t.boolName.empty() && GetBool(t.boolName) == t.boolValue && current_ != t.to) {
            fire = true;
        }
        if (fire) {
            current_ = t.to;
            normalizedTime_ = 0;
            return;
        }
    }
}

void Animator::Update() {
    if (current_.empty()) current_ = defaultState;
    float len = 1;
    auto it = states.find(current_);
    if (it != states.end()) len = it->second.length;
    // A length of 2 at speed 1 gains 0.05 in a 0.1 second frame. Looping states count on past 1
    // without wrapping, which lets SkeletalAnimation see each loop passed.
    normalizedTime_ += Time::deltaTime() * speed / len;
    if (it != states.end() && !it->second.loop && normalizedTime_ >= 1) {
        if (!it->second.next.empty()) {
            current_ = it->second.next;
            normalizedTime_ = 0;
        } else {
            normalizedTime_ = 1;
        }
    }
    Evaluate();
}

}  // namespace eng
