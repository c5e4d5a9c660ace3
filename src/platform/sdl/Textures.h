#pragma once
// Texture helpers shared by the sprite and text caches: an LRU of textures bounded by
// memory, and making a texture from straight-alpha ARGB pixels.
#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

namespace eng::sdl {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int w, int h, const std::uint32_t* argb);
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface);

class TextureLru {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int tag = 0;  // free for the owner (e.g. a baseline or an outline width)
    };
    TextureLru(std::size_t maxBytes, std::size_t maxEntries) : maxBytes_(maxBytes), maxEntries_(maxEntries) {}
    ~TextureLru() { Clear(); }
    TextureLru(const TextureLru&) = delete;
    TextureLru& operator=(const TextureLru&) = delete;

    // The entry, marked as used now; nullptr when absent.
    const Entry* Find(const std::string& key);
    // Takes ownership of the texture; evicts the least recently used entries over budget.
    const Entry* Put(const std::string& key, Entry e);
    void Clear();
    // Entries used in the current frame are never evicted, so pointers handed out stay valid
    // until the next frame begins.
    void BeginFrame() { ++frame_; }
    std::size_t size() const { return map_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    struct Node {
        std::string key;
        Entry entry;
        std::uint64_t lastUsed = 0;
    };
    void Evict();
    std::list<Node> order_;  // most recent first
    std::unordered_map<std::string, std::list<Node>::iterator> map_;
    std::size_t bytes_ = 0, maxBytes_, maxEntries_;
    std::uint64_t frame_ = 1;
};

}  // namespace eng::sdl
