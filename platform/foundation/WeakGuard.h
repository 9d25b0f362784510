#pragma once

#include <memory>
#include <type_traits>
#include <utility>

// Wraps `fn` so that it runs only while `owner` lives; the owner is kept alive
// for the length of the call. Once the owner is gone a call does nothing and
// gives a value-initialised result (false, 0, empty). Use it for callbacks a
// longer-lived object keeps (timers, replies, delegates):
//
//   auto onReply = weakGuard(self, [this](const QString& text) { show(text); });
template <class T, class F>
auto weakGuard(std::weak_ptr<T> owner, F fn) {
    return [owner = std::move(owner), fn = std::move(fn)](auto&&... args) mutable {
        using R = std::invoke_result_t<F&, decltype(args)...>;
        auto alive = owner.lock();
        if constexpr (std::is_void_v<R>) {
            if (alive) fn(std::forward<decltype(args)>(args)...);
        } else {
            if (!alive) return R{};
            return fn(std::forward<decltype(args)>(args)...);
        }
    };
}

template <class T, class F>
auto weakGuard(const std::shared_ptr<T>& owner, F fn) {
    return weakGuard(std::weak_ptr<T>(owner), std::move(fn));
}
