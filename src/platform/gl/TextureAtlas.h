#pragma once
// Every UI picture of a frame (sprites, nine-slice sources, rendered labels) lives in a few
// big texture pages, so a whole HUD draws from one texture in a handful of draw calls.
// Images are packed on shelves with a one-pixel border copied from their edges (linear
// sampling never reads a neighbour), and every page keeps a white block at its corner so
// untextured shapes never break a batch. This side is plain memory: what to upload is
// queued and handed to the GL side at the start of a frame's submission.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng::gl {

struct AtlasRegion {
    int page = 0;
    // Texture coordinates of the image's top-left and bottom-right corners (v runs down the image).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int w = 0, h = 0;  // image size in texels
    float U(float t) const { return u0 + (u1 - u0) * t; }
    float V(float t) const { return v0 + (v1 - v0) * t; }
};

class TextureAtlas {
public:
    // Pages of `pageSize` squared texels; past `softMaxPages`, the page unused for longest is
    // emptied and reused (never one that the current frame draws from).
    explicit TextureAtlas(int pageSize = 2048, int softMaxPages = 3, int hardMaxPages = 8);

    // Entries found or added from here on belong to a new frame. A frame that finds every page
    // in use and needs room makes a page past softMaxPages; once such pages exist, a later frame
    // starts the atlas again empty (at most once every kCompactEvery frames), and the frames
    // after it put back only what they draw, packed into as few pages as it takes. Without this
    // the images a long session draws spread over every page, each page stays in use, and the
    // pages pile up to hardMaxPages.
    void BeginFrame();
    static constexpr std::uint64_t kCompactEvery = 600;
    // The image stored under `key`, marked as used in this frame; nullptr when absent.
    const AtlasRegion* Find(const std::string& key);
    // Stores straight-alpha 0xAARRGGBB pixels (rows top to bottom) under `key`; nullptr when the
    // image does not fit a page or every page is full of this frame's images. `pitch` is the
    // row length in pixels (0: w).
    const AtlasRegion* Put(const std::string& key, int w, int h, const std::uint32_t* argb, int pitch = 0);
    // The same from RGBA8 bytes (what the CPU rasteriser makes).
    const AtlasRegion* PutRgba(const std::string& key, int w, int h, const std::uint8_t* rgba);
    // Room for a w x h image that the GPU draws itself (nothing is uploaded); nullptr as for Put.
    const AtlasRegion* Reserve(const std::string& key, int w, int h);
    // The texels a region owns with its border: x, y, w, h.
    void BoxOf(const AtlasRegion& r, int box[4]) const;
    // Texture coordinates of a white texel, the same on every page.
    float whiteU() const { return white_; }
    float whiteV() const { return white_; }

    int pageSize() const { return size_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    std::size_t entryCount() const { return entries_.size(); }
    // Pages emptied so far to make room (a counter that keeps climbing means thrashing).
    int resets() const { return resets_; }
    // Times the whole atlas was started again to give back pages past softMaxPages.
    int compactions() const { return compactions_; }

    // Work for the GL side: pages to create, and premultiplied RGBA8 rectangles to copy in.
    struct Upload {
        int page = 0, x = 0, y = 0, w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
    };
    std::vector<Upload> TakeUploads();
    // Drops every entry: the GL textures are gone (a new context) and must be filled again.
    void Clear();

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct Page {
        std::vector<Shelf> shelves;
        int bottom = 0;  // first free row below the shelves
        std::uint64_t lastUsed = 0;
    };
    struct Entry {
        AtlasRegion region;
        std::uint64_t lastUsed = 0;
    };
    bool Place(Page& p, int w, int h, int* x, int* y);
    int NewPage();
    void ResetPage(int index);
    // `padded` empty: nothing to upload (a reserved region).
    const AtlasRegion* Store(const std::string& key, int w, int h, std::vector<std::uint8_t> padded);

    int size_, softMax_, hardMax_;
    float white_ = 0;
    std::vector<Page> pages_;
    std::unordered_map<std::string, Entry> entries_;
    std::vector<Upload> uploads_;
    std::uint64_t frame_ = 1;
    std::uint64_t compactAfter_ = 0;  // the first frame that may start the atlas again
    int resets_ = 0;
    int compactions_ = 0;
};

}  // namespace eng::gl
