#pragma once
// Perspective camera looking along its forward (+z) axis; projects world points to
// the logical screen (origin bottom left, y up) and back. The renderer draws with the
// same two matrices the ray casts use, so a tap lands on what is drawn under it.
#include "engine/Component.h"
#include "engine/GameObject.h"  // Ref<GameObject> root
#include "engine/Light.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace eng {

struct Ray {
    Vector3 origin;
    Vector3 direction;
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};

class Camera : public Behaviour<Camera> {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    Color backgroundColor = Color::Hex(0x303040);
    // When set, this camera sees only this object and everything below it (pieces added
    // later included), and no other camera sees them: a figure shown in the UI through a
    // FigureView. Such a camera is never the main one.
    Ref<GameObject> root;
    // A rooted camera's own light (null: the scene's): a portrait lit as its figure is lit
    // elsewhere. Left disabled, it lights nothing else.
    Ref<Light> light;

    // The first enabled camera tagged "MainCamera" in the live scenes that has no root.
    static Camera* main();
    // x, y in screen pixels; z = distance in front of the camera (negative: behind).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Screen point with z = distance from the camera, back to world space.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    float aspect() const;

    // World to camera space (x right, y up, z forward: distance in front of the camera).
    Matrix4 worldToCameraMatrix() const { return transform().worldToLocalMatrix(); }
    // Camera space to clip space (OpenGL depth range: near -> -1, far -> +1, w = z), at
    // `aspectRatio` (width / height; <= 0 takes the screen's).
    Matrix4 projectionMatrix(float aspectRatio = 0) const;
};

}  // namespace eng
