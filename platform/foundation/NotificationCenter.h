#pragma once

#include "platform/foundation/Connection.h"
#include "platform/foundation/Notification.h"

#include <QtCore/QString>
#include <cstddef>
#include <functional>
#include <memory>

class Lifetime;

// In-process notifications, main thread only.
//
// post() is synchronous: the observers of the name run in the order they
// registered before post() returns. A post made by a handler is delivered at
// once (depth first). An observer added during a post does not get that post;
// one removed during a post is not called afterwards.
//
// Observers are bound to their owner's Lifetime, so a destroyed observer is
// never called:
//
//   NotificationCenter::defaultCenter().addObserver(lifetime_, "GoingBack",
//                                                   [this](const Notification&) { backAction(); });
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The app's shared centre. Tests may make their own instances.
    static NotificationCenter& defaultCenter();

    // Calls `handler` for every post of `name` until `observer` ends or the
    // returned connection is disconnected.
    Connection addObserver(Lifetime& observer, const QString& name, Handler handler);

    // The same for posts whose object is `sender` (the same object, by
    // identity). A null sender means any sender. The filter does not keep the
    // sender alive, and a gone sender matches nothing.
    template <class T>
    Connection addObserver(Lifetime& observer, const QString& name, const std::shared_ptr<T>& sender,
                           Handler handler) {
        if (!sender) return addObserver(observer, name, std::move(handler));
        return add(observer, name, NotificationObject::identityOf(sender.get()),
                   std::weak_ptr<const void>(sender), std::move(handler));
    }

    void post(const QString& name, NotificationObject object = {}, QVariantMap userInfo = {});
    void post(const Notification& notification);

    // Live observers of `name`.
    std::size_t observerCount(const QString& name) const;

private:
    struct State;
    struct Observer;

    Connection add(Lifetime& observer, const QString& name, const void* senderIdentity,
                   std::weak_ptr<const void> sender, Handler handler);

    std::shared_ptr<State> state_;
};
