#pragma once
// Base of everything that lives in a scene, and the weak reference that reads
// null once its target is destroyed. A destroyed object never dangles: every
// Ref shares a small life record whose pointer is cleared on destruction.
#include <memory>
#include <string>
#include <utility>

namespace eng {

class Object;

struct ObjectLife {
    Object* ptr = nullptr;
};
using LifeToken = std::shared_ptr<ObjectLife>;

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const LifeToken& life() const { return life_; }

protected:
    // Called by the engine at the moment the object is really destroyed. The world calls
    // it before any destructor runs, so a Ref never reaches a half-destroyed object.
    void ClearLife() { if (life_) life_->ptr = nullptr; }

private:
    friend class World;

    LifeToken life_;
};

// Weak reference to an Object (a GameObject or a Component). Reads as null
// once the target is destroyed; compare with nullptr or test in a bool context.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : life_(p ? static_cast<const Object*>(p)->life() : LifeToken{}), ptr_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : life_(o.token()), ptr_(o.get()) {}

    // The typed pointer is kept next to the life record: reading a Ref is two loads and a
    // test, never a dynamic_cast (refs are read on every frame's hot paths).
    T* get() const { return life_ && life_->ptr ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }
    const LifeToken& token() const { return life_; }

private:
    LifeToken life_;
    T* ptr_ = nullptr;
};

}  // namespace eng
