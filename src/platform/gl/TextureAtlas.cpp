/*
 * Packs many small images into a few square pages, on shelves, and queues their pixels for someone
 * else to upload. Put, PutRgba and Reserve all end in Store, which finds a place, empties the
 * least recently used page or opens a new one, and records the region under its key. Find returns
 * a region and marks it and its page as used in this frame, which protects that page from being
 * emptied. BeginFrame moves the frame count on and now and then starts over when there are too
 * many pages. TakeUploads hands the queued pixels to the caller.
 */
#include "platform/gl/TextureAtlas.h"

#include <algorithm>
#include <cmath>

namespace eng::gl {

namespace {
constexpr int kWhite = 4;  // side of the white block in each page's corner
// Linear filtering at an image's border then reads a copy of its own edge rather than its
// neighbour.
constexpr int kGap = 1;    // copied edge around every image

// Premultiplied RGBA with the image's edge texels repeated once all round.
template <class Texel>
std::vector<std::uint8_t> Padded(int w, int h, Texel texel) {
    // Width and height must be at least 1, or the clamps below have no valid range; Put and
    // PutRgba check this. For a width of 3 the source columns run 0, 0, 1, 2, 2.
    const int pw = w + 2 * kGap, ph = h + 2 * kGap;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 4);
    for (int y = 0; y < ph; ++y) {
        const int sy = std::clamp(y - kGap, 0, h - 1);
        for (int x = 0; x < pw; ++x) {
            const int sx = std::clamp(x - kGap, 0, w - 1);
            std::uint8_t r, g, b, a;
            texel(sx, sy, r, g, b, a);
            std::uint8_t* d = &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) + static_cast<std::size_t>(x)) * 4];
            // Premultiplied: linear filtering then blends edges without dark fringes.
            d[0] = static_cast<std::uint8_t>((r * a + 127) / 255);
            d[1] = static_cast<std::uint8_t>((g * a + 127) / 255);
            d[2] = static_cast<std::uint8_t>((b * a + 127) / 255);
            d[3] = a;
        }
    }
    return out;
}
}  // namespace

TextureAtlas::TextureAtlas(int pageSize, int softMaxPages, int hardMaxPages)
    : size_(std::max(64, pageSize)), softMax_(std::max(1, softMaxPages)), hardMax_(std::max(softMaxPages, hardMaxPages)) {
    // The centre of the white block: filtering there only ever sees white.
    white_ = (static_cast<float>(kWhite) * 0.5f) / static_cast<float>(size_);
    NewPage();  // untextured shapes draw from page 0 even before any picture exists
}

// The pointer leads into the entry itself, so it ends when the key is stored again, its page is
// reset or the atlas is cleared.
const AtlasRegion* TextureAtlas::Find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame_;
    pages_[static_cast<std::size_t>(it->second.region.page)].lastUsed = frame_;
    return &it->second.region;
}

// `pitch` counts pixels, not bytes, and zero or less means rows packed at `w`. Colours come with
// straight alpha, since Padded multiplies them: 0x80FF0000 is stored as red 128, alpha 128.
const AtlasRegion* TextureAtlas::Put(const std::string& key, int w, int h, const std::uint32_t* argb, int pitch) {
    if (w <= 0 || h <= 0 || !argb) return nullptr;
    const std::size_t row = static_cast<std::size_t>(pitch > 0 ? pitch : w);
    return Store(key, w, h, Padded(w, h, [&](int x, int y, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b, std::uint8_t& a) {
                     const std::uint32_t p = argb[static_cast<std::size_t>(y) * row + static_cast<std::size_t>(x)];
                     a = static_cast<std::uint8_t>(p >> 24);
                     r = static_cast<std::uint8_t>(p >> 16);
                     g = static_cast<std::uint8_t>(p >> 8);
                     b = static_cast<std::uint8_t>(p);
                 }));
}

const AtlasRegion* TextureAtlas::PutRgba(const std::string& key, int w, int h, const std::uint8_t* rgba) {
    if (w <= 0 || h <= 0 || !rgba) return nullptr;
    return Store(key, w, h, Padded(w, h, [&](int x, int y, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b, std::uint8_t& a) {
                     const std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
                     r = p[0];
                     g = p[1];
                     b = p[2];
                     a = p[3];
                 }));
}

// Takes a place without queuing pixels, so the caller has to fill it. BoxOf gives the box to fill,
// gap included.
const AtlasRegion* TextureAtlas::Reserve(const std::string& key, int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    return Store(key, w, h, {});
}

// Undoes Store's division: on a page of 1024, a place at x = 10 has u0 = 11 / 1024, which rounds
// back to 11 and, less the gap, to 10. Rounding rather than cutting absorbs float error.
void TextureAtlas::BoxOf(const AtlasRegion& r, int box[4]) const {
    const float size = static_cast<float>(size_);
    box[0] = static_cast<int>(std::lround(r.u0 * size)) - kGap;
    box[1] = static_cast<int>(std::lround(r.v0 * size)) - kGap;
    box[2] = r.w + 2 * kGap;
    box[3] = r.h + 2 * kGap;
}

