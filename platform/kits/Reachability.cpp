/*
 * Hands out reachability monitors and announces their changes: an installed factory is asked
 * first, a LocalReachability otherwise, and postChanged() posts each change under one fixed
 * notification name.
 */
#include "platform/kits/Reachability.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/kits/LocalReachability.h"

Reachability::~Reachability() = default;

QString Reachability::changedNotification() {
    return QStringLiteral("kReachabilityChangedNotification");
}

namespace {
Reachability::Factory& reachabilityFactory() {
    static Reachability::Factory factory;
    return factory;
}
}  // namespace

std::shared_ptr<Reachability> Reachability::reachabilityWithHostName(const QString& host) {
    if (const auto& factory = reachabilityFactory()) {
        // A factory that returns null for this host also falls back to the local monitor.
        if (auto monitor = factory(host)) return monitor;
    }
    return LocalReachability::create(host);
}

void Reachability::setFactory(Factory factory) {
    reachabilityFactory() = std::move(factory);
}

void Reachability::postChanged() {
    // shared_from_this needs the monitor to be owned by a shared_ptr when this runs.
    std::shared_ptr<Reachability> self = shared_from_this();
    NotificationCenter::defaultCenter().post(changedNotification(), self);
}
