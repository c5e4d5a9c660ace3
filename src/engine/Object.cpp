#include "engine/Object.h"

namespace eng {

Object::Object() : life_(std::make_shared<ObjectLife>()) { life_->ptr = this; }

// Every Ref to this object reads null from here on.
Object::~Object() { ClearLife(); }

}  // namespace eng
