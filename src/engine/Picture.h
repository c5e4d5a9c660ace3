#pragma once
// Pictures drawn in code (icons, portraits): the game's art code describes one as a
// sequence of fills of signed-distance shapes on a `PictureCanvas`, in a design space
// 100 units high (y down, like a drawing program) and `aspect` x 100 wide. The platform's
// rasteriser implements the canvas; the game never sees a pixel.
//
// A `PictureLibrary` (one per world) maps sprite names to pictures; the front end looks an
// image's sprite name up there.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace eng {

// A non-owning reference to a shape: any callable float(Vector2) returning the signed
// distance (negative inside, design units). Cheap to pass, evaluated once per pixel.
class ShapeRef {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, ShapeRef>>>
    ShapeRef(const F& f) : obj_(&f), call_([](const void* o, Vector2 p) { return (*static_cast<const F*>(o))(p); }) {}
    float operator()(Vector2 p) const { return call_(obj_, p); }

private:
    const void* obj_;
    float (*call_)(const void*, Vector2);
};

struct PicturePaint {
    enum class Kind { Solid, Vertical, Radial } kind = Kind::Solid;
    Color a = Color::white(), b = Color::white();  // top/bottom, or centre/edge
    float y0 = 0, y1 = 1;                            // vertical: where a and b sit
    Vector2 centre{};
    float radius = 1;
    float falloff = 1;  // radial: 1 linear, 2 a softer, glow-like fade
    static PicturePaint Solid(Color c) { return {Kind::Solid, c, c}; }
    static PicturePaint Vertical(Color top, Color bottom, float y0, float y1) {
        PicturePaint p{Kind::Vertical, top, bottom};
        p.y0 = y0;
        p.y1 = y1;
        return p;
    }
    static PicturePaint Radial(Color centre, Color edge, Vector2 c, float r, float falloff = 1) {
        PicturePaint p{Kind::Radial, centre, edge};
        p.centre = c;
        p.radius = r;
        p.falloff = falloff;
        return p;
    }
    Color At(Vector2 p) const;
};

class PictureCanvas {
public:
    virtual ~PictureCanvas() = default;
    // Paints `paint` where shape(p) < 0, over what is there; the edge is `softnessPx` pixels
    // wide (1: crisp anti-aliased, larger: a blur for shadows and glows).
    virtual void Fill(ShapeRef shape, const PicturePaint& paint, float softnessPx = 1.f) = 0;
    virtual float pixelsPerUnit() const = 0;
    virtual float designWidth() const = 0;  // 100 x aspect
};

struct PictureDef {
    float aspect = 1;  // width / height
    std::function<void(PictureCanvas&)> paint;
};

class PictureLibrary {
public:
    // A second picture of the same name replaces the first.
    void Add(std::string_view name, PictureDef def) { defs_.insert_or_assign(std::string(name), std::move(def)); }
    const PictureDef* Find(std::string_view name) const {
        auto it = defs_.find(name);
        return it == defs_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> Names() const;  // sorted
    bool empty() const { return defs_.empty(); }

private:
    std::map<std::string, PictureDef, std::less<>> defs_;
};

}  // namespace eng
