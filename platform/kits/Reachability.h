#pragma once

#include <QtCore/QString>
#include <functional>
#include <memory>

// The network reachability monitor. Its state is an integer:
//   0 not reachable, 1 reachable over a link that is not cellular,
//   3 cellular, 4 cellular that still needs a connection set up. Never 2.
// After startNotifier() every change of state posts
// Reachability::changedNotification() on the default NotificationCenter, on
// the main thread, with the monitor as the object:
//
//   center.addObserver(lifetime_, Reachability::changedNotification(), reach,
//                      [this](const Notification& n) { reachabilityChanged(n); });
//   auto monitor = n.object<Reachability>();
class Reachability : public std::enable_shared_from_this<Reachability> {
public:
    enum Status : int {
        NotReachable = 0,
        ReachableViaWiFi = 1,
        ReachableViaWWAN = 3,
        ReachableViaWWANNeedsConnection = 4,
    };

    virtual ~Reachability();

    virtual int currentReachabilityStatus() const = 0;
    // True when changes will be reported (also when the platform can report
    // none: the state then simply never changes).
    virtual bool startNotifier() = 0;
    virtual void stopNotifier() = 0;

    static QString changedNotification();

    // A LocalReachability for `host`. The host is kept for the caller; the
    // state is the machine's, not a probe of that host.
    static std::shared_ptr<Reachability> reachabilityWithHostName(const QString& host);
    // Replaces what reachabilityWithHostName() makes (tests install a
    // FakeReachability); an empty factory restores the local monitor.
    using Factory = std::function<std::shared_ptr<Reachability>(const QString& host)>;
    static void setFactory(Factory factory);

protected:
    // Main thread: posts the change notification with this monitor as object.
    void postChanged();
};
