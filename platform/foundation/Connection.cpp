/*
 * Each call goes through a weak link, so once the owner drops the registration every call does
 * nothing.
 */
#include "platform/foundation/Connection.h"

#include "platform/foundation/Lifetime.h"

void Connection::disconnect() const {
    if (auto link = link_.lock()) link->disconnect();
}

bool Connection::connected() const {
    auto link = link_.lock();
    return link && link->connected();
}

const Connection& Connection::bindTo(Lifetime& lifetime) const {
    // Captures the weak link rather than this, so the handle may go before the lifetime ends.
    lifetime.add([link = link_] {
        if (auto l = link.lock()) l->disconnect();
    });
    return *this;
}
