#pragma once

#include <memory>
#include <type_traits>
#include <utility>

// A callback bound to its owner's life: it runs `fn` only while `owner`
// lives, and keeps the owner alive for the length of the call. Once the owner
// is gone a call does nothing and gives a value-initialised result (false, 0,
// empty). It may be called through a const reference (a copy captured by
// another callback). Use it for callbacks a longer-lived object keeps
// (timers, replies, delegates):
//
//   auto onReply = weakGuard(self, [this](const QString& text) { show(text); });
template <class T, class F>
class WeakGuard {
public:
    WeakGuard(std::weak_ptr<T> owner, F fn) : owner_(std::move(owner)), fn_(std::move(fn)) {}

    template <class... A>
    auto operator()(A&&... args) {
        return call(fn_, std::forward<A>(args)...);
    }
    template <class... A>
    auto operator()(A&&... args) const {
        return call(fn_, std::forward<A>(args)...);
    }

private:
    template <class G, class... A>
    auto call(G& fn, A&&... args) const {
        using R = std::invoke_result_t<G&, A...>;
        auto alive = owner_.lock();
        if constexpr (std::is_void_v<R>) {
            if (alive) fn(std::forward<A>(args)...);
        } else {
            if (!alive) return R{};
            return fn(std::forward<A>(args)...);
        }
    }

    std::weak_ptr<T> owner_;
    F fn_;
};

template <class T, class F>
auto weakGuard(std::weak_ptr<T> owner, F fn) {
    return WeakGuard<T, F>(std::move(owner), std::move(fn));
}

template <class T, class F>
auto weakGuard(const std::shared_ptr<T>& owner, F fn) {
    return weakGuard(std::weak_ptr<T>(owner), std::move(fn));
}