bool TextureAtlas::Place(Page& p, int w, int h, int* x, int* y) {
    // The lowest shelf that takes the image without wasting much of its height.
    Shelf* best = nullptr;
    // A shelf may be a quarter plus 4 taller than the image: a height of 40 accepts shelves from
    // 40 to 54. Among those the least tall wins.
    for (Shelf& s : p.shelves)
        if (s.height >= h && s.height <= h + h / 4 + 4 && s.x + w <= size_ && (!best || s.height < best->height))
            best = &s;
    if (!best) {
        // Opens a shelf exactly as tall as the image. On false, x and y are left untouched and the
        // page is unchanged.
        if (p.bottom + h > size_ || w > size_) return false;
        p.shelves.push_back({p.bottom, h, 0});
        p.bottom += h;
        best = &p.shelves.back();
    }
    *x = best->x;
    *y = best->y;
    best->x += w;
    return true;
}

int TextureAtlas::NewPage() {
    Page p;
    // The white block takes the first shelf's start.
    p.shelves.push_back({0, kWhite, kWhite});
    p.bottom = kWhite;
    pages_.push_back(p);
    const int index = static_cast<int>(pages_.size()) - 1;
    uploads_.push_back({index, 0, 0, kWhite, kWhite, std::vector<std::uint8_t>(kWhite * kWhite * 4, 255)});
    return index;
}

// The white block needs no new upload, as its place is never given to an image.
void TextureAtlas::ResetPage(int index) {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.region.page == index ? entries_.erase(it) : std::next(it);
    Page& p = pages_[static_cast<std::size_t>(index)];
    p.shelves.assign(1, Shelf{0, kWhite, kWhite});
    p.bottom = kWhite;
    ++resets_;
}

const AtlasRegion* TextureAtlas::Store(const std::string& key, int w, int h, std::vector<std::uint8_t> padded) {
    const int pw = w + 2 * kGap, ph = h + 2 * kGap;
    // The white block's shelf takes the top 4 rows, so a page of 1024 holds images up to 1022 wide
    // and 1018 high.
    if (pw > size_ || ph > size_ - kWhite) return nullptr;
    // Happens before a place is found, so if none is, the key has no image left.
    if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);  // replaced: the old place stays unused
    int page = -1, x = 0, y = 0;
    for (int i = 0; i < pageCount() && page < 0; ++i)
        if (Place(pages_[static_cast<std::size_t>(i)], pw, ph, &x, &y)) page = i;
    if (page < 0) {
        int victim = -1;
        // Below the soft limit a new page is opened instead of emptying one. From there on, a page
        // not used in this frame is emptied first. When all were used, the atlas grows up to the
        // hard limit, because regions already handed out for this frame must stay in place.
        if (pageCount() >= softMax_) {
            for (int i = 0; i < pageCount(); ++i) {
                const Page& p = pages_[static_cast<std::size_t>(i)];
                if (p.lastUsed < frame_ && (victim < 0 || p.lastUsed < pages_[static_cast<std::size_t>(victim)].lastUsed))
                    victim = i;
            }
        }
        if (victim >= 0) {
            ResetPage(victim);
        } else {
            if (pageCount() >= hardMax_) return nullptr;
            victim = NewPage();
        }
        if (!Place(pages_[static_cast<std::size_t>(victim)], pw, ph, &x, &y)) return nullptr;
        page = victim;
    }
    pages_[static_cast<std::size_t>(page)].lastUsed = frame_;
    const float k = 1.f / static_cast<float>(size_);
    AtlasRegion r;
    r.page = page;
    r.u0 = static_cast<float>(x + kGap) * k;
    r.v0 = static_cast<float>(y + kGap) * k;
    r.u1 = static_cast<float>(x + kGap + w) * k;
    r.v1 = static_cast<float>(y + kGap + h) * k;
    r.w = w;
    r.h = h;
    // Uploads have to be applied in queue order: after a reset, an older one may still be waiting
    // for the same spot.
    if (!padded.empty()) uploads_.push_back({page, x, y, pw, ph, std::move(padded)});
    auto [it, _] = entries_.insert_or_assign(key, Entry{r, frame_});
    return &it->second.region;
}

void TextureAtlas::BeginFrame() {
    ++frame_;
    // The wait of kCompactEvery frames keeps a scene that really needs the extra pages from having
    // its images made again every frame.
    if (pageCount() <= softMax_ || frame_ < compactAfter_) return;
    // Between frames nothing points into the pages: every image is looked up again as it is drawn.
    compactAfter_ = frame_ + kCompactEvery;
    Clear();
    ++compactions_;
}

std::vector<TextureAtlas::Upload> TextureAtlas::TakeUploads() {
    std::vector<Upload> out;
    out.swap(uploads_);
    return out;
}

// Waiting uploads go too, since they name pages that no longer exist. NewPage comes last so that
// its white block stays queued and page 0 exists again.
void TextureAtlas::Clear() {
    entries_.clear();
    pages_.clear();
    uploads_.clear();
    NewPage();
}

}  // namespace eng::gl
