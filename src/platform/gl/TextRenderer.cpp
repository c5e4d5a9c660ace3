/*
 * Opens fonts through SDL_ttf and turns labels into white atlas images. FontLibrary keeps its open
 * fonts in a list ordered by last use, with a map from key to list node; TextCache asks it for a
 * font whenever a cached answer is lacking. Wrap measures its candidate pieces through Measure, so
 * both fill the same width cache. A font handle belongs to the library and may be closed when a
 * later Get opens another font, so it is used at once and not stored.
 */
#include "platform/gl/TextRenderer.h"

#include "engine/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

namespace eng::gl {

namespace {
constexpr std::size_t kMaxFonts = 48;
constexpr int kMaxPx = 512;

bool Readable(const std::string& path) {
    if (path.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}
}  // namespace

FontLibrary::FontLibrary(std::string regularPath, std::string boldPath)
    : regular_(std::move(regularPath)), bold_(std::move(boldPath)) {
    // Without a readable bold file the regular face stands in, and the flag makes Get switch on
    // SDL_ttf's synthetic bold style.
    if (!Readable(bold_)) {
        bold_ = regular_;
        boldIsRegular_ = true;
    }
    // Remembered so that the destructor calls TTF_Quit only to balance a successful start.
    ttf_ = TTF_Init() == 0;
    if (!ttf_) {
        error_ = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return;
    }
    if (TTF_Font* probe = TTF_OpenFont(regular_.c_str(), 16)) {
        TTF_CloseFont(probe);
        ok_ = true;
    } else {
        error_ = "cannot open the font " + regular_ + " (" + TTF_GetError() + "); install fonts-dejavu-core";
    }
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (Node& n : order_) TTF_CloseFont(n.font);
    if (ttf_) TTF_Quit();
}

TTF_Font* FontLibrary::Get(int px, bool bold, int outline) {
    if (!ok_) return nullptr;
    px = std::clamp(px, 1, kMaxPx);
    // Built from the clamped size, so requests for 600 and 512 share one font.
    const std::string key = std::to_string(px) + (bold ? "b" : "r") + std::to_string(outline);
    if (auto it = map_.find(key); it != map_.end()) {
        // Moves the node to the front without invalidating the iterators held in the map.
        order_.splice(order_.begin(), order_, it->second);
        return it->second->font;
    }
    TTF_Font* f = TTF_OpenFont((bold ? bold_ : regular_).c_str(), px);
    if (!f) return nullptr;
    if (bold && boldIsRegular_) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    order_.push_front({key, f});
    map_[key] = order_.begin();
    // The least recently used font sits at the back. The one just opened is at the front, so this
    // loop does not close it. The map entry goes first because its key is read from the node.
    while (order_.size() > kMaxFonts) {
        TTF_CloseFont(order_.back().font);
        map_.erase(order_.back().key);
        order_.pop_back();
    }
    return f;
}

TextCache::TextCache(TextureAtlas& atlas, FontLibrary& fonts) : atlas_(atlas), fonts_(fonts) {}

int TextCache::Measure(const std::string& text, int px, bool bold) {
    std::string key = std::to_string(px) + (bold ? "b" : "r") + '\x1f' + text;
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    if (widths_.size() > 4096) widths_.clear();  // a counter ticking on a label must not grow this forever
    TTF_Font* f = fonts_.Get(px, bold);
    // This 0 is not cached, so a later call tries the font again.
    if (!f) return 0;
    int widest = 0;
    std::size_t start = 0;
    // The `<=` ends the loop after the last line: "a\nbb" has size 4, and start goes 0, 2, 5.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        start = end + 1;
    }
    widths_.emplace(std::move(key), widest);
    return widest;
}

// The returned reference holds until a later call clears the map; insertions alone do not move it.
const std::string& TextCache::Wrap(const std::string& text, int px, bool bold, int maxWidth) {
    // The separator keeps width 10 with text "0%" apart from width 100 with text "%".
    std::string key = std::to_string(px) + (bold ? "b" : "r") + std::to_string(maxWidth) + '\x1f' + text;
    if (auto it = wraps_.find(key); it != wraps_.end()) return it->second;
    if (wraps_.size() > 1024) wraps_.clear();
    std::string joined;
    for (const std::string& line :
         WrapLines(text, maxWidth, [&](std::string_view s) { return Measure(std::string(s), px, bold); })) {
        joined += line;
        joined += '\n';
    }
    if (!joined.empty()) joined.pop_back();
    return wraps_.emplace(std::move(key), std::move(joined)).first->second;
}

int TextCache::Height(int lines, int px, bool bold) {
    TTF_Font* f = fonts_.Get(px, bold);
    if (!f || lines <= 0) return 0;
    // With a font height of 20 and a line skip of 22, three lines take 20 + 2 * 22 = 64.
    return TTF_FontHeight(f) + (lines - 1) * TTF_FontLineSkip(f);
}

const AtlasRegion* TextCache::Get(const std::string& text, int px, bool bold, int outline, TextAlign align) {
    const bool multiline = text.find('\n') != std::string::npos;
    // Alignment enters the key only for multi-line text, so a single line shares one image across
    // all alignments.
    std::string key = "txt:" + std::to_string(px) + (bold ? "b" : "r") + std::to_string(outline) +
                      (multiline ? std::to_string(static_cast<int>(align)) : "") + '\x1f' + text;
    if (const AtlasRegion* r = atlas_.Find(key)) return r;
    TTF_Font* f = fonts_.Get(px, bold, outline);
    if (!f) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    if (multiline) {
        // Alignment is state on the shared font, so it is set before each wrapped render; an
        // earlier label may have left another value.
        TTF_SetFontWrappedAlign(f, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_CENTER);
        s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0);
    } else {
        s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    if (!s) return nullptr;
    // SDL_ttf's blended output is ARGB8888 with straight alpha; anything else is converted.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!c) return nullptr;
        s = c;
    }
    const AtlasRegion* r = nullptr;
    if (SDL_LockSurface(s) == 0) {
        // SDL's pitch is in bytes and Put wants pixels. Put copies the pixels into its own buffer,
        // so the surface can be freed afterwards.
        r = atlas_.Put(key, s->w, s->h, static_cast<const std::uint32_t*>(s->pixels), s->pitch / 4);
        SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
    return r;
}

}  // namespace eng::gl
