#pragma once
// A move-only callable with a small inline buffer. Tween setters and callbacks
// are stored in pooled slots; std::function would heap-allocate for most
// captures (a pointer and a couple of floats already spill it), which turns
// every tween start into an allocation. Captures up to Capacity bytes live in
// the buffer; bigger ones (or ones whose move may throw) fall back to the heap.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

template <class Sig, std::size_t Capacity = 48>
class InplaceFunction;

namespace detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};
template <class T>
struct IsInplaceFunction : std::false_type {};
template <class S, std::size_t N>
struct IsInplaceFunction<InplaceFunction<S, N>> : std::true_type {};
}  // namespace detail

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    // True when a callable of type F is kept in the inline buffer (no allocation).
    template <class F>
    static constexpr bool StoresInline = sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) &&
                                         std::is_nothrow_move_constructible_v<F>;

    InplaceFunction() noexcept = default;
    InplaceFunction(std::nullptr_t) noexcept {}

    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction(F&& f) {  // NOLINT: implicit like std::function
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || detail::IsStdFunction<D>::value ||
                      detail::IsInplaceFunction<D>::value) {
            if (!f) return;  // an empty callable stays empty, so callers can test it
        }
        if constexpr (StoresInline<D>) {
            ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
            invoke_ = &InvokeInline<D>;
            manage_ = &ManageInline<D>;
        } else {
            D* heap = new D(std::forward<F>(f));
            ::new (static_cast<void*>(buf_)) D*(heap);
            invoke_ = &InvokeHeap<D>;
            manage_ = &ManageHeap<D>;
        }
    }

    InplaceFunction(InplaceFunction&& o) noexcept { MoveFrom(o); }
    InplaceFunction& operator=(InplaceFunction&& o) noexcept {
        if (this != &o) {
            reset();
            MoveFrom(o);
        }
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    InplaceFunction& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction& operator=(F&& f) {
        *this = InplaceFunction(std::forward<F>(f));
        return *this;
    }
    ~InplaceFunction() { reset(); }

    void reset() noexcept {
        if (manage_) manage_(Op::Destroy, buf_, nullptr);
        invoke_ = nullptr;
        manage_ = nullptr;
    }
    explicit operator bool() const noexcept { return invoke_ != nullptr; }

    R operator()(Args... args) const { return invoke_(const_cast<unsigned char*>(buf_), std::forward<Args>(args)...); }

private:
    enum class Op { MoveTo, Destroy };
    using Invoker = R (*)(void*, Args&&...);
    using Manager = void (*)(Op, void* self, void* dest);

    template <class D>
    static R InvokeInline(void* p, Args&&... args) {
        return std::invoke(*static_cast<D*>(p), std::forward<Args>(args)...);
    }
    template <class D>
    static R InvokeHeap(void* p, Args&&... args) {
        return std::invoke(**static_cast<D**>(p), std::forward<Args>(args)...);
    }
    template <class D>
    static void ManageInline(Op op, void* self, void* dest) {
        D* f = static_cast<D*>(self);
        if (op == Op::MoveTo) ::new (dest) D(std::move(*f));
        f->~D();
    }
    template <class D>
    static void ManageHeap(Op op, void* self, void* dest) {
        D** f = static_cast<D**>(self);
        if (op == Op::MoveTo)
            ::new (dest) D*(*f);  // the heap object changes owner, it does not move
        else
            delete *f;
    }

    void MoveFrom(InplaceFunction& o) noexcept {
        if (!o.manage_) return;
        o.manage_(Op::MoveTo, o.buf_, buf_);
        invoke_ = o.invoke_;
        manage_ = o.manage_;
        o.invoke_ = nullptr;
        o.manage_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char buf_[Capacity];
    Invoker invoke_ = nullptr;
    Manager manage_ = nullptr;
};

}  // namespace eng
