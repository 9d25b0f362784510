#pragma once
#include "platform/ui/UIResponder.h"

#include <memory>
#include <type_traits>

// The typed shared pointer to a view, controller or other responder from
// inside it, written once instead of in every class:
//
//   class RankViewController : public TabPagerController, public SharedSelf<RankViewController> {
//       ...
//       reload(weakGuard(self(), [this] { ... }));
//
// The object must already be held by a std::shared_ptr (made by its
// factory), as every responder is. A subclass of such a class that needs
// its own type adds SharedSelf<Sub> and `using SharedSelf<Sub>::self;`.
template <class Derived>
class SharedSelf {
protected:
    SharedSelf() = default;
    ~SharedSelf() = default;

    std::shared_ptr<Derived> self() {
        static_assert(std::is_base_of_v<UIResponder, Derived>);
        UIResponder& responder = static_cast<Derived&>(*this);
        return std::static_pointer_cast<Derived>(responder.shared_from_this());
    }
};
