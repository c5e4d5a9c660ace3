/*
 * Turns queued pointer, key and text events into input state that holds still for a frame, and
 * offers that state, the clock, random numbers and preferences as static calls. The Queue methods
 * only append; BeginFrame takes events from the front and sets held flags and one-frame down/up
 * flags, and EndFrame clears the one-frame part. Code that reads Input therefore has to run
 * between the two. The static calls keep nothing themselves and go to World::Get() each time.
 */
#include "engine/Input.h"

#include <cctype>

#include "engine/World.h"

namespace eng {

KeyCode KeyCodeFromName(const std::string& raw) {
    std::string n;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 can be.
    for (char ch : raw) n += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (n == "escape" || n == "esc" || n == "back") return KeyCode::Escape;
    if (n == "space") return KeyCode::Space;
    if (n == "return" || n == "enter") return KeyCode::Return;
    if (n == "backspace") return KeyCode::Backspace;
    if (n == "tab") return KeyCode::Tab;
    if (n == "left") return KeyCode::Left;
    if (n == "right") return KeyCode::Right;
    if (n == "up") return KeyCode::Up;
    if (n == "down") return KeyCode::Down;
    // Relies on the letters being consecutive in KeyCode: "D" becomes 'd', 3 past 'a', so A + 3.
    // The digits below work the same way from Alpha0.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    return KeyCode::None;
}

void InputState::QueuePointerDown(Vector2 p) { queue_.push_back({Event::Down, p, KeyCode::None, {}}); }
void InputState::QueuePointerMove(Vector2 p) { queue_.push_back({Event::Move, p, KeyCode::None, {}}); }
void InputState::QueuePointerUp(Vector2 p) { queue_.push_back({Event::Up, p, KeyCode::None, {}}); }
void InputState::QueueKey(KeyCode k, bool down) {
    queue_.push_back({down ? Event::KeyDown : Event::KeyUp, {}, k, {}});
}
void InputState::QueueText(const std::string& utf8) { queue_.push_back({Event::Text, {}, KeyCode::None, utf8}); }

void InputState::BeginFrame() {
    // Apply queued events up to one pointer transition and one event per key, so a
    // press and its release never fall into the same frame.
    bool pointerChanged = false;
    bool keyTouched[64] = {};
    while (!queue_.empty()) {
        Event& e = queue_.front();
        if (e.kind == Event::Down || e.kind == Event::Up) {
            // Leaves the event at the front for the next frame and holds back all behind it, so
            // order is kept. Down, Up, Down queued together take three frames.
            if (pointerChanged) break;
            pointerChanged = true;
            pointerPosition = e.p;
            if (e.kind == Event::Down) {
                // A repeated Down while held raises no new press, yet still uses up this frame's
                // transition.
                if (!pointerHeld) pointerDown = true;
                pointerHeld = true;
            } else {
                if (pointerHeld) pointerUp = true;
                pointerHeld = false;
            }
        } else if (e.kind == Event::Move) {
            pointerPosition = e.p;
        } else if (e.kind == Event::KeyDown || e.kind == Event::KeyUp) {
            // Indexes arrays of 64, so key codes must stay within 0 to 63.
            int k = static_cast<int>(e.key);
            if (keyTouched[k]) break;
            keyTouched[k] = true;
            if (e.kind == Event::KeyDown) {
                // Only the change from released to held counts, so a key's auto-repeat gives one
                // keysDown.
                if (!keysHeld[k]) keysDown[k] = true;
                keysHeld[k] = true;
            } else {
                if (keysHeld[k]) keysUp[k] = true;
                keysHeld[k] = false;
            }
        } else {
            // Several text events in one frame are joined in order.
            textThisFrame += e.text;
        }
        // Comes last because `e` refers to the element being removed.
        queue_.pop_front();
    }
}

// Held flags, the pointer position and waiting events survive. Without this reset a press would be
// reported again in the next frame.
void InputState::EndFrame() {
    pointerDown = pointerUp = false;
    for (int i = 0; i < 64; ++i) keysDown[i] = keysUp[i] = false;
    textThisFrame.clear();
}

// Button 0 is the single pointer; other numbers give false.
bool Input::GetMouseButtonDown(int b) { return b == 0 && World::Get().input.pointerDown; }
bool Input::GetMouseButton(int b) { return b == 0 && World::Get().input.pointerHeld; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && World::Get().input.pointerUp; }
Vector3 Input::mousePosition() { return World::Get().input.pointerPosition; }
bool Input::GetKeyDown(KeyCode k) { return World::Get().input.keysDown[static_cast<int>(k)]; }
bool Input::GetKey(KeyCode k) { return World::Get().input.keysHeld[static_cast<int>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return World::Get().input.keysUp[static_cast<int>(k)]; }
// Still 1 in the frame of release, so a reader can notice the touch ending.
int Input::touchCount() {
    auto& in = World::Get().input;
    return (in.pointerHeld || in.pointerUp) ? 1 : 0;
}
std::string Input::inputString() { return World::Get().input.textThisFrame; }

// Facades over the current world.
float Time::time() { return static_cast<float>(World::Get().time.time); }
// The float version gets coarse as time grows: from 262144 seconds, about three days, its steps
// are 1/32 s. Use the double for long spans.
double Time::timeAsDouble() { return World::Get().time.time; }
float Time::deltaTime() { return World::Get().time.deltaTime; }
float Time::unscaledTime() { return static_cast<float>(World::Get().time.unscaledTime); }
double Time::unscaledTimeAsDouble() { return World::Get().time.unscaledTime; }
float Time::unscaledDeltaTime() { return World::Get().time.unscaledDeltaTime; }
float Time::timeScale() { return World::Get().time.timeScale; }
// Negative scales are stored as 0, so time can stop but not run backwards.
void Time::SetTimeScale(float s) { World::Get().time.timeScale = s < 0 ? 0 : s; }
long long Time::frameCount() { return World::Get().time.frameCount; }

// The argument types choose the overload; mixing an int with a float is ambiguous and won't
// compile. Both draw from the world's one generator.
int Random::Range(int a, int b) { return World::Get().random.Range(a, b); }
float Random::Range(float a, float b) { return World::Get().random.Range(a, b); }
float Random::value() { return World::Get().random.value(); }

int PlayerPrefs::GetInt(const std::string& k, int d) { return World::Get().prefs().GetInt(k, d); }
float PlayerPrefs::GetFloat(const std::string& k, float d) { return World::Get().prefs().GetFloat(k, d); }
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) {
    return World::Get().prefs().GetString(k, d);
}
// The setters don't call Save here; a caller that wants it does so itself.
void PlayerPrefs::SetInt(const std::string& k, int v) { World::Get().prefs().SetInt(k, v); }
void PlayerPrefs::SetFloat(const std::string& k, float v) { World::Get().prefs().SetFloat(k, v); }
void PlayerPrefs::SetString(const std::string& k, const std::string& v) { World::Get().prefs().SetString(k, v); }
bool PlayerPrefs::HasKey(const std::string& k) { return World::Get().prefs().HasKey(k); }
void PlayerPrefs::DeleteKey(const std::string& k) { World::Get().prefs().DeleteKey(k); }
void PlayerPrefs::DeleteAll() { World::Get().prefs().DeleteAll(); }
void PlayerPrefs::Save() { World::Get().prefs().Save(); }

}  // namespace eng
