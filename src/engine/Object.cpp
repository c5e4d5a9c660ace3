#include "engine/Object.h"

#include <algorithm>

#include "engine/Component.h"

namespace eng {

Object::Object() : life_(std::make_shared<ObjectLife>()) { life_->ptr = this; }

// Every Ref to this object reads null from here on.
Object::~Object() { ClearLife(); }

void detail::RefBase::Retarget(const CloneMap& map) {
    Object* from = life_ ? life_->ptr : nullptr;
    if (!from) return;
    Object* to = map.Lookup(from);
    if (!to) return;
    // The copy has the original's type, so the referenced part sits at the same offset
    // from its Object base: no need to know T here.
    const auto offset = static_cast<char*>(raw_) - reinterpret_cast<char*>(from);
    raw_ = reinterpret_cast<char*>(to) + offset;
    life_ = to->life();
}

void CloneRecording::Forget(detail::RefBase* r) {
    // A ref noted twice (copied, then assigned) is forgotten altogether.
    std::erase(refs_, r);
}

void CloneRecording::Retarget(const CloneMap& map) {
    for (detail::RefBase* r : refs_) r->Retarget(map);
    refs_.clear();
}

}  // namespace eng
