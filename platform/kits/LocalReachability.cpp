/*
 * Reports network reachability from Qt's QNetworkInformation backend as the kit's status values,
 * and posts a change when that status moves. Each monitor looks up the backend once, in its
 * constructor, through information(); that function reads the setting and remembers backends that
 * failed to load. startNotifier records the current status and connects the backend's three change
 * signals to a private context object. Each signal schedules refresh() on the main thread, and
 * refresh() posts only when the mapped status differs from the last one. stopNotifier deletes the
 * context, which drops all three connections.
 */
#include "platform/kits/LocalReachability.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/persistence/Settings.h"

#include <QtCore/QObject>
#include <QtNetwork/QNetworkInformation>

namespace {

using Info = QNetworkInformation;

// The platform's backend, loaded on first use (Qt keeps one per process);
// null when none answers or the settings turn it off. A backend that failed
// to load is not looked for again: each attempt scans the plugins.
Info* information() {
    // The setting is read on every call, so "none" turns reachability off even when a backend is
    // already loaded in the process.
    const QString wanted = Settings::string(QStringLiteral("reachability.backend"));
    if (wanted == QLatin1String("none")) return nullptr;
    if (Info* loaded = Info::instance()) return loaded;
    // Holds the names that failed to load, for the life of the process; an empty setting stands
    // for the default backend and is remembered the same way.
    static QStringList failed;
    if (failed.contains(wanted)) return nullptr;
    const bool ok = wanted.isEmpty() ? Info::loadDefaultBackend() : Info::loadBackendByName(wanted);
    if (!ok) {
        failed << wanted;
        qCDebug(logKit) << "reachability: no network information backend; assuming reachable";
        return nullptr;
    }
    return Info::instance();
}

}  // namespace

std::shared_ptr<LocalReachability> LocalReachability::create(const QString& host) {
    return std::shared_ptr<LocalReachability>(new LocalReachability(host));
}

LocalReachability::LocalReachability(QString host) : host_(std::move(host)), info_(information()) {}

LocalReachability::~LocalReachability() {
    delete context_;
}

// Online maps to WWAN when either the link is metered or the medium is cellular; online Wi-Fi that
// is metered gives WWAN, and online Ethernet that is not metered gives WiFi. Unknown, and any
// integer outside the enum, falls through to the final WiFi.
int LocalReachability::statusFor(int reachability, int transportMedium, bool metered) {
    switch (Info::Reachability(reachability)) {
        case Info::Reachability::Disconnected:
        case Info::Reachability::Local:
        case Info::Reachability::Site:
            return NotReachable;
        case Info::Reachability::Online:
            if (metered || Info::TransportMedium(transportMedium) == Info::TransportMedium::Cellular)
                return ReachableViaWWAN;
            return ReachableViaWiFi;
        case Info::Reachability::Unknown:
            break;
    }
    return ReachableViaWiFi;
}

bool LocalReachability::hasBackend() const {
    return info_ != nullptr;
}

int LocalReachability::currentReachabilityStatus() const {
    if (!info_) return ReachableViaWiFi;
    return statusFor(int(info_->reachability()), int(info_->transportMedium()), info_->isMetered());
}

// A second call while notifying returns true without connecting again. Without a backend it also
// returns true but creates no context, so refresh() never posts.
bool LocalReachability::startNotifier() {
    if (context_) return true;
    last_ = currentReachabilityStatus();
    if (!info_) return true;  // nothing will ever change
    context_ = new QObject;
    // The queued lambda holds only a weak reference, so a change that arrives after the monitor is
    // destroyed does nothing.
    std::weak_ptr<Reachability> weak = weak_from_this();
    auto changed = [weak] {
        runOnMain([weak] {
            if (auto self = std::static_pointer_cast<LocalReachability>(weak.lock())) self->refresh();
        });
    };
    // context_ is the receiver of all three connections, so deleting it in stopNotifier or the
    // destructor disconnects every one of them.
    QObject::connect(info_, &Info::reachabilityChanged, context_, changed);
    QObject::connect(info_, &Info::transportMediumChanged, context_, changed);
    QObject::connect(info_, &Info::isMeteredChanged, context_, changed);
    return true;
}

void LocalReachability::stopNotifier() {
    delete context_;
    context_ = nullptr;
}

void LocalReachability::refresh() {
    // A refresh already queued when stopNotifier ran finds no context and returns without posting.
    if (!context_) return;
    const int now = currentReachabilityStatus();
    if (now == last_) return;
    last_ = now;
    postChanged();
}
