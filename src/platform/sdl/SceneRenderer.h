#pragma once
// Draws one frame of a world onto an SDL renderer: the camera's background, the world
// draw list (room, characters) projected through the main camera, then every UI
// canvas in sorting order. The window and the screenshot surface use the same code.
#include <SDL.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/DrawList.h"
#include "engine/UI.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/UiMesh.h"

namespace eng {
class Camera;
class World;
class GameObject;
}  // namespace eng

namespace eng::sdl {

class SceneRenderer {
public:
    // `warned` collects the unknown sprite names already reported (shared between renderers).
    SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, std::unordered_set<std::string>& warned);

    // Draws the frame; the caller presents or reads it back.
    void Draw(World& world);

    SDL_Renderer* renderer() const { return renderer_; }
    // Renderer pixels per canvas unit in the last frame.
    float pixelScale() const { return scale_; }
    std::size_t triangleCount() const { return triangles_; }

private:
    void BeginFrame(World& world);
    void DrawWorld(World& world, Camera* camera);
    void DrawCanvases(World& world);
    void DrawTree(GameObject* g, float alpha);
    void DrawImage(const Image& img, const RectTransform& rt, float alpha, float shade);
    void DrawText(const Text& t, const RectTransform& rt, float groupAlpha, bool caret);
    void DrawBar(const Image& img, Vector3 c[4], float w, float h, Color tint);
    // Maps a rect-space mesh onto the quad c[0..3] (bottom left, top left, top right, bottom right).
    void Submit(SDL_Texture* texture, const UiMesh& mesh, const Vector3 c[4], Color tint);
    // Sends vertices_ with the given indices.
    void Geometry(SDL_Texture* texture, const int* indices, std::size_t count);
    // An axis-aligned texture at renderer coordinates, snapped to whole pixels.
    void Blit(SDL_Texture* texture, float x, float y, int w, int h, Color tint);
    SDL_FPoint ToRenderer(Vector3 canvas) const { return {canvas.x, canvasH_ - canvas.y}; }

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_set<std::string>& warned_;
    SpriteLibrary sprites_;
    TextCache texts_;

    float canvasW_ = 1080, canvasH_ = 1920;
    int logicalW_ = 0, logicalH_ = 0;
    float scale_ = 1;
    bool software_ = false;
    SDL_Rect viewport_{};
    float time_ = 0;
    std::size_t triangles_ = 0;
    const Text* caretText_ = nullptr;

    DrawList list_;
    DrawMesh worldMesh_;
    UiMesh mesh_, scratch_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace eng::sdl
