#pragma once

#include <optional>
#include <utility>

// Optional delegate messages.
//
// A delegate or data source is an interface class with virtual methods; the
// screen that answers it derives from it and overrides what it implements.
// The caller holds it weakly (std::weak_ptr) and locks it before asking.
// Every optional message has a default body that means "not implemented":
//
//  - a question returns DelegateAnswer<T> (std::optional<T>); the default
//    returns std::nullopt. Not implemented is then told apart from an answer
//    that happens to equal a default (0, NO, an empty list):
//
//      class ADViewDataSource {
//      public:
//          virtual ~ADViewDataSource() = default;
//          virtual DelegateAnswer<QStringList> itemsForADView(ADView&) { return std::nullopt; }
//      };
//      ...
//      if (auto items = source->itemsForADView(*this)) items_ = *items;  // else keep the old ones
//
//  - a message with no result returns Implemented; the default returns
//    Implemented::no and an override returns Implemented::yes after doing
//    its work. When only the first implemented of several forms is sent,
//    try them in order with sendFirstImplemented:
//
//      delegate_answer::sendFirstImplemented(
//          [&] { return d->didChangeTab(*this, i); },
//          [&] { return d->didChangeTabFrom(*this, i, from); },
//          [&] { return d->didChangeTabSwiped(*this, i, from, swiped); });
//
// Required messages are plain pure virtual methods. A message that is asked
// "only when implemented" is simply asked: a default body has no effect.
template <class T>
using DelegateAnswer = std::optional<T>;

enum class Implemented : bool { no = false, yes = true };

namespace delegate_answer {

// Calls each attempt in order until one returns Implemented::yes; true when
// one did.
template <class... Attempt>
bool sendFirstImplemented(Attempt&&... attempts) {
    return ((std::forward<Attempt>(attempts)() == Implemented::yes) || ...);
}

}  // namespace delegate_answer
