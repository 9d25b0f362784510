#include "platform/kits/Reachability.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/kits/LocalReachability.h"

Reachability::~Reachability() = default;

QString Reachability::changedNotification() { return QStringLiteral("kReachabilityChangedNotification"); }

std::shared_ptr<Reachability> Reachability::reachabilityWithHostName(const QString& host) {
    return LocalReachability::create(host);
}

void Reachability::postChanged() {
    std::shared_ptr<Reachability> self = shared_from_this();
    NotificationCenter::defaultCenter().post(changedNotification(), self);
}
