#pragma once
// Text through SDL_ttf: fonts opened per pixel size (and bold, and outline width) and
// kept, rendered labels kept as white textures in a bounded LRU and tinted when drawn.
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/sdl/Textures.h"

namespace eng::sdl {

class FontLibrary {
public:
    // Opens nothing yet; `ok()` tells whether the regular face can be opened at all.
    FontLibrary(std::string regularPath, std::string boldPath);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    // nullptr when the face cannot be opened.
    TTF_Font* Get(int px, bool bold, int outline = 0);

private:
    struct Node {
        std::string key;
        TTF_Font* font;
    };
    std::string regular_, bold_;
    bool ok_ = false, boldIsRegular_ = false;
    std::string error_;
    std::list<Node> order_;
    std::unordered_map<std::string, std::list<Node>::iterator> map_;
};

enum class TextAlign { Left, Center, Right };

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    // White text (lines split at '\n', aligned among themselves); the outline layer when outline > 0.
    std::optional<Rendered> Get(const std::string& text, int px, bool bold, int outline, TextAlign align);
    // Width of the widest line in pixels (0 when it cannot be measured).
    int Measure(const std::string& text, int px, bool bold);
    void BeginFrame() { cache_.BeginFrame(); }
    std::size_t textureCount() const { return cache_.size(); }

private:
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    TextureLru cache_;
    std::unordered_map<std::string, int> widths_;  // labels are measured every frame for best fit
};

}  // namespace eng::sdl
