#pragma once
// Text through SDL_ttf: fonts opened per pixel size (and bold, and outline width) and
// kept; every label is rendered once as white pixels into the texture atlas (a label
// atlas: whole strings, so kerning and shaping stay SDL_ttf's) and tinted when drawn.
#include <list>
#include <string>
#include <unordered_map>

#include "platform/gl/TextureAtlas.h"

// SDL_ttf's font handle; the header itself stays in the .cpp files.
typedef struct _TTF_Font TTF_Font;

namespace eng::gl {

class FontLibrary {
public:
    // Starts SDL_ttf (it counts its users) and opens nothing yet; `ok()` tells whether the
    // regular face can be opened at all.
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
    bool ttf_ = false, ok_ = false, boldIsRegular_ = false;
    std::string error_;
    std::list<Node> order_;
    std::unordered_map<std::string, std::list<Node>::iterator> map_;
};

enum class TextAlign { Left, Center, Right };

class TextCache {
public:
    TextCache(TextureAtlas& atlas, FontLibrary& fonts);

    // White text (lines split at '\n', aligned among themselves); the outline layer when
    // outline > 0. nullptr when the font is missing or the label does not fit the atlas.
    const AtlasRegion* Get(const std::string& text, int px, bool bold, int outline, TextAlign align);
    // Width of the widest line in pixels (0 when it cannot be measured).
    int Measure(const std::string& text, int px, bool bold);
    // The text broken into lines (joined by '\n') no wider than maxWidth pixels.
    const std::string& Wrap(const std::string& text, int px, bool bold, int maxWidth);
    // Height in pixels of `lines` lines of text as Get draws them (0 when it cannot be measured).
    int Height(int lines, int px, bool bold);

private:
    TextureAtlas& atlas_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, int> widths_;  // labels are measured every frame for best fit
    std::unordered_map<std::string, std::string> wraps_;  // and wrapped ones laid out every frame
};

}  // namespace eng::sdl
