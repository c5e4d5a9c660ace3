/*
 * Uploads pixels as blended, linearly filtered textures and keeps them in a recency list with a
 * map from key to list node. Find and Put move entries to the front, and Evict takes them from the
 * back; list, map and byte total must always change together.
 */
#include "platform/sdl/Textures.h"

namespace eng::sdl {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int w, int h, const std::uint32_t* argb) {
    // The surface only borrows argb, with rows packed tightly; the texture gets its own copy, so
    // the caller may free the pixels afterwards.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Texture* t = MakeTexture(renderer, s);
    SDL_FreeSurface(s);
    return t;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

const TextureLru::Entry* TextureLru::Find(const std::string& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    // Splicing relinks the node without invalidating the iterator stored in the map.
    order_.splice(order_.begin(), order_, it->second);
    it->second->lastUsed = frame_;
    return &it->second->entry;
}

const TextureLru::Entry* TextureLru::Put(const std::string& key, Entry e) {
    if (auto it = map_.find(key); it != map_.end()) {
        bytes_ -= static_cast<std::size_t>(it->second->entry.w) * static_cast<std::size_t>(it->second->entry.h) * 4;
        SDL_DestroyTexture(it->second->entry.texture);
        order_.erase(it->second);
        map_.erase(it);
    }
    order_.push_front({key, e, frame_});
    map_[key] = order_.begin();
    bytes_ += static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h) * 4;
    // The new entry carries the current frame number, so it survives this even when it alone
    // exceeds the budget.
    Evict();
    return &order_.front().entry;
}

void TextureLru::Evict() {
    while (!order_.empty() && (bytes_ > maxBytes_ || order_.size() > maxEntries_)) {
        Node& last = order_.back();
        if (last.lastUsed == frame_) break;  // everything left is in use this frame
        bytes_ -= static_cast<std::size_t>(last.entry.w) * static_cast<std::size_t>(last.entry.h) * 4;
        SDL_DestroyTexture(last.entry.texture);
        // The key lives in the node, so the map entry goes before the node does.
        map_.erase(last.key);
        order_.pop_back();
    }
}

// Ignores frame use, and must run before the renderer is destroyed, which frees its textures
// itself.
void TextureLru::Clear() {
    for (Node& n : order_) SDL_DestroyTexture(n.entry.texture);
    order_.clear();
    map_.clear();
    bytes_ = 0;
}

}  // namespace eng::sdl
