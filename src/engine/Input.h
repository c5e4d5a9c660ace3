#pragma once
// Pointer (single touch / left mouse) and keyboard input of the current world.
// The front end or the headless driver feeds events; they are applied at the start
// of a frame, one pointer press or release per frame so that "down" and "up" of a
// quick click land in different frames as they would on a device.
#include <deque>
#include <string>

#include "engine/Math.h"

namespace eng {

enum class KeyCode { None, Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down,
                     A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
                     Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9 };

// Parses "escape", "space", "a".."z", "0".."9", "return", "backspace", "left", ...
KeyCode KeyCodeFromName(const std::string& name);

class InputState {
public:
    // Feeding (screen coordinates of the logical canvas, origin bottom left, y up).
    void QueuePointerDown(Vector2 p);
    void QueuePointerMove(Vector2 p);
    void QueuePointerUp(Vector2 p);
    void QueueKey(KeyCode k, bool down);
    void QueueText(const std::string& utf8);

    void BeginFrame();
    void EndFrame();
    bool HasPending() const { return !queue_.empty(); }

    bool pointerDown = false, pointerHeld = false, pointerUp = false;
    Vector2 pointerPosition{};
    bool keysDown[64] = {}, keysHeld[64] = {}, keysUp[64] = {};
    std::string textThisFrame;

private:
    struct Event { enum Kind { Down, Move, Up, KeyDown, KeyUp, Text } kind; Vector2 p; KeyCode key; std::string text; };
    std::deque<Event> queue_;
};

struct Input {
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static bool GetKeyDown(KeyCode k);
    static bool GetKey(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static int touchCount();
    static std::string inputString();
};

}  // namespace eng
