#pragma once
// Callbacks with an identity. Listeners add a callback when shown and remove "the same one" when
// hidden, so a callback must compare equal to a freshly built copy of itself: it is identified by
// the pair (listener object, handler), where the handler is either a member function (compared by
// the bytes of its pointer) or an explicit name the listener chooses.
//
// A callback bound to an engine object also keeps that object's life record, so a listener that is
// destroyed without removing itself is skipped instead of being called through a dangling pointer.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace ironpulse {

// Which handler of a listener a callback stands for.
class HandlerKey {
public:
    HandlerKey() = default;

    template <class M>
        requires std::is_member_function_pointer_v<M>
    static HandlerKey Of(M handler) {
        static_assert(sizeof(M) <= kMaxBytes, "member function pointer larger than expected");
        HandlerKey k;
        k.kind_ = Kind::Member;
        k.size_ = static_cast<unsigned char>(sizeof(M));
        std::memcpy(k.bytes_.data(), &handler, sizeof(M));
        return k;
    }
    static HandlerKey Named(std::string_view name) {
        HandlerKey k;
        k.kind_ = Kind::Named;
        k.name_ = name;
        return k;
    }

    bool operator==(const HandlerKey& o) const {
        return kind_ == o.kind_ && size_ == o.size_ && std::memcmp(bytes_.data(), o.bytes_.data(), size_) == 0 &&
               name_ == o.name_;
    }

private:
    static constexpr std::size_t kMaxBytes = 4 * sizeof(void*);
    enum class Kind : unsigned char { None, Member, Named };
    Kind kind_ = Kind::None;
    unsigned char size_ = 0;
    std::array<unsigned char, kMaxBytes> bytes_{};
    std::string name_;
};

template <class Sig>
class Delegate;

template <class... Args>
class Delegate<void(Args...)> {
public:
    using Function = std::function<void(Args...)>;

    Delegate() = default;
    Delegate(const void* listener, HandlerKey key, Function fn, eng::LifeToken guard = {})
        : listener_(listener), key_(std::move(key)), fn_(std::move(fn)), guard_(std::move(guard)) {}

    // listener->handler(args...). Listeners that are engine objects are guarded.
    template <class C, class B>
        requires std::is_base_of_v<B, C>
    static Delegate Bind(C* listener, void (B::*handler)(Args...)) {
        B* target = listener;
        return Delegate(static_cast<const void*>(listener), HandlerKey::Of(handler),
                        [target, handler](Args... a) { (target->*handler)(std::forward<Args>(a)...); },
                        GuardOf(listener));
    }
    // A callable with an explicit name; the same (listener, name) pair removes it.
    template <class C, class F>
        requires std::is_invocable_v<F&, Args...>
    static Delegate Bind(C* listener, std::string_view name, F&& fn) {
        return Delegate(static_cast<const void*>(listener), HandlerKey::Named(name), Function(std::forward<F>(fn)),
                        GuardOf(listener));
    }

    // Same (listener, handler) pair; the callable itself is not compared.
    bool operator==(const Delegate& o) const { return listener_ == o.listener_ && key_ == o.key_; }

    // False once a guarded listener has been destroyed.
    bool alive() const { return !guard_ || guard_->ptr != nullptr; }
    bool guarded() const { return static_cast<bool>(guard_); }
    const void* listener() const { return listener_; }
    explicit operator bool() const { return static_cast<bool>(fn_); }

    void operator()(Args... a) const { fn_(std::forward<Args>(a)...); }

    // The life record of a listener that is an engine object; empty otherwise.
    template <class C>
    static eng::LifeToken GuardOf(C* listener) {
        if constexpr (std::is_base_of_v<eng::Object, C>)
            return listener ? static_cast<const eng::Object*>(listener)->life() : eng::LifeToken{};
        else
            return {};
    }

private:

    const void* listener_ = nullptr;
    HandlerKey key_;
    Function fn_;
    eng::LifeToken guard_;
};

// A listener list that may be changed from any thread and from inside its own callbacks: every
// change publishes a new list with a compare-and-swap, and Invoke calls the list it read.
template <class Sig>
class MulticastDelegate;

template <class... Args>
class MulticastDelegate<void(Args...)> {
public:
    using Callback = Delegate<void(Args...)>;
    using List = std::vector<Callback>;

    MulticastDelegate() : list_(std::make_shared<const List>()) {}
    MulticastDelegate(const MulticastDelegate&) = delete;
    MulticastDelegate& operator=(const MulticastDelegate&) = delete;

    void Add(Callback cb) {
        Update([&](List& l) { l.push_back(cb); });
    }
    // Removes the most recent registration of the same (listener, handler); nothing if absent.
    void Remove(const Callback& cb) {
        Update([&](List& l) {
            for (auto it = l.rbegin(); it != l.rend(); ++it)
                if (*it == cb) {
                    l.erase(std::next(it).base());
                    return;
                }
        });
    }
    MulticastDelegate& operator+=(Callback cb) { Add(std::move(cb)); return *this; }
    MulticastDelegate& operator-=(const Callback& cb) { Remove(cb); return *this; }
    void Clear() { list_.store(std::make_shared<const List>()); }

    std::size_t Count() const { return list_.load()->size(); }
    bool Empty() const { return Count() == 0; }

    // Calls every callback in registration order, on the calling thread. Callbacks of
    // destroyed listeners are skipped.
    void Invoke(Args... a) const {
        std::shared_ptr<const List> snapshot = list_.load();
        for (const Callback& cb : *snapshot)
            if (cb.alive()) cb(a...);
    }

private:
    template <class Edit>
    void Update(Edit&& edit) {
        std::shared_ptr<const List> seen = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(*seen);
            edit(*next);
            std::shared_ptr<const List> published = std::move(next);
            if (list_.compare_exchange_weak(seen, published)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace ironpulse
