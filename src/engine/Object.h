#pragma once
// Base of everything that lives in a scene, and the weak reference that reads
// null once its target is destroyed. A destroyed object never dangles: every
// Ref shares a small life record whose pointer is cleared on destruction.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Object;
class CloneRecording;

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

class CloneMap;

namespace detail {

// The untyped part of every Ref. While a template is being copied (see CloneRecording),
// each Ref that is copied, moved or assigned notes its own address, and one that is
// destroyed in that time takes the note back; afterwards the copy points the noted refs at
// the copies of their targets. So a component's references, in fields, containers or
// captured by its callbacks, follow the clone without any list of them being written.
class RefBase {
protected:
    RefBase() = default;
    RefBase(LifeToken life, void* raw) : life_(std::move(life)), raw_(raw) {}
    RefBase(const RefBase& o) : life_(o.life_), raw_(o.raw_) { Note(); }
    RefBase(RefBase&& o) noexcept : life_(std::move(o.life_)), raw_(o.raw_) {
        o.raw_ = nullptr;
        Note();
    }
    RefBase& operator=(const RefBase& o) {
        life_ = o.life_;
        raw_ = o.raw_;
        Note();
        return *this;
    }
    RefBase& operator=(RefBase&& o) noexcept {
        life_ = std::move(o.life_);
        raw_ = o.raw_;
        o.raw_ = nullptr;
        Note();
        return *this;
    }
    ~RefBase();

    // Two loads and a test: refs are read on every frame's hot paths.
    void* raw() const { return life_ && life_->ptr ? raw_ : nullptr; }

    LifeToken life_;
    void* raw_ = nullptr;  // the referenced T, inside the object life_ tracks

private:
    friend class eng::CloneRecording;
    inline void Note();
    // Points this ref at the copy of its target when the target was copied.
    void Retarget(const CloneMap& map);
};

}  // namespace detail

// Notes the refs made while it is the current recording (one per thread, innermost wins).
// Instantiate keeps one open around each component copy, then retargets what it noted.
class CloneRecording {
public:
    CloneRecording() = default;
    CloneRecording(const CloneRecording&) = delete;
    CloneRecording& operator=(const CloneRecording&) = delete;

    // Makes this the current recording until the returned guard goes.
    class Scope {
    public:
        explicit Scope(CloneRecording& r) : prev_(current_) { current_ = &r; }
        ~Scope() { current_ = prev_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CloneRecording* prev_;
    };

    // Points every noted ref whose target was copied at the copy; refs to anything else stay.
    void Retarget(const CloneMap& map);
    std::size_t size() const { return refs_.size(); }

private:
    friend class detail::RefBase;
    static inline thread_local CloneRecording* current_ = nullptr;
    void Forget(detail::RefBase* r);
    std::vector<detail::RefBase*> refs_;
};

inline void detail::RefBase::Note() {
    if (CloneRecording* r = CloneRecording::current_) r->refs_.push_back(this);
}

inline detail::RefBase::~RefBase() {
    if (CloneRecording* r = CloneRecording::current_) r->Forget(this);
}

// Weak reference to an Object (a GameObject or a Component). Reads as null
// once the target is destroyed; compare with nullptr or test in a bool context.
template <class T>
class Ref : public detail::RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(p ? static_cast<const Object*>(p)->life() : LifeToken{}, p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : RefBase(o.token(), static_cast<T*>(o.get())) {}

    // The typed pointer is kept next to the life record: reading a Ref is two loads and a
    // test, never a dynamic_cast.
    T* get() const { return static_cast<T*>(raw()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    void reset() {
        life_.reset();
        raw_ = nullptr;
    }
    const LifeToken& token() const { return life_; }
};

}  // namespace eng
